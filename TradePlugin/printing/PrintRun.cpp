/*
 * Holds the state and counts of a print run and turns them into the text for its end and the
 * question for a close. The cancel flag is set in one place and cleared nowhere, so a cancelled
 * run object stays cancelled.
 */
#include "TradePlugin/printing/PrintRun.h"

#include "TradePlugin/printing/OrderPrintHelpers.h"
#include "common/utils/ZLog.h"

namespace Zentrova {
namespace trade {

PrintRun::PrintRun(const QString &closeQuestion, QObject *parent)
    : QObject(parent)
    , m_closeQuestion(closeQuestion)
{
}

PrintRun::~PrintRun() = default;

void PrintRun::Cancel()
{
    // Set before the printer is told, so whatever CancelPrinter sets off already sees the run as
    // cancelled.
    m_cancelled = true;
    CancelPrinter();
}

QString PrintRun::CloseQuestion() const
{
    return m_printing ? m_closeQuestion : QString();
}

void PrintRun::CancelForClose()
{
    Cancel();
    WaitMilliseconds(m_closeWaitMs);
}

void PrintRun::ResetCounts()
{
    m_succeeded = 0;
    m_failed = 0;
}

void PrintRun::CountOrder(bool succeeded)
{
    ++(succeeded ? m_succeeded : m_failed);
}

QString PrintRun::ResultText() const
{
    // The total is the run's orders, not the sum of the counts: 10 orders cancelled after 3 good
    // and 1 failed read 10, 3 and 1.
    const int orders = m_orderIds.size();
    if (!m_cancelled)
        return tr("打印完成，共<font color = red>%1</font>个订单，成功<font color = red>%2</font>个订单，失败"
                  "<font color = red>%3</font>个订单")
            .arg(orders)
            .arg(m_succeeded)
            .arg(m_failed);
    ZLOG_INFO("trade", tr("打印任务被取消，共%1个订单，成功打印%2个订单，失败%3个订单")
                           .arg(orders)
                           .arg(m_succeeded)
                           .arg(m_failed));
    return tr("打印被取消，共<font color = red>%1</font>个订单，成功打印<font color = red>%2</font>个订单，失败"
              "<font color = red>%3</font>个订单")
        .arg(orders)
        .arg(m_succeeded)
        .arg(m_failed);
}

} // namespace trade
} // namespace Zentrova
