// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "app/TGameSK.h"
#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TPlayTick.h"

// What the player asked for since the tick before, as the rules of the keys took it: the next
// tick takes it. A direction and a dig wait for that tick; a life given up was given up at
// once (the level starts again in the ready state, where no tick runs), so the tick only
// carries the count on to whoever records the game.
struct TPlayCommand {
    int8_t direction = dirNone; // the last arrow taken, dirNone for none
    bool dig = false;
    uint16_t giveUps = 0;       // lives given up since the tick before
    // Hold to move with no arrow held: a hero standing on a cell stays there; one between two
    // cells first reaches the next.
    bool stand = false;

    bool operator==(const TPlayCommand&) const = default;
};

// What decides a game's course, as one plain copyable value: the level in play with its
// random generator, the hero, the enemies and how many are in use, the score keeper, the two
// options that change play, and the ticks played. A game is this value at its start and the
// command of every tick.
struct TPlayState {
    TLevel playLevel;
    THuman hero;
    THuman enemies[maxEnemies];
    int32_t enemyCount = 0;
    TGameSK gameSK;
    int32_t showDestroyedWalls = 0;
    int32_t enemiesCrossTreasure = 0;
    uint32_t tickCount = 0; // ticks of the game in play so far

    TPlayState& Play() { return *this; }
    const TPlayState& Play() const { return *this; }
};

// A game as it was played: its value at the start and the command every tick took; after the
// last tick, a command with no tick of its own may hold the lives given up at the end.
struct TPlayRecord {
    bool active = false;
    TPlayState start;
    std::vector<TPlayCommand> commands;
};
