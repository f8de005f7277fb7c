#include "InTurns.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace {

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

std::vector<double> Half(const std::vector<double> &times, bool first)
{
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    return first ? std::vector<double>(times.begin(), middle) : std::vector<double>(middle, times.end());
}

// The ranks n/2 -+ 0.98 sqrt(n) of n values bound their median's 95 % interval.
void MedianInterval(std::vector<double> values, double &low, double &high)
{
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    const double middle = values.size() / 2.0;
    const double reach = 0.98 * std::sqrt(double(values.size()));
    low = values[std::size_t(std::max(0.0, std::floor(middle - reach)))];
    high = values[std::size_t(std::min(double(values.size() - 1), std::ceil(middle + reach)))];
}

double ChildrenMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Milliseconds(InTurns::Clock clock)
{
    static const clockid_t kClocks[] = {CLOCK_THREAD_CPUTIME_ID, CLOCK_PROCESS_CPUTIME_ID, CLOCK_MONOTONIC,
                                        CLOCK_PROCESS_CPUTIME_ID};
    timespec now{};
    clock_gettime(kClocks[clock], &now);
    const double own = double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    return clock == InTurns::ProcessAndChildrenCpu ? own + ChildrenMilliseconds() : own;
}

// One block of a side: its rounds' times on the clock and on the wall clock.
bool RunBlock(InTurns::Clock clock, int blockRounds, bool warm, const InTurns::Side &side, std::vector<double> &times,
              std::vector<double> &wallTimes)
{
    bool ran = true;
    for (int round = warm ? 0 : 1; round <= blockRounds; ++round) {
        ran = (!side.setUp || side.setUp()) && ran;
        const double start = Milliseconds(clock);
        const double wallStart = Milliseconds(InTurns::WallClock);
        ran = side.work() && ran;
        if (round > 0) {
            times.push_back(Milliseconds(clock) - start);
            wallTimes.push_back(Milliseconds(InTurns::WallClock) - wallStart);
        }
    }
    return ran;
}

} // namespace

double InTurns::TurnSpread() const
{
    return (turnRatioHigh - turnRatioLow) / 2 / turnRatio;
}

InTurns InTurns::Run(Clock clock, int turns, int blockRounds, const Side &ours, const Side &reference,
                     bool warmEachBlock)
{
    InTurns result;
    std::vector<double> times[2];
    std::vector<double> turnRatios;
    std::vector<double> wallTurnRatios;
    for (int turn = 0; turn < turns; ++turn) {
        std::vector<double> block[2];
        std::vector<double> wallBlock[2];
        for (int side = 0; side < 2; ++side) {
            if (!RunBlock(clock, blockRounds, warmEachBlock, side == 0 ? ours : reference, block[side],
                          wallBlock[side]))
                result.failed = true;
            times[side].insert(times[side].end(), block[side].begin(), block[side].end());
        }
        turnRatios.push_back(Median(block[0]) / Median(block[1]));
        wallTurnRatios.push_back(Median(wallBlock[0]) / Median(wallBlock[1]));
    }
    result.turnRatio = Median(turnRatios);
    MedianInterval(turnRatios, result.turnRatioLow, result.turnRatioHigh);
    result.wallTurnRatio = Median(wallTurnRatios);
    result.ours = Median(times[0]);
    result.reference = Median(times[1]);
    result.firstHalfRatio = Median(Half(times[0], true)) / Median(Half(times[1], true));
    result.secondHalfRatio = Median(Half(times[0], false)) / Median(Half(times[1], false));
    return result;
}
