// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rules/TLevel.h"

namespace {

namespace fs = std::filesystem;
using TBytes = std::vector<unsigned char>;

// Checks the map file calls of TLevel byte by byte against a layout built here without TLevel's
// help: a 64-byte header (22 characters of text, 42 spaces), then records of 602 bytes, numbered
// from 1. MapBytes makes such files, Slice and Concat cut and join them into expected results, and
// the fixture's Write and Read carry the bytes to and from a folder made for each test. A typical
// test lays down a file, calls TLevel, then compares the file, the level object or both, because a
// refused call has to leave the file as it was.
const std::string header = "QUARRENDELL 01 MapFile" + std::string(42, ' ');

// A record whose cells count up from `seed` through the stored codes, with its exit.
TBytes Record(int seed, int exitRow = 3, int exitCol = 7)
{
    static const unsigned char codes[] = {0, 10, 20, 30, 40, 50, 100, 200};
    // 20 rows of 30 cells, one byte each and row by row, then one byte each for the exit's row and
    // column.
    TBytes bytes(602);
    // With seed 2 the first cells are 20, 30, 40. Seeds that are 8 apart give the same cells, so
    // only the exit can tell such records apart.
    for (int i = 0; i < 600; ++i)
        bytes[i] = codes[(seed + i) % 8];
    bytes[600] = static_cast<unsigned char>(exitRow);
    bytes[601] = static_cast<unsigned char>(exitCol);
    return bytes;
}

// Record n gets seed firstSeed + n - 1 and its exit at ((n - 1) % 20, (n - 1) % 30), which keeps
// the exit inside the grid. By default record 3 therefore starts with code 30 and has its exit at
// (2, 2); tests below count on such figures.
TBytes MapBytes(int records, int firstSeed = 1)
{
    TBytes bytes(header.begin(), header.end());
    for (int i = 0; i < records; ++i) {
        const TBytes record = Record(firstSeed + i, i % 20, i % 30);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

TBytes Concat(std::initializer_list<TBytes> parts)
{
    TBytes all;
    for (const TBytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The range must lie inside bytes, as nothing here checks it: from + size may reach bytes.size()
// but not pass it.
TBytes Slice(const TBytes& bytes, std::size_t from, std::size_t size)
{
    return TBytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + size));
}

class MapFile : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string, and only after the call does it hold the real folder name.
        std::string pattern = (fs::temp_directory_path() / "quarrendell-map-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        name = (dir / "test.lvl").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const char* file) const { return (dir / file).string(); }

    // A file that cannot be opened gives an empty vector, the same as an empty file, so tests that
    // care about the difference ask fs::exists or check the size.
    static TBytes Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return TBytes(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces whatever the file held. The stream closes when it goes out of scope, so the bytes
    // have been handed over before the next TLevel call opens the file.
    static void Write(const std::string& path, const TBytes& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A level that is not any record of MapBytes.
    static TLevel Sample()
    {
        TLevel level;
        level.SetCell(0, 0, tileEnemy);
        level.SetCell(0, 29, tileHero);
        level.SetCell(5, 6, tileTreasure);
        level.SetCell(19, 0, tileBrick);
        level.SetCell(19, 29, tileConcrete);
        level.SetCell(10, 10, tileLadder);
        level.SetCell(10, 11, tileRope);
        // The exit differs from (0, 0) and both flags below are set, so a read that resets them
        // can be told from one that leaves the level alone.
        level.SetExit(19, 28);
        level.exitOpen = 1;
        level.digRequest = 1;
        return level;
    }

    fs::path dir;
    std::string name;
};

// Compares only what a record stores, the cells and the exit. Flags, cursor and holes are left out
// and need checks of their own.
bool SameCells(const TLevel& a, const TLevel& b)
{
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            if (a.grid[r][c] != b.grid[r][c])
                return false;
    return a.exitRow == b.exitRow && a.exitCol == b.exitCol;
}

TEST_F(MapFile, CreateWritesTheHeaderAloneAndEmptiesAnOldFile)
{
    Write(name, MapBytes(3));
    EXPECT_EQ(TLevel::CreateMapFile(name), 1);
    EXPECT_EQ(Read(name), TBytes(header.begin(), header.end()));
    EXPECT_EQ(TLevel::CountLevels(name), 0);

    // A folder in the file's place and a missing parent folder both give 0, and the folder must
    // survive the attempt.
    fs::create_directory(Path("adir"));
    EXPECT_EQ(TLevel::CreateMapFile(Path("adir")), 0);
    EXPECT_TRUE(fs::is_directory(Path("adir")));
    EXPECT_EQ(TLevel::CreateMapFile(Path("missing/x.lvl")), 0);
}

// The count follows from the size alone: whole 602-byte records after the 64-byte header, capped
// at 500. With 64 + 602 * 3 + 601 bytes the last record lacks one byte, so the answer is 3.
TEST_F(MapFile, CountsWholeRecordsUpToFiveHundred)
{
    struct Case {
        const char* what;
        std::size_t size;
        int count;
    };
    const Case cases[] = {
        {"empty", 0, 0},
        {"short header", 63, 0},
        {"header alone", 64, 0},
        {"one byte short of one record", 64 + 601, 0},
        {"three and a cut one", 64 + 602 * 3 + 601, 3},
        {"five hundred", 64 + 602 * 500, 500},
        {"five hundred and one", 64 + 602 * 501, 500},
    };
    // One record more than the largest case needs at the cap, so that each case is simply a prefix
    // of these bytes.
    const TBytes full = MapBytes(501);
    for (const Case& c : cases) {
        Write(name, Slice(full, 0, c.size));
        EXPECT_EQ(TLevel::CountLevels(name), c.count) << c.what;
    }
    // The header is not looked at.
    TBytes foreign = MapBytes(2);
    foreign[0] = 'X';
    Write(name, foreign);
    EXPECT_EQ(TLevel::CountLevels(name), 2);

    EXPECT_EQ(TLevel::CountLevels(Path("missing.lvl")), 0);
    fs::create_directory(Path("adir.lvl"));
    EXPECT_EQ(TLevel::CountLevels(Path("adir.lvl")), 0);
}

TEST_F(MapFile, WrittenRecordIsByteExactAndReadsBack)
{
    const TLevel level = Sample();
    // The file does not exist yet, so number 0 creates the header and appends the level as record
    // 1.
    ASSERT_EQ(level.WriteLevel(name, 0), 1);
    const TBytes bytes = Read(name);
    ASSERT_EQ(bytes.size(), 64u + 602u);
    EXPECT_EQ(Slice(bytes, 0, 64), TBytes(header.begin(), header.end()));
    // Cell (r, c) of record 1 lies at 64 + r * 30 + c; for (5, 6) that is 64 + 156 = 220.
    EXPECT_EQ(bytes[64 + 0], 0xC8);                // (0,0) enemy mark
    EXPECT_EQ(bytes[64 + 29], 100);                // (0,29) hero mark
    EXPECT_EQ(bytes[64 + 5 * 30 + 6], 20);         // (5,6) treasure
    EXPECT_EQ(bytes[64 + 10 * 30 + 10], 30);       // ladder
    EXPECT_EQ(bytes[64 + 10 * 30 + 11], 40);       // rope
    EXPECT_EQ(bytes[64 + 19 * 30 + 0], 50);        // brick
    EXPECT_EQ(bytes[64 + 19 * 30 + 29], 10);       // concrete
    EXPECT_EQ(bytes[64 + 1], 0);
    EXPECT_EQ(bytes[64 + 600], 19);
    EXPECT_EQ(bytes[64 + 601], 28);

    // Everything a record does not hold gets a value first, to show which fields reading resets
    // (exitOpen, digRequest) and which it keeps (cursor, paint code, holes).
    TLevel back;
    back.cursorRow = 4;
    back.cursorCol = 5;
    back.paintCode = 30;
    back.exitOpen = 1;
    back.digRequest = 1;
    back.holes.AddHole(2, 2);
    EXPECT_EQ(back.ReadLevel(name, 1), 1);
    EXPECT_TRUE(SameCells(back, level));
    EXPECT_EQ(back.GetCell(0, 0), tileEnemy);
    EXPECT_EQ(back.exitOpen, 0);
    EXPECT_EQ(back.digRequest, 0);
    EXPECT_EQ(back.cursorRow, 4); // not stored, not touched
    EXPECT_EQ(back.cursorCol, 5);
    EXPECT_EQ(back.paintCode, 30);
    // 60 is the time a new hole starts with, so the hole added above came through the read
    // unchanged.
    EXPECT_EQ(back.holes.slots[0].timer, 60);
}

TEST_F(MapFile, WritesTheLowByteOfACode)
{
    TLevel level;
    // 0x100 + 50 is 306. One byte per cell has no room for it, and the low byte, 50, is what must
    // land in the file.
    level.grid[0][1] = 0x100 + tileBrick;
    ASSERT_EQ(level.WriteLevel(name, 1), 1);
    EXPECT_EQ(Read(name)[64 + 1], tileBrick);
}

TEST_F(MapFile, ReadRefusesNumbersOutsideTheFileAndKeepsTheLevel)
{
    Write(name, MapBytes(3));
    const TLevel before = Sample();
    // Three records accept only 1 to 3. INT_MIN and INT_MAX are there because a record offset, 602
    // times the number, does not fit an int for them.
    for (int number : {0, -1, -602, INT_MIN, 4, 5, 1000, INT_MAX}) {
        // A fresh copy for each number, so that damage done by one refused read cannot show up
        // under the next number.
        TLevel level = before;
        EXPECT_EQ(level.ReadLevel(name, number), -1) << number;
        EXPECT_TRUE(SameCells(level, before)) << number;
        EXPECT_EQ(level.exitOpen, 1) << number;
    }
    TLevel level;
    // The two failures differ: 0 when there is no file to read, as for a missing name or a folder,
    // and -1 when the file is there but does not hold that record.
    EXPECT_EQ(level.ReadLevel(Path("missing.lvl"), 1), 0);
    fs::create_directory(Path("adir.lvl"));
    EXPECT_EQ(level.ReadLevel(Path("adir.lvl"), 1), 0);
    Write(name, {});
    EXPECT_EQ(level.ReadLevel(name, 1), -1);
}

// The 600 cell bytes decide. Once they are there the read succeeds and a missing exit byte counts
// as 0; with 599 of them it returns -1 and the level keeps its old cells and its exit at (19, 28).
TEST_F(MapFile, CutRecordReadsOnlyWhenItsCellsAreWhole)
{
    const TBytes full = MapBytes(2);
    struct Case {
        std::size_t size;
        int result, exitRow, exitCol;
    };
    // Record 2 has its exit at (1, 1).
    const Case cases[] = {
        {64 + 602 + 602, 1, 1, 1},
        {64 + 602 + 601, 1, 1, 0}, // column byte missing
        {64 + 602 + 600, 1, 0, 0}, // both exit bytes missing
        {64 + 602 + 599, -1, 19, 28},
        {64 + 602 + 30, -1, 19, 28},
    };
    for (const Case& c : cases) {
        Write(name, Slice(full, 0, c.size));
        TLevel level = Sample();
        EXPECT_EQ(level.ReadLevel(name, 2), c.result) << c.size;
        EXPECT_EQ(level.exitRow, c.exitRow) << c.size;
        EXPECT_EQ(level.exitCol, c.exitCol) << c.size;
        if (c.result == -1) {
            EXPECT_TRUE(SameCells(level, Sample())) << c.size;
        } else {
            EXPECT_EQ(level.GetCell(0, 0), tileTreasure) << c.size; // record 2's first cell
        }
    }
}

TEST_F(MapFile, EveryByteIsTheCellsCodeAndWritesBackAsItWas)
{
    // A foreign level opened and saved keeps its bytes, codes outside the table included.
    TBytes bytes = MapBytes(1);
    // None of these is a code that Record uses. 255 must come back as 255, not as a negative
    // number, which a signed byte would give.
    const unsigned char odd[] = {1, 61, 99, 255, 60, 7};
    for (std::size_t i = 0; i < sizeof odd; ++i)
        bytes[64 + i] = odd[i];
    Write(name, bytes);
    TLevel level;
    ASSERT_EQ(level.ReadLevel(name, 1), 1);
    for (std::size_t i = 0; i < sizeof odd; ++i)
        EXPECT_EQ(level.GetCell(0, static_cast<int>(i)), odd[i]) << i;
    // Record 1 exists, so this replaces it in place, and the whole file must equal what was read.
    ASSERT_EQ(level.WriteLevel(name, 1), 1);
    EXPECT_EQ(Read(name), bytes);

    // Exit bytes outside the grid cannot place the exit: the top-left cell, as a gap reads.
    bytes[64 + 600] = 20;
    bytes[64 + 601] = 200;
    Write(name, bytes);
    ASSERT_EQ(level.ReadLevel(name, 1), 1);
    EXPECT_EQ(level.exitRow, 0);
    EXPECT_EQ(level.exitCol, 0);
    EXPECT_EQ(Read(name), bytes); // the file itself is not touched
}

TEST_F(MapFile, WriteAppendsOrReplacesInPlace)
{
    const TBytes four = MapBytes(4);
    Write(name, four);
    const TLevel level = Sample();
    // A negative number appends, like 0: the old bytes stay a prefix and the file grows by exactly
    // one record.
    ASSERT_EQ(level.WriteLevel(name, -1), 1);
    TBytes bytes = Read(name);
    ASSERT_EQ(bytes.size(), four.size() + 602);
    EXPECT_EQ(Slice(bytes, 0, four.size()), four);
    EXPECT_EQ(TLevel::CountLevels(name), 5);
    TLevel back;
    back.ReadLevel(name, 5);
    EXPECT_TRUE(SameCells(back, level));

    // Start again from four records, since the append above left five.
    Write(name, four);
    // Record 2 covers bytes 666 to 1267. The header and record 1 before it, and records 3 and 4
    // from byte 1268 on, must keep their bytes.
    ASSERT_EQ(level.WriteLevel(name, 2), 1);
    bytes = Read(name);
    ASSERT_EQ(bytes.size(), four.size());
    EXPECT_EQ(Slice(bytes, 0, 64 + 602), Slice(four, 0, 64 + 602));
    EXPECT_EQ(Slice(bytes, 64 + 2 * 602, 2 * 602), Slice(four, 64 + 2 * 602, 2 * 602));
    back.ReadLevel(name, 2);
    EXPECT_TRUE(SameCells(back, level));

    ASSERT_EQ(level.WriteLevel(name, 5), 1); // count + 1 appends too
    EXPECT_EQ(TLevel::CountLevels(name), 5);
}

TEST_F(MapFile, WriteCreatesAMissingOrTooShortFile)
{
    const TLevel level = Sample();
    // With no file there is no record to replace, so 0, 1 and a negative number all end in the
    // same file of one record.
    for (int number : {0, 1, -5}) {
        fs::remove(name);
        ASSERT_EQ(level.WriteLevel(name, number), 1) << number;
        const TBytes bytes = Read(name);
        ASSERT_EQ(bytes.size(), 64u + 602u) << number;
        EXPECT_EQ(Slice(bytes, 0, 64), TBytes(header.begin(), header.end()));
    }
    // Shorter than a header: nothing a map file could hold, made into one.
    Write(name, TBytes(63, 'Q'));
    ASSERT_EQ(level.WriteLevel(name, 1), 1);
    EXPECT_EQ(Read(name).size(), 64u + 602u);
    Write(name, {});
    ASSERT_EQ(level.WriteLevel(name, 1), 1);
    EXPECT_EQ(Read(name).size(), 64u + 602u);
}

// Writing record 4 after a single record has to fill 2 and 3, or record 4 would sit at the wrong
// offset. The filling is zero bytes, which read back like a newly made TLevel with its exit at (0,
// 0).
TEST_F(MapFile, WritePastTheEndLeavesZeroLevelsInTheGap)
{
    const TLevel level = Sample();
    for (bool existed : {true, false}) {
        SCOPED_TRACE(existed);
        if (existed)
            Write(name, MapBytes(1));
        else
            fs::remove(name);
        ASSERT_EQ(level.WriteLevel(name, 4), 1);
        EXPECT_EQ(Read(name).size(), 64u + 4u * 602u);
        EXPECT_EQ(TLevel::CountLevels(name), 4);
        for (int gap : {2, 3}) {
            // Starts from Sample, not from an empty level, so the comparison fails if the read
            // changes nothing.
            TLevel back = Sample();
            ASSERT_EQ(back.ReadLevel(name, gap), 1);
            EXPECT_TRUE(SameCells(back, TLevel())) << gap;
        }
        TLevel last;
        ASSERT_EQ(last.ReadLevel(name, 4), 1);
        EXPECT_TRUE(SameCells(last, level));
    }
}

TEST_F(MapFile, WriteRefusesForeignFilesAndFolders)
{
    const TLevel level = Sample();
    TBytes foreign = MapBytes(2);
    // One changed header byte is enough for a refusal, whether the number would append, replace or
    // count + 1. CountLevels is laxer and does not look at the header.
    foreign[12] = '9'; // "QUARRENDELL 91 MapFile"
    Write(name, foreign);
    for (int number : {-1, 0, 1, 3}) {
        EXPECT_EQ(level.WriteLevel(name, number), 0) << number;
        EXPECT_EQ(Read(name), foreign) << number;
    }
    TBytes text(100, 'a'); // somebody's notes, 64 bytes or more
    Write(name, text);
    EXPECT_EQ(level.WriteLevel(name, 1), 0);
    EXPECT_EQ(Read(name), text);

    fs::create_directory(Path("adir.lvl"));
    EXPECT_EQ(level.WriteLevel(Path("adir.lvl"), 1), 0);
    EXPECT_TRUE(fs::is_directory(Path("adir.lvl")));
    EXPECT_EQ(level.WriteLevel(Path("missing/x.lvl"), 1), 0);
}

// The cap of 500 belongs to CountLevels only. Number 0 takes place 501, writing 503 then leaves
// 502 as a zero gap, and ReadLevel reaches all three.
TEST_F(MapFile, WritesPastTheFiveHundredthLevelReadBack)
{
    Write(name, MapBytes(500));
    const TLevel level = Sample();
    ASSERT_EQ(level.WriteLevel(name, 0), 1);
    ASSERT_EQ(level.WriteLevel(name, 503), 1);
    EXPECT_EQ(Read(name).size(), 64u + 503u * 602u);
    EXPECT_EQ(TLevel::CountLevels(name), 500); // listing still stops at 500
    for (int number : {501, 503}) {
        TLevel back;
        ASSERT_EQ(back.ReadLevel(name, number), 1) << number;
        EXPECT_TRUE(SameCells(back, level)) << number;
    }
    TLevel gap = Sample();
    ASSERT_EQ(gap.ReadLevel(name, 502), 1);
    EXPECT_TRUE(SameCells(gap, TLevel()));
}

TEST_F(MapFile, AppendAfterACutRecordStartsAtTheRecordBoundary)
{
    const TBytes two = MapBytes(2);
    // One whole record and 300 bytes of a second. The append has to start at byte 666, over those
    // leftovers, which gives 1268 bytes; starting at the old end, 966, would put the new level off
    // the record grid.
    Write(name, Slice(two, 0, 64 + 602 + 300));
    const TLevel level = Sample();
    ASSERT_EQ(level.WriteLevel(name, 0), 1);
    EXPECT_EQ(Read(name).size(), 64u + 2 * 602u);
    TLevel back;
    ASSERT_EQ(back.ReadLevel(name, 2), 1);
    EXPECT_TRUE(SameCells(back, level));
}

// Deleting record 2 of 3 moves record 3 up, and the object it was called on ends up holding the
// record that was last before the deletion, not the deleted one.
TEST_F(MapFile, DeleteClosesTheGapAndLeavesTheOldLastLevelInTheObject)
{
    const TBytes three = MapBytes(3);
    Write(name, three);
    TLevel level = Sample();
    EXPECT_EQ(level.DeleteLevel(name, 2), 0); // the result is fixed; RemoveLevel tells
    EXPECT_EQ(Read(name), Concat({Slice(three, 0, 64 + 602), Slice(three, 64 + 2 * 602, 602)}));
    TLevel third;
    // The expected level comes from an untouched copy, because the file itself no longer has a
    // record 3.
    Write(Path("copy.lvl"), three);
    third.ReadLevel(Path("copy.lvl"), 3);
    EXPECT_TRUE(SameCells(level, third));
    EXPECT_FALSE(fs::exists(Path("_temp.lvl")));

    // The first and the last.
    Write(name, three);
    level.DeleteLevel(name, 1);
    EXPECT_EQ(Read(name), Concat({Slice(three, 0, 64), Slice(three, 64 + 602, 2 * 602)}));
    // Numbers shift after each deletion: this 2 is the original record 3, so the original record 2
    // is left, and the next call removes it as number 1.
    level.DeleteLevel(name, 2);
    EXPECT_EQ(Read(name), Concat({Slice(three, 0, 64), Slice(three, 64 + 602, 602)}));
    level.DeleteLevel(name, 1);
    // Deleting the only level leaves the bare header, not an empty or missing file.
    EXPECT_EQ(Read(name), Slice(three, 0, 64));
}

// The file stays as it is, yet DeleteLevel still loads the last record into the object. A caller
// must not take the level's contents as unchanged because nothing was deleted.
TEST_F(MapFile, DeleteOfANumberNotInTheFileChangesNothing)
{
    const TBytes three = MapBytes(3);
    Write(name, three);
    for (int number : {0, -1, 4, INT_MAX, INT_MIN}) {
        TLevel level = Sample();
        EXPECT_EQ(level.DeleteLevel(name, number), 0);
        EXPECT_EQ(Read(name), three) << number;
        // Called on a temporary, so that the checks below see only what DeleteLevel did to level.
        EXPECT_FALSE(Sample().RemoveLevel(name, number)) << number;
        EXPECT_EQ(level.GetCell(0, 0), tileLadder) << number; // record 3's first cell
        EXPECT_EQ(level.exitRow, 2) << number;
    }
}

TEST_F(MapFile, DeleteLeavesForeignMissingAndOddFilesAlone)
{
    TLevel level = Sample();
    TBytes foreign = MapBytes(3);
    // The last padding byte of the header, so the comparison has to cover all 64 bytes and not
    // just the text in front.
    foreign[63] = '!';
    Write(name, foreign);
    EXPECT_FALSE(level.RemoveLevel(name, 1));
    EXPECT_EQ(Read(name), foreign);

    TBytes shortFile(40, ' ');
    Write(name, shortFile);
    EXPECT_EQ(level.DeleteLevel(name, 1), 0);
    EXPECT_EQ(Read(name), shortFile);

    EXPECT_EQ(level.DeleteLevel(Path("missing.lvl"), 1), 0);
    EXPECT_FALSE(fs::exists(Path("missing.lvl")));
    fs::create_directory(Path("adir.lvl"));
    EXPECT_EQ(level.DeleteLevel(Path("adir.lvl"), 1), 0);
    EXPECT_TRUE(fs::is_directory(Path("adir.lvl")));
    // In contrast to a wrong number in a good map file, these refusals do not load anything into
    // the object.
    EXPECT_TRUE(SameCells(level, Sample()));
}

// Deletion must work from the file's size and not from CountLevels: with 502 records and 5 stray
// bytes, removing the first leaves 501 records and the same 5 bytes, though the count says 500
// before and after.
TEST_F(MapFile, DeleteKeepsRecordsBeyondTheListedOnesAndACutTail)
{
    const TBytes many = MapBytes(502);
    const TBytes tail = {1, 2, 3, 4, 5};
    Write(name, Concat({many, tail}));
    TLevel level;
    level.DeleteLevel(name, 1);
    EXPECT_EQ(Read(name), Concat({Slice(many, 0, 64), Slice(many, 64 + 602, 501 * 602), tail}));
    EXPECT_EQ(TLevel::CountLevels(name), 500);
}

TEST_F(MapFile, APlayersFilesUnderTheOldTemporaryNameAreNeverTouched)
{
    // Bare names, as the game uses them.
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const TBytes three = MapBytes(3);
    // Other seeds than in three, so a mix-up of the two files would show in the bytes.
    const TBytes mine = MapBytes(2, 5);
    for (bool folder : {true, false}) {
        SCOPED_TRACE(folder);
        Write("test.lvl", three);
        if (folder) {
            fs::create_directory("_temp.lvl");
            Write("_temp.lvl/keep", {1});
        } else {
            Write("_temp.lvl", mine);
        }
        TLevel level;
        EXPECT_TRUE(level.RemoveLevel("test.lvl", 2));
        EXPECT_EQ(Read("test.lvl"), Concat({Slice(three, 0, 64 + 602), Slice(three, 64 + 2 * 602, 602)}));
        if (folder)
            EXPECT_EQ(Read("_temp.lvl/keep"), TBytes{1});
        else
            EXPECT_EQ(Read("_temp.lvl"), mine);
        // Has to go before the count below, which expects test.lvl alone, and before the next
        // round, which needs the name for a plain file.
        fs::remove_all("_temp.lvl");
        // Nothing else is left in the folder.
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
    }
    fs::current_path(before);
}

TEST_F(MapFile, ReadOnlyMapFileKeepsItsLevels)
{
    // Marked read-only by its owner: it is neither rebuilt without a level nor written into,
    // whoever runs the game.
    const TBytes three = MapBytes(3);
    Write(name, three);
    // The superuser can open such a file for writing all the same, so a failed open is not enough
    // to refuse; the permission bits themselves have to count.
    fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TLevel level = Sample();
    EXPECT_EQ(level.DeleteLevel(name, 2), 0);
    EXPECT_FALSE(level.RemoveLevel(name, 2));
    EXPECT_EQ(level.WriteLevel(name, 1), 0);
    EXPECT_EQ(level.WriteLevel(name, -1), 0);
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Read(name), three);
    EXPECT_EQ(fs::status(name).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(Path("_temp.lvl")));
}

// The map file itself has the name that a temporary might take, and must still come out with its
// first two records whole.
TEST_F(MapFile, DeleteWorksOnAMapFileCalledLikeTheTemporaryOne)
{
    const std::string odd = Path("_temp.lvl");
    const TBytes three = MapBytes(3);
    Write(odd, three);
    TLevel level;
    level.DeleteLevel(odd, 3);
    EXPECT_EQ(Read(odd), Slice(three, 0, 64 + 2 * 602));
}

} // namespace
