#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>

namespace Zentrova {
namespace trade {

// The amount payable of one order, from the service server; asked when the
// express service refuses a parcel's amount.
class ZekGetOrderShouldPay : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekGetOrderShouldPay(QObject *parent = nullptr);

    void SetOrderId(const QString &orderId);
    // 0 after a failure.
    float GetOrderShouldPay() const;

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    void GetOrderShouldPayFinished(const QString &orderId, float OrderShouldPay, const QString &err = QString());

private:
    bool Fail(const QString &text);

    QString m_orderId;
    float m_orderShouldPay = 0;
};

} // namespace trade
} // namespace Zentrova
