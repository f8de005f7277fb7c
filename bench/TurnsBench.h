#pragma once

#include "InTurns.h"

#include <string>

// A comparison of ours with its reference, run in turns as one benchmark and
// reported on its summary line once the benchmarks ran. The reference stays
// the bare way to do the same work.
class TurnsBench
{
public:
    struct Plan
    {
        // The summary table's row.
        std::string what;
        // ours / reference at most; 0 for none.
        double target = 0;
        InTurns::Clock clock = InTurns::ProcessCpu;
        int turns = 5;
        int blockRounds = 1;
        bool warmEachBlock = true;
    };

    static void Add(const std::string &name, const Plan &plan, const InTurns::Side &ours,
                    const InTurns::Side &reference);
    // Runs the benchmarks the command line selects, then reports each
    // comparison that ran; the program returns BenchReport::ExitStatus().
    static void RunAll(int argc, char **argv);
    // A comparison's result once it ran, else null.
    static const InTurns *Result(const std::string &name);
};
