// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "TTempDirTest.h"
#include "app/TGameSK.h"

namespace {

using TRecord = TGameSK::TScoreRecord;
// Checks the score table both as bytes on disk and through the TGameSK calls that read and change
// it. A table is 20 records of 63 bytes, with texts for score, name, level and map at offsets 0,
// 10, 40 and 43. EmptyRow, Row and Table build such bytes by hand, while Field and Scores read
// them back through the game's own functions. Result makes a finished game, whose EnterResult
// returns the row it took or -1 when nothing was entered. Later tests do the same with short,
// damaged, read-only and blocked tables.
const std::string table = "delvex.top";
// Tests look for this name to see that nothing was left behind, and also occupy it on purpose with
// a folder, a link and a table.
const std::string temp = "delvex.tmp";

// A dot at the start of each field and zeros elsewhere. ParseNumber reads the dot as 0, so an
// empty row counts as score zero, just like a row of plain zero bytes, though the bytes differ.
std::string EmptyRow()
{
    std::string row(63, '\0');
    row[0] = row[10] = row[40] = row[43] = '.';
    return row;
}

// A record as the game stores it; texts are placed as given.
std::string Row(const std::string& score, const std::string& name, const std::string& level = "1",
                const std::string& map = "delvex.lvl")
{
    // Each replace takes out as many bytes as it puts in, so the row stays at 63 while the texts
    // fit their fields of 10, 30, 3 and 20 bytes. Nothing is cut here: a longer text would run
    // into the next field.
    std::string row(63, '\0');
    row.replace(0, score.size(), score);
    row.replace(10, name.size(), name);
    row.replace(40, level.size(), level);
    row.replace(43, map.size(), map);
    return row;
}

// A full table of the given scores, named r0, r1, ..., then empty rows.
std::string Table(const std::vector<int>& scores)
{
    std::string bytes;
    // Scores are placed in the order given, without sorting, and those past the twentieth are left
    // out.
    for (std::size_t i = 0; i < 20; ++i) {
        std::string name = "r";
        name += std::to_string(i);
        bytes += i < scores.size() ? Row(std::to_string(scores[i]), name) : EmptyRow();
    }
    return bytes;
}

// Rows count from 0 but fields from 1: score, name, level, map. ReadScoreRow creates a missing
// table, so asking for a field of one leaves a new file behind.
std::string Field(const std::string& file, int row, int field)
{
    TRecord record;
    TGameSK::ReadScoreRow(record, row, file);
    std::string text;
    TGameSK::ScoreField(text, record, field);
    return text;
}

// NewGame comes first because it clears the score and sets the level. It also clears TestFlag,
// without which the result could not enter a table.
TGameSK Result(int score, int level = 3)
{
    TGameSK sk;
    sk.NewGame();
    sk.Score = score;
    sk.Level = level;
    return sk;
}

// Only a dot inside the last path part, and not at its start, begins an extension. Otherwise the
// new one is appended, as it is when the name already ends in it: replacing would turn "x.top"
// into itself.
TEST(TGameSKScoreName, ReplaceExtension)
{
    const struct {
        const char* source;
        const char* target;
    } tests[] = {
        {"delvex.lvl", "delvex.top"},
        {"levels.new.lvl", "levels.new.top"},
        // A name with nothing to replace keeps itself: "levels" and "maps" never share ".top".
        {"levels", "levels.top"},
        {"maps", "maps.top"},
        {".lvl", ".lvl.top"},
        {"", ".top"},
        {"a.", "a.top"},
        {"maps.d/levels", "maps.d/levels.top"}, // a dot in a folder name is no extension
        {"maps.d/.lvl", "maps.d/.lvl.top"},
        {"x.top", "x.top.top"}, // never the map file itself
    };
    for (const auto& t : tests) {
        // Longer than any result, so leftover characters would show. The address check proves that
        // the call returns the target itself and no copy.
        std::string target = "an old and much longer name.top";
        EXPECT_EQ(&TGameSK::ReplaceExtension(t.source, target, ".top"), &target);
        EXPECT_EQ(target, t.target) << t.source;
    }
    // Source and target are one object here, so the call must not overwrite the target before it
    // is done with the source.
    std::string same = "delvex.lvl";
    TGameSK::ReplaceExtension(same, same, ".top");
    EXPECT_EQ(same, "delvex.top");
}

TEST(TGameSKScoreField, ReadsAllButTheLastByteAndLeavesOutZeros)
{
    TRecord record{};
    std::memset(record.data(), 'A', record.size()); // no zero byte anywhere
    std::string text = "stale";
    // Fields of 10, 30, 3 and 20 bytes give one character less than their size. Numbers outside 1
    // to 4 give an empty text, yet the call still returns the number asked for.
    const struct {
        int field;
        std::size_t length;
    } widths[] = {{1, 9}, {2, 29}, {3, 2}, {4, 19}, {0, 0}, {5, 0}, {-1, 0}};
    for (const auto& w : widths) {
        EXPECT_EQ(TGameSK::ScoreField(text, record, w.field), w.field);
        EXPECT_EQ(text, std::string(w.length, 'A')) << w.field;
    }

    // The lengths 3 and 6 keep the zero bytes that a plain literal would end at. The first literal
    // is split because "\02" in one piece would be read as a single character.
    const std::string row = Row(std::string("1\0" "2", 3), std::string("Jo\0\0hn", 6));
    std::memcpy(record.data(), row.data(), row.size());
    TGameSK::ScoreField(text, record, 1);
    EXPECT_EQ(text, "12");
    TGameSK::ScoreField(text, record, 2);
    EXPECT_EQ(text, "John");
}

// Leading blanks and a sign are accepted, reading stops at the first character that is no digit,
// no digits at all give 0, and values too large for the type stop at its limits.
TEST(TGameSKScoreField, ParseNumber)
{
    const struct {
        const char* text;
        int32_t value;
    } tests[] = {
        {".", 0}, {"", 0}, {"abc", 0}, {"  42", 42}, {"-17", -17}, {"+8", 8}, {"12abc", 12}, {"1 2", 1},
        {"999999999", 999999999}, {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    for (const auto& t : tests)
        EXPECT_EQ(TGameSK::ParseNumber(t.text), t.value) << t.text;
}

class TScoreFileTest : public TTempDirTest {};

TEST_F(TScoreFileTest, CreateScoreFileWritesTwentyEmptyRecords)
{
    // Here 1 means that the table was made and 0 that it was not, be it because something is
    // already there or because it could not be written.
    EXPECT_EQ(TGameSK::CreateScoreFile(table), 1);
    const std::string bytes = ReadBytes(table);
    ASSERT_EQ(bytes.size(), 1260u);
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(bytes.substr(row * 63, 63), EmptyRow()) << row;
    for (int field = 1; field <= 4; ++field)
        EXPECT_EQ(Field(table, 7, field), ".");
    EXPECT_FALSE(Exists(temp));

    // An existing file is left alone, whatever it holds.
    WriteBytes(table, "short");
    EXPECT_EQ(TGameSK::CreateScoreFile(table), 0);
    EXPECT_EQ(ReadBytes(table), "short");
}

TEST_F(TScoreFileTest, CreateScoreFileLeavesWhatIsThereUntouched)
{
    std::filesystem::create_directory("dir.top");
    EXPECT_EQ(TGameSK::CreateScoreFile("dir.top"), 0);
    EXPECT_TRUE(std::filesystem::is_directory("dir.top"));

    // A link is the player's: the table is made where it leads, and the link stays.
    std::filesystem::create_symlink("elsewhere.top", "link.top");
    // The link leads to a file that does not exist yet, so the call has to follow it and create
    // the target.
    EXPECT_EQ(TGameSK::CreateScoreFile("link.top"), 1);
    EXPECT_TRUE(std::filesystem::is_symlink("link.top"));
    EXPECT_EQ(ReadBytes("elsewhere.top").size(), 1260u);

    // A missing folder is not created along the way, and an empty file name makes nothing.
    EXPECT_EQ(TGameSK::CreateScoreFile("missing/delvex.top"), 0);
    EXPECT_EQ(TGameSK::CreateScoreFile(""), 0);
}

TEST_F(TScoreFileTest, ReadScoreRowOfShortMissingAndOddFiles)
{
    // One full row and 37 bytes of the next: missing bytes read as zero.
    const std::string full = Row("900", "Ann", "12", "delvex.lvl");
    // The 37 bytes hold the 10 of the score and 27 of the name, so level and map, which start at
    // 40 and 43, are lost.
    WriteBytes(table, full + Row("500", "Bob").substr(0, 37));
    TRecord record;
    // Filled with x so that any byte the read leaves unset shows up.
    record.fill('x');
    EXPECT_EQ(TGameSK::ReadScoreRow(record, 0, table), 0);
    EXPECT_EQ(std::string(record.data(), 63), full);
    TGameSK::ReadScoreRow(record, 1, table);
    EXPECT_EQ(std::string(record.data(), 63), Row("500", "Bob").substr(0, 37) + std::string(26, '\0'));
    EXPECT_EQ(Field(table, 1, 3), ""); // level field lies beyond the cut
    // Rows 2 and 19 are valid but lie past the end of this file; the others are no rows at all.
    // For the two int limits, row * 63 does not fit an int, so the range has to be checked before
    // an offset is worked out.
    for (int row : {2, 19, 20, -1, INT_MAX, INT_MIN}) {
        record.fill('x');
        EXPECT_EQ(TGameSK::ReadScoreRow(record, row, table), 0);
        EXPECT_EQ(record, TRecord{}) << row;
        EXPECT_EQ(TGameSK::ParseNumber(std::string(record.data(), 9)), 0);
    }

    // A missing table is created on the first read; the row reads as zeros this once.
    record.fill('x');
    EXPECT_EQ(TGameSK::ReadScoreRow(record, 0, "fresh.top"), 0);
    EXPECT_EQ(record, TRecord{});
    EXPECT_EQ(ReadBytes("fresh.top").size(), 1260u);
    // The second read finds the new table, so the dot of an empty row now comes back.
    EXPECT_EQ(Field("fresh.top", 0, 2), ".");

    std::filesystem::create_directory("dir.top");
    record.fill('x');
    EXPECT_EQ(TGameSK::ReadScoreRow(record, 0, "dir.top"), 0);
    EXPECT_EQ(record, TRecord{});
    EXPECT_TRUE(std::filesystem::is_directory("dir.top"));
}

TEST_F(TScoreFileTest, ReadScoreRowOfAPipeDoesNotHang)
{
    // No writer ever opens this pipe, so a plain blocking open for reading would wait forever.
    // Entering a result must come back as well, with -1.
    ASSERT_EQ(::mkfifo(table.c_str(), 0600), 0);
    TRecord record;
    record.fill('x');
    EXPECT_EQ(TGameSK::ReadScoreRow(record, 0, table), 0);
    EXPECT_EQ(record, TRecord{});
    EXPECT_EQ(Result(500).EnterResult("Ann", "delvex.lvl", table), -1);
}

// A table, a score to enter and what should come of it. The scores in before are just the first
// rows, while after lists all 20, with 0 for empty ones; a rank of -1 means not entered.
struct TRankCase {
    const char* what;
    std::vector<int> before;
    int score;
    int rank;
    std::vector<int> after; // the scores of rows 0 to 19 read back
};

// Returns 20 numbers whatever the file holds, since short or empty rows read as 0.
std::vector<int> Scores(const std::string& file)
{
    std::vector<int> scores;
    for (int row = 0; row < 20; ++row)
        scores.push_back(TGameSK::ParseNumber(Field(file, row, 1)));
    return scores;
}

std::vector<int> Padded(std::vector<int> scores)
{
    scores.resize(20, 0);
    return scores;
}

// Steps down by 100: Descending(2200, 20) runs from 2200 to 300, a full table whose lowest score
// is 300.
std::vector<int> Descending(int top, int count)
{
    std::vector<int> scores;
    for (int i = 0; i < count; ++i)
        scores.push_back(top - 100 * i);
    return scores;
}

TEST_F(TScoreFileTest, RankingTable)
{
    // The 19 scores from 2200 to 400 and then 301, which is the full table after its 300 has
    // dropped out. The next one has 5000 in front of the same 19.
    std::vector<int> fullWith301 = Descending(2200, 19);
    fullWith301.push_back(301);
    std::vector<int> fullWith5000 = Descending(2200, 19);
    fullWith5000.insert(fullWith5000.begin(), 5000);

    // A result takes the first row with a strictly lower score: 500 against 900, 500, 500, 100
    // lands in row 3. Equal to the lowest of a full table is not enough, and a score of zero is
    // refused even above negative rows.
    const TRankCase cases[] = {
        {"fresh table", {}, 500, 0, Padded({500})},
        {"below equals", {900, 500, 500, 100}, 500, 3, Padded({900, 500, 500, 500, 100})},
        {"below the last filled row", {900, 500}, 20, 2, Padded({900, 500, 20})},
        {"full table, equal to the lowest", Descending(2200, 20), 300, -1, Descending(2200, 20)},
        {"full table, below the lowest", Descending(2200, 20), 250, -1, Descending(2200, 20)},
        {"full table, one above the lowest", Descending(2200, 20), 301, 19, fullWith301},
        {"full table, new best", Descending(2200, 20), 5000, 0, fullWith5000},
        {"score zero on a fresh table", {}, 0, -1, Padded({})},
        {"score zero below negative rows", {-5, -9}, 0, -1, Padded({-5, -9})},
    };
    for (const TRankCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(table, Table(c.before));
        // A refused result must leave the file the same byte for byte, which comparing the scores
        // alone would not show.
        const std::string before = ReadBytes(table);
        EXPECT_EQ(Result(c.score).EnterResult("New", "delvex.lvl", table), c.rank);
        EXPECT_EQ(Scores(table), c.after);
        EXPECT_EQ(ReadBytes(table).size(), 1260u);
        if (c.rank < 0)
            EXPECT_EQ(ReadBytes(table), before);
        else
            EXPECT_EQ(Field(table, c.rank, 2), "New");
        EXPECT_FALSE(Exists(temp));
    }
}

TEST_F(TScoreFileTest, EqualScoresKeepTheOlderAboveAndTheRestMoveDownWhole)
{
    WriteBytes(table, Table({900, 500, 500, 100}));
    EXPECT_EQ(Result(500).EnterResult("New", "delvex.lvl", table), 3);
    const std::string bytes = ReadBytes(table);
    const std::string old = Table({900, 500, 500, 100});
    EXPECT_EQ(bytes.substr(0, 3 * 63), old.substr(0, 3 * 63));
    // Compares rows 4 to 19 of the new table with rows 3 to 18 of the old one, 16 records, so
    // names, levels and maps must have moved along with their scores.
    EXPECT_EQ(bytes.substr(4 * 63), old.substr(3 * 63, 16 * 63)); // the old row 19 dropped
    EXPECT_EQ(Field(table, 1, 2), "r1");
    EXPECT_EQ(Field(table, 2, 2), "r2");
    EXPECT_EQ(Field(table, 4, 2), "r3");
}

TEST_F(TScoreFileTest, NewRecordByteLayout)
{
    // A fresh table is created by the entry itself.
    EXPECT_EQ(Result(1250, 7).EnterResult("Ann", "delvex.lvl", table), 0);
    const std::string bytes = ReadBytes(table);
    ASSERT_EQ(bytes.size(), 1260u);
    // Put together from plain offsets and not with Row, so a slip in that helper cannot hide one
    // in the layout.
    std::string expected(63, '\0');
    expected.replace(0, 4, "1250");
    expected.replace(10, 3, "Ann");
    expected.replace(40, 1, "7");
    expected.replace(43, 10, "delvex.lvl");
    EXPECT_EQ(bytes.substr(0, 63), expected);
    for (int row = 1; row < 20; ++row)
        EXPECT_EQ(bytes.substr(row * 63, 63), EmptyRow()) << row;
}

TEST_F(TScoreFileTest, LongTextsAreCutAtTheirFields)
{
    const std::string name(10000, 'N');
    const std::string map = "a-rather-long-map-file-name.lvl";
    EXPECT_EQ(Result(600).EnterResult(name, map, table), 0);
    const std::string row = ReadBytes(table).substr(0, 63);
    // The last byte of a text field stays zero, so 29 characters of the name and 19 of the map's
    // 31 are kept.
    EXPECT_EQ(row.substr(10, 30), std::string(29, 'N') + '\0');
    EXPECT_EQ(row.substr(43, 20), map.substr(0, 19) + '\0');
    EXPECT_EQ(row.substr(40, 3), std::string("3\0\0", 3)); // the level field stays whole
    EXPECT_EQ(Field(table, 0, 2), std::string(29, 'N'));
    EXPECT_EQ(Field(table, 0, 4), map.substr(0, 19));
}

TEST_F(TScoreFileTest, LevelFieldReadBack)
{
    // Three bytes are stored but two are read back: 123 fills the field and reads as 12, and 1234
    // is stored as 123 first. The stored texts contain zeros, so the comparison below passes their
    // length.
    const struct {
        int level;
        const char* stored; // 3 bytes
        const char* read;
    } tests[] = {
        {7, "7\0\0", "7"}, {45, "45\0", "45"}, {123, "123", "12"}, {1234, "123", "12"}, {-5, "-5\0", "-5"},
    };
    for (const auto& t : tests) {
        SCOPED_TRACE(t.level);
        // Without a new table each time, the equal score of 100 would go below the earlier one and
        // row 0 would still show the first level.
        std::filesystem::remove(table);
        EXPECT_EQ(Result(100, t.level).EnterResult("Ann", "delvex.lvl", table), 0);
        EXPECT_EQ(ReadBytes(table).substr(40, 3), std::string(t.stored, 3));
        EXPECT_EQ(Field(table, 0, 3), t.read);
    }
}

TEST_F(TScoreFileTest, ScoreBeyondTheFieldIsStoredAsTheLargestItHolds)
{
    // The field takes nine digits and a closing zero byte, so 2147483647 is stored as 999999999.
    EXPECT_EQ(Result(INT_MAX).EnterResult("Ann", "delvex.lvl", table), 0);
    EXPECT_EQ(Field(table, 0, 1), "999999999");
    EXPECT_EQ(ReadBytes(table)[9], '\0');
    // Entered again it ties and goes below.
    EXPECT_EQ(Result(INT_MAX).EnterResult("Bob", "delvex.lvl", table), 1);
}

TEST_F(TScoreFileTest, TestRunNeverEnters)
{
    WriteBytes(table, Table({900}));
    TGameSK sk;
    // NewTest sets TestFlag, which keeps even a score that would lead the table out of it. The
    // score is set afterwards, since NewTest clears it.
    sk.NewTest(4);
    sk.Score = 5000;
    EXPECT_EQ(sk.EnterResult("Ann", "delvex.lvl", table), -1);
    EXPECT_EQ(ReadBytes(table), Table({900}));

    // A refused test run does not create a missing table either.
    EXPECT_EQ(sk.EnterResult("Ann", "delvex.lvl", "none.top"), -1);
    EXPECT_FALSE(Exists("none.top"));
}

TEST_F(TScoreFileTest, ShortAndOversizedTablesAreWrittenBackWhole)
{
    // The second row is cut after 20 bytes but keeps its whole score, so 850 goes between 900 and
    // 800.
    WriteBytes(table, Row("900", "Ann") + Row("800", "Bob").substr(0, 20));
    EXPECT_EQ(Result(850).EnterResult("New", "delvex.lvl", table), 1);
    std::string bytes = ReadBytes(table);
    ASSERT_EQ(bytes.size(), 1260u);
    EXPECT_EQ(Scores(table), Padded({900, 850, 800}));
    EXPECT_EQ(bytes.substr(3 * 63, 63), std::string(63, '\0')); // a missing row stays zero bytes

    // The 5000 bytes after the twentieth record are dropped when the table is written back.
    WriteBytes(table, Table({900}) + std::string(5000, 'Z'));
    EXPECT_EQ(Result(100).EnterResult("New", "delvex.lvl", table), 1);
    EXPECT_EQ(ReadBytes(table).size(), 1260u);
}

TEST_F(TScoreFileTest, GarbageTableNeitherCrashesNorGrows)
{
    std::string garbage(1260, '\0');
    // A fixed seed gives the same garbage on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (char& c : garbage) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    // A full table of noise, one row and 14 bytes of a second, and a full table of 0xff bytes.
    for (const std::string& bytes : {garbage, garbage.substr(0, 77), std::string(1260, '\xff')}) {
        WriteBytes(table, bytes);
        const int rank = Result(400).EnterResult("Ann", "delvex.lvl", table);
        EXPECT_GE(rank, -1);
        EXPECT_LE(rank, 19);
        // Where the result lands depends on what the noise reads as, so both outcomes are allowed:
        // refused leaves the size alone, entered gives 1260 bytes.
        EXPECT_EQ(ReadBytes(table).size(), rank < 0 ? bytes.size() : 1260u);
        for (int row = 0; row < 20; ++row)
            for (int field = 1; field <= 4; ++field)
                EXPECT_LE(Field(table, row, field).size(), 29u);
    }
}

// The table is rebuilt beside itself; when that fails, it stays as it was.
TEST_F(TScoreFileTest, FailedRebuildLeavesTheOldTable)
{
    const std::string old = Table({900, 500});
    WriteBytes(table, old);

    // Every write fails.
    EXPECT_EQ(WithoutRoom([] { return Result(700).EnterResult("Ann", "delvex.lvl", table); }), -1);
    EXPECT_EQ(ReadBytes(table), old);
    EXPECT_EQ(WithoutRoom([] { return TGameSK::CreateScoreFile("new.top"); }), 0);
    EXPECT_FALSE(Exists("new.top"));

    // The old temporary name is a player's like any other: a folder or a link there is
    // neither in the way nor written through.
    std::filesystem::create_directory(temp);
    EXPECT_EQ(Result(700).EnterResult("Ann", "delvex.lvl", table), 1);
    EXPECT_TRUE(std::filesystem::is_empty(temp));
    std::filesystem::remove(temp);
    // The entry above changed the table, so the old rows are put back; otherwise the next 700
    // would tie with it and land in row 2.
    WriteBytes(table, old);
    WriteBytes("victim", "keep me");
    std::filesystem::create_symlink("victim", temp);
    // Writing through the link would overwrite "victim", so its text is checked as well as the
    // link itself.
    EXPECT_EQ(Result(700).EnterResult("Ann", "delvex.lvl", table), 1);
    EXPECT_EQ(ReadBytes("victim"), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(temp));
    std::filesystem::remove("victim");
    std::filesystem::remove(temp);
    WriteBytes(table, old);

    // The table itself a folder: no result, nothing changed.
    std::filesystem::create_directory("dir.top");
    EXPECT_EQ(Result(700).EnterResult("Ann", "delvex.lvl", "dir.top"), -1);
    EXPECT_TRUE(std::filesystem::is_empty("dir.top"));

    // A table under the old temporary name takes results like any other.
    WriteBytes(temp, old);
    EXPECT_EQ(Result(700).EnterResult("Ann", "delvex.lvl", temp), 1);
    // Byte 63 is the first of row 1, where 700 belongs between 900 and 500.
    EXPECT_EQ(ReadBytes(temp).substr(63, 3), "700");
    std::filesystem::remove(temp);

    // Nothing else in the folder was touched, and the table still takes results.
    EXPECT_EQ(Result(700).EnterResult("Ann", "delvex.lvl", table), 1);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // Directory entries come in no fixed order, so they are sorted before the comparison.
    // Everything planted above must be removed by now, and "new.top" must not have appeared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"delvex.top", "dir.top"}));
}

TEST_F(TScoreFileTest, ReadOnlyTableShowsAndTakesNoResults)
{
    // Whoever runs the game: a table marked read-only is never replaced.
    const std::string old = Table({900});
    WriteBytes(table, old);
    std::filesystem::permissions(table, std::filesystem::perms::owner_read);
    // Reading needs no right to write, so the rows still show.
    EXPECT_EQ(Field(table, 0, 1), "900");
    EXPECT_EQ(Result(700).EnterResult("Ann", "delvex.lvl", table), -1);
    EXPECT_EQ(ReadBytes(table), old);
    EXPECT_EQ(std::filesystem::status(table).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read);
}

TEST_F(TScoreFileTest, UnwritableFolderKeepsTheTable)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string old = Table({900});
    WriteBytes(table, old);

    // A read-only table shows its rows and takes no results.
    std::filesystem::permissions(table, std::filesystem::perms::owner_read);
    EXPECT_EQ(Field(table, 0, 1), "900");
    EXPECT_EQ(Result(700).EnterResult("Ann", "delvex.lvl", table), -1);
    EXPECT_EQ(ReadBytes(table), old);
    // The table is writable again, so the refusals that follow come from the folder's permissions
    // alone.
    std::filesystem::permissions(table, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(Result(700).EnterResult("Ann", "delvex.lvl", table), -1);
    EXPECT_EQ(TGameSK::CreateScoreFile("other.top"), 0);
    // Restored before the remaining checks so that the folder can be cleaned up whatever they
    // find.
    std::filesystem::permissions(".", std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(table), old);
    EXPECT_FALSE(Exists("other.top"));
}

} // namespace
