#pragma once

#include "platform/boundedhost/BoundedHost.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>

#include <memory>
#include <vector>

namespace Zentrova {
namespace boundedhost {

// Running hosts kept between requests: starting a host costs more than most
// requests. At most maxIdle wait, the one that waited longest going first
// when another comes; each is ended once its idle while is past. Any thread
// may take and give.
class HostPool
{
public:
    explicit HostPool(int maxIdle);
    ~HostPool();

    // A waiting host of these limits that still runs; null when none.
    std::unique_ptr<BoundedHost> Take(const HostLimits &limits);
    // Keeps a running host for idleMs; ends any other.
    void Give(std::unique_ptr<BoundedHost> host, int idleMs);
    void Clear();
    void EndExpired();
    // Until the first waiting host expires; -1 when none waits.
    qint64 NextExpiryMs() const;
    QList<qint64> IdleProcessIds() const;

private:
    struct Idle
    {
        std::unique_ptr<BoundedHost> host;
        QDeadlineTimer until;
    };

    const int m_maxIdle;
    mutable QMutex m_mutex;
    // In the order they came, so the first expires first.
    std::vector<Idle> m_idle;
};

} // namespace boundedhost
} // namespace Zentrova
