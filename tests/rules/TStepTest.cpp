// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TPlayTick.h"
#include "TRandomGame.h"
#include "TStepReference.h"

// The step is built for speed (one inlined body, bounds checks left to what the position does
// not answer); the step written first, one GetCell at a time, is the reference it must equal.
namespace {

using reference::TOldHuman;
using reference::TOldLevel;

// Steps the same game state with two implementations and demands equal results. OldCopy turns a
// TGame into the form the reference step works on, NewCopy turns the outcome back, and Difference
// compares the two as TGame values, an empty text meaning they agree. One test plays long seeded
// games through PlayTick; the other puts random figures in and around the grid and takes a single
// Step. The copy must be made before either side moves, because both change their state in place.
struct TOldGame {
    TOldLevel level;
    TOldHuman hero;
    TOldHuman enemies[maxEnemies];
};

// Assigning through a base reference copies just the TLevel or THuman part into the derived
// reference types. TOldGame has no place for enemyCount, so the caller has to hand it to NewCopy
// later.
TOldGame OldCopy(const TGame& game)
{
    TOldGame old;
    static_cast<TLevel&>(old.level) = game.level;
    static_cast<THuman&>(old.hero) = game.hero;
    for (int i = 0; i < maxEnemies; ++i)
        static_cast<THuman&>(old.enemies[i]) = game.enemies[i];
    return old;
}

TGame NewCopy(const TOldGame& old, int32_t enemyCount)
{
    TGame game;
    game.level = old.level;
    game.hero = old.hero;
    for (int i = 0; i < maxEnemies; ++i)
        game.enemies[i] = old.enemies[i];
    game.enemyCount = enemyCount;
    return game;
}

// Writes each event as kind:slot and a blank, in order, so kind 2 in slot 5 gives "2:5 ".
// Comparing the texts makes order count as well as content, and a failure prints both lists.
std::string Events(const TTickEvents& events)
{
    std::string text;
    for (const TTickEvent& event : events)
        text += std::to_string(static_cast<int>(event.kind)) + ":" + std::to_string(event.slot) + " ";
    return text;
}

TEST(TStep, LongRandomGamesPlayAsTheCellByCellStep)
{
    struct Counts {
        long dug = 0, risen = 0, caught = 0, won = 0, edges = 0;
    } seen;
    for (uint32_t seed : {3u, 99u, 4242u, 65521u}) {
        SCOPED_TRACE(seed);
        TRandom keys; // the player's keys and the levels: apart from the game's own generator
        keys.Seed(seed);
        TGame game;
        // The level's generator gets another start value than the keys, 44 for seed 3, so the two
        // do not run in step.
        game.level.random.Seed(seed * 13 + 5);
        StartLevel(keys, game);
        for (int tick = 0; tick < 20000; ++tick) {
            // Of 100 rolls, 0 to 14 turn the hero, 15 to 26 ask for a hole, 27 changes one enemy's
            // flag, and 28 starts a new level in one case of 20.
            const int roll = keys.Next() % 100;
            if (roll < 15)
                game.hero.SetDirFav(keys.Next() % 5);
            else if (roll < 27)
                game.level.SetDigRequest(1);
            else if (roll == 27)
                game.enemies[keys.Next() % maxEnemies].SetTreasureWalk(keys.Next() % 2);
            else if (roll == 28 && keys.Next() % 20 == 0)
                StartLevel(keys, game);

            // Taken after the keys and before the tick, so both sides start from the same input.
            TOldGame old = OldCopy(game);
            const TTickEvents events = PlayTick(game.level, game.hero, game.enemies);
            const TTickEvents oldEvents = reference::PlayTick(old.level, old.hero, old.enemies);
            // An assertion that ends the test: after the first difference the later ticks would
            // merely repeat it.
            ASSERT_EQ(Difference(game, NewCopy(old, game.enemyCount)), "") << "tick " << tick;
            ASSERT_EQ(Events(events), Events(oldEvents)) << "tick " << tick;

            for (const THuman& figure : game.enemies)
                seen.edges += figure.bot == 1
                    && (figure.posY == 0 || figure.posY == TLevel::rows - 1 || figure.posX == 0
                        || figure.posX == TLevel::cols - 1);
            seen.dug += events.Has(TTickEventKind::dug);
            seen.risen += events.Has(TTickEventKind::risen);
            // A catch goes on in the same level with holes cleared and all figures reset, while an
            // open exit starts a new level.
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
    // The games went through holes, rises, deaths, wins and the grid's edges.
    EXPECT_GT(seen.dug, 500);
    EXPECT_GT(seen.risen, 20);
    EXPECT_GT(seen.caught, 100);
    EXPECT_GT(seen.won, 0);
    // Counted per enemy and tick, so one tick can add several over the 4 times 20000 ticks.
    EXPECT_GT(seen.edges, 10000);
}

// Any state of a figure, in play or not, at every cell and just outside the grid: one step
// of each must leave the figure and the level alike.
TEST(TStep, AnyFigureAnywhereStepsAsTheCellByCellStep)
{
    TRandom random;
    random.Seed(2718);
    auto pick = [&](int n) { return random.Next() % n; };
    int outside = 0;
    for (int levelNo = 0; levelNo < 40; ++levelNo) {
        TGame game;
        RandomLevel(random, game.level, 0);
        // The marker tiles go, since figures are placed by hand below.
        for (int r = 0; r < TLevel::rows; ++r)
            for (int c = 0; c < TLevel::cols; ++c)
                if (game.level.grid[r][c] == tileHero || game.level.grid[r][c] == tileEnemy)
                    game.level.grid[r][c] = tileEmpty;
        game.level.ResetHoles();
        // Holes of every age and flag, as digging leaves them.
        for (int i = 0; i < 2 * TCells::slotCount; ++i)
            game.level.Dig(pick(TLevel::rows - 1), pick(TLevel::cols));
        // A timer of -1 marks a slot without a hole, which must stay that way.
        for (THoleSlot& slot : game.level.holes.slots) {
            if (slot.timer == -1)
                continue;
            slot.timer = pick(TCells::holeTicks + 1);
            slot.fresh = pick(2);
            slot.heroVisited = pick(2);
            slot.occupied = pick(2);
        }
        game.level.random.Seed(levelNo);
        // From -1 to rows inclusive, and likewise for columns, which adds a ring one cell wide
        // around the grid.
        for (int row = -1; row <= TLevel::rows; ++row) {
            for (int col = -1; col <= TLevel::cols; ++col) {
                THuman figure;
                figure.bot = pick(3) == 0 ? 0 : 1;
                figure.posX = col;
                figure.posY = row;
                // Up to 11 pixels off the cell's corner: column 3 gives 48 to 59.
                figure.pixelX = 16 * col + pick(12);
                figure.pixelY = 20 * row + pick(12);
                figure.dir = pick(5);
                figure.dirFav = pick(5);
                figure.ph = pick(3);
                figure.FlyFlag = pick(3);
                figure.StopFlag = pick(4) == 0 ? 1 : 0;
                figure.TreasureWalkFlag = pick(2);
                const int heroCol = pick(TLevel::cols + 2) - 1;
                const int heroRow = pick(TLevel::rows + 2) - 1;
                outside += !TLevel::InGrid(row, col);

                // Each figure gets a fresh copy, so no step carries over into the next.
                TGame now = game;
                now.enemies[0] = figure;
                TOldGame old = OldCopy(now);
                const int dir = now.enemies[0].Step(now.level, heroCol, heroRow);
                const int oldDir = old.enemies[0].Step(old.level, heroCol, heroRow);
                ASSERT_EQ(Difference(now, NewCopy(old, 0)), "") << "at " << row << "," << col << " bot " << figure.bot
                                                                  << " dir " << figure.dir << " ph " << figure.ph;
                ASSERT_EQ(dir, oldDir);
            }
        }
    }
    EXPECT_GT(outside, 1000);
}

} // namespace
