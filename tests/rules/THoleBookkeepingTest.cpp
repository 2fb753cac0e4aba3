// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <array>
#include <string>

#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TPlayTick.h"

// UpdateHoles refills from the hole slots and keeps a count of the treasure; told that the grid
// was written (GridWritten), it looks at every cell. Through long random games, every tick is
// also played on a copy made to look at the whole grid, and the two must agree in every field.
namespace {

struct TGame {
    TLevel level;
    THuman hero;
    THuman enemies[maxEnemies];
    int32_t enemyCount = 0;
};

// A level of brick floors with gaps, ladders and ropes, treasure, a few odd cells (concrete,
// holes no slot knows of), the hero and up to `enemies` enemies as start marks.
void RandomLevel(TRandom& random, TLevel& level, int enemies)
{
    auto pick = [&](int n) { return random.Next() % n; };
    const int treasureOdds = 1 + 60 * pick(3); // now and then a level of one or two treasures
    for (int r = 0; r < TLevel::rows; ++r) {
        const bool floor = r % 3 == 2;
        for (int c = 0; c < TLevel::cols; ++c) {
            int code = tileEmpty;
            if (floor)
                code = pick(8) == 0 ? tileEmpty : pick(10) == 0 ? tileConcrete : tileBrick;
            else if (pick(treasureOdds * 12) == 0)
                code = tileTreasure;
            else if (pick(15) == 0)
                code = tileRope;
            if (pick(9) == 0)
                code = tileLadder;
            if (pick(150) == 0)
                code = tileHole;
            level.grid[r][c] = code;
        }
    }
    level.grid[pick(18)][pick(TLevel::cols)] = tileHero;
    for (int i = 0; i < enemies; ++i)
        level.grid[pick(18)][pick(TLevel::cols)] = tileEnemy;
    level.exitRow = pick(TLevel::rows);
    level.exitCol = pick(TLevel::cols);
    level.GridWritten();
}

// A new level over the one before, as reading the next level from the map file does: the
// slots of the old holes stay open.
void StartLevel(TRandom& random, TGame& game)
{
    // Mostly a few enemies, so that holes live out their time; now and then a crowd.
    RandomLevel(random, game.level, random.Next() % 4 == 0 ? random.Next() % (maxEnemies + 1) : random.Next() % 6);
    for (THuman& enemy : game.enemies)
        enemy.Reset(0);
    game.enemyCount = 0;
    TStartMarks marks;
    PlaceStartMarks(game.level, game.hero, game.enemies, game.enemyCount, marks);
}

// The first field in which the two games differ, or "".
std::string Difference(const TGame& a, const TGame& b)
{
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            if (a.level.grid[r][c] != b.level.grid[r][c])
                return "cell " + std::to_string(r) + "," + std::to_string(c) + ": " + std::to_string(a.level.grid[r][c])
                    + " against " + std::to_string(b.level.grid[r][c]);
    if (a.level.exitOpen != b.level.exitOpen)
        return "exitOpen";
    if (a.level.digRequest != b.level.digRequest)
        return "digRequest";
    if (a.level.random.state != b.level.random.state)
        return "random";
    for (int i = 0; i < TCells::slotCount; ++i) {
        const THoleSlot& s = a.level.holes.slots[i];
        const THoleSlot& t = b.level.holes.slots[i];
        if (s.row != t.row || s.col != t.col || s.fresh != t.fresh || s.heroVisited != t.heroVisited
            || s.occupied != t.occupied || s.timer != t.timer)
            return "hole slot " + std::to_string(i);
    }
    auto fields = [](const THuman& f) {
        return std::array{f.bot, f.posX, f.posY, f.startX, f.startY, f.dir, f.dirFav, f.pixelX, f.pixelY, f.FlyFlag,
                          f.StopFlag, f.RiseFlag, f.TreasureWalkFlag, f.ph};
    };
    if (fields(a.hero) != fields(b.hero))
        return "hero";
    for (int i = 0; i < maxEnemies; ++i)
        if (fields(a.enemies[i]) != fields(b.enemies[i]))
            return "enemy " + std::to_string(i);
    return "";
}

TEST(THoleBookkeeping, LongRandomGamesEqualAWholeGridScanEveryTick)
{
    struct Counts {
        long dug = 0, taken = 0, risen = 0, refilled = 0, caught = 0, won = 0, levels = 0;
    } seen;
    for (uint32_t seed : {1u, 77u, 2024u, 31337u}) {
        SCOPED_TRACE(seed);
        TRandom keys; // the player's keys and the levels: apart from the game's own generator
        keys.Seed(seed);
        TGame game;
        game.level.random.Seed(seed * 7 + 1);
        StartLevel(keys, game);
        for (int tick = 0; tick < 20000; ++tick) {
            const int roll = keys.Next() % 100;
            if (roll < 15)
                game.hero.SetDirFav(keys.Next() % 5);
            else if (roll < 27)
                game.level.SetDigRequest(1);
            else if (roll == 27)
                game.enemies[keys.Next() % maxEnemies].SetTreasureWalk(keys.Next() % 2);
            else if (roll == 28) {
                // A cell set by hand, as a test or the solver does.
                static const int codes[] = {tileEmpty, tileBrick, tileTreasure, tileHole, tileLadder};
                game.level.SetCell(keys.Next() % TLevel::rows, keys.Next() % TLevel::cols, codes[keys.Next() % 5]);
            } else if (roll == 29 && keys.Next() % 20 == 0) {
                StartLevel(keys, game); // a level change in the middle of play
                ++seen.levels;
            }
            int holesBefore = 0;
            for (const auto& row : game.level.grid)
                holesBefore += static_cast<int>(std::count(row, row + TLevel::cols, tileHole));
            // The same state, told to trust nothing: its UpdateHoles looks at every cell.
            TGame scanned = game;
            scanned.level.GridWritten();

            const TTickEvents events = PlayTick(game.level, game.hero, game.enemies);
            PlayTick(scanned.level, scanned.hero, scanned.enemies);
            const std::string difference = Difference(game, scanned);
            ASSERT_EQ(difference, "") << "tick " << tick;

            int holesAfter = 0;
            for (const auto& row : game.level.grid)
                holesAfter += static_cast<int>(std::count(row, row + TLevel::cols, tileHole));
            seen.refilled += holesAfter < holesBefore;
            seen.dug += events.Has(TTickEventKind::dug);
            seen.risen += events.Has(TTickEventKind::risen);
            seen.taken += events.Has(TTickEventKind::treasureTaken);
            if (events.Has(TTickEventKind::caught)) {
                ++seen.caught;
                game.level.ResetHoles();
                game.hero.Reset(1);
                for (THuman& enemy : game.enemies)
                    enemy.Reset(1);
            }
            if (events.Has(TTickEventKind::atOpenExit)) {
                ++seen.won;
                StartLevel(keys, game);
            }
        }
    }
    // The games went through what the bookkeeping is about.
    EXPECT_GT(seen.dug, 500);
    EXPECT_GT(seen.taken, 10);
    EXPECT_GT(seen.refilled, 200);
    EXPECT_GT(seen.risen, 20);
    EXPECT_GT(seen.caught, 100);
    EXPECT_GT(seen.won, 0);
    EXPECT_GT(seen.levels, 10);
}

} // namespace
