// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/TEditHistory.h"

#include <cstring>

// Keeps undo and redo as two stacks of whole-level snapshots, each a grid and its exit. Record
// takes the level as it was before a change; Undo and Redo move one step between the stacks,
// swapping the stored snapshot with the level's present state. The steps belong to one level of
// one map file, and Follow drops them when another is named.
bool TEditHistory::TSnapshot::operator==(const TSnapshot& other) const
{
    return exitRow == other.exitRow && exitCol == other.exitCol && std::memcmp(grid, other.grid, sizeof grid) == 0;
}

TEditHistory::TSnapshot TEditHistory::Take(const TLevel& level)
{
    TSnapshot snapshot;
    std::memcpy(snapshot.grid, level.grid, sizeof snapshot.grid);
    snapshot.exitRow = level.exitRow;
    snapshot.exitCol = level.exitCol;
    return snapshot;
}

void TEditHistory::Put(const TSnapshot& snapshot, TLevel& level)
{
    std::memcpy(level.grid, snapshot.grid, sizeof snapshot.grid);
    // The copy goes straight into the grid, so the level is told once the new cells are in place.
    level.GridWritten();
    level.exitRow = snapshot.exitRow;
    level.exitCol = snapshot.exitCol;
}

void TEditHistory::Follow(const std::string& name, int number)
{
    if (name == mapFileName && number == levelNumber)
        return;
    Clear();
    mapFileName = name;
    levelNumber = number;
}

void TEditHistory::Record(const TSnapshot& before)
{
    undo.push_back(before);
    // The oldest step goes first, so the latest maxSteps changes can be undone.
    if (undo.size() > maxSteps)
        undo.pop_front();
    // A new change starts another course, and the undone steps no longer follow from it.
    redo.clear();
}

bool TEditHistory::Undo(TLevel& level)
{
    if (undo.empty())
        return false;
    // The present state must be taken before Put overwrites it, or Redo could not bring it back.
    redo.push_back(Take(level));
    Put(undo.back(), level);
    undo.pop_back();
    return true;
}

bool TEditHistory::Redo(TLevel& level)
{
    if (redo.empty())
        return false;
    // No limit is needed here: Undo and Redo only move steps across, so both stacks together stay
    // within maxSteps.
    undo.push_back(Take(level));
    Put(redo.back(), level);
    redo.pop_back();
    return true;
}

void TEditHistory::Clear()
{
    undo.clear();
    redo.clear();
}
