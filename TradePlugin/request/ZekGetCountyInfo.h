#pragma once

#include "TradePlugin/request/ZekAreaRequest.h"

namespace Zentrova {
namespace trade {

// The counties below one city of the marketplace's address levels.
class ZekGetCountyInfo : public ZekAreaRequest
{
    Q_OBJECT

public:
    explicit ZekGetCountyInfo(QObject *parent = nullptr);

signals:
    // A failure carries false and no regions.
    void GetCountyInfoFinishedSignals(bool bSuc, QList<Zentrova::trade::FourLevelAddress> regions);

protected:
    QString FailureText() const override;
    void EmitFinished(bool bSuc, const QList<FourLevelAddress> &regions) override;
};

} // namespace trade
} // namespace Zentrova
