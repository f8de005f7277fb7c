#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Zentrova {
namespace trade {

class ZekGetOrderInfo;

// The order window's "刷新状态": asks the platform for one order's state,
// logistics company and waybill and stores them in the order database.
class OrderStateRefresh : public QObject
{
    Q_OBJECT

public:
    explicit OrderStateRefresh(QObject *parent = nullptr);
    ~OrderStateRefresh() override;

    // The answer comes later through Finished.
    void Start(qint64 orderId);

signals:
    // text: the state now stored, or why nothing was.
    void Finished(qint64 orderId, bool ok, const QString &text);

private:
    void Store(qint64 orderId, int orderState, int logisticsId, const QString &waybill);

    QScopedPointer<ZekGetOrderInfo> m_request;
    qint64 m_orderId = 0;
};

} // namespace trade
} // namespace Zentrova
