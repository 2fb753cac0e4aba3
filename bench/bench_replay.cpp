// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/TForm1.h"
#include "app/TReplayVerify.h"
#include "platform/headless/THeadlessPlatform.h"

namespace {

// A level of the corridor kind, with ten enemies pacing a closed hall above it: the hero
// stands still for a while, then walks to the treasure and out through the exit.
TLevel CorridorWithAHall()
{
    TLevel level;
    level.Clear();
    for (int c = 0; c < TLevel::cols; ++c) {
        level.SetCell(19, c, tileConcrete);
        level.SetCell(4, c, tileConcrete);
        level.SetCell(8, c, tileConcrete);
    }
    for (int r = 5; r < 8; ++r) {
        level.SetCell(r, 0, tileConcrete);
        level.SetCell(r, 29, tileConcrete);
    }
    for (int i = 0; i < 10; ++i)
        level.SetCell(7, 2 + 2 * i, tileEnemy);
    level.SetCell(18, 0, tileHero);
    level.SetCell(18, 10, tileTreasure);
    level.SetExit(18, 20);
    return level;
}

// A whole game of 60 levels, 2000 ticks waited on each (two and a half hours of play at the
// default speed), recorded as the game records it.
const TReplay& FullGame()
{
    static std::unique_ptr<TReplay> replay;
    if (replay)
        return *replay;
    char folder[] = "/tmp/quarrendell-bench-XXXXXX";
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(::mkdtemp(folder));
    const TLevel level = CorridorWithAHall();
    TLevel::CreateMapFile("delvex.lvl");
    for (int n = 0; n < 60; ++n)
        level.WriteLevel("delvex.lvl", 0);
    THeadlessPlatform platform;
    auto form = std::make_unique<TForm1>(platform);
    form->FormCreate();
    form->Newgame1Click();
    int waited = 0;
    while (form->gameSK.GameFlag == 1) {
        if (form->gameMode == gmReady) {
            form->gameMode = gmPlaying;
            waited = 0;
        }
        if (++waited == 2000)
            form->TakeDirection(dirRight);
        form->recorder.Reserve();
        form->GameTick();
    }
    replay = std::make_unique<TReplay>(form->replay);
    std::filesystem::current_path(old);
    std::filesystem::remove_all(folder);
    return *replay;
}

// --verify-replay's work for a full game: played again headless, from its start to its end.
void BM_VerifyFullGame(benchmark::State& state)
{
    const TReplay& replay = FullGame();
    TReplayVerdict verdict;
    for (auto _ : state) {
        THeadlessPlatform platform;
        verdict = VerifyReplay(replay, platform);
        benchmark::DoNotOptimize(verdict.played.digest);
    }
    if (!verdict.asRecorded || verdict.played.level != 60)
        state.SkipWithError("the game did not play as recorded");
    state.counters["ticks"] = verdict.played.ticks;
    state.counters["itemBytes"] = static_cast<double>(replay.items.size());
    state.counters["bytesPerMinute"] = replay.items.size() * 60000.0 / (verdict.played.ticks * 76.0);
}
BENCHMARK(BM_VerifyFullGame)->Unit(benchmark::kMillisecond);

// The file of that game: written out and read back with every item checked.
void BM_ReadFullGame(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = FullGame().Bytes();
    for (auto _ : state) {
        TReplay read;
        benchmark::DoNotOptimize(read.Parse(bytes.data(), bytes.size()));
    }
    state.counters["fileBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadFullGame)->Unit(benchmark::kMicrosecond);

} // namespace
