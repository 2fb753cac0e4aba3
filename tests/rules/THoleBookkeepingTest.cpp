// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TPlayTick.h"
#include "TRandomGame.h"

// UpdateHoles refills from the hole slots and keeps a count of the treasure; told that the grid
// was written (GridWritten), it looks at every cell. Through long random games, every tick is
// also played on a copy made to look at the whole grid, and the two must agree in every field.
namespace {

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
                // ResetHoles too trusts the slots; told to trust nothing, it looks at every cell.
                TGame reset = game;
                reset.level.GridWritten();
                reset.level.ResetHoles();
                reset.level.UpdateHoles();
                game.level.ResetHoles();
                TGame updated = game;
                updated.level.UpdateHoles();
                ASSERT_EQ(Difference(updated, reset), "") << "reset at tick " << tick;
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
