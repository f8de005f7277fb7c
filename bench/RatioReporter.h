#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// The console report, keeping each benchmark's time per iteration so that a
// run can close with how two of them compare.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // Time of ours over time of reference; false when either did not run.
    bool Ratio(const std::string &ours, const std::string &reference, double &ratio) const;
    // The same for CPU time, the process's with MeasureProcessCPUTime: on a
    // busy machine it moves less than the wall clock.
    bool CpuRatio(const std::string &ours, const std::string &reference, double &ratio) const;

private:
    static bool RatioOf(const std::map<std::string, double> &times, const std::string &ours,
                        const std::string &reference, double &ratio);

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_cpuTimes;
};
