#include "TradePlugin/download/OrderCycleThread.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/download/DownloadWindow.h"
#include "TradePlugin/download/OrderFetcher.h"
#include "TradePlugin/request/ZekOrderIncrementSearch.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"

#include <QCoreApplication>
#include <QEvent>

namespace Zentrova {
namespace trade {

namespace {

const int kSearchTimeOutMs = 60000;
const char kWaiting[] = "WAIT_SELLER_STOCK_OUT";

// The current user's trade.ini; empty without a user.
QString TradeIniPath()
{
    const auto *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? network::config::GetTradeIniPath(user->GetUid()) : QString();
}

} // namespace

OrderCycleThread::OrderCycleThread()
    : m_exchange(new network::http::SyncHttpRequest)
{
    m_exchange->moveToThread(this);
}

OrderCycleThread::~OrderCycleThread()
{
    EndWorker();
}

void OrderCycleThread::SetTimeOut(int milliseconds)
{
    m_timeOutMs = milliseconds;
}

void OrderCycleThread::SetDownloadMode(int mode)
{
    m_mode = mode;
}

void OrderCycleThread::RunTask()
{
    // An abort meant for an earlier cycle must not cut this one short.
    QCoreApplication::removePostedEvents(m_exchange.data(), QEvent::MetaCall);
    if (!m_fetcher) {
        m_search.reset(new ZekOrderIncrementSearch);
        m_fetcher.reset(new OrderFetcher(*m_exchange));
        m_fetcher->SetAutomatic(true);
    }
    m_fetcher->SetTimeOut(m_timeOutMs);
    QList<qint64> orderIds;
    if (!database::TradeDatabaseMgr::Instance()->GetTradeDb()->LoadDownloadQueue(orderIds)) {
        SetState(tr("读取下载队列失败"));
        return;
    }
    const bool searched = orderIds.isEmpty() ? SearchChangedOrders(orderIds) : true;
    int failed = 0;
    const int saved = DownloadQueued(orderIds, failed);
    if (IsStopRequested())
        SetState(tr("停止下载"));
    else if (failed > 0)
        SetState(tr("下载%1个订单，%2个失败：%3").arg(saved).arg(failed).arg(m_fetcher->GetError()));
    else if (!searched)
        SetState(tr("下载%1个订单，查询新订单失败：%2").arg(saved).arg(m_search->GetErrorMsg()));
    else if (orderIds.isEmpty())
        SetState(tr("无订单需要下载"));
    else
        SetState(tr("下载%1个订单").arg(saved));
}

void OrderCycleThread::AbortRequest()
{
    m_exchange->AbortQueued();
}

// A failed page ends the search; what the pages before it found is queued,
// and the window stays where it was, so the next cycle asks again. The first
// cycle begins where the last run's kept end says.
bool OrderCycleThread::SearchChangedOrders(QList<qint64> &orderIds)
{
    emit StatusChanged(tr("正在从服务器获取订单！"));
    const QDateTime now = utils::HubnestHelp::Instance()->GetServerTime();
    const QString iniPath = TradeIniPath();
    utils::IniSetting ini(iniPath);
    const QString key = DownloadWindow::IniKey(m_mode);
    if (!m_lastEndTime.isValid())
        m_lastEndTime = DownloadWindow::StartFrom(m_mode, ini.GetText(DownloadWindow::IniGroup(), key), now);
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
            ini.SetValue(DownloadWindow::IniGroup(), key, DownloadWindow::ToStored(m_lastEndTime));
    }
    m_search->TakeOrderIds(orderIds);
    return done;
}

// The fetcher takes the orders out of the queue; one without an answer
// stays for the next cycle. Only a new order is announced.
int OrderCycleThread::DownloadQueued(const QList<qint64> &orderIds, int &failed)
{
    OrderFetcher::Listener listener;
    listener.stopped = [this] { return IsStopRequested(); };
    listener.started = [this](qint64 orderId) { emit StatusChanged(tr("正在下载：订单 %1……").arg(orderId)); };
    listener.ended = [this](qint64 orderId, OrderFetcher::Result result) {
        if (result == OrderFetcher::Saved)
            emit OrderSaved(orderId);
        else if (result == OrderFetcher::Skipped)
            emit StatusChanged(tr("QSAL订单：%1请到商家后台处理！").arg(orderId));
    };
    return m_fetcher->DownloadEach(orderIds, QLatin1String(kWaiting), listener, failed);
}

} // namespace trade
} // namespace Zentrova
