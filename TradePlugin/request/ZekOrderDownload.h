#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>
#include <QVariant>

namespace Zentrova {
namespace trade {

// One order with its lines, coupons and consignee. With an order state set,
// an order in another state comes back as an empty order info.
class ZekOrderDownload : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekOrderDownload(QObject *parent = nullptr);

    void SetOrderId(qint64 orderId);
    // "WAIT_SELLER_STOCK_OUT" until set; empty asks for any state.
    void SetOrderState(const QString &state);
    QVariant GetOrderInfo() const;

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

private:
    QVariant m_orderInfo;
    qint64 m_orderId = 0;
    const QString m_optionalFields;
    QString m_orderState;
};

} // namespace trade
} // namespace Zentrova
