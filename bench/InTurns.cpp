#include "InTurns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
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

// Names under folder that are numbers: processes or threads.
std::vector<std::string> NumberedEntries(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] >= '0' && entry->d_name[0] <= '9')
                names.emplace_back(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

// The start of a /proc file, which is all of the few files read here.
std::string ReadProcText(const std::string &path)
{
    char text[1024] = {};
    size_t n = 0;
    if (FILE *file = std::fopen(path.c_str(), "r")) {
        n = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
    }
    return std::string(text, n);
}

// Children not waited for yet, running or ended: a helper kept alive
// between rounds does its work out of RUSAGE_CHILDREN's sight.
double LiveChildrenMilliseconds()
{
    const long long self = getpid();
    double total = 0;
    for (const std::string &pid : NumberedEntries("/proc")) {
        // "pid (name) state ppid ...": the name may hold anything but ")".
        const std::string stat = ReadProcText("/proc/" + pid + "/stat");
        const size_t end = stat.rfind(')');
        long long parent = 0;
        if (end == std::string::npos || std::sscanf(stat.c_str() + end + 1, " %*c %lld", &parent) != 1
            || parent != self)
            continue;
        // Each thread's time on a core in nanoseconds, exact where the
        // tick-counted times of stat are not.
        const std::string tasks = "/proc/" + pid + "/task/";
        for (const std::string &tid : NumberedEntries(tasks))
            total += std::strtod(ReadProcText(tasks + tid + "/schedstat").c_str(), nullptr) / 1e6;
    }
    return total;
}

double OwnMilliseconds(InTurns::Clock clock)
{
    static const clockid_t kClocks[] = {CLOCK_THREAD_CPUTIME_ID, CLOCK_PROCESS_CPUTIME_ID, CLOCK_MONOTONIC,
                                        CLOCK_PROCESS_CPUTIME_ID};
    timespec now{};
    clock_gettime(kClocks[clock], &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The children's clocks are read outside the process's own timed span, so
// that reading them costs neither side. A child waited for while they are
// read counts against the round, never for it.
double StartMilliseconds(InTurns::Clock clock)
{
    if (clock != InTurns::ProcessAndChildrenCpu)
        return OwnMilliseconds(clock);
    const double ended = ChildrenMilliseconds();
    const double live = LiveChildrenMilliseconds();
    return ended + live + OwnMilliseconds(clock);
}

double EndMilliseconds(InTurns::Clock clock)
{
    if (clock != InTurns::ProcessAndChildrenCpu)
        return OwnMilliseconds(clock);
    const double own = OwnMilliseconds(clock);
    const double live = LiveChildrenMilliseconds();
    return own + live + ChildrenMilliseconds();
}

// One block of a side: its rounds' times on the clock and on the wall clock.
bool RunBlock(InTurns::Clock clock, int blockRounds, bool warm, const InTurns::Side &side, std::vector<double> &times,
              std::vector<double> &wallTimes)
{
    bool ran = true;
    for (int round = warm ? 0 : 1; round <= blockRounds; ++round) {
        ran = (!side.setUp || side.setUp()) && ran;
        const double start = StartMilliseconds(clock);
        const double wallStart = OwnMilliseconds(InTurns::WallClock);
        ran = side.work() && ran;
        if (round > 0) {
            wallTimes.push_back(OwnMilliseconds(InTurns::WallClock) - wallStart);
            times.push_back(EndMilliseconds(clock) - start);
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
