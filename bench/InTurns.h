#pragma once

#include <functional>

// Times two sides on the same work in turns: each turn runs a block of
// rounds of one side, then of the other, the first round of each block only
// warming it up. A change in the machine's load reaches both sides alike,
// which one long run of each after the other did not. On a busy machine the
// CPU clocks move far less than the wall clock: a thread waiting for a core
// uses none.
struct InTurns
{
    enum Clock { ThreadCpu, ProcessCpu };

    // Median round of each side in milliseconds, over all turns and over each
    // half of the turns, whose ratios tell how far a run moves.
    double ours = 0;
    double reference = 0;
    double firstHalfRatio = 0;
    double secondHalfRatio = 0;
    bool failed = false;

    // Median of the turns' own ratios (of each turn's median rounds) and the
    // 95 % interval of that median: the two sides of one turn run close in
    // time and share the machine's load, which moves within a run.
    double turnRatio = 0;
    double turnRatioLow = 0;
    double turnRatioHigh = 0;

    double Ratio() const { return ours / reference; }
    // Half the interval's width, relative to turnRatio.
    double TurnSpread() const;

    // A side returns false when its work failed.
    static InTurns Run(Clock clock, int turns, int blockRounds, const std::function<bool()> &ours,
                       const std::function<bool()> &reference);
};
