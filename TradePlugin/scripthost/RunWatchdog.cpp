#include "TradePlugin/scripthost/RunWatchdog.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <sys/time.h>

namespace Zentrova {
namespace trade {

namespace {

// Read by the signal handler: lock-free atomics only.
std::atomic<long long> g_runStartNs{0};
std::atomic<long long> g_limitNs{0};

long long NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

void OnTick(int)
{
    const long long start = g_runStartNs.load(std::memory_order_relaxed);
    if (start == 0 || NowNs() - start <= g_limitNs.load(std::memory_order_relaxed))
        return;
    // Pending until the handler returns, then the default action ends the
    // host; the plug-in reads the signal as the time limit.
    std::signal(SIGALRM, SIG_DFL);
    std::raise(SIGALRM);
}

} // namespace

void RunWatchdog::Start(int limitMs)
{
    if (limitMs <= 0)
        return;
    g_limitNs.store((long long)limitMs * 1000000LL);
    struct sigaction action
    {
    };
    action.sa_handler = OnTick;
    // The engine's own system calls go on as if the tick had not come.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    // A run is ended within a quarter of the limit after it passes it.
    const int tickMs = limitMs < 40 ? 10 : limitMs / 4;
    itimerval timer{};
    timer.it_interval.tv_sec = tickMs / 1000;
    timer.it_interval.tv_usec = (tickMs % 1000) * 1000;
    timer.it_value = timer.it_interval;
    setitimer(ITIMER_REAL, &timer, nullptr);
}

RunWatchdog::Run::Run()
{
    g_runStartNs.store(NowNs(), std::memory_order_relaxed);
}

RunWatchdog::Run::~Run()
{
    g_runStartNs.store(0, std::memory_order_relaxed);
}

} // namespace trade
} // namespace Zentrova
