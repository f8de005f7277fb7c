#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class QJSEngine;

namespace Zentrova {
namespace trade {

// Interrupts a script engine whose guarded call outlives the time limit.
// A thread of its own looks at the guarded call a few times per limit, so
// arming and disarming cost no system call: the waybill numbers of a batch
// are made one call at a time.
class ScriptWatchdog
{
public:
    ScriptWatchdog(QJSEngine &engine, int limitMs);
    ~ScriptWatchdog();

    void Arm();
    // Ends the guarded call; an interrupt it received is cleared, so the
    // next call runs.
    void Disarm();

private:
    void Run();

    QJSEngine &m_engine;
    const std::chrono::milliseconds m_limit;
    const std::chrono::milliseconds m_tick;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_armed = false;
    std::chrono::steady_clock::time_point m_armedAt;
    std::thread m_thread;
};

} // namespace trade
} // namespace Zentrova
