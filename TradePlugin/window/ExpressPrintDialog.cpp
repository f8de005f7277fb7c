#include "TradePlugin/window/ExpressPrintDialog.h"

#include "TradePlugin/commands/LangangExpress.h"
#include "TradePlugin/commands/OrderCommandChecks.h"
#include "TradePlugin/download/LangangExpressThread.h"
#include "TradePlugin/window/StandInPanel.h"

#include <QPushButton>

namespace Zentrova {
namespace trade {

ExpressPrintDialog::ExpressPrintDialog(QWidget *parent)
    : QWidget(parent)
    , m_panel(new StandInPanel(this))
    , m_worker(new LangangExpressThread)
{
    setObjectName(QStringLiteral("ExpressPrintDialog"));
    setWindowTitle(tr("打印快递单"));
    setMinimumWidth(580);
    m_panel->FillParent();
    m_express = m_panel->AddCommand(tr("岚港快递"), QStringLiteral("expressButton"));
    m_express->hide();
    connect(m_express, &QPushButton::clicked, this, &ExpressPrintDialog::ShipWithExpress);
    connect(m_worker, &LangangExpressThread::TaskFinished, this, &ExpressPrintDialog::ExpressFinished,
            Qt::QueuedConnection);
}

ExpressPrintDialog::~ExpressPrintDialog()
{
    m_worker->Stop();
    delete m_worker;
}

void ExpressPrintDialog::SetOrders(QList<ORDER_LIST_STRUCT> &orders, int logisticsId, qint16 listState, bool codOrders)
{
    if (!m_orders.isEmpty())
        return;
    m_orders.swap(orders);
    m_logisticsId = logisticsId;
    m_panel->SetSummary(OrderCommandChecks::OrderIds(m_orders), {tr("物流公司：%1").arg(logisticsId), tr("订单列表：%1").arg(listState),
                              codOrders ? tr("货到付款订单") : tr("非货到付款订单")});
    m_express->setVisible(logisticsId == LangangExpress::ExpressId);
}

void ExpressPrintDialog::ShipWithExpress()
{
    m_express->setEnabled(false);
    m_panel->SetStatus(tr("正在获取岚港运单号…"));
    m_worker->SetOrders(OrderCommandChecks::OrderIds(m_orders));
    m_worker->StartTask(1);
}

// The numbers are stored with their orders already; the list takes them, and
// each order's error text, from the signals.
void ExpressPrintDialog::ExpressFinished()
{
    m_express->setEnabled(true);
    m_panel->SetStatus(m_worker->GetState());
    for (const LangangExpress::Outcome &outcome : m_worker->Outcomes()) {
        if (!outcome.waybill.isEmpty())
            emit UpdateWaybillSignals(outcome.orderId, m_logisticsId, outcome.waybill);
        emit UpdateErrorMessageSignals(outcome.orderId, outcome.error);
    }
}

} // namespace trade
} // namespace Zentrova
