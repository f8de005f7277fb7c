/*
 * Runs a goods download in two stages: run() finds the ware ids in its own thread and hands them
 * to the manager as tasks, then the manager's signals drive the progress and closing messages.
 * Start() clears the stop flag and starts run(), which queues the ids in m_directIds if there are
 * some and searches otherwise. Ids that failed go back into m_directIds at the end, so the next
 * Start() retries them. m_mutex guards the stop flag, that map and the pointer to the search's
 * exchange.
 */
#include "WarePlugin/download/WareDownloadThread.h"

#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/download/DownloadOneWareThread.h"
#include "WarePlugin/request/ZekWaresSearch.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/MultiThreadManager.h"

#include <QMutexLocker>

namespace Zentrova {
namespace ware {

namespace {

const int kSearchPageSize = 40;
const int kSearchTimeoutMs = 60000;

} // namespace

WareDownloadThread::WareDownloadThread(QObject *parent)
    : QThread(parent)
    , m_search(new request::ZekWaresSearch)
    , m_worker(new DownloadOneWareThread)
    , m_manager(new utils::MultiThreadManager)
{
    entity::RegisterWareMetaTypes();
    connect(m_worker.data(), &DownloadOneWareThread::AddWare, this, &WareDownloadThread::OnWareHandleFinishedSignal);
    m_manager->AddThread(m_worker.data());
    connect(m_manager.data(), &utils::MultiThreadManager::OneComplete, this, &WareDownloadThread::OnOneWareFinished);
    connect(m_manager.data(), &utils::MultiThreadManager::AllComplete, this, &WareDownloadThread::OnAllWareFinished);
}

// The manager goes before the worker it waits for.
WareDownloadThread::~WareDownloadThread()
{
    // run() uses the manager and the search request, so it must have returned before the members
    // are torn down.
    StopSearch();
    wait();
    m_worker->Stop();
    m_manager.reset();
    m_worker.reset();
}

// To be called before Start(): the search fields are written without the mutex, and run() reads
// them in its own thread.
void WareDownloadThread::SetCondition(const WareDownloadFilter &filter)
{
    if (filter.wareId > 0) {
        QMutexLocker lock(&m_mutex);
        // The text only fills the map's value; run() queues the keys.
        m_directIds = {{filter.wareId, tr("商品编号")}};
        return;
    }
    m_search->startPrice = filter.startPrice;
    m_search->endPrice = filter.endPrice;
    m_search->cid = filter.cid;
    m_search->startTime = filter.startTime;
    m_search->endTime = filter.endTime;
    m_search->title = filter.keyword;
    m_search->wareStatus = qint16(filter.wareStatus);
}

void WareDownloadThread::Start()
{
    // Must come before start(), since run() returns at once while the flag is set, as it is
    // initially.
    SetStopped(false);
    start();
}

void WareDownloadThread::Stop()
{
    StopSearch();
    m_manager->Stop();
}

bool WareDownloadThread::IsStopped() const
{
    QMutexLocker lock(&m_mutex);
    return m_stopped;
}

QMap<qint64, QString> WareDownloadThread::GetFailures() const
{
    QMutexLocker lock(&m_mutex);
    return m_directIds;
}

void WareDownloadThread::run()
{
    QMap<qint64, QString> ids;
    {
        QMutexLocker lock(&m_mutex);
        if (m_stopped)
            return;
        // Taking the ids empties the map, so they are queued once and the map is free for this
        // run's failures.
        ids.swap(m_directIds);
    }
    if (!ids.isEmpty()) {
        QueueDirectIds(ids);
        return;
    }
    network::http::SyncHttpRequest exchange;
    // The exchange lives on this stack frame, so its pointer is withdrawn before the frame ends.
    SetSearchExchange(&exchange);
    Search(exchange);
    SetSearchExchange(nullptr);
}

void WareDownloadThread::QueueDirectIds(const QMap<qint64, QString> &ids)
{
    ShowProgress(0, ids.size());
    m_manager->Reset();
    m_manager->SetTaskCount(ids.size());
    emit NeedDownloadTotalSignal(ids.size());
    for (auto it = ids.constBegin(); it != ids.constEnd(); ++it)
        m_manager->AddTask(it.key());
}

void WareDownloadThread::Search(network::http::SyncHttpRequest &exchange)
{
    emit DownloadWareStatusMessageSignal(tr("正在查询满足条件的商品数，请稍后……"));
    // Kept across all pages: an id that turns up on two of them is queued once, and the size is
    // the real number of tasks.
    QSet<qint64> queued;
    for (int page = 1; !m_search->finished; ++page) {
        if (IsStopped())
            return;
        m_search->page = page;
        m_search->pageSize = kSearchPageSize;
        if (!m_search->StartSyncRequest(kSearchTimeoutMs, exchange)) {
            EndWithMessage(m_search->GetErrorMsg());
            return;
        }
        // A stop may have arrived during the request, so it is tested again before anything is
        // queued. The total is announced once, ahead of the first page's tasks.
        if (IsStopped() || (page == 1 && !AnnounceTotal()))
            return;
        QueueFoundIds(queued);
    }
    FinishSearch(queued.size());
}

bool WareDownloadThread::AnnounceTotal()
{
    const int total = m_search->total;
    m_manager->SetTaskCount(total);
    if (total == 0) {
        EndWithMessage(tr("无商品需要下载"));
        return false;
    }
    emit NeedDownloadTotalSignal(total);
    emit OneWareDownloadFinished(0);
    ShowProgress(0, total);
    return true;
}

void WareDownloadThread::QueueFoundIds(QSet<qint64> &queued)
{
    for (qint64 id : qAsConst(m_search->validWareIds)) {
        if (queued.contains(id))
            continue;
        queued.insert(id);
        m_manager->AddTask(id);
    }
}

// The search announces every ware, but only the valid ones are queued: the
// download ends after those, or at once when there are none.
void WareDownloadThread::FinishSearch(int queued)
{
    if (queued == 0) {
        EndWithMessage(tr("无商品需要下载"));
        return;
    }
    if (queued == m_search->total)
        return;
    // With 50 wares announced and 47 distinct valid ids queued, the expected count drops to 47.
    m_manager->SetTaskCount(queued);
    emit NeedDownloadTotalSignal(queued);
}

void WareDownloadThread::EndWithMessage(const QString &message)
{
    // Set before the signals go out, so a receiver that asks IsStopped() already gets true.
    SetStopped(true);
    emit DownloadWareStatusMessageSignal(message);
    emit DownloadWareStopSignal();
}

void WareDownloadThread::OnOneWareFinished()
{
    int finished = 0, added = 0, expected = 0;
    m_manager->GetProgress(finished, added, expected);
    emit OneWareDownloadFinished(finished);
    ShowProgress(finished, expected);
}

void WareDownloadThread::OnAllWareFinished()
{
    QMap<qint64, QString> failures = m_manager->GetResults();
    for (auto it = failures.begin(); it != failures.end();) {
        // Success is recognised by its text, which must stay the same string, in the same
        // translation context, as the one the worker sets. Any other text, that of a stopped item
        // included, counts as a failure.
        it = it.value() == DownloadOneWareThread::tr("下载成功") ? failures.erase(it) : it + 1;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_directIds = failures;
    }
    int finished = 0, added = 0, expected = 0;
    m_manager->GetProgress(finished, added, expected);
    // The flag tells a cancelled download from a completed one here, so it may be set only after
    // this line.
    const QString prefix = IsStopped() ? tr("已取消商品下载，") : tr("已完成商品下载，");
    // For example, 47 expected, 47 finished and 3 failures are shown as 44 succeeded and 3 failed.
    emit DownloadWareStatusMessageSignal(prefix
                                         + tr("本次共需下载%1个商品，已完成%2个，其中成功%3个，失败%4个！")
                                               .arg(expected)
                                               .arg(finished)
                                               .arg(finished - failures.size())
                                               .arg(failures.size()));
    emit DownloadWareStopSignal();
    SetStopped(true);
}

void WareDownloadThread::SetStopped(bool stopped)
{
    QMutexLocker lock(&m_mutex);
    m_stopped = stopped;
}

// The abort is queued into the searching thread: it ends the page asked
// for now or, between two pages, the next one.
void WareDownloadThread::StopSearch()
{
    // The lock is held across the abort call as well: run() has to wait for it to clear the
    // pointer, so the exchange cannot be destroyed between the test and the call.
    QMutexLocker lock(&m_mutex);
    m_stopped = true;
    if (m_searchExchange)
        m_searchExchange->AbortQueued();
}

void WareDownloadThread::SetSearchExchange(network::http::SyncHttpRequest *exchange)
{
    QMutexLocker lock(&m_mutex);
    m_searchExchange = exchange;
}

void WareDownloadThread::ShowProgress(int finished, int total)
{
    emit DownloadWareStatusMessageSignal(tr("已下载%1个商品，共%2个商品").arg(finished).arg(total));
}

} // namespace ware
} // namespace Zentrova
