#include "TradePlugin/core/ScriptHostPool.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace Zentrova {
namespace trade {

ScriptHostPool *ScriptHostPool::s_pool = nullptr;
int ScriptHostPool::s_idleMs = ScriptHostPool::DefaultIdleMs;

ScriptHostPool::ScriptHostPool()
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
        auto &idle = pool->m_idle;
        const auto found = std::find_if(idle.begin(), idle.end(), [timeLimitMs](const Idle &entry) {
            return entry.host->TimeLimitMs() == timeLimitMs && entry.host->IsRunning();
        });
        if (found != idle.end()) {
            std::unique_ptr<ScriptHostClient> host = std::move(found->host);
            idle.erase(found);
            return host;
        }
    }
    return std::unique_ptr<ScriptHostClient>(new ScriptHostClient(timeLimitMs));
}

void ScriptHostPool::Give(std::unique_ptr<ScriptHostClient> host)
{
    ScriptHostPool *pool = Instance();
    if (!pool || !host->Renew(RenewLimitMs))
        return;
    auto &idle = pool->m_idle;
    // The host that waited longest goes first.
    if (int(idle.size()) >= MaxIdle)
        idle.erase(idle.begin());
    idle.push_back({std::move(host), QDeadlineTimer(s_idleMs)});
    pool->ArmTimer();
}

void ScriptHostPool::Clear()
{
    if (s_pool)
        s_pool->m_idle.clear();
}

QList<qint64> ScriptHostPool::IdleProcessIds()
{
    QList<qint64> ids;
    if (s_pool) {
        for (const Idle &entry : s_pool->m_idle)
            ids << entry.host->ProcessId();
    }
    return ids;
}

void ScriptHostPool::SetIdleMs(int idleMs)
{
    s_idleMs = idleMs;
}

void ScriptHostPool::EndExpired()
{
    m_idle.erase(
        std::remove_if(m_idle.begin(), m_idle.end(), [](const Idle &entry) { return entry.until.hasExpired(); }),
        m_idle.end());
    ArmTimer();
}

void ScriptHostPool::ArmTimer()
{
    if (m_idle.empty()) {
        m_timer.stop();
        return;
    }
    // Hosts are kept in the order they came, so the first expires first.
    m_timer.start(int(qMax<qint64>(m_idle.front().until.remainingTime(), 0)));
}

} // namespace trade
} // namespace Zentrova
