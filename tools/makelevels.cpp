// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles the levels written as text into a map file, with the game's own map-file writer.
//
//   makelevels LEVELS.txt MAPFILE.lvl             also writes MAPFILE.names, the levels'
//                                                 names and the hints for players
//   makelevels LEVELS.txt MAPFILE.lvl LEVELS.ru.txt   and MAPFILE.ru.names, their Russian
//                                                 translation (titles and hints, no rows)
//   makelevels --check LEVELS.txt|MAPFILE.lvl     one line a level: can it be won?
//   makelevels --report LEVELS.txt|MAPFILE.lvl    a table of what winning each level takes
//
// The whole text is checked before anything is written, every level also by the level solver:
// one that the hero alone cannot be shown to win fails the build. The map file is built under
// a temporary name and takes its real name only when every level was written. A malformed or
// unwinnable text gives a message naming the line and a non-zero exit, and leaves the old map
// file alone.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/TLevelCheck.h"
#include "files/TLevelGrid.h"
#include "files/TLevelNames.h"
#include "view/TCp1251.h"
#include "rules/TLevel.h"
#include "solver/TLevelSolver.h"

namespace {

constexpr int maxEnemyMarks = 50;
// The par search's bound on work, as the editor's check has it.
constexpr std::size_t parMaxStates = TLevelCheck::parMaxStates;

struct TTextLevel {
    std::string title;
    std::string hint; // the "hint" lines after its rows, joined
    TLevel level;
    int line = 0; // of its "level N title"
};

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

class TLevelText {
public:
    explicit TLevelText(std::string fileName) : name(std::move(fileName)) {}
    // A translation: "level N title" and "hint" lines in UTF-8 without rows, written out in
    // Windows-1251 as the game's texts are.
    static TLevelText Translation(std::string fileName)
    {
        TLevelText text(std::move(fileName));
        text.withRows = false;
        return text;
    }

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
    bool InGrid() const { return withRows && !levels.empty() && rowsRead < TLevel::rows; }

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

    bool ReadLine(int lineNo, std::string text)
    {
        if (!withRows) {
            const std::string bytes = TCp1251::FromUtf8(text, '\x01');
            if (bytes.find('\x01') != std::string::npos)
                return Fail(lineNo, "has a character Windows-1251 cannot hold, or is not UTF-8");
            text = bytes;
        }
        const bool blank = text.find_first_not_of(" \t") == std::string::npos;
        if (InGrid() && (blank || text[0] == '#' || text.rfind("level ", 0) == 0))
            return Fail(lineNo, Named() + "ends after " + std::to_string(rowsRead) + " of 20 rows");
        if (InGrid())
            return ReadRow(lineNo, text);
        if (text.empty() || text[0] == '#')
            return true;
        if (text.rfind("level ", 0) == 0)
            return StartLevel(lineNo, text.substr(6));
        if (text.rfind("hint ", 0) == 0)
            return AddHint(lineNo, text.substr(5));
        if (blank)
            return true;
        return Fail(lineNo, "expected a comment, a blank line, \"level N title\" or \"hint text\", found \"" + text + "\"");
    }

    // A hint for the player belongs to the level whose rows it follows.
    bool AddHint(int lineNo, const std::string& text)
    {
        if (levels.empty())
            return Fail(lineNo, "a hint follows the rows of its level");
        std::string& hint = levels.back().hint;
        if (!hint.empty())
            hint += ' ';
        hint += text;
        if (hint.size() > TLevelNames::maxHintLength)
            return Fail(lineNo, Named() + "has a hint of more than " + std::to_string(TLevelNames::maxHintLength) + " characters");
        if (hint.find('\t') != std::string::npos)
            return Fail(lineNo, Named() + "has a tab in its hint");
        return true;
    }

    bool StartLevel(int lineNo, const std::string& rest)
    {
        size_t digits = 0;
        while (digits < rest.size() && digits < 4 && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        const int expected = static_cast<int>(levels.size()) + 1;
        if (digits == 0 || (digits < rest.size() && rest[digits] != ' ') || std::stoi(rest.substr(0, digits)) != expected)
            return Fail(lineNo, "expected \"level " + std::to_string(expected) + " title\": levels are numbered in order");
        if (expected > TLevel::mapMaxLevels)
            return Fail(lineNo, "a map file holds at most " + std::to_string(TLevel::mapMaxLevels) + " levels");
        TTextLevel next;
        next.title = digits < rest.size() ? rest.substr(digits + 1) : std::string();
        if (next.title.size() > TLevelNames::maxNameLength || next.title.find('\t') != std::string::npos)
            return Fail(lineNo, "a level's title has no tab and at most " + std::to_string(TLevelNames::maxNameLength) + " characters");
        next.line = lineNo;
        levels.push_back(next);
        rowsRead = 0;
        exits = heroes = enemies = treasures = 0;
        return true;
    }

    bool ReadRow(int lineNo, const std::string& text)
    {
        const int row = rowsRead;
        const std::string where = Named() + "row " + std::to_string(row) + ": ";
        if (text.size() < 2 || text.front() != '|' || text.back() != '|')
            return Fail(lineNo, where + "a row is written between two '|'");
        const std::string cells = text.substr(1, text.size() - 2);
        if (cells.size() != TLevel::cols)
            return Fail(lineNo, where + "has " + std::to_string(cells.size()) + " cells, expected 30");
        TLevel& level = levels.back().level;
        for (int col = 0; col < TLevel::cols; ++col) {
            const char symbol = cells[col];
            // The legend at the top of the levels text is the level grid's.
            const int code = TLevelGrid::TileOf(symbol);
            if (code < 0)
                return Fail(lineNo, where + "column " + std::to_string(col) + ": " + Shown(symbol) + " is not in the legend");
            level.SetCell(row, col, code);
            if (symbol == 'X' || symbol == '^') {
                ++exits;
                level.SetExit(row, col);
            }
            heroes += code == tileHero;
            enemies += code == tileEnemy;
            treasures += code == tileTreasure;
        }
        ++rowsRead;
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
    bool withRows = true;
    // This and the counters below describe the last entry of levels only.
    int rowsRead = 0;
    int exits = 0;
    int heroes = 0;
    int enemies = 0;
    int treasures = 0;
};

// The answers for every level, worked out side by side.
std::vector<TSolverResult> SolveAll(const std::vector<TTextLevel>& levels, std::size_t parBound = 0)
{
    std::vector<TSolverResult> results(levels.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < levels.size();) {
            TLevelSolver solver;
            solver.parMaxStates = parBound;
            results[i] = solver.Solve(levels[i].level);
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    return results;
}

std::string Named(const TTextLevel& level, int number)
{
    std::string name = "level " + std::to_string(number);
    if (!level.title.empty())
        name += " (" + level.title + ")";
    return name;
}

// The levels of a text, or of a map file as the game reads it (they have no titles there).
bool ReadLevels(const std::string& name, std::vector<TTextLevel>& levels)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be opened\n", name.c_str());
        return false;
    }
    char head[TLevel::mapHeaderSize] = {};
    in.read(head, sizeof head);
    const std::size_t magic = std::strlen("QUARRENDELL 01 MapFile");
    if (in.gcount() == sizeof head && std::memcmp(head, TLevel::mapHeader, magic) == 0) {
        const int count = TLevel::CountLevels(name);
        for (int n = 1; n <= count; ++n) {
            TTextLevel level;
            if (level.level.ReadLevel(name, n) != 1) {
                std::fprintf(stderr, "%s: level %d cannot be read\n", name.c_str(), n);
                return false;
            }
            levels.push_back(level);
        }
        return true;
    }
    in.clear();
    in.seekg(0);
    TLevelText text(name);
    if (!text.Read(in))
        return false;
    levels = text.levels;
    return true;
}

int Check(const std::string& name, bool table)
{
    std::vector<TTextLevel> levels;
    if (!ReadLevels(name, levels))
        return 1;
    // The report also looks for each level's par, the fewest ticks a win takes, within a bound.
    const std::vector<TSolverResult> results = SolveAll(levels, table ? parMaxStates : 0);
    bool allWon = true;
    if (table) {
        std::printf("| No. | Name | Treasures | Enemies | Ticks | Par | Key presses | Digs | States |\n");
        std::printf("|---:|:---|---:|---:|---:|---:|---:|---:|---:|\n");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const TSolverResult& r = results[i];
        const int number = static_cast<int>(i) + 1;
        allWon = allWon && r.Won();
        if (!table) {
            std::printf("%s: %s\n", Named(levels[i], number).c_str(), CheckAnswer(r, 0).c_str());
        } else if (r.Won()) {
            // Proven, or the fastest way found when the bound ran out first.
            const std::string par = r.parTicks >= 0 ? std::to_string(r.parTicks)
                : r.parBest >= 0 && r.parBest < r.ticks ? "<= " + std::to_string(r.parBest) : "-";
            std::printf("| %d | %s | %d | %d | %d | %s | %zu | %d | %zu |\n", number, levels[i].title.c_str(), r.treasures,
                        r.enemies, r.ticks, par.c_str(), r.script.size(), r.digs, r.states);
        } else {
            std::printf("| %d | %s | %d | %d | - | - | - | - | %zu |\n", number, levels[i].title.c_str(), r.treasures,
                        r.enemies, r.states);
            std::fprintf(stderr, "%s: %s: %s\n", name.c_str(), Named(levels[i], number).c_str(),
                         CheckAnswer(r, 0).c_str());
        }
    }
    return allWon ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && (std::strcmp(argv[1], "--check") == 0 || std::strcmp(argv[1], "--report") == 0))
        return Check(argv[2], std::strcmp(argv[1], "--report") == 0);
    if ((argc != 3 && argc != 4) || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: makelevels LEVELS.txt MAPFILE.lvl [TRANSLATION.txt]\n"
                             "       makelevels --check|--report LEVELS.txt|MAPFILE.lvl\n");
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
    TLevelText translation = TLevelText::Translation(argc == 4 ? argv[3] : "");
    if (argc == 4) {
        std::ifstream translated(argv[3]);
        if (!translated) {
            std::fprintf(stderr, "%s: cannot be opened\n", argv[3]);
            return 1;
        }
        if (!translation.Read(translated))
            return 1;
        if (translation.levels.size() > text.levels.size()) {
            std::fprintf(stderr, "%s:%d: translates level %zu, but %s holds %zu levels\n", argv[3],
                translation.levels[text.levels.size()].line, text.levels.size() + 1, textName.c_str(),
                text.levels.size());
            return 1;
        }
    }
    const std::vector<TSolverResult> results = SolveAll(text.levels);
    bool allWon = true;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].Won())
            continue;
        std::fprintf(stderr, "%s:%d: %s cannot be won: %s\n", textName.c_str(), text.levels[i].line,
                     Named(text.levels[i], static_cast<int>(i) + 1).c_str(), CheckAnswer(results[i], 0).c_str());
        allWon = false;
    }
    if (!allWon)
        return 1;

    const std::string tempName = mapName + ".part";
    bool ok = TLevel::CreateMapFile(tempName) == 1;
    for (size_t i = 0; ok && i < text.levels.size(); ++i)
        ok = text.levels[i].level.WriteLevel(tempName, static_cast<int>(i) + 1) == 1;
    ok = ok && TLevel::CountLevels(tempName) == static_cast<int>(text.levels.size());
    if (!ok || std::rename(tempName.c_str(), mapName.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot be written\n", mapName.c_str());
        std::remove(tempName.c_str());
        return 1;
    }
    TLevelNames names;
    for (size_t i = 0; i < text.levels.size(); ++i) {
        names.SetName(static_cast<int>(i) + 1, text.levels[i].title);
        names.SetHint(static_cast<int>(i) + 1, text.levels[i].hint);
    }
    const std::string namesName = TLevelNames::FileNameFor(mapName);
    if (!names.Write(namesName)) {
        std::fprintf(stderr, "%s: cannot be written\n", namesName.c_str());
        return 1;
    }
    if (argc == 4) {
        TLevelNames translated;
        for (size_t i = 0; i < translation.levels.size(); ++i) {
            translated.SetName(static_cast<int>(i) + 1, translation.levels[i].title);
            translated.SetHint(static_cast<int>(i) + 1, translation.levels[i].hint);
        }
        const std::string translatedName = TLevelNames::TranslationFileNameFor(mapName);
        if (!translated.Write(translatedName)) {
            std::fprintf(stderr, "%s: cannot be written\n", translatedName.c_str());
            return 1;
        }
    }
    std::printf("%s: %zu levels\n", mapName.c_str(), text.levels.size());
    return 0;
}
