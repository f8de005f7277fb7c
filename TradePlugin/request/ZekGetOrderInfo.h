#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>
#include <QVariant>

namespace Zentrova {
namespace trade {

// The current state, logistics company and waybill (fields bit 1), or the
// seller's remark (bit 8), of one order, reported by a signal.
class ZekGetOrderInfo : public ZekRequestBase
{
    Q_OBJECT

public:
    enum Field
    {
        StateAndWaybill = 1,
        SellerRemark = 8
    };

    explicit ZekGetOrderInfo(QObject *parent = nullptr);

    void SetOrderId(qint64 orderId);
    void SetFields(int fields);
    QVariant GetOrderInfo() const;
    // The fields asked for, in the order they are sent.
    QString OptionalFields() const;

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    // A failed run: state -1, logistics id -1, empty waybill.
    void GetOrderStateFinishedSignals(qint64 orderId, int orderState, int logisticsId, const QString &waybill);
    void GetOrderRemarkFinishedSignal(bool isSucc, qint64 orderId, const QString &remark);

private:
    void ReportInfo(const QVariantMap &info);
    void ReportFailure();
    // -1 for an empty text or one that is no number.
    static int LogisticsIdOf(const QVariant &value);

    qint64 m_orderId = 0;
    int m_fields = StateAndWaybill;
    QVariant m_orderInfo;
};

} // namespace trade
} // namespace Zentrova
