#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>

namespace Zentrova {
namespace trade {

// Writes the seller's remark of one order to the marketplace; every outcome
// comes through UpdateRemarkFinished.
class ZekVenderRemarkUpdate : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekVenderRemarkUpdate(QObject *parent = nullptr);

    void SetOrderId(qint64 orderId);
    // The plain text: the request escapes it.
    void SetRemark(const QString &remark);

    QByteArray GetMethod() const override;
    // A new trade number, the clock's milliseconds, each time it is built.
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    // A failure carries the request's own order number.
    void UpdateRemarkFinished(bool isSucc, qint64 order_id);

private:
    qint64 m_orderId = 0;
    QString m_remark;
};

} // namespace trade
} // namespace Zentrova
