// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <span>

#include "rules/THuman.h"
#include "rules/TLevel.h"

constexpr int maxEnemies = 50;

// What one tick of play did, in the order it happened.
enum class TTickEventKind : int32_t {
    risen,         // an enemy climbed out of a refilled hole (slot says which)
    caught,        // an enemy reached the hero's cell (slot says which); the tick ended there
    dug,           // the brick below the hero was dug out
    treasureTaken, // the hero took the treasure of his cell
    atOpenExit,    // the hero stands on the open exit; the tick ended there
};

struct TTickEvent {
    TTickEventKind kind;
    int32_t slot; // enemy slot for risen and caught, else -1
};

// A fixed-size record, so that a tick allocates nothing: at most one rise per enemy,
// then a catch, or a dig, a treasure and the exit.
struct TTickEvents {
    static constexpr int capacity = maxEnemies + 3;
    TTickEvent list[capacity];
    int count = 0;

    const TTickEvent* begin() const { return list; }
    const TTickEvent* end() const { return list + count; }
    bool Has(TTickEventKind kind) const;
};

// One tick of play: hole bookkeeping around the hero, the hero's step, every enemy in slot
// order (those whose bot is 1; at most maxEnemies), the dig, treasure, the exit, the hole
// timers. Ends early when an enemy catches the hero or the hero reaches the open exit.
// Scoring, sounds and what follows a catch or a won level are the caller's.
TTickEvents PlayTick(TLevel& level, THuman& hero, std::span<THuman> enemies);

// Cells that held a start mark, for the first picture of a level to draw once.
struct TStartMarks {
    uint8_t code[TLevel::rows][TLevel::cols]; // tileHero, tileEnemy, or 0 for no mark
    int count = 0;
};

// Turns a freshly started level's start marks into figures in row-by-row order and empties
// their cells: the hero at the last hero mark, enemies into slots from enemyCount up while
// fewer than maxEnemies are in use (later marks only vanish).
void PlaceStartMarks(TLevel& level, THuman& hero, std::span<THuman> enemies, int32_t& enemyCount,
    TStartMarks& marks);

// What a picture needs from play and must not change itself: the start marks a fresh level
// had, and the pose of each figure.
struct TFramePrep {
    TStartMarks marks;
    int8_t heroPose = 0;
    int8_t enemyPoses[maxEnemies] = {};
};

// Play's step before each picture: PlaceStartMarks, then the hero's pose and that of every
// enemy in use, asked once a figure and picture, since GetPose may end a fall's flicker.
void PrepareFrame(TLevel& level, THuman& hero, std::span<THuman> enemies, int32_t& enemyCount, TFramePrep& prep);
