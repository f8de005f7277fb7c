#pragma once

#include "TradePlugin/request/ZekAreaRequest.h"

namespace Zentrova {
namespace trade {

// The cities below one province of the marketplace's address levels.
class ZekGetCityInfo : public ZekAreaRequest
{
    Q_OBJECT

public:
    explicit ZekGetCityInfo(QObject *parent = nullptr);

signals:
    // A failure carries false and no regions.
    void GetCityInfoFinishedSignals(bool bSuc, QList<Zentrova::trade::FourLevelAddress> regions);

protected:
    QString FailureText() const override;
    void EmitFinished(bool bSuc, const QList<FourLevelAddress> &regions) override;
};

} // namespace trade
} // namespace Zentrova
