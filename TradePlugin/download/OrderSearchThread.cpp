/*
 * Searches page by page on a worker thread and downloads the orders a page adds before asking for
 * the next one. The search request gathers order numbers over the whole task; RunTask notes their
 * count before a page, and DownloadNew fetches what lies beyond it. Search and fetcher share one
 * exchange, which belongs to the worker's thread. SetSearch must come before the start, since
 * RunTask reads its fields without a lock.
 */
#include "TradePlugin/download/OrderSearchThread.h"

#include "TradePlugin/download/OrderFetcher.h"
#include "TradePlugin/request/ZekSearchOrder.h"
#include "common/network/http/SyncHttpRequest.h"

#include <QCoreApplication>
#include <QEvent>

namespace Zentrova {
namespace trade {

namespace {

const int kSearchPageSize = 40;
const int kSearchPageTimeOutMs = 60000;

} // namespace

OrderSearchThread::OrderSearchThread()
    : m_exchange(new network::http::SyncHttpRequest)
{
    m_exchange->moveToThread(this);
}

OrderSearchThread::~OrderSearchThread()
{
    // Called here because the members RunTask uses and the AbortRequest override are already gone
    // when the base destructor runs.
    EndWorker();
}

void OrderSearchThread::SetSearch(int states, const QDateTime &start, const QDateTime &end)
{
    m_states = states;
    m_start = start;
    m_end = end;
}

// Pages run without BeforeRequest, so the request holds every number so far.
void OrderSearchThread::RunTask()
{
    // Queued calls left from an earlier task would otherwise be delivered while this one's
    // requests run.
    QCoreApplication::removePostedEvents(m_exchange.data(), QEvent::MetaCall);
    m_search.reset(new ZekSearchOrder);
    m_fetcher.reset(new OrderFetcher(*m_exchange));
    m_search->SetOrderStates(m_states);
    m_search->SetDateRange(m_start, m_end);
    m_search->SetPageSize(kSearchPageSize);
    int saved = 0;
    int failed = 0;
    for (int page = 1; !m_search->IsAllFetched() && !IsStopRequested(); ++page) {
        m_search->SetPage(page);
        // Counted before the request: with 40 numbers held and 25 more on page two, DownloadNew
        // starts at index 40 and fetches 25.
        const int known = m_search->GetOrderIds().size();
        if (!m_search->StartSyncRequest(kSearchPageTimeOutMs, *m_exchange)) {
            SetState(m_search->GetErrorMsg());
            return;
        }
        if (page == 1)
            emit TotalFound(m_search->GetOrderTotal());
        saved += DownloadNew(known, failed);
    }
    if (!IsStopRequested())
        SetState(failed > 0 ? tr("下载%1个订单，%2个失败：%3").arg(saved).arg(failed).arg(m_fetcher->GetError())
                            : tr("下载%1个订单").arg(saved));
}

void OrderSearchThread::AbortRequest()
{
    m_exchange->AbortQueued();
}

int OrderSearchThread::DownloadNew(int known, int &failed)
{
    OrderFetcher::Listener listener;
    listener.stopped = [this] { return IsStopRequested(); };
    listener.ended = [this](qint64 orderId, OrderFetcher::Result result) {
        if (result == OrderFetcher::Saved || result == OrderFetcher::Updated)
            emit OrderSaved(orderId);
    };
    return m_fetcher->DownloadEach(m_search->GetOrderIds().mid(known), QString(), listener, failed);
}

} // namespace trade
} // namespace Zentrova
