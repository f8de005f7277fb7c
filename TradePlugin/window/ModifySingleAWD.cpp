#include "TradePlugin/window/ModifySingleAWD.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/core/UserInfo.h"
#include "TradePlugin/download/OrderOutStorageThread.h"

#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>

namespace Zentrova {
namespace trade {

ModifySingleAWD::ModifySingleAWD(QWidget *parent)
    : WaybillChangePage(parent)
    , m_orders(new QLabel(this))
    , m_worker(new OrderOutStorageThread)
{
    setObjectName(QStringLiteral("ModifySingleAWD"));
    setWindowTitle(tr("修改快递单号"));
    m_orders->setObjectName(QStringLiteral("ordersLabel"));
    m_orders->setWordWrap(true);
    layout()->addWidget(m_orders);
    if (auto *dialog = qobject_cast<QDialog *>(parent))
        connect(dialog, &QDialog::accepted, this, &ModifySingleAWD::RunChange);
}

// The worker is stopped first, so that its end reaches no half-gone dialog.
ModifySingleAWD::~ModifySingleAWD()
{
    m_worker->Stop();
    delete m_worker;
}

void ModifySingleAWD::SetOrders(const QList<ORDER_LIST_STRUCT> &orders, int codState, bool sendToPlatform)
{
    m_orderIds.clear();
    QStringList ids;
    for (const ORDER_LIST_STRUCT &order : orders) {
        m_orderIds << order.order_id;
        ids << QString::number(order.order_id);
    }
    m_codState = codState;
    m_sendToPlatform = sendToPlatform;
    m_orders->setText(tr("订单：%1%2").arg(ids.join(QStringLiteral("，")), codState == 1 ? tr("（货到付款）") : QString()));
}

// Runs while the dialog ends, so that the caller hears the stored number
// before its exec returns; the worker stores the number it changed.
void ModifySingleAWD::RunChange()
{
    if (m_orderIds.isEmpty() || Waybill().isEmpty())
        return;
    const qint64 orderId = m_orderIds.first();
    const int logisticsId = LogisticsId();
    const QString waybill = Waybill();
    QEventLoop wait;
    connect(m_worker, &OrderOutStorageThread::TaskFinished, &wait, &QEventLoop::quit, Qt::QueuedConnection);
    m_worker->SetWaybill(logisticsId, waybill, QString());
    m_worker->SetOrders(UserInfo::Instance()->GetUserType(), {orderId});
    m_worker->StartTask(OrderOutStorageThread::WaybillTask);
    wait.exec();
    int storedId = -1;
    QString stored;
    database::TradeDatabaseMgr::Instance()->GetTradeDb()->GetWaybill(orderId, storedId, stored);
    if (storedId == logisticsId && stored == waybill)
        emit UpdateWaybillSignals(orderId, logisticsId, waybill);
    emit EvnetFinishedSignal();
}

} // namespace trade
} // namespace Zentrova
