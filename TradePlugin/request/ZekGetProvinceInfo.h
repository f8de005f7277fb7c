#pragma once

#include "TradePlugin/request/ZekAreaRequest.h"

namespace Zentrova {
namespace trade {

// The provinces of the marketplace's address levels.
class ZekGetProvinceInfo : public ZekAreaRequest
{
    Q_OBJECT

public:
    explicit ZekGetProvinceInfo(QObject *parent = nullptr);


signals:
    // A failure carries false and no regions.
    void GetProvinceInfoFinishedSignals(bool bSuc, QList<Zentrova::trade::FourLevelAddress> regions);

protected:
    QString FailureText() const override;
    void EmitFinished(bool bSuc, const QList<FourLevelAddress> &regions) override;
};

} // namespace trade
} // namespace Zentrova
