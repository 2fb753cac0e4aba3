// SPDX-License-Identifier: GPL-3.0-or-later
// The names file beside a map file: what a player's or an old file holds is read as far as it
// makes sense, and what the game writes reads back the same.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "files/TLevelNames.h"

namespace {

namespace fs = std::filesystem;

class LevelNames : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quarrendell-names-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path() const { return dir + "/delvex.names"; }
    void Put(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
    std::string Bytes() const
    {
        std::ifstream in(Path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string dir;
};

struct TNamesCase {
    const char* what;
    const char* bytes; // nullptr: no file at all
    std::size_t size;  // of the bytes, which may hold a NUL
    bool read;
    // Name and hint of levels 1, 2, 3 and 4 (a map file of three levels, and one past it).
    const char* expected[4][2];
};

void PrintTo(const TNamesCase& c, std::ostream* out) { *out << c.what; }

#define BYTES(s) s, sizeof(s) - 1

const TNamesCase namesCases[] = {
    {"missing", nullptr, 0, false, {{"", ""}, {"", ""}, {"", ""}, {"", ""}}},
    {"empty", BYTES(""), true, {{"", ""}, {"", ""}, {"", ""}, {"", ""}}},
    {"every level", BYTES("Start\tGo right.\nUp\tClimb.\nDown\tDrop.\n"), true,
     {{"Start", "Go right."}, {"Up", "Climb."}, {"Down", "Drop."}, {"", ""}}},
    {"short: the last level has no line", BYTES("Start\tGo right.\nUp\n"), true,
     {{"Start", "Go right."}, {"Up", ""}, {"", ""}, {"", ""}}},
    {"no newline at the end", BYTES("Start\tGo right.\nUp\tClimb."), true,
     {{"Start", "Go right."}, {"Up", "Climb."}, {"", ""}, {"", ""}}},
    {"one line too many", BYTES("Start\tGo right.\nUp\tClimb.\nDown\tDrop.\nSpare\tNone.\n"), true,
     {{"Start", "Go right."}, {"Up", "Climb."}, {"Down", "Drop."}, {"Spare", "None."}}},
    {"blank line keeps the order", BYTES("Start\n\nDown\tDrop.\n"), true,
     {{"Start", ""}, {"", ""}, {"Down", "Drop."}, {"", ""}}},
    {"written on another system", BYTES("Start\tGo right.\r\nUp\r\n"), true,
     {{"Start", "Go right."}, {"Up", ""}, {"", ""}, {"", ""}}},
    {"damaged: control bytes and a second tab", BYTES("St\0rt\tGo\x1b right.\nUp\tOne\ttwo.\n"), true,
     {{"St rt", "Go  right."}, {"Up", "One two."}, {"", ""}, {"", ""}}},
    {"Windows-1251 text stays as it is", BYTES("\xD1\xF2\xE0\xF0\xF2\t\xC2\xEF\xF0\xE0\xE2\xEE.\n"), true,
     {{"\xD1\xF2\xE0\xF0\xF2", "\xC2\xEF\xF0\xE0\xE2\xEE."}, {"", ""}, {"", ""}, {"", ""}}},
};

class LevelNamesRead : public LevelNames, public testing::WithParamInterface<TNamesCase> {};

TEST_P(LevelNamesRead, GivesEachLevelItsLine)
{
    const TNamesCase& c = GetParam();
    if (c.bytes)
        Put(std::string(c.bytes, c.size));
    TLevelNames names;
    EXPECT_EQ(names.Read(Path()), c.read);
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(names.Name(level), c.expected[level - 1][0]) << "level " << level;
        EXPECT_EQ(names.Hint(level), c.expected[level - 1][1]) << "level " << level;
    }
    EXPECT_EQ(names.Name(0), "");
    EXPECT_EQ(names.Hint(-1), "");
}

INSTANTIATE_TEST_SUITE_P(Files, LevelNamesRead, testing::ValuesIn(namesCases),
                         [](const testing::TestParamInfo<TNamesCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Overlong texts are cut, and a huge file is read only as far as whole lines of its first
// part go; what is left out never becomes a name.
TEST_F(LevelNames, CutsWhatIsTooLong)
{
    std::string bytes = std::string(200, 'n') + "\t" + std::string(2000, 'h') + "\n";
    for (int i = 0; i < 600; ++i)
        bytes += "Level " + std::to_string(i + 2) + "\t" + std::string(1000, 'x') + "\n";
    Put(bytes);
    TLevelNames names;
    ASSERT_TRUE(names.Read(Path()));
    EXPECT_EQ(names.Name(1), std::string(TLevelNames::maxNameLength, 'n'));
    EXPECT_EQ(names.Hint(1), std::string(TLevelNames::maxHintLength, 'h'));
    EXPECT_LE(names.Count(), 500);
    EXPECT_EQ(names.Name(names.Count()), "Level " + std::to_string(names.Count()));
    EXPECT_EQ(names.Hint(names.Count()), std::string(TLevelNames::maxHintLength, 'x'));
}

// A line the read's bound cuts in two is no line of the file: its hint would be one it never held.
TEST_F(LevelNames, DropsTheLineCutAtTheBound)
{
    const std::size_t bound = 512 * 1024;
    const std::string first = std::string(bound - 90, 'a') + "\n";
    const std::string second = "Second\t" + std::string(TLevelNames::maxHintLength, 'h') + "\n";
    for (const std::string& bytes : {first + second, first + second.substr(0, 89) + "\n", first + second.substr(0, 89)}) {
        Put(bytes);
        TLevelNames names;
        ASSERT_TRUE(names.Read(Path()));
        EXPECT_EQ(names.Name(1), std::string(TLevelNames::maxNameLength, 'a'));
        if (bytes.size() > bound) {
            EXPECT_EQ(names.Count(), 1);
        } else {
            // A file that just fits is read to its end.
            EXPECT_EQ(names.Count(), 2);
            EXPECT_EQ(names.Hint(2), second.substr(7, 82));
        }
    }
}

TEST_F(LevelNames, AFolderOfThatNameIsNoFile)
{
    fs::create_directory(Path());
    TLevelNames names;
    EXPECT_FALSE(names.Read(Path()));
    EXPECT_EQ(names.Count(), 0);
}

// What SetName is given cannot break the file's lines.
TEST_F(LevelNames, WritesWhatReadsBack)
{
    TLevelNames names;
    names.SetName(3, "Three\tand\nfour");
    names.SetHint(3, "Dig left.");
    names.SetName(1, "One");
    names.SetName(0, "none");
    names.SetName(501, "none");
    ASSERT_TRUE(names.Write(Path()));
    EXPECT_EQ(Bytes(), "One\n\nThree and four\tDig left.\n");

    TLevelNames back;
    ASSERT_TRUE(back.Read(Path()));
    EXPECT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Name(3), "Three and four");
    EXPECT_EQ(back.Hint(3), "Dig left.");
    EXPECT_EQ(back.Text(), names.Text());
}

TEST(LevelNamesFile, SitsBesideItsMapFile)
{
    const struct {
        const char* map;
        const char* names;
    } rows[] = {
        {"delvex.lvl", "delvex.names"},
        {"/home/a/levels/My.LVL", "/home/a/levels/My.names"},
        {"noext", "noext.names"},
        {"a.lvl.bak", "a.lvl.bak.names"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TLevelNames::FileNameFor(row.map), row.names) << row.map;
    EXPECT_EQ(TLevelNames::TranslationFileNameFor("/home/a/levels/My.LVL"), "/home/a/levels/My.ru.names");
}

// In Russian the translation's lines go over the names file's, level by level and field by
// field; whatever it leaves out is still read in English, and English never reads it.
TEST_F(LevelNames, ARussianPlayerReadsTheTranslationWhereItHasWords)
{
    const struct {
        const char* what;
        const char* names;       // nullptr: no such file
        const char* translation; // nullptr: no such file
        int language;
        bool read;
        const char* expected; // "name|hint" of levels 1 to 3, ";" between them
    } rows[] = {
        {"English reads no translation", "Start\tGo.\nUp\tClimb.\n", "\xD1\xF2\tX\n", 0, true, "Start|Go.;Up|Climb.;|"},
        {"no translation", "Start\tGo.\nUp\tClimb.\n", nullptr, 1, true, "Start|Go.;Up|Climb.;|"},
        {"every level", "Start\tGo.\nUp\tClimb.\n", "\xD1\xF2\t\xC8\xE4\xE8.\n\xC2\xE2\tB.\n", 1, true,
            "\xD1\xF2|\xC8\xE4\xE8.;\xC2\xE2|B.;|"},
        {"short: the rest in English", "Start\tGo.\nUp\tClimb.\nDown\tDrop.\n", "\xD1\xF2\tA.\n", 1, true,
            "\xD1\xF2|A.;Up|Climb.;Down|Drop."},
        {"an empty field keeps the English one", "Start\tGo.\nUp\tClimb.\n", "\tA.\n\xC2\xE2\n", 1, true,
            "Start|A.;\xC2\xE2|Climb.;|"},
        {"a translation past the names file", "Start\tGo.\n", "\xD1\xF2\n\xC2\xE2\tB.\n", 1, true,
            "\xD1\xF2|Go.;\xC2\xE2|B.;|"},
        {"only a translation", nullptr, "\xD1\xF2\tA.\n", 1, true, "\xD1\xF2|A.;|;|"},
        {"neither", nullptr, nullptr, 1, false, "|;|;|"},
    };
    const std::string map = dir + "/delvex.lvl";
    for (const auto& row : rows) {
        fs::remove(TLevelNames::FileNameFor(map));
        fs::remove(TLevelNames::TranslationFileNameFor(map));
        if (row.names != nullptr)
            std::ofstream(TLevelNames::FileNameFor(map), std::ios::binary) << row.names;
        if (row.translation != nullptr)
            std::ofstream(TLevelNames::TranslationFileNameFor(map), std::ios::binary) << row.translation;
        TLevelNames names;
        EXPECT_EQ(names.ReadFor(map, row.language), row.read) << row.what;
        std::string got;
        for (int level = 1; level <= 3; ++level)
            got += (level > 1 ? ";" : "") + names.Name(level) + "|" + names.Hint(level);
        EXPECT_EQ(got, row.expected) << row.what;
    }
}

} // namespace
