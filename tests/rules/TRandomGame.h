// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TPlayTick.h"

// Long random games for the tests that compare two ways of playing them tick by tick.
struct TGame {
    TLevel level;
    THuman hero;
    THuman enemies[maxEnemies];
    int32_t enemyCount = 0;
};

// A level of brick floors with gaps, ladders and ropes, treasure, a few odd cells (concrete,
// holes no slot knows of), the hero and up to `enemies` enemies as start marks.
inline void RandomLevel(TRandom& random, TLevel& level, int enemies)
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
inline void StartLevel(TRandom& random, TGame& game)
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
inline std::string Difference(const TGame& a, const TGame& b)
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
