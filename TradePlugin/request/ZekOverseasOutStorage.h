#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/request/ZekRequestBase.h"

#include <QDateTime>

namespace Zentrova {
namespace trade {

// Takes an overseas order out of storage; no company and no waybill. A
// reply without its answer object is logged and still counts as shipped.
class ZekOverseasOutStorage : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekOverseasOutStorage(QObject *parent = nullptr);

    void StartOutStorage(const ORDER_LIST_STRUCT &order);
    // The same for an order known only by its number.
    void StartOutStorage(qint64 orderId);
    QDateTime GetOutStorageTime() const;

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

signals:
    void OutStorageFinished(qint64 orderId, int nState, QString errorMsg);

private:
    qint64 m_orderId = 0;
    mutable qint64 m_tradeNo = 0;
    QDateTime m_outStorageTime;
};

} // namespace trade
} // namespace Zentrova
