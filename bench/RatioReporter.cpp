/*
 * Collects the time of each finished benchmark while the console report is printed, then compares
 * pairs of them by name. The benchmark library calls ReportRuns as results come in; the ratio
 * methods read the maps it fills and so are of use only after the benchmarks ran.
 */
#include "RatioReporter.h"

#include "BenchReport.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // Only iteration runs count; aggregates such as a mean over repetitions are passed over.
        if (run.run_type == Run::RT_Iteration && run.error_occurred)
            BenchReport::Failed(run.run_name.function_name, run.error_message);
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            // The multiplier is units per second: 1e3 for milliseconds gives a factor of 1, 1e6
            // for microseconds gives 0.001.
            const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // A later run under the same function name replaces the earlier time.
            m_times[run.run_name.function_name] = run.GetAdjustedRealTime() * toMs;
            m_cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime() * toMs;
        }
    }
}

bool RatioReporter::Ratio(const std::string &ours, const std::string &reference, double &ratio) const
{
    return RatioOf(m_times, ours, reference, ratio);
}

bool RatioReporter::CpuRatio(const std::string &ours, const std::string &reference, double &ratio) const
{
    return RatioOf(m_cpuTimes, ours, reference, ratio);
}

bool RatioReporter::RatioOf(const std::map<std::string, double> &times, const std::string &ours,
                            const std::string &reference, double &ratio)
{
    const auto oursTime = times.find(ours);
    const auto referenceTime = times.find(reference);
    if (oursTime == times.end() || referenceTime == times.end())
        return false;
    // Below 1 means ours was faster: 12 ms against 10 ms gives 1.2.
    ratio = oursTime->second / referenceTime->second;
    return true;
}

void RatioReporter::PrintRatios(const std::string &ours, const std::string &reference, const char *what,
                                const char *subject, double target) const
{
    double ratio = 0;
    if (!Ratio(ours, reference, ratio)) {
        BenchReport::Failed(what, "a side did not run");
        return;
    }
    // Ratio has found both names by now, so at() cannot throw.
    BenchReport::Ratio(std::string(what) + ", " + subject, BenchReport::Times(m_times.at(ours), m_times.at(reference)),
                       ratio, target);
    if (CpuRatio(ours, reference, ratio))
        std::printf("%s: %s / reference process CPU ratio: %.3f\n", what, subject, ratio);
}

void RatioReporter::RegisterOnceEach(std::initializer_list<Side> sides)
{
    for (const Side &side : sides)
        benchmark::RegisterBenchmark(side.first, side.second)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Iterations(1);
}
