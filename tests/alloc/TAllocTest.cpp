// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "../../bench/TRulesScenario.h"
#include "app/TForm1.h"
#include "platform/headless/THeadlessPlatform.h"

// Every allocation of this program goes through here, so that a test can count them.
namespace {
std::atomic<long> allocations{0};

void* Allocate(std::size_t size)
{
    // Relaxed order is enough, as no other data is published through the counter.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for lack of memory.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment: 20 bytes at 16 become 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// This form reports failure by null, so it cannot go through Allocate, which throws.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Expects one allocation for the vector object and one for its elements. If the replacements were
// not in effect, the zero expected by the next test would prove nothing.
TEST(PlayAllocations, CounterSeesAllocations)
{
    const long before = allocations.load();
    auto* values = new std::vector<int>(100);
    delete values;
    EXPECT_GE(allocations.load() - before, 2);
}

TEST(PlayAllocations, ThousandTicksAllocateNothing)
{
    for (unsigned seed : {1u, 77u, 2024u}) {
        // Built before the first reading, so that setting up the scenario is not counted.
        TRulesScenario scenario(seed);
        const long before = allocations.load();
        for (int tick = 0; tick < 1000; ++tick)
            scenario.Tick();
        // Read before the expectations, whose own allocations would otherwise be counted.
        const long during = allocations.load() - before;
        EXPECT_EQ(during, 0) << "seed " << seed;
        // The ticks did real work: holes were dug and refilled around enemies.
        EXPECT_GT(scenario.dug, 0) << "seed " << seed;
    }
}

// The main window's own tick, with scoring and sounds, over the same crowded level. A death
// repaints and posts key releases through the platform, which may allocate; those ticks are
// left out and play goes on as the key release would let it.
TEST(PlayAllocations, TheGamesTickAllocatesNothingInPlay)
{
    THeadlessPlatform platform;
    platform.sound.played.reserve(100000);
    TForm1 form(platform);
    form.frameBitmap = TSurface(480, 440, 0);
    form.ApplySkin();
    TRulesScenario scenario(77);
    form.playLevel = scenario.level;
    form.hero = scenario.hero;
    for (int i = 0; i < maxEnemies; ++i)
        form.enemies[i] = scenario.enemies[i];
    form.enemyCount = scenario.enemyCount;
    form.gameSK.NewGame();
    form.gameSK.Lives = 100000;
    form.soundOn = 1;
    for (int i = 0; i < 6; ++i)
        form.sounds[i] = i + 1;
    form.gameMode = gmPlaying;

    static const int keys[] = {dirLeft, dirDown, dirRight, dirUp, dirRight, dirLeft, dirDown};
    long during = 0;
    int inPlay = 0;
    for (int tick = 0; tick < 1000; ++tick) {
        if (tick % 9 == 0)
            form.hero.SetDirFav(keys[(tick / 9) % 7]);
        if (tick % 13 == 0)
            form.playLevel.SetDigRequest(1);
        const long before = allocations.load();
        form.GameTick();
        if (form.gameMode == gmPlaying) {
            during += allocations.load() - before;
            ++inPlay;
        } else {
            form.gameMode = gmPlaying;
        }
    }
    EXPECT_EQ(during, 0);
    EXPECT_GT(inPlay, 500);
    // Real work: sounds of digging were played.
    EXPECT_GT(std::count(platform.sound.played.begin(), platform.sound.played.end(), form.sounds[sndDrop]), 0);
}

// The same while the game is recorded: every tick's command goes into the replay's items, whose
// room is made before the tick, as the main loop's pass makes it.
TEST(PlayAllocations, RecordingAReplayAllocatesNothingInATick)
{
    THeadlessPlatform platform;
    platform.sound.played.reserve(100000);
    TForm1 form(platform);
    form.frameBitmap = TSurface(480, 440, 0);
    form.ApplySkin();
    TRulesScenario scenario(77);
    form.playLevel = scenario.level;
    form.hero = scenario.hero;
    for (int i = 0; i < maxEnemies; ++i)
        form.enemies[i] = scenario.enemies[i];
    form.enemyCount = scenario.enemyCount;
    form.gameSK.NewGame();
    form.gameSK.Lives = 100000;
    form.gameMode = gmPlaying;
    form.StartReplay();
    ASSERT_TRUE(form.recorder.Active());

    static const int keys[] = {dirLeft, dirDown, dirRight, dirUp, dirRight, dirLeft, dirDown};
    long during = 0;
    int inPlay = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        if (tick % 9 == 0)
            form.TakeDirection(keys[(tick / 9) % 7]);
        if (tick % 13 == 0)
            form.TakeDig();
        form.recorder.Reserve();
        const long before = allocations.load();
        form.GameTick();
        if (form.gameMode == gmPlaying) {
            during += allocations.load() - before;
            ++inPlay;
        } else {
            form.gameMode = gmPlaying;
        }
    }
    EXPECT_EQ(during, 0);
    EXPECT_GT(inPlay, 1500);
    EXPECT_EQ(form.recorder.Ticks(), 3000u);
    EXPECT_GT(form.replay.items.size(), 3000u / 9);
}

} // namespace
