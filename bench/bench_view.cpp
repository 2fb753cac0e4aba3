/*
 * Times the composing of one 480 by 440 frame and, as a yardstick, a plain memory copy of the same
 * size. MakeGame prepares the state once, outside the timed loop: it loads the artwork, replaces
 * strips that are too small and then fills the grid, score and figures. Both benchmarks report 480
 * * 440 * 4 = 844,800 bytes per iteration, so their throughput can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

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

void BM_ComposeFrame(benchmark::State& bench)
{
    auto state = MakeGame();
    for (auto _ : bench) {
        ComposeFrame(*state);
        benchmark::DoNotOptimize(state->frameBitmap.pixels.data());
        // Makes the compiler treat the pixels as read, so the drawing cannot be dropped.
        benchmark::ClobberMemory();
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * 480 * 440 * 4);
}
BENCHMARK(BM_ComposeFrame);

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
