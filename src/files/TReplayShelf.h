// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "files/TReplay.h"

// The folder of kept replays in the player's folder: the last keptGames games and the best
// game of each map file by score, which is never dropped.
class TReplayShelf {
public:
    static constexpr const char* folder = "replays";
    static constexpr int keptGames = 50;

    struct TEntry {
        std::string fileName; // in the folder, with the folder: "replays/20270104-091500.qrp"
        TReplayStart start;
        TReplayOutcome outcome;
        uint64_t milliseconds = 0; // how long it was played
        bool best = false;    // the best game of its map file
    };

    // Writes the replay as a new file of the folder (made when missing), then lets go of the
    // games no longer kept; false when it could not be written.
    static bool Keep(const TReplay& replay, std::string* fileName = nullptr);
    // The replays of the folder, newest first, each map file's best marked. Files that are no
    // replays are left out, and left alone.
    static std::vector<TEntry> List();
    // Removes one kept replay.
    static bool Remove(const std::string& fileName);
    // What Keep leaves of a List: the newest keptGames and each map file's best (the highest
    // score, the earlier game of two equal ones); true for each kept one.
    static std::vector<bool> Kept(const std::vector<TEntry>& entries);
};
