#pragma once

#include <string>

struct InTurns;

// The lines `make bench` gathers into its summary table: one per figure a
// benchmark measures, tab-separated after a marker so that a script splits
// them and a reader of the log still finds them:
//   @bench <what> <figure> <ratio> <target> <verdict>
// A failure prints "failed" as its verdict and makes the program's exit
// status non-zero, so that a broken run never passes for a quiet one.
class BenchReport
{
public:
    // ours / reference against a target of at most `target`; none when 0.
    static void Ratio(const std::string &what, const std::string &figure, double ratio, double target);
    // The same with the interval that bounds the ratio.
    static void Ratio(const std::string &what, const std::string &figure, double ratio, double low, double high,
                      double target);
    // The median of the turns' ratios and its interval, or the failure of a side.
    static void Turns(const std::string &what, const InTurns &result, double target);
    // A figure of its own, in unit, against a bound of at most `limit`; none when 0.
    static void Bound(const std::string &what, double value, const std::string &unit, double limit);
    static void Failed(const std::string &what, const std::string &reason);
    // Zero unless something failed.
    static int ExitStatus();

    // "ours 12.3 ms / reference 10.1 ms"
    static std::string Times(double oursMs, double referenceMs);

private:
    static void Line(const std::string &what, const std::string &figure, const std::string &ratio,
                     const std::string &target, const std::string &verdict);
    static std::string Verdict(double value, double limit);

    static bool s_failed;
};
