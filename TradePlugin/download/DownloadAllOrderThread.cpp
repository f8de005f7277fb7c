/*
 * Runs a manual download across three threads. The owner sets the parameters and then calls Start;
 * run collects order ids and queues them as tasks; the worker fetches each order. Records and
 * progress come back through the connections made in CreateWorkers, and OnAllOrderFinished stores
 * the failures, sums up and ends the run. The stop flag, the ids and the search parameters are
 * shared between the threads under m_mutex.
 */
#include "TradePlugin/download/DownloadAllOrderThread.h"

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/download/DownloadOneOrderThread.h"
#include "TradePlugin/request/ZekSearchOrder.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/HandedOverRecord.h"
#include "common/utils/MultiThreadManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QMutexLocker>

namespace Zentrova {
namespace trade {

namespace {

const int kPageSize = 40;
const int kPageTimeOutMs = 60000;

} // namespace

DownloadAllOrderThread::DownloadAllOrderThread(QObject *parent)
    : QThread(parent)
    , m_exchange(new network::http::SyncHttpRequest)
{
    // Gives the exchange to run's thread, where its requests are made, so calls queued to it from
    // the owner are handled there.
    m_exchange->moveToThread(this);
    CreateWorkers();
}

DownloadAllOrderThread::~DownloadAllOrderThread()
{
    // The order matters. Receivers and the manager's slots are cut off first, so no summary goes
    // out; then run and the worker are ended. The worker's AddOrder connection stays, so the last
    // line can deliver records still queued to HandOver, which releases them because m_ending is
    // set. Otherwise QObject would discard those events and the records would leak.
    disconnect();
    m_manager->disconnect(this);
    SetStopped();
    m_exchange->AbortQueued();
    wait();
    m_manager->Stop();
    m_ending = true;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void DownloadAllOrderThread::CreateWorkers()
{
    m_worker.reset(new DownloadOneOrderThread);
    m_manager.reset(new utils::MultiThreadManager);
    connect(m_worker.data(), &DownloadOneOrderThread::AddOrder, this, &DownloadAllOrderThread::HandOver);
    m_manager->AddThread(m_worker.data());
    connect(m_manager.data(), &utils::MultiThreadManager::OneComplete, this, &DownloadAllOrderThread::OnOneOrderFinished);
    connect(m_manager.data(), &utils::MultiThreadManager::AllComplete, this, &DownloadAllOrderThread::OnAllOrderFinished);
}

void DownloadAllOrderThread::SetDownloadParams(const DOWNLOAD_ORDER_PARAM &param)
{
    QMutexLocker lock(&m_mutex);
    if (param.ids.isEmpty()) {
        m_searchParam = param;
        m_newSearch = true;
        return;
    }
    m_ids.clear();
    // The map drops duplicates and sorts: ids 7, 3, 7 are downloaded as 3, 7. The text is not read
    // by run, which takes the keys only.
    for (const qint64 id : param.ids)
        m_ids.insert(id, tr("订单编号"));
}

// A run that is just ending after a failed search is waited for.
void DownloadAllOrderThread::Start()
{
    // start() does nothing on a thread that is still running, so without the wait the new run
    // would be lost.
    wait();
    {
        QMutexLocker lock(&m_mutex);
        m_stopped = false;
    }
    start();
}

// Once stopped, nothing is counted or summed up again.
void DownloadAllOrderThread::Stop()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_stopped)
            return;
        m_stopped = true;
    }
    // The lock has ended by now: m_mutex is not recursive, and OnAllOrderFinished takes it too.
    m_exchange->AbortQueued();
    m_manager->Stop();
}

bool DownloadAllOrderThread::IsStopped() const
{
    QMutexLocker lock(&m_mutex);
    return m_stopped;
}

bool DownloadAllOrderThread::HasPendingOrders() const
{
    QMutexLocker lock(&m_mutex);
    // After a complete run this holds only until OnAllOrderFinished sets the stop flag, so ask
    // from a slot called directly by its signals. A cancelled run has the flag set already.
    return !m_stopped && !m_ids.isEmpty();
}

QMap<qint64, QString> DownloadAllOrderThread::GetFailedOrders() const
{
    QMutexLocker lock(&m_mutex);
    return m_ids;
}

void DownloadAllOrderThread::OnOneOrderFinished()
{
    int finished = 0;
    int added = 0;
    int total = 0;
    m_manager->GetProgress(finished, added, total);
    emit DownloadProgress(finished, total);
    Tell(tr("已下载%1个订单，共%2个订单").arg(finished).arg(total));
}

// The owner hears of the end while the failures still count as pending.
void DownloadAllOrderThread::OnAllOrderFinished()
{
    QMap<qint64, QString> failed = m_manager->GetResults();
    // Success is recognised by the worker's final state text, so this literal and the one in
    // DownloadOneOrderThread::RunTask must stay equal, translations included.
    for (auto it = failed.begin(); it != failed.end();)
        it = it.value() == tr("下载成功") ? failed.erase(it) : it + 1;
    {
        QMutexLocker lock(&m_mutex);
        // Stored before ReportSummary, which takes its failure count from m_ids.
        m_ids = failed;
    }
    ReportSummary();
    emit DownloadStopSignal();
    SetStopped();
}

// Only collects: the worker downloads what is handed over.
void DownloadAllOrderThread::run()
{
    // Comes before m_stopped is read. Stop sets the flag before it queues the abort, so an abort
    // removed here still shows as the flag.
    QCoreApplication::removePostedEvents(m_exchange.data(), QEvent::MetaCall);
    QList<qint64> ids;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_stopped)
            ids = m_ids.keys();
        m_ids.clear();
    }
    m_manager->Reset();
    if (ids.isEmpty()) {
        SearchAndQueue();
        return;
    }
    Tell(tr("已下载%1个订单，共%2个订单").arg(0).arg(ids.size()));
    // Given before the first task, so the run is measured against the full number and not against
    // the tasks added so far.
    m_manager->SetTaskCount(ids.size());
    for (const qint64 id : qAsConst(ids))
        m_manager->AddTask(id);
}

// The worker starts on the first page while later ones are fetched.
void DownloadAllOrderThread::SearchAndQueue()
{
    Tell(tr("正在查询满足条件的订单数，请稍后……"));
    {
        QMutexLocker lock(&m_mutex);
        if (m_newSearch || !m_search) {
            m_search.reset(new ZekSearchOrder);
            m_search->SetOrderStates(m_searchParam.stateMask);
            m_search->SetDateRange(m_searchParam.start, m_searchParam.end);
            m_search->SetPageSize(kPageSize);
            m_newSearch = false;
        }
    }
    int handedOver = 0;
    int total = 0;
    for (int page = 1; !IsStopped(); ++page) {
        m_search->SetPage(page);
        const bool answered = m_search->StartSyncRequest(kPageTimeOutMs, *m_exchange);
        // A stop makes the request fail as well; leaving here keeps that from being told as a
        // search error.
        if (IsStopped())
            return;
        if (!answered) {
            Tell(m_search->GetErrorMsg());
            EndShortSearch(handedOver);
            return;
        }
        const QList<qint64> ids = m_search->GetOrderIds();
        if (page == 1) {
            total = m_search->GetOrderTotal();
            Tell(total > 0 ? tr("已下载%1个订单，共%2个订单").arg(0).arg(total) : tr("无订单需要下载"));
            m_manager->SetTaskCount(total);
        }
        // The list grows from page to page and handedOver is not reset: after 40 ids on page 1, a
        // list of 65 on page 2 adds elements 40 to 64.
        for (; handedOver < ids.size(); ++handedOver)
            m_manager->AddTask(ids.at(handedOver));
        if (m_search->IsAllFetched()) {
            // With 90 announced and 85 found the count drops to 85, as the other five tasks never
            // come. With 0 of 0 there is no task whose end could close the run.
            if (handedOver != total || handedOver == 0)
                EndShortSearch(handedOver);
            return;
        }
    }
}

// The tasks handed over are all there will be; without any the run is over.
void DownloadAllOrderThread::EndShortSearch(int handedOver)
{
    if (handedOver > 0) {
        m_manager->SetTaskCount(handedOver);
        return;
    }
    // This runs in run's thread, not the owner's. The flag goes first, so a receiver already sees
    // the run as stopped.
    SetStopped();
    emit DownloadStopSignal();
}

void DownloadAllOrderThread::ReportSummary()
{
    int finished = 0;
    int added = 0;
    int total = 0;
    m_manager->GetProgress(finished, added, total);
    const int failures = GetFailedOrders().size();
    const QString text = tr("本次共需下载%1个订单，已完成%2个，其中成功%3个，失败%4个！")
                             .arg(total)
                             .arg(finished)
                             .arg(finished - failures)
                             .arg(failures);
    Tell((IsStopped() ? tr("已取消订单下载，") : tr("已完成订单下载，")) + text);
}

void DownloadAllOrderThread::HandOver(utils::entity::OrderDataEntity *record)
{
    // Ownership goes with the signal, so connect one receiver only; two would both own the record.
    if (!m_ending && isSignalConnected(QMetaMethod::fromSignal(&DownloadAllOrderThread::OneOrderFineshedSignal)))
        emit OneOrderFineshedSignal(record);
    else
        utils::ReleaseHandedOverRecord(record);
}

void DownloadAllOrderThread::SetStopped()
{
    QMutexLocker lock(&m_mutex);
    m_stopped = true;
}

void DownloadAllOrderThread::Tell(const QString &text)
{
    emit DownloadOrderStatusMessageSignal(text, 3000);
}

} // namespace trade
} // namespace Zentrova
