#include "WarePlugin/upload/SyncRedCommentThread.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/request/ZekWareRedCommentSync.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QMutexLocker>

namespace Zentrova {
namespace ware {

namespace {

QDateTime SyncServerTime()
{
    return utils::HubnestHelp::Instance()->GetServerTime();
}

QSharedPointer<database::WareDbInterface> SyncWareDb()
{
    return database::WareDBMgr::Instance()->GetWareDb();
}

} // namespace

SyncRedCommentThread::SyncRedCommentThread(QObject *parent)
    : QThread(parent)
{
    LoadSyncPairs();
}

SyncRedCommentThread::~SyncRedCommentThread()
{
    Stop();
    wait();
}

void SyncRedCommentThread::Stop()
{
    QMutexLocker lock(&m_mutex);
    m_stopping = true;
    m_wakeUp.wakeAll();
    // Queued, so that a send the worker starts right after its last check
    // is cut short as well.
    if (m_exchange)
        m_exchange->AbortQueued();
}

bool SyncRedCommentThread::IsStopping()
{
    QMutexLocker lock(&m_mutex);
    return m_stopping;
}

// A pair already tried today waits for a start on a later day.
void SyncRedCommentThread::LoadSyncPairs()
{
    QList<PairPtr> stored;
    if (!SyncWareDb()->GetSyncComments(stored))
        return;
    const QDateTime now = SyncServerTime();
    const QDateTime expiry = now.addDays(-kExpiryDays);
    for (const PairPtr &pair : qAsConst(stored)) {
        if (!pair)
            continue;
        if (pair->GetCreateDate() < expiry)
            DropExpiredPair(pair);
        else if (pair->GetLastReqDate().date() != now.date())
            AddPending(pair);
    }
}

void SyncRedCommentThread::AddPending(const PairPtr &pair)
{
    QMutexLocker lock(&m_mutex);
    m_pending.insert(pair->GetNewSkuid(), pair);
    ++m_pendingCount;
}

void SyncRedCommentThread::DropExpiredPair(const PairPtr &pair)
{
    const QString text = tr("同步闪购商品评论失败：商品新Sku编号：%1，商品旧Sku编号：%2，最后更新时间为%3，已过期")
                             .arg(pair->GetNewSkuid())
                             .arg(pair->GetOriSkuid())
                             .arg(pair->GetLastReqDate().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    ZLOG_ERROR("ware", text);
    if (!SyncWareDb()->DeleteSyncComment(pair->GetNewSkuid()))
        ZLOG_ERROR("ware", tr("同步闪购商品：删除同步条目失败，详情：%1！").arg(text));
}

void SyncRedCommentThread::AddSyncPair(qint64 newSkuId, qint64 oriSkuId)
{
    if (oriSkuId <= 0 || newSkuId <= 0 || newSkuId == oriSkuId)
        return;
    PairPtr pair(new entity::RedSyncCommentEntity);
    pair->SetNewSkuid(newSkuId);
    pair->SetOriSkuid(oriSkuId);
    pair->SetCreateDate(SyncServerTime());
    // Stored before the worker can see it: once pending, the worker writes
    // the pair's attempt times, and this thread must not read it any more.
    if (!SyncWareDb()->SaveSyncComment(pair))
        ZLOG_ERROR("ware", tr("闪购商品同步：数据库中添加条目失败：商品新Sku编号：%1，商品旧Sku编号%2")
                               .arg(newSkuId)
                               .arg(oriSkuId));
    AddPending(pair);
    QMutexLocker lock(&m_mutex);
    m_wakeUp.wakeOne();
}

void SyncRedCommentThread::run()
{
    network::http::SyncHttpRequest exchange;
    SetExchange(&exchange);
    QList<PairPtr> pairs;
    while (TakePendingPairs(pairs))
        SendPairs(pairs);
    SetExchange(nullptr);
    m_request.reset();
}

void SyncRedCommentThread::SetExchange(network::http::SyncHttpRequest *exchange)
{
    QMutexLocker lock(&m_mutex);
    m_exchange = exchange;
}

bool SyncRedCommentThread::TakePendingPairs(QList<PairPtr> &pairs)
{
    QMutexLocker lock(&m_mutex);
    while (!m_stopping && m_pendingCount <= 0)
        m_wakeUp.wait(&m_mutex);
    if (m_stopping)
        return false;
    m_pendingCount = 0;
    pairs = m_pending.values();
    return true;
}

// The table follows each outcome: a sent pair goes, one not sent keeps the
// time of its last attempt.
void SyncRedCommentThread::SendPairs(const QList<PairPtr> &pairs)
{
    for (const PairPtr &pair : pairs) {
        if (IsStopping())
            return;
        if (!pair)
            continue;
        const QDateTime triedBefore = pair->GetLastReqDate();
        if (SendSyncPair(pair)) {
            SyncWareDb()->DeleteSyncComment(pair->GetNewSkuid());
        } else {
            // A send cut short by the stop was no attempt: the pair stays due today.
            if (IsStopping())
                pair->SetLastReqDate(triedBefore);
            SyncWareDb()->SaveSyncComment(pair);
        }
        Forget(pair);
    }
}

bool SyncRedCommentThread::SendSyncPair(const PairPtr &pair)
{
    if (!pair || !EnsureRequest())
        return false;
    m_request->redSkuId = pair->GetNewSkuid();
    m_request->oldSkuId = pair->GetOriSkuid();
    bool sent = false;
    for (int attempt = 0; attempt < kAttempts && !sent; ++attempt) {
        if (attempt > 0 && IsStopping())
            break;
        pair->SetLastReqDate(SyncServerTime());
        sent = m_request->StartSyncRequest(kSendTimeOutMs, *m_exchange);
    }
    return sent;
}

bool SyncRedCommentThread::EnsureRequest()
{
    if (!m_request)
        m_request.reset(new request::ZekWareRedCommentSync);
    return !m_request.isNull();
}

// A pair added again for the same new SKU while this one was sent stays pending.
void SyncRedCommentThread::Forget(const PairPtr &pair)
{
    QMutexLocker lock(&m_mutex);
    if (m_pending.value(pair->GetNewSkuid()) == pair)
        m_pending.remove(pair->GetNewSkuid());
}

} // namespace ware
} // namespace Zentrova
