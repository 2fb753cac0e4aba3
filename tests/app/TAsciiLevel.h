// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "rules/TLevel.h"

// Builds a level from rows of characters, top row first; missing rows and columns are empty.
//   '#' brick  '=' concrete  'H' ladder  '-' rope  '$' treasure  'P' hero  'E' enemy  'X' exit (empty)
inline TLevel AsciiLevel(const std::vector<std::string>& rows)
{
    TLevel level;
    for (int r = 0; r < static_cast<int>(rows.size()) && r < TLevel::rows; ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()) && c < TLevel::cols; ++c) {
            int code = tileEmpty;
            switch (rows[r][c]) {
            case '#': code = tileBrick; break;
            case '=': code = tileConcrete; break;
            case 'H': code = tileLadder; break;
            case '-': code = tileRope; break;
            case '$': code = tileTreasure; break;
            case 'P': code = tileHero; break;
            case 'E': code = tileEnemy; break;
            case 'X': level.SetExit(r, c); break;
            default: break;
            }
            level.SetCell(r, c, code);
        }
    }
    return level;
}

// Writes levels 1..n of a new map file.
inline void WriteMapFile(const std::string& name, const std::vector<TLevel>& levels)
{
    TLevel::CreateMapFile(name);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i].WriteLevel(name, static_cast<int>(i) + 1);
}

// A level whose rows 0..17 are empty, row 18 as given and row 19 concrete.
inline TLevel CorridorLevel(const std::string& row18)
{
    std::vector<std::string> rows(18, std::string());
    rows.push_back(row18);
    rows.push_back(std::string(30, '='));
    return AsciiLevel(rows);
}
