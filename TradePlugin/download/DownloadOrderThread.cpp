#include "TradePlugin/download/DownloadOrderThread.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/download/DownloadWindow.h"
#include "TradePlugin/download/OrderFetcher.h"
#include "TradePlugin/request/ZekOrderIncrementSearch.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QTimer>

#include <algorithm>

namespace Zentrova {
namespace trade {

namespace {

const int kSearchTimeOutMs = 60000;
const char kWaiting[] = "WAIT_SELLER_STOCK_OUT";

} // namespace

DownloadOrderThread::DownloadOrderThread()
    : m_exchange(new network::http::SyncHttpRequest)
{
    m_exchange->moveToThread(this);
}

DownloadOrderThread::~DownloadOrderThread()
{
    EndWorker();
}

void DownloadOrderThread::SetTimeOut(int milliseconds)
{
    m_timeOutMs = milliseconds;
}

void DownloadOrderThread::SetDownloadMode(int mode)
{
    m_mode = mode;
}

void DownloadOrderThread::Start(const QDateTime &from)
{
    m_lastEndTime = from;
    StartTask(1);
}

void DownloadOrderThread::SetPauses(int betweenCyclesMs, int betweenAttemptsMs)
{
    m_cyclePauseMs = betweenCyclesMs;
    m_attemptPauseMs = betweenAttemptsMs;
}

void DownloadOrderThread::RunTask()
{
    // An abort meant for an earlier run must not cut this one short.
    QCoreApplication::removePostedEvents(m_exchange.data(), QEvent::MetaCall);
    if (!m_fetcher) {
        m_search.reset(new ZekOrderIncrementSearch);
        m_fetcher.reset(new OrderFetcher(*m_exchange));
        m_fetcher->SetAutomatic(true);
        m_progressTimer.reset(new QTimer);
        m_progressTimer->setSingleShot(true);
        // Never before the interval ends, where the pace would hold it again.
        m_progressTimer->setTimerType(Qt::PreciseTimer);
        connect(m_progressTimer.data(), &QTimer::timeout, m_progressTimer.data(),
                [this] { TellProgress(m_heldProgress); });
    }
    m_fetcher->SetTimeOut(m_timeOutMs);
    while (!IsStopRequested())
        EndCycle(RunCycle());
    SetState(tr("停止下载"));
    Tell(tr("停止下载"));
    emit DownloadOrderStopSignal();
}

// The state keeps what the cycle did; the status says what comes next.
bool DownloadOrderThread::RunCycle()
{
    m_failure.clear();
    QList<qint64> orderIds;
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->LoadDownloadQueue(orderIds)) {
        m_failure = tr("读取下载队列失败");
        SetState(m_failure);
        return false;
    }
    const bool searched = PlanCycle(orderIds);
    int failed = 0;
    const int saved = DownloadQueued(orderIds, failed);
    if (IsStopRequested())
        return !orderIds.isEmpty();
    if (failed > 0) {
        m_failure = m_fetcher->GetError();
        SetState(tr("下载%1个订单，%2个失败：%3").arg(saved).arg(failed).arg(m_failure));
    } else if (!searched) {
        m_failure = tr("查询新订单失败：%1").arg(m_search->GetErrorMsg());
        SetState(tr("下载%1个订单，%2").arg(saved).arg(m_failure));
    } else if (orderIds.isEmpty()) {
        SetState(tr("无订单需要下载"));
    } else {
        SetState(tr("下载%1个订单").arg(saved));
    }
    return !orderIds.isEmpty();
}

// Orders given up in an earlier cycle go last, and when nothing else is
// queued the search runs too, so that they hold up no new order.
bool DownloadOrderThread::PlanCycle(QList<qint64> &orderIds)
{
    QList<qint64> late;
    for (const qint64 orderId : qAsConst(orderIds)) {
        if (m_givenUp.contains(orderId))
            late << orderId;
    }
    orderIds.erase(std::remove_if(orderIds.begin(), orderIds.end(),
                                  [this](qint64 orderId) { return m_givenUp.contains(orderId); }),
                   orderIds.end());
    bool searched = true;
    if (orderIds.isEmpty()) {
        searched = SearchChangedOrders(orderIds);
        for (const qint64 orderId : qAsConst(late))
            orderIds.removeAll(orderId);
    }
    orderIds << late;
    return searched;
}

// The de-duplicating mode searches again at once after a cycle with orders.
// A failed cycle says why, a failed search among them: it is no cycle
// without orders.
void DownloadOrderThread::EndCycle(bool hadOrders)
{
    if (IsStopRequested())
        return;
    if (!m_failure.isEmpty()) {
        Tell(tr("下载失败，程序将在稍后重试！") + m_failure);
    } else if (hadOrders) {
        m_completed = true;
        if (m_mode == 0) {
            Rest(m_attemptPauseMs);
            return;
        }
        Tell(tr("下载完成"));
    } else {
        Tell(m_completed ? tr("下载完成") : tr("无订单需要下载"));
        m_completed = false;
    }
    Rest(m_cyclePauseMs);
}

void DownloadOrderThread::Rest(int milliseconds)
{
    QMutexLocker lock(&m_restMutex);
    if (!IsStopRequested())
        m_restWake.wait(&m_restMutex, static_cast<unsigned long>(qMax(0, milliseconds)));
}

void DownloadOrderThread::AbortRequest()
{
    m_exchange->AbortQueued();
    QMutexLocker lock(&m_restMutex);
    m_restWake.wakeAll();
}

// A failed page ends the search; what the pages before it found is queued,
// and the window stays where it was, so the next cycle asks again.
bool DownloadOrderThread::SearchChangedOrders(QList<qint64> &orderIds)
{
    Tell(tr("正在从服务器获取订单！"));
    const QDateTime now = utils::HubnestHelp::Instance()->GetServerTime();
    const QString iniPath = DownloadWindow::IniPath();
    m_search->BeforeRequest();
    m_search->SetMode(m_mode);
    m_search->SetTimeWindow(DownloadWindow::Clamp(m_lastEndTime, now), now);
    const int timeOut = m_timeOutMs > 0 ? m_timeOutMs : kSearchTimeOutMs;
    while (!m_search->IsDone() && !IsStopRequested()) {
        if (!m_search->StartSyncRequest(timeOut, *m_exchange))
            break;
    }
    const bool done = m_search->IsDone();
    if (done) {
        m_lastEndTime = m_search->GetEndTime();
        if (!iniPath.isEmpty())
            utils::IniSetting(iniPath).SetValue(DownloadWindow::IniGroup(), DownloadWindow::IniKey(m_mode),
                                                DownloadWindow::ToStored(m_lastEndTime));
    }
    m_search->TakeOrderIds(orderIds);
    return done;
}

// The fetcher takes the orders out of the queue. A failed attempt is tried
// again after a rest; the third failed attempt of a cycle ends its walk, so
// a server that refuses every order hears three attempts a cycle, and the
// order it ended on waits behind the others in later cycles. failed counts
// that order. Only a new order is announced.
int DownloadOrderThread::DownloadQueued(QList<qint64> orderIds, int &failed)
{
    const int kAttempts = 3;
    int saved = 0;
    int attempts = 0;
    while (!orderIds.isEmpty() && !IsStopRequested()) {
        const qint64 orderId = orderIds.first();
        TellProgress(tr("正在下载：订单 %1……").arg(orderId));
        const OrderFetcher::Result result = m_fetcher->Download(orderId, QLatin1String(kWaiting));
        if (result == OrderFetcher::Failed) {
            TellFailure(orderId);
            if (++attempts < kAttempts) {
                Rest(m_attemptPauseMs);
                continue;
            }
            failed = 1;
            m_givenUp.insert(orderId);
            break;
        }
        orderIds.removeFirst();
        m_givenUp.remove(orderId);
        if (result == OrderFetcher::Saved || result == OrderFetcher::Updated)
            ++saved;
        if (result == OrderFetcher::Saved)
            HandOver(m_fetcher->TakeRecord());
        else if (result == OrderFetcher::Skipped)
            Tell(tr("QSAL订单：%1请到商家后台处理！").arg(orderId));
        else if (result == OrderFetcher::Missing)
            ZLOG_ERROR("trade", tr("订单%1可能已经出库，不需要下载").arg(orderId));
    }
    return saved;
}

void DownloadOrderThread::TellFailure(qint64 orderId)
{
    if (m_fetcher->GetFailedStep() == OrderFetcher::AttributesStep) {
        const QString text = tr("下载订单%1的商品sku信息失败").arg(orderId);
        Tell(text);
        ZLOG_ERROR("trade", text);
    } else if (m_fetcher->GetFailedStep() == OrderFetcher::SaveStep) {
        ZLOG_ERROR("trade", tr("订单%1  保存到数据库失败").arg(orderId));
    }
}

void DownloadOrderThread::Tell(const QString &text)
{
    SendHeldProgress();
    emit DownLoadStatusChangeFromOperatorSignal(text);
}

void DownloadOrderThread::TellProgress(const QString &text)
{
    m_heldProgress = text;
    if (m_progressPace.Due())
        SendHeldProgress();
    else if (!m_progressTimer->isActive())
        m_progressTimer->start(int(m_progressPace.RemainingMs()));
}

void DownloadOrderThread::SendHeldProgress()
{
    m_progressTimer->stop();
    if (m_heldProgress.isEmpty())
        return;
    const QString text = m_heldProgress;
    m_heldProgress.clear();
    emit DownLoadStatusChangeFromOperatorSignal(text);
}

// Without a receiver the record goes here, in the thread that made it.
void DownloadOrderThread::HandOver(utils::entity::OrderDataEntity *record)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&DownloadOrderThread::OneOrderFineshedSignal)))
        emit OneOrderFineshedSignal(record);
    else
        delete record;
}

} // namespace trade
} // namespace Zentrova
