// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "TRulesScenario.h"

namespace {

// One tick of play on a full level: holes, the hero and 50 enemies.
void BM_Tick50Enemies(benchmark::State& state)
{
    TRulesScenario scenario;
    for (int i = 0; i < 200; ++i) // let the figures spread out first
        scenario.Tick();
    for (auto _ : state) {
        scenario.Tick();
        benchmark::DoNotOptimize(scenario.enemies[0].posX);
    }
    state.counters["holesDug"] = static_cast<double>(scenario.dug);
    state.counters["enemyRises"] = static_cast<double>(scenario.risen);
}
BENCHMARK(BM_Tick50Enemies);

// The route choice alone, at a junction with the hero above.
void BM_ChooseDirection(benchmark::State& state)
{
    TRulesScenario scenario;
    int sum = 0;
    for (auto _ : state) {
        sum += scenario.level.ChooseDirection(8, 12, 2, 20, dirRight, 0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ChooseDirection);

} // namespace
