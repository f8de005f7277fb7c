#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QVariant>

namespace Zentrova {
namespace trade {

// The print data of one order, which the caller folds into the order's
// record. The order number is spent by each run.
class ZekOrderPrintDataGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekOrderPrintDataGet(QObject *parent = nullptr);

    void SetOrderId(qint64 orderId);
    qint64 GetOrderId() const;
    QVariant GetPrintData() const;

    void AfterResult() override;
    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;
    // The reply's member that holds "order_printdata".
    virtual QString GetResponseKey() const;

private:
    bool ReadPrintData(const network::http::HTTP_RETURN_RESULT &result);

    QVariant m_printData;
    qint64 m_orderId = 0;
};

} // namespace trade
} // namespace Zentrova
