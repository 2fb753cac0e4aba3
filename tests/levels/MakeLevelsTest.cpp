// SPDX-License-Identifier: GPL-3.0-or-later
// The level compiler: a good text becomes the map file byte for byte; a broken one is refused
// with a message naming its line, and the old map file stays as it was.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "rules/TLevel.h"

namespace {

// A framed level: hero, one treasure and the exit on the floor. Cell (r, c) is rows[r][c + 1].
std::vector<std::string> GoodRows()
{
    // Two bars round 30 cells make 32 characters: 2 + 28 + 2. The broken texts count on this
    // width, as one character fewer leaves the 29 cells their message names.
    std::vector<std::string> rows(20, "|=" + std::string(28, ' ') + "=|");
    rows[0] = rows[19] = "|" + std::string(30, '=') + "|";
    // All three marks stand in row 18, on the solid bottom row, so one press to the right wins.
    // Moving them changes the tick counts, columns and rows that later tests expect word for word.
    rows[18][1 + 1] = 'P';
    rows[18][1 + 4] = '$';
    rows[18][1 + 26] = 'X';
    return rows;
}

std::string Text(const std::vector<std::vector<std::string>>& levels)
{
    std::string text = "# a comment\n\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        text += "level " + std::to_string(i + 1) + " Test\n";
        for (const std::string& row : levels[i])
            text += row + "\n";
        text += "\n";
    }
    return text;
}

class MakeLevels : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X's, so the pattern must be an array that
        // can be changed, not a pointer to a literal. A folder for each test keeps one test's
        // files from another.
        char pattern[] = "/tmp/quarrendell-makelevels-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the compiler on the text; its exit status, its messages in `errors`.
    int Compile(const std::string& text)
    {
        // The stream is a temporary: it is closed at the end of this statement, so the whole text
        // is on disk before the compiler starts.
        std::ofstream(dir + "/levels.txt", std::ios::binary) << text;
        return Run("'" + dir + "/levels.txt' '" + MapName() + "'");
    }
    // Runs the compiler with the arguments; its exit status, what it printed in `output` and
    // `errors`.
    int Run(const std::string& arguments)
    {
        // The single quotes keep the shell from splitting paths. Both redirections overwrite their
        // files, so `errors` and `output` speak of the latest run alone.
        const std::string command = std::string("'") + QUARRENDELL_MAKELEVELS + "' " + arguments + " 2>'" + dir
            + "/errors.txt' >'" + dir + "/output.txt'";
        const int status = std::system(command.c_str());
        errors = Slurp(dir + "/errors.txt");
        output = Slurp(dir + "/output.txt");
        // A compiler that was killed rather than ended gives -1, which matches neither the
        // expected 0 nor 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Reads the bytes unchanged, which the Windows-1251 names need. A file that cannot be opened
    // reads as an empty string, so a test that cares about the difference has to ask whether the
    // file exists.
    static std::string Slurp(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string MapName() const { return dir + "/delvex.lvl"; }
    std::string MapBytes() const
    {
        std::ifstream in(MapName(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir;
    std::string errors;
    std::string output;
};

TEST_F(MakeLevels, WritesEveryLevelWithTheGamesWriter)
{
    // The second level puts the other signs of the legend in one row: brick, enemy, rope, ladder,
    // and a ladder that holds the exit.
    auto second = GoodRows();
    second[18] = "|=#P $  E  -H           ^ E   =|";
    ASSERT_EQ(Compile(Text({GoodRows(), second})), 0) << errors;
    const std::string bytes = MapBytes();
    // The file is a header of 64 bytes, then 602 a level: 600 cells, the exit's row and its
    // column. Two levels make 64 + 1204 = 1268 bytes.
    ASSERT_EQ(bytes.size(), 64u + 2 * 602u);
    EXPECT_EQ(bytes.substr(0, 64), std::string(TLevel::mapHeader));
    EXPECT_FALSE(std::filesystem::exists(MapName() + ".part"));

    const std::string& one = bytes.substr(64, 602);
    // Cells are stored row by row, 30 to a row, so row 18, column 1 is byte 18 * 30 + 1 = 541. The
    // casts keep a byte above 127 from turning negative where char is signed.
    EXPECT_EQ(static_cast<uint8_t>(one[0]), tileConcrete);
    EXPECT_EQ(static_cast<uint8_t>(one[18 * 30 + 1]), tileHero);
    EXPECT_EQ(static_cast<uint8_t>(one[18 * 30 + 4]), tileTreasure);
    EXPECT_EQ(static_cast<uint8_t>(one[18 * 30 + 26]), tileEmpty); // 'X' is an empty cell ...
    EXPECT_EQ(static_cast<uint8_t>(one[600]), 18);                  // ... where the exit is
    EXPECT_EQ(static_cast<uint8_t>(one[601]), 26);

    TLevel two;
    // Reading the second level through the game's own reader also shows that it begins where the
    // reader looks for it, right behind the first.
    ASSERT_EQ(two.ReadLevel(MapName(), 2), 1);
    // The list starts at column 1, as column 0 is the concrete border; hence the c + 1 below.
    const int expected[] = {tileBrick, tileHero, tileEmpty, tileTreasure, tileEmpty, tileEmpty,
                            tileEnemy, tileEmpty, tileEmpty, tileRope, tileLadder, tileEmpty};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(two.GetCell(18, c + 1), expected[c]) << "column " << c + 1;
    EXPECT_EQ(two.GetCell(18, 23), tileLadder); // '^' is a ladder with the exit on it
    EXPECT_EQ(two.exitRow, 18);
    EXPECT_EQ(two.exitCol, 23);
}

// One way to spoil the good text. `what` is both the key that Broken() looks for and the source of
// the test's name, so a new row here needs a matching line there.
struct TBrokenText {
    const char* what;
    int line;            // the line the message names
    const char* message; // a part of it
};

// GoogleTest finds this through the type's namespace and shows the name instead of the struct's
// raw bytes.
void PrintTo(const TBrokenText& text, std::ostream* out) { *out << text.what; }

// MakeLevels is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MakeLevelsRefuses : public MakeLevels, public testing::WithParamInterface<TBrokenText> {};

// Spoils one thing in an otherwise good text, so that the refusal can have only that cause. A key
// that matches no line returns the good text, which compiles, and the test then fails.
std::string Broken(const char* what)
{
    auto rows = GoodRows();
    const std::string w = what;
    if (w == "short row") rows[5].erase(3, 1);
    if (w == "long row") rows[5].insert(3, " ");
    if (w == "unknown cell") rows[5][1 + 6] = 'x';
    if (w == "no bars") rows[5] = rows[5].substr(1, 30);
    if (w == "tab") rows[5][3] = '\t';
    if (w == "no exit") rows[18][1 + 26] = ' ';
    if (w == "two exits") rows[18][1 + 10] = '^';
    if (w == "no hero") rows[18][1 + 1] = ' ';
    if (w == "two heroes") rows[18][1 + 10] = 'P';
    if (w == "no treasure") rows[18][1 + 4] = ' ';
    // Three rows of 17 enemies, columns 2 to 18, make 51: one more than the 50 that the level
    // tests allow.
    if (w == "51 enemies") {
        for (int r = 1; r <= 3; ++r)
            for (int c = 2; c <= 18; ++c)
                rows[r][c] = 'E';
    }
    if (w == "walled-off treasure") rows[18][1 + 3] = rows[18][1 + 5] = '=';
    if (w == "exit in the air") {
        rows[18][1 + 26] = ' ';
        rows[10][1 + 20] = 'X';
    }
    if (w == "cut short") rows.resize(7);
    std::string text = Text({rows});
    if (w == "misnumbered") text.replace(text.find("level 1"), 7, "level 2");
    if (w == "stray line") text += "this is no level\n";
    if (w == "empty") text = "# nothing but a comment\n";
    if (w == "hint first") text = "hint Go right.\n" + text;
    return text;
}

TEST_P(MakeLevelsRefuses, ABrokenTextAndKeepsTheOldMapFile)
{
    // A good map file has to be there first: without it the comparison at the end would compare
    // nothing with nothing.
    ASSERT_EQ(Compile(Text({GoodRows()})), 0) << errors;
    const std::string before = MapBytes();

    EXPECT_NE(Compile(Broken(GetParam().what)), 0);
    const std::string where = "levels.txt:" + std::to_string(GetParam().line) + ": ";
    EXPECT_NE(errors.find(where), std::string::npos) << errors;
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
    EXPECT_EQ(MapBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(MapName() + ".part"));
}

// Line 3 is "level 1 Test", row r of the grid is line 4 + r.
INSTANTIATE_TEST_SUITE_P(
    Texts, MakeLevelsRefuses,
    testing::Values(TBrokenText{"short row", 9, "row 5: has 29 cells, expected 30"},
                    TBrokenText{"long row", 9, "has 31 cells"},
                    TBrokenText{"unknown cell", 9, "column 6: 'x' is not in the legend"},
                    TBrokenText{"tab", 9, "column 2: character 0x09 is not in the legend"},
                    TBrokenText{"no bars", 9, "between two '|'"},
                    TBrokenText{"no exit", 23, "exactly one exit"},
                    TBrokenText{"two exits", 23, "exactly one exit ('X' or '^'), has 2"},
                    TBrokenText{"no hero", 23, "exactly one hero start 'P', has 0"},
                    TBrokenText{"two heroes", 23, "has 2"},
                    TBrokenText{"no treasure", 23, "holds no treasure"},
                    TBrokenText{"51 enemies", 23, "51 enemies"},
                    TBrokenText{"walled-off treasure", 3,
                                "level 1 (Test) cannot be won: The treasure at column 4, row 18 is never reached."},
                    TBrokenText{"exit in the air", 3,
                                "level 1 (Test) cannot be won: The exit at column 20, row 10 is never reached."},
                    TBrokenText{"cut short", 11, "ends after 7 of 20 rows"},
                    TBrokenText{"misnumbered", 3, "expected \"level 1 title\""},
                    TBrokenText{"stray line", 25, "found \"this is no level\""},
                    TBrokenText{"empty", 1, "holds no level"},
                    TBrokenText{"hint first", 1, "a hint follows the rows of its level"}),
    [](const testing::TestParamInfo<TBrokenText>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name: "walled-off
        // treasure" becomes walled_off_treasure. Names must still differ after this.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// The check and the table, of a text and of the map file built from it.
TEST_F(MakeLevels, ChecksAndReportsEveryLevel)
{
    auto walled = GoodRows();
    walled[18][1 + 3] = walled[18][1 + 5] = '=';
    std::ofstream(dir + "/levels.txt", std::ios::binary) << Text({GoodRows(), walled});
    // One level that cannot be won is enough for status 1, though the first is fine and both are
    // reported.
    EXPECT_EQ(Run("--check '" + dir + "/levels.txt'"), 1);
    const std::string won = "This level can be won: 75 ticks, ";
    // rfind with position 0 matches at the very start only. The 75 ticks are the walk from column
    // 1 to column 26: 25 cells at 3 ticks each.
    EXPECT_EQ(output.rfind("level 1 (Test): " + won, 0), 0u) << output;
    EXPECT_NE(output.find(" key press, 0 holes dug.\nlevel 2 (Test): The treasure at column 4, row 18 is never "
                          "reached.\n"),
              std::string::npos)
        << output;

    ASSERT_EQ(Compile(Text({GoodRows()})), 0) << errors;
    EXPECT_EQ(Run("--check '" + MapName() + "'"), 0) << errors;
    // Read from the map file, the level goes by its number alone: its 602 bytes hold no title.
    EXPECT_EQ(output.rfind("level 1: " + won, 0), 0u) << output;

    // Compile() has overwritten levels.txt with the single good level, so the two levels are
    // written again.
    std::ofstream(dir + "/levels.txt", std::ios::binary) << Text({GoodRows(), walled});
    EXPECT_EQ(Run("--report '" + dir + "/levels.txt'"), 1);
    // A straight walk has no faster way: its par is the way found.
    const std::string head = "| No. | Name | Treasures | Enemies | Ticks | Par | Key presses | Digs | States |\n"
                             "|---:|:---|---:|---:|---:|---:|---:|---:|---:|\n"
                             "| 1 | Test | 1 | 0 | 75 | 75 | 1 | 0 | ";
    // The expected text stops before the number of states, which may change with the search.
    EXPECT_EQ(output.rfind(head, 0), 0u) << output;
    // A level without a way has dashes for its results, and the reason goes to the error stream,
    // apart from the table.
    EXPECT_NE(output.find(" |\n| 2 | Test | 1 | 0 | - | - | - | - | 1 |\n"), std::string::npos) << output;
    EXPECT_NE(errors.find("level 2 (Test): The treasure at column 4, row 18 is never reached."), std::string::npos)
        << errors;
}

// The names file beside the map file: each level's title, and the hint lines after its rows
// joined.
TEST_F(MakeLevels, WritesTheNamesAndHints)
{
    std::string text = Text({GoodRows(), GoodRows(), GoodRows()});
    // The hints go in before "level 2", behind the rows of level 1, and so belong to level 1.
    // Level 3 loses its title.
    text.replace(text.find("level 2 Test"), 12, "level 2 Second");
    text.insert(text.find("level 2"), "hint Walk right.\nhint Then take the exit.\n");
    text.replace(text.find("level 3 Test"), 12, "level 3");
    ASSERT_EQ(Compile(text), 0) << errors;
    // One line a level, with a tab only where a hint follows. The untitled level still gets its
    // empty line, so that line n stays level n.
    EXPECT_EQ(Slurp(dir + "/delvex.names"), "Test\tWalk right. Then take the exit.\nSecond\n\n");
}

// The Russian translation: its UTF-8 titles and hints written in Windows-1251 beside the map
// file; one that says more than the levels, or what the code page cannot hold, is refused.
TEST_F(MakeLevels, WritesTheRussianTranslation)
{
    const std::string text = Text({GoodRows(), GoodRows()});
    std::ofstream(dir + "/levels.txt", std::ios::binary) << text;
    const std::string translated = dir + "/delvex.ru.names";
    const struct {
        const char* what;
        const char* translation;
        int status;
        const char* names; // written, or nullptr: none
        const char* error;
    } rows[] = {
        {"both levels", "# \xD0\xBA\n\nlevel 1 \xD0\xA1\xD1\x82\xD0\xB0\xD1\x80\xD1\x82\nhint \xD0\x98\xD0\xB4\xD0\xB8.\nhint \xC2\xAB\xD0\xB0\xC2\xBB\nlevel 2 \xD0\x81\n",
            0, "\xD1\xF2\xE0\xF0\xF2\t\xC8\xE4\xE8. \xAB\xE0\xBB\n\xA8\n", nullptr},
        {"fewer levels", "level 1 \xD0\xA1\n", 0, "\xD1\n", nullptr},
        {"a level too many", "level 1 A\nlevel 2 B\nlevel 3 C\n", 1, nullptr, ":3: translates level 3, but"},
        {"not in the code page", "level 1 \xE4\xB8\xAD\n", 1, nullptr, ":1: has a character Windows-1251 cannot hold"},
        {"rows have no place in it", "level 1 A\n|=====|\n", 1, nullptr, ":2: expected a comment"},
        {"out of order", "level 2 B\n", 1, nullptr, "expected \"level 1 title\""},
    };
    for (const auto& row : rows) {
        // Takes away what an earlier row wrote; otherwise a refused translation would seem to have
        // produced a file.
        std::filesystem::remove(translated);
        std::ofstream(dir + "/ru.txt", std::ios::binary) << row.translation;
        EXPECT_EQ(Run("'" + dir + "/levels.txt' '" + MapName() + "' '" + dir + "/ru.txt'"), row.status) << row.what;
        // An accepted translation may cover fewer levels than the text, and then has fewer lines;
        // a refused one must leave no file at all.
        if (row.names != nullptr) {
            EXPECT_EQ(Slurp(translated), row.names) << row.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists(translated)) << row.what;
        }
        if (row.error != nullptr) {
            EXPECT_NE(errors.find(row.error), std::string::npos) << row.what << ": " << errors;
        }
    }
}

TEST_F(MakeLevels, RefusesAMissingText)
{
    // Calls the shell directly, since Compile() would first create the text that has to be missing
    // here.
    EXPECT_NE(std::system((std::string("'") + QUARRENDELL_MAKELEVELS + "' '" + dir + "/none.txt' '" + MapName()
                           + "' 2>/dev/null").c_str()),
              0);
    EXPECT_FALSE(std::filesystem::exists(MapName()));
}

} // namespace
