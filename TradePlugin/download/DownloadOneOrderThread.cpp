/*
 * Downloads one order per task through an OrderFetcher kept from task to task, then ends with a
 * state text and, on success, passes the stored record on. The exchange belongs to the worker's
 * thread; another thread ends a request through AbortRequest, and RunTask then returns without
 * touching the state.
 */
#include "TradePlugin/download/DownloadOneOrderThread.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/download/OrderFetcher.h"
#include "common/network/http/SyncHttpRequest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>

namespace Zentrova {
namespace trade {

DownloadOneOrderThread::DownloadOneOrderThread()
    : m_exchange(new network::http::SyncHttpRequest)
{
    m_exchange->moveToThread(this);
}

DownloadOneOrderThread::~DownloadOneOrderThread()
{
    // Has to happen in this destructor: once the base destructor runs, the exchange and the
    // fetcher are gone and the AbortRequest override is no longer reached.
    EndWorker();
}

void DownloadOneOrderThread::SetTimeOut(int milliseconds)
{
    m_timeOutMs = milliseconds;
}

// A stopped task keeps the state the stop gave it.
void DownloadOneOrderThread::RunTask()
{
    // An abort meant for an earlier task must not cut this one short.
    QCoreApplication::removePostedEvents(m_exchange.data(), QEvent::MetaCall);
    if (!m_fetcher)
        m_fetcher.reset(new OrderFetcher(*m_exchange));
    m_fetcher->SetTimeOut(m_timeOutMs);
    const OrderFetcher::Result result = m_fetcher->Download(GetTaskId(), QString());
    if (IsStopRequested())
        return;
    if (result != OrderFetcher::Saved && result != OrderFetcher::Updated) {
        SetState(result == OrderFetcher::Missing   ? tr("订单不存在")
                 : result == OrderFetcher::Skipped ? tr("QSAL订单请到商家后台处理")
                                                   : FailureText());
        return;
    }
    SetState(tr("下载成功"));
    // The record is now owned here, so it must either go to a receiver or be deleted.
    utils::entity::OrderDataEntity *record = m_fetcher->TakeRecord();
    if (isSignalConnected(QMetaMethod::fromSignal(&DownloadOneOrderThread::AddOrder)))
        emit AddOrder(record);
    else
        delete record;
}

void DownloadOneOrderThread::AbortRequest()
{
    m_exchange->AbortQueued();
}

QString DownloadOneOrderThread::FailureText() const
{
    // There is no default, so a compiler can warn about a step added later; SaveStep leaves the
    // switch for the database text below.
    switch (m_fetcher->GetFailedStep()) {
    case OrderFetcher::OrderStep:
        return tr("下载订单数据失败");
    case OrderFetcher::PrintDataStep:
        return tr("下载订单打印数据失败");
    case OrderFetcher::ItemsStep:
    case OrderFetcher::AttributesStep:
        return tr("下载订单中的商品sku信息失败");
    case OrderFetcher::SaveStep:
        break;
    }
    return tr("订单信息添加本地数据库失败");
}

} // namespace trade
} // namespace Zentrova
