// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "rules/TCells.h"
#include "rules/TRandom.h"

// Tile codes of a level cell.
enum : int32_t {
    tileEmpty = 0,
    tileConcrete = 10,
    tileTreasure = 20,
    tileLadder = 30,
    tileRope = 40,
    tileBrick = 50,
    tileHole = 60,
    tileHero = 100,
    tileEnemy = 200,
    paintExit = 999, // editor paint code only, never stored in a cell
};

template <bool inGrid>
class TCellsAround;

class TLevel {
public:
    static constexpr int rows = 20;
    static constexpr int cols = 30;

    TLevel();

    static bool InGrid(int row, int col) { return row >= 0 && row < rows && col >= 0 && col < cols; }

    // Inline: the rules ask it a few hundred times a tick.
    int GetCell(int row, int col) const { return InGrid(row, col) ? grid[row][col] : -1; }
    // Inline too: the solver sets a state's treasures and holes with it.
    int SetCell(int row, int col, int code)
    {
        if (!InGrid(row, col))
            return -1;
        if (code == paintExit)
            return grid[row][col];
        int32_t& cell = grid[row][col];
        treasureCells += (code == tileTreasure) - (cell == tileTreasure);
        // A hole with no open slot at its place is the scan's to refill.
        if (code == tileHole && FindActiveSlot(row, col) < 0)
            gridKnown = false;
        cell = code;
        return cell;
    }
    int SetCursor(int row, int col);
    int SetExit(int row, int col);
    bool AtOpenExit(int row, int col) const;
    void Clear();
    void Assign(const TLevel& source);

    // Dug holes. The queries answer a cell that is not a hole with their guard value.
    int HoleTimer(int row, int col) const;
    int SetHoleFresh(int row, int col, int value);
    int HoleFresh(int row, int col) const;
    int MarkHeroInHole(int row, int col);
    int HoleHeroVisited(int row, int col) const;
    int ClaimHole(int row, int col);
    int HoleOccupied(int row, int col) const;
    // Digs the brick below the hero's cell; 1 on success.
    int Dig(int row, int col);
    int SetDigRequest(int flag);
    void ClearFreshAround(int row, int col);
    // Refills expired holes and recomputes exitOpen.
    void UpdateHoles();
    // Every hole back to brick, the table emptied, no dig pending.
    void ResetHoles();
    // After a direct write into grid (or a slot moved by hand): the next UpdateHoles looks at
    // every cell again instead of trusting the slots and the treasure count.
    void GridWritten() { gridKnown = false; }

    // Enemy route choice.
    int ChooseDirection(int row, int col, int heroRow, int heroCol, int dir, int treasureWalk);
    bool IsDecisionPoint(int row, int col, int dir) const;
    // The same at the centre of `around`, for a figure's step that reads its cells so.
    template <bool inGrid>
    int ChooseDirection(const TCellsAround<inGrid>& around, int heroRow, int heroCol, int dir, int treasureWalk);
    template <bool inGrid>
    bool IsDecisionPoint(const TCellsAround<inGrid>& around, int dir) const;

    // Map file. Names are used as given.
    static constexpr int mapHeaderSize = 64;
    static constexpr int mapRecordSize = 602;
    static constexpr int mapMaxLevels = 500;
    static const char mapHeader[mapHeaderSize + 1];

    static int CreateMapFile(const std::string& name);
    static int CountLevels(const std::string& name);
    int ReadLevel(const std::string& name, int number);
    int WriteLevel(const std::string& name, int number) const;
    int DeleteLevel(const std::string& name, int number);
    // DeleteLevel with its outcome: true once the file no longer holds level N.
    bool RemoveLevel(const std::string& name, int number);
    // The level as a map file's record holds it, and back as ReadLevel takes a whole record.
    void MapRecord(unsigned char (&record)[mapRecordSize]) const;
    void SetFromMapRecord(const unsigned char (&record)[mapRecordSize]);

    // Fields in their stored order.
    int32_t grid[rows][cols];
    int32_t exitRow = 0;
    int32_t exitCol = 0;
    int32_t exitOpen = 0;
    int32_t digRequest = 0;
    int32_t cursorRow = 0;
    int32_t cursorCol = 0;
    int32_t paintCode = 0;
    TCells holes;

    // Route choice draws from here; only the level in play uses it.
    TRandom random;

private:
    // UpdateHoles' bookkeeping. While gridKnown, every hole cell has an open slot at its place
    // and treasureCells counts the treasure cells, so that a tick need not look at 600 cells:
    // SetCell, Dig and the refill keep both true, anything else that writes grid clears it.
    int32_t treasureCells = 0;
    bool gridKnown = true;

    // Slot of an open hole at the position, or of any slot ever used there; -1 when none.
    int FindActiveSlot(int row, int col) const;
    int FindAnySlot(int row, int col) const;
    bool IsHole(int row, int col) const { return GetCell(row, col) == tileHole; }
};

// One cell and the cells next to it, read as GetCell reads them. Known to lie in the grid
// (inGrid), the cell is found once and a neighbour costs a load and at most one bound check.
template <bool inGrid>
class TCellsAround {
public:
    TCellsAround(const TLevel& level, int row, int col)
        : level(level), row(row), col(col), at(inGrid ? &level.grid[0][0] + row * TLevel::cols + col : nullptr)
    {
    }

    // GetCell(row + dRow, col + dCol) for steps of -1, 0 or 1.
    int Cell(int dRow, int dCol) const
    {
        if constexpr (inGrid) {
            if ((dRow < 0 && row == 0) || (dRow > 0 && row == TLevel::rows - 1) || (dCol < 0 && col == 0)
                || (dCol > 0 && col == TLevel::cols - 1))
                return -1;
            return at[dRow * TLevel::cols + dCol];
        } else {
            return level.GetCell(row + dRow, col + dCol);
        }
    }

    const TLevel& level;
    const int row;
    const int col;

private:
    const int32_t* const at;
};
