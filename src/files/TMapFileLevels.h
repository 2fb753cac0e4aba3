// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "rules/TLevel.h"

// Levels added to a map file or moved within it. Each change builds the whole map file anew in
// a private temporary file beside it and renames that over the old one, so that a failure
// leaves the old file; the names file beside it follows the levels. Saved games and
// high-score tables are not touched: they keep the numbers they hold.
class TMapFileLevels {
public:
    // Adds the level as the new last level of the file (made anew when there is none yet),
    // with its name and hint; the new level's number, or 0 when nothing was changed.
    static int Append(const std::string& mapFileName, const TLevel& level, const std::string& name,
        const std::string& hint);
    // Levels a and b (from 1) change places, and their names with them; false when nothing was
    // changed.
    static bool Swap(const std::string& mapFileName, int a, int b);
    // Level `number` was removed from the map file: the names of the levels after it move up a
    // line with them. False when the names file could not be written.
    static bool NamesAfterRemoval(const std::string& mapFileName, int number);
};
