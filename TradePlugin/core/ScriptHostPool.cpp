/*
 * Keeps renewed hosts waiting so that a later script need not start one. Take wraps a waiting host
 * in a new client, or makes a client with a host of its own. Give renews a host, moves it into
 * m_hosts and arms a single-shot timer for the next expiry, which EndExpired arms again.
 */
#include "TradePlugin/core/ScriptHostPool.h"

#include <QCoreApplication>
#include <QThread>

namespace Zentrova {
namespace trade {

ScriptHostPool *ScriptHostPool::s_pool = nullptr;
int ScriptHostPool::s_idleMs = ScriptHostPool::DefaultIdleMs;

ScriptHostPool::ScriptHostPool()
    : m_hosts(MaxIdle)
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { EndExpired(); });
}

ScriptHostPool *ScriptHostPool::Instance()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    if (!s_pool) {
        s_pool = new ScriptHostPool;
        // Runs while the application still is: its hosts end with it.
        qAddPostRoutine(&ScriptHostPool::Destroy);
    }
    return s_pool;
}

void ScriptHostPool::Destroy()
{
    delete s_pool;
    s_pool = nullptr;
}

std::unique_ptr<ScriptHostClient> ScriptHostPool::Take(int timeLimitMs)
{
    if (ScriptHostPool *pool = Instance()) {
        if (std::unique_ptr<boundedhost::BoundedHost> host = pool->m_hosts.Take(ScriptHostClient::Limits(timeLimitMs)))
            return std::unique_ptr<ScriptHostClient>(new ScriptHostClient(timeLimitMs, std::move(host)));
    }
    return std::unique_ptr<ScriptHostClient>(new ScriptHostClient(timeLimitMs));
}

void ScriptHostPool::Give(std::unique_ptr<ScriptHostClient> host)
{
    ScriptHostPool *pool = Instance();
    // On this return the parameter's destructor disposes of the client. Renew is called through
    // host, which must not be null here.
    if (!pool || !host->Renew(RenewLimitMs))
        return;
    // The client gives up its BoundedHost and is destroyed on return. The idle time is read now,
    // so SetIdleMs counts for hosts given later.
    pool->m_hosts.Give(std::move(host->m_host), s_idleMs);
    pool->ArmTimer();
}

void ScriptHostPool::Clear()
{
    // Looks at s_pool rather than Instance, so clearing never creates a pool.
    if (s_pool)
        s_pool->m_hosts.Clear();
}

QList<qint64> ScriptHostPool::IdleProcessIds()
{
    return s_pool ? s_pool->m_hosts.IdleProcessIds() : QList<qint64>();
}

void ScriptHostPool::SetIdleMs(int idleMs)
{
    s_idleMs = idleMs;
}

void ScriptHostPool::EndExpired()
{
    m_hosts.EndExpired();
    ArmTimer();
}

void ScriptHostPool::ArmTimer()
{
    const qint64 next = m_hosts.NextExpiryMs();
    if (next < 0)
        m_timer.stop();
    else
        m_timer.start(int(next));
}

} // namespace trade
} // namespace Zentrova
