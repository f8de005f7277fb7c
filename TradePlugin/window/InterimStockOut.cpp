/*
 * Sends a stored list of order ids to a background worker and keeps the panel's status text in
 * step with it. SetOrders fills the list, the button's dialog supplies the company, first number
 * and template, and Ship passes it all on and starts the task. Results return as queued signals,
 * so the slots run on the panel's thread.
 */
#include "TradePlugin/window/InterimStockOut.h"

#include "TradePlugin/commands/OrderCommandChecks.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/download/OrderOutStorageThread.h"
#include "TradePlugin/window/OutStoragePage.h"
#include "common/core/ui/BaseDialog.h"

#include <QPushButton>

namespace Zentrova {
namespace trade {

InterimStockOut::InterimStockOut(QWidget *parent)
    : StandInPanel(parent)
    , m_worker(new OrderOutStorageThread)
{
    m_ship = AddCommand(tr("出库…"), QStringLiteral("shipButton"));
    connect(m_ship, &QPushButton::clicked, this, &InterimStockOut::AskAndShip);
    // This connection and the next take the same signal and are delivered in the order made, so an
    // order's outcome is passed on before the panel's count moves.
    connect(m_worker, &OrderOutStorageThread::OrderDone, this, &InterimStockOut::OrderDone, Qt::QueuedConnection);
    connect(m_worker, &OrderOutStorageThread::OrderDone, this, &InterimStockOut::OrderShipped, Qt::QueuedConnection);
    connect(m_worker, &OrderOutStorageThread::TaskFinished, this, &InterimStockOut::Finished, Qt::QueuedConnection);
}

InterimStockOut::~InterimStockOut()
{
    // The worker has no parent, so it must be deleted here, after it was told to stop.
    m_worker->Stop();
    delete m_worker;
}

void InterimStockOut::SetOrders(const QList<ORDER_LIST_STRUCT> &orders, bool codOrders, bool hasWaybill)
{
    m_orderIds = OrderCommandChecks::OrderIds(orders);
    SetSummary(m_orderIds, {codOrders ? tr("货到付款订单") : tr("非货到付款订单"),
                            hasWaybill ? tr("均已有运单号") : tr("尚无运单号")});
}

void InterimStockOut::AskAndShip()
{
    core::ui::BaseDialog<OutStoragePage> dialog(this);
    const OutStoragePage *page = dialog.Content();
    // The values are read through the dialog's page, so this has to happen before the dialog
    // leaves scope.
    if (dialog.exec() == QDialog::Accepted)
        Ship(page->LogisticsId(), page->Waybill(), page->TemplateName());
}

void InterimStockOut::Ship(int logisticsId, const QString &firstWaybill, const QString &templateName)
{
    if (m_orderIds.isEmpty())
        return;
    m_ship->setEnabled(false);
    m_done = 0;
    SetStatus(tr("正在出库…"));
    m_worker->SetWaybill(logisticsId, firstWaybill, templateName);
    m_worker->SetOrders(UserInfo::Instance()->GetUserType(), m_orderIds);
    m_worker->StartTask(OrderOutStorageThread::ShipTask);
}

void InterimStockOut::OrderShipped()
{
    // Counts each reported order whatever its state: with 3 orders the first report shows 1/3,
    // even if that order failed.
    ++m_done;
    SetStatus(tr("正在出库 %1/%2").arg(m_done).arg(m_orderIds.size()));
}

// Shipped orders are done with: the panel ships nothing twice.
void InterimStockOut::Finished()
{
    SetStatus(m_worker->GetState());
}

} // namespace trade
} // namespace Zentrova
