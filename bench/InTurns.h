#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// Times two sides on the same work in turns: each turn runs a block of
// rounds of one side, then of the other, the first round of each block only
// warming it up (unless the rounds are long enough that the turns' median
// leaves a cold first turn aside). A change in the machine's load reaches both sides alike,
// which one long run of each after the other did not. On a busy machine the
// CPU clocks move far less than the wall clock: a thread waiting for a core
// uses none.
struct InTurns
{
    // ProcessAndChildrenCpu adds the CPU time of the child processes, ended
    // or still running, so work moved into a helper program counts even
    // when the helper outlives the round.
    enum Clock { ThreadCpu, ProcessCpu, WallClock, ProcessAndChildrenCpu };

    // A side's timed work, and what each of its rounds needs first without
    // being timed (a fresh database, orders set back to waiting). Either
    // returns false when it failed.
    struct Side
    {
        template <typename Work, typename = std::enable_if_t<!std::is_same<std::decay_t<Work>, Side>::value>>
        Side(Work work)
            : work(std::move(work))
        {
        }
        template <typename SetUp, typename Work>
        Side(SetUp setUp, Work work)
            : work(std::move(work))
            , setUp(std::move(setUp))
        {
        }

        std::function<bool()> work;
        std::function<bool()> setUp;
    };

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
    // The same median on the wall clock, whatever the clock: a side that
    // waits (a timer, a reply) shows it here and not in CPU time.
    double wallTurnRatio = 0;

    double Ratio() const { return ours / reference; }
    // Half the interval's width, relative to turnRatio.
    double TurnSpread() const;

    static InTurns Run(Clock clock, int turns, int blockRounds, const Side &ours, const Side &reference,
                       bool warmEachBlock = true);
};
