#pragma once

#include "TradePlugin/request/ZekAreaRequest.h"

namespace Zentrova {
namespace trade {

// The towns below one county of the marketplace's address levels.
class ZekGetTownInfo : public ZekAreaRequest
{
    Q_OBJECT

public:
    explicit ZekGetTownInfo(QObject *parent = nullptr);

signals:
    // A failure carries false and no regions.
    void GetTownInfoFinishedSignals(bool bSuc, QList<Zentrova::trade::FourLevelAddress> regions);

protected:
    QString FailureText() const override;
    void EmitFinished(bool bSuc, const QList<FourLevelAddress> &regions) override;
};

} // namespace trade
} // namespace Zentrova
