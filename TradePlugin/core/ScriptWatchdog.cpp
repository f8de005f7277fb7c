#include "TradePlugin/core/ScriptWatchdog.h"

#include <QJSEngine>

#include <algorithm>

namespace Zentrova {
namespace trade {

namespace {

// How often the limit is looked at: an endless call ends within limit + tick.
std::chrono::milliseconds WatchTick(int limitMs)
{
    return std::chrono::milliseconds(std::clamp(limitMs / 8, 5, 100));
}

} // namespace

ScriptWatchdog::ScriptWatchdog(QJSEngine &engine, int limitMs)
    : m_engine(engine)
    , m_limit(limitMs)
    , m_tick(WatchTick(limitMs))
    , m_thread([this] { Run(); })
{
}

ScriptWatchdog::~ScriptWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ScriptWatchdog::Arm()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = true;
    m_armedAt = std::chrono::steady_clock::now();
}

void ScriptWatchdog::Disarm()
{
    {
        // An interrupt is only set under the lock while armed, so none
        // arrives after this.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
    }
    m_engine.setInterrupted(false);
}

void ScriptWatchdog::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, m_tick);
        if (m_armed && std::chrono::steady_clock::now() - m_armedAt >= m_limit) {
            m_engine.setInterrupted(true);
            m_armed = false;
        }
    }
}

} // namespace trade
} // namespace Zentrova
