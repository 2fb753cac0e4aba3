// Compiles the levels written as text into a map file, with the game's own map-file writer.
//
//   makelevels LEVELS.txt MAPFILE.lvl
//
// The whole text is checked before anything is written; the map file is built under a
// temporary name and takes its real name only when every level was written. A malformed
// text gives a message naming the line and a non-zero exit, and leaves the old map file alone.

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "rules/TLevel.h"

namespace {

// The message in CheckLevel spells this number out, so both have to change together.
constexpr int maxEnemyMarks = 50;

// The title serves only the messages; the level alone goes into the map file.
struct TTextLevel {
    std::string title;
    TLevel level;
};

// The legend, as at the top of the levels text.
int TileOf(char symbol)
{
    // Both exit symbols become ordinary tiles here, so the code no longer shows where the exit is.
    // ReadRow looks at the symbol itself for that. -1 marks a symbol outside the legend.
    switch (symbol) {
    case ' ': return tileEmpty;
    case '#': return tileBrick;
    case '=': return tileConcrete;
    case 'H': return tileLadder;
    case '-': return tileRope;
    case '$': return tileTreasure;
    case 'P': return tileHero;
    case 'E': return tileEnemy;
    case 'X': return tileEmpty; // the exit, on an empty cell
    case '^': return tileLadder; // the exit, on a ladder cell
    default: return -1;
    }
}

// A character for a message: as it is when it can be seen, else its code.
std::string Shown(char symbol)
{
    // Without the unsigned type a byte such as 0xD0 could count as negative and be printed with
    // leading F's. A tab is shown as "character 0x09".
    const unsigned char code = static_cast<unsigned char>(symbol);
    if (code > ' ' && code < 127)
        return std::string("'") + symbol + "'";
    char text[16];
    std::snprintf(text, sizeof text, "character 0x%02X", code);
    return text;
}

// Takes the text line by line in two states: between levels, or inside a grid whose rows are still
// due. StartLevel opens a grid, ReadRow fills it, and the last row leads to CheckLevel. Use levels
// only after Read has returned true, since a failed read leaves a partial list.
class TLevelText {
public:
    explicit TLevelText(std::string fileName) : name(std::move(fileName)) {}

    // Reads and checks the whole text; false after printing what is wrong.
    bool Read(std::istream& in)
    {
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            // A text with CRLF line ends would otherwise fail the test for a closing '|'.
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            if (!ReadLine(lineNo, text))
                return false;
        }
        // The loop ends on a read error as well as at the end of the file. This comes first, or an
        // error in the middle of a grid would be reported as a level with missing rows.
        if (in.bad())
            return Fail(lineNo, "cannot be read");
        if (InGrid())
            return Fail(lineNo, Named() + "ends after " + std::to_string(rowsRead) + " of 20 rows");
        if (levels.empty())
            return Fail(lineNo, "holds no level");
        return true;
    }

    std::vector<TTextLevel> levels;

private:
    // rowsRead is also 0 before the first level, so the list must be checked too; otherwise the
    // opening comments would be taken for rows.
    bool InGrid() const { return !levels.empty() && rowsRead < TLevel::rows; }

    // Needs at least one level in the list. Its size is the number of the current level, as
    // numbering starts at 1.
    std::string Named() const
    {
        return "level " + std::to_string(levels.size()) + " (" + levels.back().title + ") ";
    }

    // Returns false every time, so that a caller can report and give up in one statement.
    bool Fail(int lineNo, const std::string& what) const
    {
        std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), lineNo, what.c_str());
        return false;
    }

    bool ReadLine(int lineNo, const std::string& text)
    {
        const bool blank = text.find_first_not_of(" \t") == std::string::npos;
        // A row begins with '|', so these lines mean that the grid stopped early. The blank test
        // stands first because text[0] may only be looked at when the line is not empty.
        if (InGrid() && (blank || text[0] == '#' || text.rfind("level ", 0) == 0))
            return Fail(lineNo, Named() + "ends after " + std::to_string(rowsRead) + " of 20 rows");
        if (InGrid())
            return ReadRow(lineNo, text);
        if (text.empty() || text[0] == '#')
            return true;
        if (text.rfind("level ", 0) == 0)
            return StartLevel(lineNo, text.substr(6));
        if (blank)
            return true;
        return Fail(lineNo, "expected a comment, a blank line or \"level N title\", found \"" + text + "\"");
    }

    bool StartLevel(int lineNo, const std::string& rest)
    {
        size_t digits = 0;
        // Stopping at four digits keeps std::stoi within range. In "12345" the fifth digit is then
        // not a space, and the line is refused.
        while (digits < rest.size() && digits < 4 && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        const int expected = static_cast<int>(levels.size()) + 1;
        // The test for no digits comes first, since std::stoi throws on an empty string. For the
        // third level, "3 Title" gives one digit, a space and 3 = 2 + 1.
        if (digits == 0 || (digits < rest.size() && rest[digits] != ' ') || std::stoi(rest.substr(0, digits)) != expected)
            return Fail(lineNo, "expected \"level " + std::to_string(expected) + " title\": levels are numbered in order");
        if (expected > TLevel::mapMaxLevels)
            return Fail(lineNo, "a map file holds at most " + std::to_string(TLevel::mapMaxLevels) + " levels");
        TTextLevel next;
        next.title = digits < rest.size() ? rest.substr(digits + 1) : std::string();
        levels.push_back(next);
        // Setting this to 0 puts the reader into the grid. The counters belong to a single level
        // and start again with it.
        rowsRead = 0;
        exits = heroes = enemies = treasures = 0;
        return true;
    }

    bool ReadRow(int lineNo, const std::string& text)
    {
        const int row = rowsRead;
        const std::string where = Named() + "row " + std::to_string(row) + ": ";
        // The length is tested because a lone '|' would pass as both the opening and the closing
        // bar.
        if (text.size() < 2 || text.front() != '|' || text.back() != '|')
            return Fail(lineNo, where + "a row is written between two '|'");
        const std::string cells = text.substr(1, text.size() - 2);
        if (cells.size() != TLevel::cols)
            return Fail(lineNo, where + "has " + std::to_string(cells.size()) + " cells, expected 30");
        TLevel& level = levels.back().level;
        for (int col = 0; col < TLevel::cols; ++col) {
            const char symbol = cells[col];
            const int code = TileOf(symbol);
            if (code < 0)
                return Fail(lineNo, where + "column " + std::to_string(col) + ": " + Shown(symbol) + " is not in the legend");
            level.SetCell(row, col, code);
            // Each exit mark is counted, so that CheckLevel can refuse a level with none or with
            // several.
            if (symbol == 'X' || symbol == '^') {
                ++exits;
                level.SetExit(row, col);
            }
            heroes += code == tileHero;
            enemies += code == tileEnemy;
            treasures += code == tileTreasure;
        }
        ++rowsRead;
        // The level is checked as soon as it is complete, so its messages carry the line number of
        // its last row.
        if (rowsRead == TLevel::rows)
            return CheckLevel(lineNo);
        return true;
    }

    bool CheckLevel(int lineNo) const
    {
        const std::string what = Named();
        if (exits != 1)
            return Fail(lineNo, what + "needs exactly one exit ('X' or '^'), has " + std::to_string(exits));
        if (heroes != 1)
            return Fail(lineNo, what + "needs exactly one hero start 'P', has " + std::to_string(heroes));
        // Exactly 50 enemies pass, and so does a level with none.
        if (enemies > maxEnemyMarks)
            return Fail(lineNo, what + "has " + std::to_string(enemies) + " enemies, at most 50 are placed");
        if (treasures == 0)
            return Fail(lineNo, what + "holds no treasure");
        return true;
    }

    std::string name;
    // This and the counters below describe the last entry of levels only.
    int rowsRead = 0;
    int exits = 0;
    int heroes = 0;
    int enemies = 0;
    int treasures = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makelevels LEVELS.txt MAPFILE.lvl\n");
        return 2;
    }
    const std::string textName = argv[1];
    const std::string mapName = argv[2];

    std::ifstream in(textName);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be opened\n", textName.c_str());
        return 1;
    }
    TLevelText text(textName);
    if (!text.Read(in))
        return 1;

    // The temporary file lies in the same folder as the map file, so the rename does not have to
    // cross file systems.
    const std::string tempName = mapName + ".part";
    // The map-file calls report success as 1, hence the comparisons.
    bool ok = TLevel::CreateMapFile(tempName) == 1;
    // Stops at the first level that fails. Levels are numbered from 1 in the file, so index 0 is
    // written as level 1.
    for (size_t i = 0; ok && i < text.levels.size(); ++i)
        ok = text.levels[i].level.WriteLevel(tempName, static_cast<int>(i) + 1) == 1;
    // Counts the levels in the finished file once more before it may replace the old one.
    ok = ok && TLevel::CountLevels(tempName) == static_cast<int>(text.levels.size());
    // The rename is tried only when everything before it worked; after any failure the temporary
    // file is removed.
    if (!ok || std::rename(tempName.c_str(), mapName.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot be written\n", mapName.c_str());
        std::remove(tempName.c_str());
        return 1;
    }
    std::printf("%s: %zu levels\n", mapName.c_str(), text.levels.size());
    return 0;
}
