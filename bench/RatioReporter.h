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

private:
    std::map<std::string, double> m_times;
};
