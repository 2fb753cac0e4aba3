#pragma once
#include <cstdint>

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

class TLevel {
public:
    static constexpr int rows = 20;
    static constexpr int cols = 30;

    TLevel();

    static bool InGrid(int row, int col) { return row >= 0 && row < rows && col >= 0 && col < cols; }

    int GetCell(int row, int col) const;
    int SetCell(int row, int col, int code);
    int SetCursor(int row, int col);
    int SetExit(int row, int col);
    bool AtOpenExit(int row, int col) const;
    void Clear();
    void Assign(const TLevel& source);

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
};
