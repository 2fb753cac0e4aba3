/*
 * Holds the grid behind range checks: reading outside it gives -1, which is no tile code, so
 * movement and route code can look past an edge.
 */
#include "rules/TLevel.h"

#include <algorithm>

TLevel::TLevel()
{
    std::fill(&grid[0][0], &grid[0][0] + rows * cols, tileEmpty);
}

int TLevel::GetCell(int row, int col) const
{
    if (!InGrid(row, col))
        return -1;
    return grid[row][col];
}

int TLevel::SetCell(int row, int col, int code)
{
    if (!InGrid(row, col))
        return -1;
    // The exit is kept apart from the tiles, so painting it leaves the cell unchanged.
    if (code != paintExit)
        grid[row][col] = code;
    return grid[row][col];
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
    // The hole table, exitOpen and digRequest keep their values.
    std::fill(&grid[0][0], &grid[0][0] + rows * cols, tileEmpty);
    exitRow = 0;
    exitCol = 0;
}

void TLevel::Assign(const TLevel& source)
{
    // Hole slots, cursor, paintCode and random stay the target's own.
    std::copy(&source.grid[0][0], &source.grid[0][0] + rows * cols, &grid[0][0]);
    exitRow = source.exitRow;
    exitCol = source.exitCol;
    exitOpen = source.exitOpen;
    digRequest = source.digRequest;
}
