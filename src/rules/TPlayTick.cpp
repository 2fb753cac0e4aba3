// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/TPlayTick.h"

#include <cstring>

namespace {

// Once the list is full, further events are dropped without notice.
void Add(TTickEvents& events, TTickEventKind kind, int slot)
{
    if (events.count < TTickEvents::capacity)
        events.list[events.count++] = {kind, slot};
}

void PlaceFigure(THuman& figure, int row, int col)
{
    // Reset(0) clears the position, so it has to come before the cell is set. The start is stored
    // as well, for a later Reset(1).
    figure.Reset(0);
    figure.SetCol(col);
    figure.SetRow(row);
    figure.SetStart(col, row);
}

// The enemies' steps, flattened into one loop: a step is then no call of its own.
[[gnu::flatten]] bool StepEnemies(TLevel& level, const THuman& hero, std::span<THuman> enemies, TTickEvents& events)
{
    const int slots = enemies.size() < maxEnemies ? static_cast<int>(enemies.size()) : maxEnemies;
    for (int i = 0; i < slots; ++i) {
        THuman& enemy = enemies[i];
        if (enemy.bot != 1)
            continue;
        enemy.Step(level, hero.posX, hero.posY);
        if (enemy.RiseFlag == 1)
            Add(events, TTickEventKind::risen, i);
        // Checked after each single step: a catch ends the loop, and enemies in later slots do not
        // move in this tick.
        if (enemy.posX == hero.posX && enemy.posY == hero.posY) {
            Add(events, TTickEventKind::caught, i);
            return true;
        }
    }
    return false;
}

} // namespace

bool TTickEvents::Has(TTickEventKind kind) const
{
    for (const TTickEvent& event : *this)
        if (event.kind == kind)
            return true;
    return false;
}

// Runs one tick in a fixed order: hero, enemies, digging, treasure and exit, then the holes. A
// catch or an open exit returns early, and the hole timers then stand still for that tick.
TTickEvents PlayTick(TLevel& level, THuman& hero, std::span<THuman> enemies)
{
    TTickEvents events;
    // Both calls use the cell the hero stands in before his step.
    level.ClearFreshAround(hero.posY, hero.posX);
    level.MarkHeroInHole(hero.posY, hero.posX);
    hero.Step(level, 0, 0);
    if (StepEnemies(level, hero, enemies, events))
        return events; // caught
    // A request made between cells stays pending until ph is 0. It is then cleared whether or not
    // Dig succeeded, so a failed dig is not retried.
    if (level.digRequest == 1 && hero.ph == 0) {
        if (level.Dig(hero.posY, hero.posX) == 1)
            Add(events, TTickEventKind::dug, -1);
        level.SetDigRequest(0);
    }
    if (hero.ph == 0) {
        if (level.GetCell(hero.posY, hero.posX) == tileTreasure) {
            // SetCell also lowers the treasure count from which UpdateHoles derives exitOpen. That
            // runs after the exit test below, so taking the last treasure opens the exit for the
            // next tick at the earliest.
            level.SetCell(hero.posY, hero.posX, tileEmpty);
            Add(events, TTickEventKind::treasureTaken, -1);
        }
        if (level.AtOpenExit(hero.posY, hero.posX)) {
            Add(events, TTickEventKind::atOpenExit, -1);
            return events;
        }
    }
    // The timers go first, so that UpdateHoles refills a hole in the same tick in which its slot
    // runs out.
    level.holes.TickHoles();
    level.UpdateHoles();
    return events;
}

// Turns hero and enemy codes in the grid into placed figures and keeps the codes in `marks`.
// enemyCount is not reset here: new enemies are added after those already counted.
void PlaceStartMarks(TLevel& level, THuman& hero, std::span<THuman> enemies, int32_t& enemyCount,
    TStartMarks& marks)
{
    marks.count = 0;
    // Before every picture, so the common level without marks is passed over in one plain scan,
    // written without branches so that it is a few vector steps a row.
    uint32_t any = 0;
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            any |= static_cast<uint32_t>(level.grid[r][c] == tileHero) | static_cast<uint32_t>(level.grid[r][c] == tileEnemy);
    if (any == 0) {
        std::memset(marks.code, 0, sizeof marks.code);
        return;
    }
    for (int r = 0; r < TLevel::rows; ++r) {
        for (int c = 0; c < TLevel::cols; ++c) {
            const int32_t code = level.grid[r][c];
            marks.code[r][c] = 0;
            if (code != tileHero && code != tileEnemy)
                continue;
            marks.code[r][c] = static_cast<uint8_t>(code);
            ++marks.count;
            // With several hero marks, the last one in row order gives the position. An enemy mark
            // beyond the limits places no figure, but is still recorded and removed from the grid.
            if (code == tileHero) {
                PlaceFigure(hero, r, c);
            } else if (enemyCount >= 0 && enemyCount < maxEnemies && enemyCount < static_cast<int>(enemies.size())) {
                THuman& enemy = enemies[enemyCount];
                PlaceFigure(enemy, r, c);
                enemy.bot = 1;
                enemy.StopFlag = 0;
                enemy.dirFav = dirRight;
                ++enemyCount;
            }
            // This direct write needs no GridWritten: neither the mark nor the empty cell is a
            // hole or a treasure.
            level.grid[r][c] = tileEmpty;
        }
    }
}

void PrepareFrame(TLevel& level, THuman& hero, std::span<THuman> enemies, int32_t& enemyCount, TFramePrep& prep)
{
    // Marks come first, so that the poses below are those of figures just placed.
    PlaceStartMarks(level, hero, enemies, enemyCount, prep.marks);
    prep.heroPose = static_cast<int8_t>(hero.GetPose());
    for (std::size_t i = 0; i < enemies.size() && i < static_cast<std::size_t>(maxEnemies); ++i)
        prep.enemyPoses[i] = enemies[i].bot == 1 ? static_cast<int8_t>(enemies[i].GetPose()) : 0;
}
