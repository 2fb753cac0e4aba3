// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "../app/TAsciiLevel.h"

// A field of brick full of treasure whose exit only a climb onto brick would reach: a search
// that takes long to give up.
inline TLevel EndlessLevel()
{
    std::vector<std::string> rows(TLevel::rows, "=" + std::string(28, '#') + "=");
    rows[0] = "=P" + std::string(27, ' ') + "=";
    for (int r = 2; r < TLevel::rows - 1; r += 3)
        for (int c = 2; c < 28; c += 4)
            rows[r][c] = '$';
    rows[TLevel::rows - 1] = std::string(30, '=');
    TLevel level = AsciiLevel(rows);
    level.SetExit(0, 28);
    level.SetCell(1, 28, tileConcrete);
    level.SetCell(0, 27, tileBrick);
    return level;
}
