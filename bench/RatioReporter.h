#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

// The console report, keeping each benchmark's time per iteration in
// milliseconds so that a run can close with how two of them compare. A
// benchmark that skipped with an error is reported failed.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // Time of ours over time of reference; false when either did not run.
    bool Ratio(const std::string &ours, const std::string &reference, double &ratio) const;
    // The same for CPU time, the process's with MeasureProcessCPUTime: on a
    // busy machine it moves less than the wall clock.
    bool CpuRatio(const std::string &ours, const std::string &reference, double &ratio) const;
    // Reports "<what>, <subject>" with the time ratio against target, and
    // prints the CPU ratio; a side that did not run is a failure.
    void PrintRatios(const std::string &ours, const std::string &reference, const char *what, const char *subject,
                     double target) const;

    using Side = std::pair<const char *, void (*)(benchmark::State &)>;
    // One run of each side, in the order given, timing the wall clock and
    // the process's CPU: the code under test may work in threads of its own.
    static void RegisterOnceEach(std::initializer_list<Side> sides);

private:
    static bool RatioOf(const std::map<std::string, double> &times, const std::string &ours,
                        const std::string &reference, double &ratio);

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_cpuTimes;
};
