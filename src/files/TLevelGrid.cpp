// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TLevelGrid.h"

#include <cstdio>
#include <cstring>

// Converts a level between its cells and a text grid, in both directions. Write turns each cell's
// code into a sign through SignOf and lays the exit over it, while Read cuts the text into lines,
// maps the cells back through TileOf and collects them in a local level that reaches the caller's
// only once the whole text has passed. TileOf and SignOf hold the two halves of one legend, so a
// new tile needs a line in both. An exit that the rows cannot show travels behind them as a
// comment, which ExitComment parses.
int TLevelGrid::TileOf(char sign)
{
    switch (sign) {
    case ' ': return tileEmpty;
    case '#': return tileBrick;
    case '=': return tileConcrete;
    case 'H': return tileLadder;
    case '-': return tileRope;
    case '$': return tileTreasure;
    case 'P': return tileHero;
    case 'E': return tileEnemy;
    case 'X': return tileEmpty;
    case '^': return tileLadder;
    default: return -1;
    }
}

namespace {

// Works from the code alone, so it never gives 'X' or '^'; Write puts those in. The zero character
// marks a code without a sign and makes Write fail.
char SignOf(int code)
{
    switch (code) {
    case tileEmpty: return ' ';
    case tileBrick: return '#';
    case tileConcrete: return '=';
    case tileLadder: return 'H';
    case tileRope: return '-';
    case tileTreasure: return '$';
    case tileHero: return 'P';
    case tileEnemy: return 'E';
    default: return '\0';
    }
}

bool Blank(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

// A row as a text editor or a message may leave it: spaces or tabs around the frame.
std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1);
}

// "# exit (C,R)": the place of an exit the rows cannot show.
bool ExitComment(const std::string& line, int& col, int& row)
{
    char end = '\0';
    // Reading the closing bracket as a third item is what proves it is there: "# exit (5,12"
    // converts only two and is refused. The text has the column first, InGrid takes the row first.
    return std::sscanf(line.c_str(), "# exit (%d,%d%c", &col, &row, &end) == 3 && end == ')' && TLevel::InGrid(row, col);
}

} // namespace

bool TLevelGrid::Write(const TLevel& level, const std::string& title, std::string& text, int& badRow, int& badCol)
{
    text = "level 1";
    if (!title.empty())
        text += " " + title;
    text += '\n';
    bool exitShown = false;
    for (int r = 0; r < TLevel::rows; ++r) {
        text += '|';
        for (int c = 0; c < TLevel::cols; ++c) {
            const int code = level.GetCell(r, c);
            char sign = SignOf(code);
            if (sign == '\0') {
                badRow = r;
                badCol = c;
                text.clear();
                return false;
            }
            // Only an empty cell or a ladder can carry the exit sign. With the exit on a brick at
            // row 3, column 7, the brick keeps its '#' and "# exit (7,3)" follows the rows.
            if (r == level.exitRow && c == level.exitCol && (code == tileEmpty || code == tileLadder)) {
                sign = code == tileEmpty ? 'X' : '^';
                exitShown = true;
            }
            text += sign;
        }
        text += "|\n";
    }
    if (!exitShown)
        text += "# exit (" + std::to_string(level.exitCol) + "," + std::to_string(level.exitRow) + ")\n";
    return true;
}

// One pass over the lines, with rowsRead as the state: 0 is before the level, 1 to 19 inside it,
// and at 20 only blank lines and comments may follow.
TLevelGrid::TProblem TLevelGrid::Read(const std::string& text, TLevel& level)
{
    TLevel read;
    int rowsRead = 0;
    int exits = 0;
    int lineNo = 0;
    int lastLine = 0;
    int lastRowLine = 0;
    bool exitByComment = false;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // After a final line break the loop comes round once more with an empty line; leaving
        // before lastLine is set keeps that line out of the reported numbers.
        if (at > text.size() && line.empty())
            break; // the text's last line break
        lastLine = lineNo;
        const std::string row = Trimmed(line);
        // The length check keeps a lone '|' from counting as both ends of the frame, which would
        // make the size - 2 below wrap round.
        const bool framed = row.size() >= 2 && row.front() == '|' && row.back() == '|';
        if (rowsRead == TLevel::rows) {
            int col = 0, r = 0;
            // Only the first valid exit comment counts, and only when the rows showed no exit; a
            // later one is skipped like any other comment.
            if (exits == 0 && !exitByComment && ExitComment(row, col, r)) {
                read.SetExit(r, col);
                exitByComment = true;
                continue;
            }
            if (Blank(row) || row[0] == '#')
                continue;
            return {gridMore, lineNo, 0};
        }
        if (rowsRead == 0 && (Blank(row) || row[0] == '#' || row.rfind("level ", 0) == 0 || row == "level"))
            continue;
        if (!framed) {
            // A row of bricks begins with '#' as a comment does: only a blank line or a new
            // level ends the rows early.
            if (rowsRead > 0 && (Blank(row) || row.rfind("level", 0) == 0))
                return {gridShort, lineNo, rowsRead};
            return {gridNotARow, lineNo, 0};
        }
        const std::string cells = row.substr(1, row.size() - 2);
        if (cells.size() != TLevel::cols)
            return {gridWidth, lineNo, static_cast<int>(cells.size())};
        for (int c = 0; c < TLevel::cols; ++c) {
            const int code = TileOf(cells[c]);
            if (code < 0)
                return {gridSign, lineNo, c};
            read.SetCell(rowsRead, c, code);
            // TileOf has given only the cell under the exit, so the sign itself is looked at again
            // to place it.
            if (cells[c] == 'X' || cells[c] == '^') {
                ++exits;
                read.SetExit(rowsRead, c);
            }
        }
        ++rowsRead;
        lastRowLine = lineNo;
        // Checked at the last row so that the reported number covers the whole level.
        if (rowsRead == TLevel::rows && exits > 1)
            return {gridExits, lineNo, exits};
    }
    if (rowsRead == 0)
        return {gridNoLevel, lastLine, 0};
    if (rowsRead < TLevel::rows)
        return {gridShort, lastLine, rowsRead};
    if (exits == 0 && !exitByComment)
        return {gridExits, lastRowLine, 0};
    // Nothing can fail from here on, so this is the first write to the caller's level.
    std::memcpy(level.grid, read.grid, sizeof level.grid);
    level.GridWritten();
    level.exitRow = read.exitRow;
    level.exitCol = read.exitCol;
    return {};
}
