#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>

#include <memory>

namespace Zentrova {
namespace trade {

// Tells the marketplace that a shipped order travels under another company
// or waybill. The caller writes the members and starts; the same object
// serves one order after another, each run ending in one WaybillUpdateFinished.
class IZekOrderWaybillUpdate : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit IZekOrderWaybillUpdate(QObject *parent = nullptr);

    // The class of the merchant's user type (0 and 911, 2, 5); null for others.
    static std::unique_ptr<IZekOrderWaybillUpdate> ForUserType(int userType);

    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    qint64 m_orderId = 0;
    int m_logisticsId = 0;
    QString m_waybill;
    mutable qint64 m_tradeNo = 0;

signals:
    void WaybillUpdateFinished(qint64 orderId, bool bSucc, QString errMsg = QString());
};

} // namespace trade
} // namespace Zentrova
