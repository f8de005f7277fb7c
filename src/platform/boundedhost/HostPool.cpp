/*
 * Moves hosts between callers and a mutex-guarded list of idle ones. Destroying a host kills its
 * process and waits for it, so hosts to be ended are moved to a local declared before the lock,
 * which dies after the mutex is released.
 */
#include "platform/boundedhost/HostPool.h"

#include <QMutexLocker>

#include <algorithm>

namespace Zentrova {
namespace boundedhost {

HostPool::HostPool(int maxIdle)
    : m_maxIdle(maxIdle)
{
}

HostPool::~HostPool() = default;

std::unique_ptr<BoundedHost> HostPool::Take(const HostLimits &limits)
{
    // Called before locking, since EndExpired takes the same non-recursive mutex.
    EndExpired();
    QMutexLocker lock(&m_mutex);
    const auto found = std::find_if(m_idle.begin(), m_idle.end(), [&limits](const Idle &entry) {
        return entry.host->Limits() == limits && entry.host->IsRunning();
    });
    if (found == m_idle.end())
        return nullptr;
    std::unique_ptr<BoundedHost> host = std::move(found->host);
    m_idle.erase(found);
    return host;
}

void HostPool::Give(std::unique_ptr<BoundedHost> host, int idleMs)
{
    if (!host || !host->IsRunning())
        return;
    std::unique_ptr<BoundedHost> ended;
    {
        QMutexLocker lock(&m_mutex);
        if (int(m_idle.size()) >= m_maxIdle) {
            // The front has waited longest, whatever time it has left.
            ended = std::move(m_idle.front().host);
            m_idle.erase(m_idle.begin());
        }
        m_idle.push_back({std::move(host), QDeadlineTimer(idleMs)});
    }
}

void HostPool::Clear()
{
    std::vector<Idle> ended;
    QMutexLocker lock(&m_mutex);
    ended.swap(m_idle);
}

void HostPool::EndExpired()
{
    std::vector<Idle> ended;
    QMutexLocker lock(&m_mutex);
    // Every entry is tested, as each Give sets its own idle time; the stable order keeps the
    // longest waiting in front for Give.
    const auto expired = std::stable_partition(m_idle.begin(), m_idle.end(),
                                               [](const Idle &entry) { return !entry.until.hasExpired(); });
    std::move(expired, m_idle.end(), std::back_inserter(ended));
    m_idle.erase(expired, m_idle.end());
}

qint64 HostPool::NextExpiryMs() const
{
    QMutexLocker lock(&m_mutex);
    return m_idle.empty() ? -1 : qMax<qint64>(m_idle.front().until.remainingTime(), 0);
}

QList<qint64> HostPool::IdleProcessIds() const
{
    QMutexLocker lock(&m_mutex);
    QList<qint64> ids;
    // The id is 0 for a host that ended while it waited.
    for (const Idle &entry : m_idle)
        ids << entry.host->ProcessId();
    return ids;
}

} // namespace boundedhost
} // namespace Zentrova
