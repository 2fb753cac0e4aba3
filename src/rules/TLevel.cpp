// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/TLevel.h"

#include <algorithm>

// Keeps the level's grid, cursor and exit and turns down places outside the grid. The whole-grid
// writers here also settle whether UpdateHoles may trust its bookkeeping.
TLevel::TLevel()
{
    std::fill(&grid[0][0], &grid[0][0] + rows * cols, tileEmpty);
}

int TLevel::SetCursor(int row, int col)
{
    if (!InGrid(row, col))
        return -1;
    cursorRow = row;
    cursorCol = col;
    return row;
}

int TLevel::SetExit(int row, int col)
{
    if (!InGrid(row, col))
        return 0;
    exitRow = row;
    exitCol = col;
    return 1;
}

bool TLevel::AtOpenExit(int row, int col) const
{
    return row == exitRow && col == exitCol && exitOpen == 1;
}

void TLevel::Clear()
{
    std::fill(&grid[0][0], &grid[0][0] + rows * cols, tileEmpty);
    exitRow = 0;
    exitCol = 0;
    // With no treasure or hole cell left, the zero count and gridKnown hold without a scan.
    treasureCells = 0;
    gridKnown = true;
}

void TLevel::Assign(const TLevel& source)
{
    // treasureCells is not copied; the next UpdateHoles recounts it.
    std::copy(&source.grid[0][0], &source.grid[0][0] + rows * cols, &grid[0][0]);
    exitRow = source.exitRow;
    exitCol = source.exitCol;
    exitOpen = source.exitOpen;
    digRequest = source.digRequest;
    // The source's holes are not this level's slots.
    gridKnown = false;
}
