#include "RatioReporter.h"

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
            m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
}

bool RatioReporter::Ratio(const std::string &ours, const std::string &reference, double &ratio) const
{
    const auto oursTime = m_times.find(ours);
    const auto referenceTime = m_times.find(reference);
    if (oursTime == m_times.end() || referenceTime == m_times.end())
        return false;
    ratio = oursTime->second / referenceTime->second;
    return true;
}
