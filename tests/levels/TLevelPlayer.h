#pragma once
#include "rules/THuman.h"
#include "rules/TLevel.h"

// Plays one level alone: the hero is placed from his start mark, the enemies' marks are left
// out, and every tick runs the game's rules in the game's order (time penalty aside, which
// decides nothing here): fresh holes around the hero, the hero in a hole, his step, a pending
// dig, treasure, the open exit, then the holes count down and refill.
class TLevelPlayer {
public:
    // Starts the level as read from a map file.
    void Start(const TLevel& source);
    // One tick; true when the hero stands on the open exit and the level is won.
    bool Tick();

    TLevel level;
    THuman hero;
    int treasuresTaken = 0;
};
