// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "rules/TLevel.h"

// A level as text, in the grid format of the levels' sources: a line "level N title", then 20
// rows, top row first, each between two '|' and 30 cells wide, with the legend
//   ' ' empty   '#' brick   '=' concrete   'H' ladder   '-' rope   '$' treasure
//   'P' hero start   'E' enemy start   'X' the exit on an empty cell   '^' the exit on a ladder.
// An exit on any other cell has no sign of its own; it is written after the rows as the
// comment "# exit (C,R)", column first, which a paste honours when the rows show no exit.
class TLevelGrid {
public:
    // What is wrong with a text that is no level; `line` counts from 1.
    enum TError {
        gridOk = 0,
        gridNoLevel,   // no row at all
        gridNotARow,   // line: neither a comment, a blank line, "level N title" nor a row
        gridWidth,     // line, value: the number of cells of the row
        gridSign,      // line, value: the column of a character not in the legend
        gridShort,     // line, value: the rows read before the level ended
        gridExits,     // line, value: the number of exits
        gridMore,      // line: text after the level's 20 rows
    };
    struct TProblem {
        TError error = gridOk;
        int line = 0;
        int value = 0;
    };

    // The level's text, lines ending in '\n'. False, with the first cell the legend has no sign
    // for, when the level holds a code the text cannot show.
    static bool Write(const TLevel& level, const std::string& title, std::string& text, int& badRow, int& badCol);
    // Takes the first level of a text into `level` (its cells and exit only); the level is
    // left untouched unless the whole text is one level.
    static TProblem Read(const std::string& text, TLevel& level);
    // The tile a sign of the legend stands for ('X' and '^' the cell under the exit), -1 for a
    // character that is not in it.
    static int TileOf(char sign);
};
