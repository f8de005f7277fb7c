/*
 * Keeps a process-wide list of named comparisons, each run by Google Benchmark as a single
 * iteration that holds a whole series of turns. Add stores a comparison and registers it, RunAll
 * runs the selected ones and then reports them, and Result reads what a run left behind. Add must
 * therefore come before RunAll, and Result after it.
 */
#include "TurnsBench.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Comparison
{
    std::string name;
    TurnsBench::Plan plan;
    InTurns::Side ours;
    InTurns::Side reference;
    std::unique_ptr<InTurns> result;
};

// Held by pointer because the registered benchmarks keep raw Comparison addresses: a growing
// vector moves its unique_ptrs, while the comparisons stay where they are.
std::vector<std::unique_ptr<Comparison>> &Comparisons()
{
    static std::vector<std::unique_ptr<Comparison>> comparisons;
    return comparisons;
}

void Measure(benchmark::State &state, Comparison *comparison)
{
    for (auto _ : state) {
        const TurnsBench::Plan &plan = comparison->plan;
        comparison->result.reset(new InTurns(InTurns::Run(plan.clock, plan.turns, plan.blockRounds, comparison->ours,
                                                          comparison->reference, plan.warmEachBlock)));
        if (comparison->result->failed)
            state.SkipWithError("a side's work failed");
        state.counters["ratio"] = comparison->result->turnRatio;
    }
}

void Report(const Comparison &comparison)
{
    const InTurns &result = *comparison.result;
    std::printf("%s: %d turns: ours %.1f ms / reference %.1f ms (median rounds), turns' ratio %.3f (%.3f-%.3f), "
                "halves %.3f and %.3f, on the wall clock %.3f\n",
                comparison.plan.what.c_str(), comparison.plan.turns, result.ours, result.reference, result.turnRatio,
                result.turnRatioLow, result.turnRatioHigh, result.firstHalfRatio, result.secondHalfRatio,
                result.wallTurnRatio);
    BenchReport::Turns(comparison.plan.what, result, comparison.plan.target);
}

} // namespace

void TurnsBench::Add(const std::string &name, const Plan &plan, const InTurns::Side &ours,
                     const InTurns::Side &reference)
{
    Comparisons().emplace_back(new Comparison{name, plan, ours, reference, nullptr});
    // One iteration, since InTurns::Run takes all of plan.turns itself; a second one would measure
    // everything again and replace the first result.
    benchmark::RegisterBenchmark(name.c_str(), Measure, Comparisons().back().get())
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

void TurnsBench::RunAll(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto &comparison : Comparisons()) {
        // A comparison that the command line's filter left out still has a null result, which
        // Report would dereference.
        if (comparison->result)
            Report(*comparison);
    }
    benchmark::Shutdown();
}

const InTurns *TurnsBench::Result(const std::string &name)
{
    for (const auto &comparison : Comparisons()) {
        if (comparison->name == name)
            return comparison->result.get();
    }
    return nullptr;
}
