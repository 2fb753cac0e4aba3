// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/TLevel.h"

int TLevel::FindActiveSlot(int row, int col) const
{
    for (int i = 0; i < TCells::slotCount; ++i) {
        const THoleSlot& slot = holes.slots[i];
        if (slot.timer != -1 && slot.row == row && slot.col == col)
            return i;
    }
    return -1;
}

// Freed slots keep their position, so this can find an expired one; the lowest number wins.
int TLevel::FindAnySlot(int row, int col) const
{
    for (int i = 0; i < TCells::slotCount; ++i) {
        const THoleSlot& slot = holes.slots[i];
        if (slot.row == row && slot.col == col)
            return i;
    }
    return -1;
}

int TLevel::HoleTimer(int row, int col) const
{
    if (!IsHole(row, col))
        return -1;
    const int i = FindAnySlot(row, col);
    // A hole tile whose slot has just run out gives -1 until UpdateHoles bricks it up; one with no
    // slot gives 0.
    return i < 0 ? 0 : holes.slots[i].timer;
}

int TLevel::SetHoleFresh(int row, int col, int value)
{
    if (!IsHole(row, col))
        return -1;
    const int i = FindActiveSlot(row, col);
    if (i < 0)
        return -1;
    holes.slots[i].fresh = value;
    return value;
}

int TLevel::HoleFresh(int row, int col) const
{
    if (!IsHole(row, col))
        return 0;
    const int i = FindActiveSlot(row, col);
    return i < 0 ? 0 : holes.slots[i].fresh;
}

int TLevel::MarkHeroInHole(int row, int col)
{
    if (!IsHole(row, col))
        return -1;
    const int i = FindAnySlot(row, col);
    if (i < 0)
        return -1;
    holes.slots[i].heroVisited = 1;
    return 1;
}

// The hole queries of an enemy's step are out of line and cold: an enemy asks them only at a
// hole, and inlined into the enemies' loop they spread its common path over twice the code.
[[gnu::noinline, gnu::cold]] int TLevel::HoleHeroVisited(int row, int col) const
{
    if (!IsHole(row, col))
        return 0;
    const int i = FindAnySlot(row, col);
    return i < 0 ? 0 : holes.slots[i].heroVisited;
}

[[gnu::noinline, gnu::cold]] int TLevel::ClaimHole(int row, int col)
{
    if (!IsHole(row, col))
        return -1;
    const int i = FindAnySlot(row, col);
    if (i < 0)
        return -1;
    holes.slots[i].occupied = 1;
    return holes.slots[i].heroVisited;
}

[[gnu::noinline, gnu::cold]] int TLevel::HoleOccupied(int row, int col) const
{
    if (!IsHole(row, col))
        return 0;
    const int i = FindActiveSlot(row, col);
    return i < 0 ? 0 : holes.slots[i].occupied;
}

int TLevel::Dig(int row, int col)
{
    // The brick lies in row + 1, so the last row cannot dig; grid is indexed directly below and
    // relies on this check.
    if (row < 0 || row > rows - 2 || col < 0 || col > cols - 1)
        return 0;
    if (grid[row + 1][col] != tileBrick)
        return 0;
    // An open slot over brick was left by the level before; freed here so that the new
    // hole's slot comes first and its time and flags are the ones the searches find.
    for (THoleSlot& slot : holes.slots)
        if (slot.timer != -1 && slot.row == row + 1 && slot.col == col)
            slot.timer = -1;
    // With all ten slots open this fails before the grid is touched, and the brick stays.
    if (holes.AddHole(row + 1, col) < 0)
        return 0;
    grid[row + 1][col] = tileHole;
    return 1;
}

int TLevel::SetDigRequest(int flag)
{
    digRequest = flag == 1 ? 1 : 0;
    return digRequest;
}

void TLevel::ClearFreshAround(int row, int col)
{
    // Neighbours that are not open holes, or lie outside the grid, are passed over by
    // SetHoleFresh.
    SetHoleFresh(row + 1, col + 1, 0);
    SetHoleFresh(row + 1, col - 1, 0);
    SetHoleFresh(row + 2, col, 0);
}

void TLevel::UpdateHoles()
{
    if (!gridKnown) {
        treasureCells = 0;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                if (grid[r][c] == tileHole && FindActiveSlot(r, c) < 0)
                    grid[r][c] = tileBrick;
                treasureCells += grid[r][c] == tileTreasure;
            }
        }
        gridKnown = true;
    } else {
        // Every hole cell had an open slot, so the only ones left without are those whose
        // slot has just run out: they are among the free slots.
        for (const THoleSlot& slot : holes.slots)
            if (slot.timer == -1 && InGrid(slot.row, slot.col) && grid[slot.row][slot.col] == tileHole
                && FindActiveSlot(slot.row, slot.col) < 0)
                grid[slot.row][slot.col] = tileBrick;
    }
    exitOpen = treasureCells == 0 ? 1 : 0;
}

void TLevel::ResetHoles()
{
    if (gridKnown) {
        // Every hole cell has an open slot, and the treasure count holds.
        for (const THoleSlot& slot : holes.slots)
            if (slot.timer != -1 && InGrid(slot.row, slot.col) && grid[slot.row][slot.col] == tileHole)
                grid[slot.row][slot.col] = tileBrick;
        holes.ClearAll();
        digRequest = 0;
        return;
    }
    treasureCells = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (grid[r][c] == tileHole)
                grid[r][c] = tileBrick;
            treasureCells += grid[r][c] == tileTreasure;
        }
    }
    gridKnown = true;
    holes.ClearAll();
    digRequest = 0;
}
