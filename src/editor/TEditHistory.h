// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "rules/TLevel.h"

// The editor's undo and redo: the cells and the exit of the level before each change, kept
// for one level of one map file; another level starts an empty history.
class TEditHistory {
public:
    struct TSnapshot {
        int32_t grid[TLevel::rows][TLevel::cols];
        int32_t exitRow = 0;
        int32_t exitCol = 0;
        bool operator==(const TSnapshot& other) const;
    };
    // Older steps are dropped beyond this.
    static constexpr std::size_t maxSteps = 200;

    static TSnapshot Take(const TLevel& level);
    static void Put(const TSnapshot& snapshot, TLevel& level);

    // The level the history belongs to; any other empties it.
    void Follow(const std::string& mapFileName, int levelNumber);
    // The level the history belongs to now has another number in its file.
    void Renumber(int number) { levelNumber = number; }
    // A change was made: `before` is the level as it was. Redo is no longer possible.
    void Record(const TSnapshot& before);
    // Puts the level back one step (or forward one), keeping the other way; false when there
    // is no step to take.
    bool Undo(TLevel& level);
    bool Redo(TLevel& level);
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    // Whether the steps kept are those of this level.
    bool Follows(const std::string& name, int number) const
    {
        return name == mapFileName && number == levelNumber;
    }
    void Clear();

private:
    std::deque<TSnapshot> undo;
    std::deque<TSnapshot> redo;
    std::string mapFileName;
    int levelNumber = -1;
};
