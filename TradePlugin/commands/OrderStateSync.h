#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Zentrova {
namespace trade {

class ZekGetOrderInfo;

// One question of the state synchronisation at a time: an order's state,
// logistics company and waybill, or its seller remark, asked of the platform
// and stored in the order database. Every answer, stored or not, ends with
// EvnetFinishedSignal, which a waiting loop listens for.
class OrderStateSync : public QObject
{
    Q_OBJECT

public:
    explicit OrderStateSync(QObject *parent = nullptr);
    ~OrderStateSync() override;

    void AskState(qint64 orderId);
    void AskRemark(qint64 orderId);

signals:
    // Stored; a logistics id of 0 or below left the waybill as it was.
    void StateStored(qint64 orderId, int state, int logisticsId, const QString &waybill);
    void RemarkStored(qint64 orderId, const QString &remark);
    void EvnetFinishedSignal();

private:
    void Ask(qint64 orderId, int fields);
    void OnState(qint64 orderId, int state, int logisticsId, const QString &waybill);
    void OnRemark(bool ok, qint64 orderId, const QString &remark);
    bool StoreState(qint64 orderId, int state, int logisticsId, const QString &waybill);

    QScopedPointer<ZekGetOrderInfo> m_request;
};

} // namespace trade
} // namespace Zentrova
