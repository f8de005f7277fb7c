#pragma once

#include "TradePlugin/window/OrderViewParts.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace Zentrova {
namespace core {
namespace ui {
class VaProgressDialog;
}
} // namespace core

namespace trade {

class OrderStateSync;

// How the order list follows the marketplace: pushed order messages take
// effect at once, and "同步订单状态" asks the platform for the state and then
// the seller remark of each order, in a progress window.
class OrderStateFollow : public QObject
{
    Q_OBJECT

public:
    explicit OrderStateFollow(const OrderViewParts &parts, QObject *parent = nullptr);

    void HandleMessages(const QVariant &list);
    void SyncChecked();
    void SyncSelected();
    // The longest wait for one answer; tests shorten it.
    void SetAnswerWait(int ms) { m_answerWaitMs = ms; }

private:
    void Sync(const QList<qint64> &orderIds);
    // One pass over the orders; false when cancelled.
    bool RunPass(core::ui::VaProgressDialog &progress, const QList<qint64> &orderIds, bool states);
    void OnMessageState(qint64 orderId, int state);
    void OnStateStored(qint64 orderId, int state, int logisticsId, const QString &waybill);
    void OnRemarkStored(qint64 orderId, const QString &remark);
    void ReloadOrder(qint64 orderId);

    OrderViewParts m_parts;
    OrderStateSync *m_sync = nullptr;
    int m_answerWaitMs = 180000;
};

} // namespace trade
} // namespace Zentrova
