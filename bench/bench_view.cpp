// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "TRulesScenario.h"
#include "app/TGameFrame.h"
#include "app/TGameState.h"
#include "view/TBitmapText.h"
#include "view/TFrameComposer.h"
#include "view/TSkins.h"
#include "view/TSpriteStrip.h"

namespace {

// A stand-in for a strip the artwork does not deliver yet, so that every blit does its work.
void FillIfMissing(TSurface& strip, int width, int height)
{
    if (strip.width >= width && strip.height >= height)
        return;
    strip = TSurface(width, height, 0xFF00FF);
    // In row 0 the pixels at x = 0 and 3 of each five turn white; the rest keep the fill colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x * 7 + y * 3) % 5 < 2)
                strip.At(x, y) = 0xFFFFFF;
}

// A full level in play: every kind of tile, the open exit, the hero and 50 enemies in all poses.
std::unique_ptr<TGameState> MakeGame()
{
    auto state = std::make_unique<TGameState>();
    TArtwork& art = state->artwork;
    art.Load();
    FillIfMissing(art.default_mask, spriteStripWidth, spriteHeight);
    FillIfMissing(art.lat_mj_up, 26 * glyphWidth, glyphHeight);
    FillIfMissing(art.lat_mj_down, 26 * glyphWidth, glyphHeight);
    FillIfMissing(art.rus_mj_up, 33 * glyphWidth, glyphHeight);
    FillIfMissing(art.rus_mj_down, 33 * glyphWidth, glyphHeight);
    FillIfMissing(art.special_glyphs, 41 * glyphWidth, glyphHeight);
    state->frameBitmap = TSurface(480, 440);
    state->skin = 0;
    ApplySkin(*state);

    const int codes[] = {tileEmpty, tileBrick, tileConcrete, tileLadder, tileRope, tileTreasure, tileEmpty, tileBrick};
    // A step of 3 in a cycle of 8 visits every entry: row 0 starts with indexes 0, 3, 6, 1, 4, 7,
    // 2, 5.
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            state->playLevel.grid[r][c] = codes[(r * 5 + c * 3) % 8];
    state->playLevel.SetExit(0, 29);
    state->playLevel.exitOpen = 1;
    state->gameMode = gmPlaying;
    state->gameSK.Score = 123456;
    state->gameSK.Lives = 7;
    state->gameSK.Level = 12;

    state->hero.SetCol(14);
    state->hero.SetRow(10);
    for (int i = 0; i < maxEnemies; ++i) {
        THuman& e = state->enemies[i];
        e.bot = 1;
        e.SetCol((i * 7) % TLevel::cols);
        e.SetRow((i * 3) % TLevel::rows);
        // Four dir values and three ph values make 12 pairs, so 50 enemies show each pair at least
        // four times.
        e.dir = 1 + i % 4;
        e.ph = i % 3;
        e.pixelX += 5 * e.ph;
    }
    state->enemyCount = maxEnemies;
    return state;
}

// What play changes between two pictures, taken tick by tick from a running game.
struct TMovingFrame {
    TLevel level;
    THuman hero;
    THuman enemies[maxEnemies];
    int32_t score;
};

// Six hundred ticks of the crowded scenario: fifty enemies chasing a hero who runs, digs and
// takes treasure, holes growing back, the score moving with them.
std::vector<TMovingFrame> RecordMovingGame()
{
    TRulesScenario game;
    std::vector<TMovingFrame> frames(600);
    int32_t score = 0;
    for (TMovingFrame& f : frames) {
        int treasureBefore = 0, treasureAfter = 0;
        for (const auto& row : game.level.grid)
            for (int32_t cell : row)
                treasureBefore += cell == tileTreasure;
        const long dug = game.dug;
        game.Tick();
        for (const auto& row : game.level.grid)
            for (int32_t cell : row)
                treasureAfter += cell == tileTreasure;
        score += 250 * (treasureBefore - treasureAfter) + 75 * static_cast<int32_t>(game.dug - dug);
        f.level = game.level;
        f.hero = game.hero;
        std::copy(std::begin(game.enemies), std::end(game.enemies), f.enemies);
        f.score = score;
    }
    return frames;
}

std::unique_ptr<TGameState> MakeMovingGame()
{
    auto state = MakeGame();
    state->showDestroyedWalls = 1;
    state->playLevel.exitOpen = 0;
    state->enemyCount = maxEnemies;
    return state;
}

// One tick's state into the game: a few kilobytes copied, a small part of a picture's cost.
void Show(TGameState& state, const TMovingFrame& f)
{
    state.playLevel = f.level;
    state.hero = f.hero;
    std::copy(std::begin(f.enemies), std::end(f.enemies), state.enemies);
    state.gameSK.Score = f.score;
}

// A moving game as the main loop composes it, each picture after the one before; the counter
// says how many cells' worth of the picture each redraws on average.
void BM_ComposeFrame(benchmark::State& bench)
{
    auto state = MakeMovingGame();
    const std::vector<TMovingFrame> frames = RecordMovingGame();
    // Once through the game untimed, to count what a picture redraws.
    int64_t area = 0;
    for (const TMovingFrame& f : frames) {
        Show(*state, f);
        ComposeFrame(*state);
        for (int i = 0; i < state->composed.changedCount; ++i)
            area += static_cast<int64_t>(state->composed.changed[i].width) * state->composed.changed[i].height;
    }
    bench.counters["cells"] = static_cast<double>(area) / (spriteWidth * spriteHeight) / static_cast<double>(frames.size());
    std::size_t next = 0;
    for (auto _ : bench) {
        Show(*state, frames[next]);
        next = next + 1 == frames.size() ? 0 : next + 1;
        ComposeFrame(*state);
        benchmark::DoNotOptimize(state->frameBitmap.pixels.data());
        benchmark::ClobberMemory();
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * 480 * 440 * 4);
}
BENCHMARK(BM_ComposeFrame);

// The same game with every picture drawn whole, as after a skin change or a level start.
void BM_ComposeWholeFrame(benchmark::State& bench)
{
    auto state = MakeMovingGame();
    const std::vector<TMovingFrame> frames = RecordMovingGame();
    std::size_t next = 0;
    for (auto _ : bench) {
        Show(*state, frames[next]);
        next = next + 1 == frames.size() ? 0 : next + 1;
        ComposeWholeFrame(*state);
        benchmark::DoNotOptimize(state->frameBitmap.pixels.data());
        benchmark::ClobberMemory();
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * 480 * 440 * 4);
}
BENCHMARK(BM_ComposeWholeFrame);

// The floor: one plain copy of the whole frame.
void BM_FrameCopy(benchmark::State& bench)
{
    TSurface from(480, 440, 0x102030);
    TSurface to(480, 440);
    for (auto _ : bench) {
        std::memcpy(to.pixels.data(), from.pixels.data(), from.pixels.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.pixels.data());
        benchmark::ClobberMemory();
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * 480 * 440 * 4);
}
BENCHMARK(BM_FrameCopy);

} // namespace
