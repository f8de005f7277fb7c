#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
            m_cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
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
    ratio = oursTime->second / referenceTime->second;
    return true;
}

void RatioReporter::PrintRatios(const std::string &ours, const std::string &reference, const char *what,
                                const char *subject, double target) const
{
    double ratio = 0;
    if (Ratio(ours, reference, ratio))
        std::printf("%s: %s / reference time ratio: %.3f (target at most %.1f)\n", what, subject, ratio, target);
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
