/*
 * Drives one out-storage run for a derived dialog and turns the operator's signals into progress
 * and result text. The derived class must first hand over its widgets with SetRunWidgets() and
 * fill m_orders, because the other methods use the widgets unchecked. Run() sets m_running and the
 * final report clears it; cancel and close read it to learn whether there is a run to stop.
 */
#include "TradePlugin/window/AbroadStockoutFrame.h"

#include "TradePlugin/outstorage/StockOutPrintOprator.h"
#include "TradePlugin/window/RunCloseQuestion.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace Zentrova {
namespace trade {

AbroadStockoutFrame::AbroadStockoutFrame(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
}

AbroadStockoutFrame::~AbroadStockoutFrame() = default;

void AbroadStockoutFrame::SetRunWidgets(QLabel *resultLabel, QProgressBar *progressBar, QPushButton *cancelBtn)
{
    m_resultLabel = resultLabel;
    m_progressBar = progressBar;
    m_cancelBtn = cancelBtn;
}

void AbroadStockoutFrame::InitProgress()
{
    m_progressBar->setRange(0, m_orders.size());
    // %v shows the bar's value and %m its number of steps: with 5 orders and the value at 2, the
    // text names order 2 of 5.
    m_progressBar->setFormat(tr("正在出库第%v订单，共%m个订单"));
}

void AbroadStockoutFrame::CreateOperator()
{
    // Without a parent: only the shared pointers own it.
    m_operator.reset(new StockOutPrintOprator(m_orders, nullptr));
    connect(m_operator.data(), &StockOutPrintOprator::OneOrderStockOutFinishedSignal, this,
            &AbroadStockoutFrame::OnOneOrderStockOutFinished);
    connect(m_operator.data(), &StockOutPrintOprator::OrderStockOutFinishedSignal, this,
            &AbroadStockoutFrame::OnOrderStockOutFinished);
}

void AbroadStockoutFrame::Run()
{
    // An operator made earlier is reused, which keeps the connections a derived class has added to
    // it.
    if (!m_operator)
        CreateOperator();
    m_cancelBtn->setEnabled(true);
    m_running = true;
    // Starts at 1, not 0, so that the text names the first order before any report has arrived.
    m_progressBar->setValue(1);
    // The operator may go with a close while it runs; the run keeps it.
    const QSharedPointer<StockOutPrintOprator> running = m_operator;
    running->StartOverseasStockOut();
}

bool AbroadStockoutFrame::StopRun()
{
    if (!m_running)
        return false;
    m_operator->Cancel();
    return true;
}

void AbroadStockoutFrame::OnOneOrderStockOutFinished(qint64 orderId, int pos, int state, const QString &errorMsg)
{
    m_progressBar->setValue(pos);
    emit OneOrderStockoutFinishedSignals(orderId, state, errorMsg);
}

void AbroadStockoutFrame::OnOrderStockOutFinished(bool isCancel, int nSucceedNum, int nFailedNum)
{
    QString text;
    if (isCancel) {
        m_progressBar->setFormat(tr("出库取消"));
        text = tr("出库被取消，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>个订单，失败<font "
                  "color = red>%3</font>个订单");
    } else {
        m_progressBar->setFormat(tr("出库完成%p%"));
        // Failed orders count as done: 3 succeeded and 2 failed out of 5 set the value to 5, shown
        // as 100%. A cancelled run leaves the bar where the last report put it.
        m_progressBar->setValue(nSucceedNum + nFailedNum);
        text = tr("出库完成，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>个订单，失败<font "
                  "color = red>%3</font>个订单");
    }
    // Each arg() fills the lowest marker left, so the order here must stay total, succeeded,
    // failed.
    m_resultLabel->setText(text.arg(m_orders.size()).arg(nSucceedNum).arg(nFailedNum));
    m_running = false;
    m_cancelBtn->setText(tr("关闭"));
    m_cancelBtn->setEnabled(true);
}

void AbroadStockoutFrame::closeEvent(QCloseEvent *event)
{
    // The question stays empty when no run goes on. The callback is the way to stop the operator,
    // and the helper's result decides whether the window closes.
    const QString question = m_running ? tr("警告：订单正在出库，是否结束操作并退出?") : QString();
    event->setAccepted(ConfirmCloseDuringRun(question, this, [this] { m_operator->Cancel(); }));
}

} // namespace trade
} // namespace Zentrova
