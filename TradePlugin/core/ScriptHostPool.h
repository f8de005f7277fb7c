#pragma once

#include "TradePlugin/core/ScriptHostClient.h"
#include "platform/boundedhost/HostPool.h"

#include <QList>
#include <QTimer>

#include <memory>

namespace Zentrova {
namespace trade {

// Script hosts kept between factories: starting a host costs more than a
// batch's numbers. A host is given back only after it dropped its engine
// for a fresh one, and only from a client that never failed nor answered
// oddly. At most MaxIdle wait, each ended after an idle while, and all of
// them when the application ends. Only the application's main thread keeps
// hosts, whose idle whiles its timer ends.
class ScriptHostPool
{
public:
    static constexpr int MaxIdle = 2;
    static constexpr int DefaultIdleMs = 60000;
    // How much of its CPU time a host may spend making its fresh engine
    // before it is ended instead.
    static constexpr int RenewLimitMs = 250;

    // A waiting host of the same time limit, else a new client whose host
    // starts at its first request.
    static std::unique_ptr<ScriptHostClient> Take(int timeLimitMs);
    // Keeps the host when it renews, else ends it.
    static void Give(std::unique_ptr<ScriptHostClient> host);
    // Ends every waiting host.
    static void Clear();
    static QList<qint64> IdleProcessIds();
    static void SetIdleMs(int idleMs);

private:
    ScriptHostPool();
    // Null outside the main thread or without an application.
    static ScriptHostPool *Instance();
    static void Destroy();
    void EndExpired();
    void ArmTimer();

    static ScriptHostPool *s_pool;
    static int s_idleMs;
    boundedhost::HostPool m_hosts;
    QTimer m_timer;
};

} // namespace trade
} // namespace Zentrova
