// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/solver/TEndlessLevel.h"
#include "solver/TLevelSolver.h"

namespace {

// A whole answer, as the editor's check and the build give it, for a level of the shipped map
// file: level 1, and level 51 (Double trouble), the one that takes the most states so far.
void BM_SolveShippedLevel(benchmark::State& state)
{
    TLevel level;
    if (level.ReadLevel(std::string(QUARRENDELL_DATA_DIR) + "/delvex.lvl", static_cast<int>(state.range(0))) != 1) {
        state.SkipWithError("delvex.lvl cannot be read");
        return;
    }
    TSolverResult result;
    for (auto _ : state) {
        result = TLevelSolver().Solve(level);
        benchmark::DoNotOptimize(result.ticks);
    }
    if (!result.Won())
        state.SkipWithError("the level was not won");
    state.counters["states"] = static_cast<double>(result.states);
    state.counters["ticks"] = result.ticks;
}
BENCHMARK(BM_SolveShippedLevel)->Arg(1)->Arg(51)->Unit(benchmark::kMillisecond);

// The search's pace on a level it cannot prove, up to a bound of states: what the bound on
// work costs in time.
void BM_SolveToTheBound(benchmark::State& state)
{
    const TLevel level = EndlessLevel();
    TSolverResult result;
    for (auto _ : state) {
        TLevelSolver solver;
        solver.maxStates = static_cast<std::size_t>(state.range(0));
        result = solver.Solve(level);
        benchmark::DoNotOptimize(result.states);
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(result.states) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveToTheBound)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond);

} // namespace
