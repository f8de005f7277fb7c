/*
 * Prints benchmark results as marked, tab-separated lines. Ratio, Turns, Bound and Failed format
 * their figures and all pass through Line. Failed also sets a static flag that nothing here
 * clears, and ExitStatus reads it, so it is to be asked after the last report. A missed target
 * only shows in the verdict and leaves the exit status alone.
 */
#include "BenchReport.h"

#include "InTurns.h"

#include <cstdio>

bool BenchReport::s_failed = false;

namespace {

// Formats with fewer than three placeholders ignore the surplus arguments. The result is cut at
// 127 characters.
std::string Format(const char *format, double a, double b = 0, double c = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Tabs and line ends would split the line where the script does not expect it.
std::string OneField(std::string text)
{
    for (char &c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

} // namespace

void BenchReport::Ratio(const std::string &what, const std::string &figure, double ratio, double target)
{
    Line(what, figure, Format("%.3f", ratio), target > 0 ? Format("<= %.2f", target) : "none", Verdict(ratio, target));
}

void BenchReport::Ratio(const std::string &what, const std::string &figure, double ratio, double low, double high,
                        double target)
{
    Line(what, figure, Format("%.3f (%.3f-%.3f)", ratio, low, high), target > 0 ? Format("<= %.2f", target) : "none",
         Verdict(ratio, target));
}

void BenchReport::Turns(const std::string &what, const InTurns &result, double target)
{
    if (result.failed)
        Failed(what, "a side's work failed");
    else
        Ratio(what, Times(result.ours, result.reference), result.turnRatio, result.turnRatioLow, result.turnRatioHigh,
              target);
}

void BenchReport::Bound(const std::string &what, double value, const std::string &unit, double limit)
{
    // With value 12.34, unit MiB and limit 50 the figure reads "12.3 MiB" and the target "<= 50
    // MiB".
    Line(what, Format("%.1f ", value) + unit, "-", limit > 0 ? Format("<= %g ", limit) + unit : "none",
         Verdict(value, limit));
}

void BenchReport::Failed(const std::string &what, const std::string &reason)
{
    s_failed = true;
    Line(what, "failed: " + reason, "-", "-", "failed");
}

int BenchReport::ExitStatus()
{
    return s_failed ? 1 : 0;
}

std::string BenchReport::Times(double oursMs, double referenceMs)
{
    return Format("ours %.1f ms / reference %.1f ms", oursMs, referenceMs);
}

void BenchReport::Line(const std::string &what, const std::string &figure, const std::string &ratio,
                       const std::string &target, const std::string &verdict)
{
    std::printf("@bench\t%s\t%s\t%s\t%s\t%s\n", OneField(what).c_str(), OneField(figure).c_str(), ratio.c_str(),
                target.c_str(), verdict.c_str());
    // Flushed line by line, so that results already printed survive if a later benchmark crashes
    // the program.
    std::fflush(stdout);
}

std::string BenchReport::Verdict(double value, double limit)
{
    // A limit of zero or less means no target. Otherwise reaching the limit exactly still holds,
    // while a NaN, as from 0 / 0, compares false and misses.
    if (limit <= 0)
        return "-";
    return value <= limit ? "holds" : "misses";
}
