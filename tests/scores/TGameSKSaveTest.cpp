// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "TTempDirTest.h"
#include "app/TGameSK.h"

namespace {

// Checks how a game is written to a save file and read back: score, level, lives and name, one to
// a line. RoundTrip pins down the format, and LoadTable feeds good and damaged contents to
// LoadGame. The load tests start from Stale, and ExpectStale shows that a refused load changed
// nothing. The remaining tests make loading or saving fail through folders, pipes, lack of room
// and permissions, then look at what is left on disk.
const std::string save = "delvex.sav";

class TSaveFileTest : public TTempDirTest {
protected:
    // A record with values no load would give, to see what a load changes.
    static TGameSK Stale()
    {
        TGameSK sk;
        sk.Score = 77;
        sk.Level = 8;
        sk.Lives = 2;
        sk.TimeCount = 5;
        sk.GoldCount = 6;
        // Both flags are the opposite of what a successful load leaves, 1 and 0.
        sk.GameFlag = 0;
        sk.TestFlag = 1;
        return sk;
    }

    // Has to list the same values as Stale; a change in one needs the same change in the other.
    static void ExpectStale(const TGameSK& sk)
    {
        EXPECT_EQ(sk.Score, 77);
        EXPECT_EQ(sk.Level, 8);
        EXPECT_EQ(sk.Lives, 2);
        EXPECT_EQ(sk.TimeCount, 5);
        EXPECT_EQ(sk.GoldCount, 6);
        EXPECT_EQ(sk.GameFlag, 0);
        EXPECT_EQ(sk.TestFlag, 1);
    }
};

TEST_F(TSaveFileTest, RoundTrip)
{
    TGameSK sk;
    sk.NewGame();
    sk.Score = 1250;
    sk.Level = 4;
    sk.Lives = 4;
    // Saving returns 0 on success and writes the name in full, blank included; it is the load that
    // stops at the first word.
    EXPECT_EQ(sk.SaveGame("Ann Lee", save), 0);
    EXPECT_EQ(ReadBytes(save), "1250\n4\n4\nAnn Lee\n");
    EXPECT_FALSE(Exists("delvex.tmp"));

    TGameSK loaded = Stale();
    std::string name = "old";
    EXPECT_EQ(loaded.LoadGame(name, save), 0);
    EXPECT_EQ(name, "Ann"); // one word only
    EXPECT_EQ(loaded.Score, 1250);
    EXPECT_EQ(loaded.Level, 4);
    EXPECT_EQ(loaded.Lives, 4);
    EXPECT_EQ(loaded.TimeCount, 48);
    EXPECT_EQ(loaded.GoldCount, 0);
    EXPECT_EQ(loaded.GameFlag, 1);
    EXPECT_EQ(loaded.TestFlag, 0);

    // Saving again replaces the file whole.
    sk.Score = 3;
    // An empty name still gets its line, so the file ends in two line breaks, and loading it must
    // clear the "Ann" left in name.
    EXPECT_EQ(sk.SaveGame("", save), 0);
    EXPECT_EQ(ReadBytes(save), "3\n4\n4\n\n");
    EXPECT_EQ(loaded.LoadGame(name, save), 0);
    EXPECT_EQ(name, "");
}

// One file content and what loading it should give. Where result is 1 the values and the name are
// not looked at, because the record must then still equal Stale.
struct TLoadCase {
    const char* what;
    std::string bytes;
    int result;
    // when read: the values and the name
    int score, level, lives;
    std::string name;
};

// Makes the same bytes on every run from a fixed seed. The unsigned product wraps by definition,
// and the bytes come from bits 16 to 23 because the low bits of such a generator repeat quickly.
// The size must be at least 1 for the write to bytes[0].
std::string Garbage(std::size_t size)
{
    std::string bytes(size, '\0');
    uint32_t seed = 99;
    for (char& c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    bytes[0] = '\x01'; // not a number
    return bytes;
}

TEST_F(TSaveFileTest, LoadTable)
{
    // The rows fix the limits: score 0 to 99999, level 1 to 500, lives 1 to 99. A name is cut to
    // 29 characters and ends at white space or a zero byte. The row with a zero byte passes its
    // length of 12, since a string made from the bare literal would stop at that byte.
    const TLoadCase cases[] = {
        {"highest values", "99999\n99\n99\nA\n", 0, 99999, 99, 99, "A"},
        {"lowest values", "0\n1\n1\nA\n", 0, 0, 1, 1, "A"},
        {"any white space, lines of Windows", "\r\n 12 \t3\r\n4\r\nBob\r\n", 0, 12, 3, 4, "Bob"},
        {"signs and leading zeros", "+0012\n+3\n0004\nBob", 0, 12, 3, 4, "Bob"},
        {"no name", "12\n3\n4\n", 0, 12, 3, 4, ""},
        {"name of 10000 characters", "12\n3\n4\n" + std::string(10000, 'n') + "\n", 0, 12, 3, 4, std::string(29, 'n')},
        {"name ends at a zero byte", std::string("1\n2\n3\nAb\0cd\n", 12), 0, 1, 2, 3, "Ab"},
        {"name glued to the lives", "1\n2\n3Zed\n", 0, 1, 2, 3, "Zed"},
        {"score too large", "100000\n1\n1\nA\n", 1, 0, 0, 0, ""},
        {"level 100, saved after the 99th of a longer map file", "1\n100\n1\nA\n", 0, 1, 100, 1, "A"},
        {"the last level a map file lists", "1\n500\n1\nA\n", 0, 1, 500, 1, "A"},
        {"level too large", "1\n501\n1\nA\n", 1, 0, 0, 0, ""},
        {"lives too large", "1\n1\n100\nA\n", 1, 0, 0, 0, ""},
        {"negative score", "-5\n2\n3\nA\n", 1, 0, 0, 0, ""},
        {"level zero", "5\n0\n3\nA\n", 1, 0, 0, 0, ""},
        {"negative level", "5\n-2\n3\nA\n", 1, 0, 0, 0, ""},
        {"no lives", "5\n2\n0\nA\n", 1, 0, 0, 0, ""},
        {"negative lives", "5\n2\n-1\nA\n", 1, 0, 0, 0, ""},
        {"huge number", "99999999999999999999\n1\n1\nA\n", 1, 0, 0, 0, ""},
        {"huge negative number", "-99999999999999999999\n1\n1\nA\n", 1, 0, 0, 0, ""},
        {"number of 10000 digits", std::string(10000, '9') + "\n1\n1\nA\n", 1, 0, 0, 0, ""},
        {"empty file", "", 1, 0, 0, 0, ""},
        {"only blanks", "  \n\n\t", 1, 0, 0, 0, ""},
        {"cut after two numbers", "12\n3\n", 1, 0, 0, 0, ""},
        {"cut inside the first number", "1", 1, 0, 0, 0, ""},
        {"a word where a number belongs", "12\nabc\n4\nBob\n", 1, 0, 0, 0, ""},
        {"a sign without digits", "12\n-\n4\nBob\n", 1, 0, 0, 0, ""},
        {"a number running into letters", "12abc\n3\n4\nBob\n", 1, 0, 0, 0, ""},
        {"binary garbage", Garbage(4096), 1, 0, 0, 0, ""},
    };
    for (const TLoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(save, c.bytes);
        // A new record and a new name for each case, so an earlier success cannot hide a failed
        // load.
        TGameSK sk = Stale();
        std::string name = "Keep";
        EXPECT_EQ(sk.LoadGame(name, save), c.result);
        if (c.result == 0) {
            EXPECT_EQ(sk.Score, c.score);
            EXPECT_EQ(sk.Level, c.level);
            EXPECT_EQ(sk.Lives, c.lives);
            EXPECT_EQ(sk.GameFlag, 1);
            EXPECT_EQ(sk.TestFlag, 0);
            EXPECT_EQ(sk.TimeCount, 48);
            EXPECT_EQ(sk.GoldCount, 0);
            EXPECT_EQ(name, c.name);
        } else {
            // A damaged file changes neither the running game nor the name.
            ExpectStale(sk);
            EXPECT_EQ(name, "Keep");
        }
        EXPECT_EQ(ReadBytes(save), c.bytes); // a load never writes
    }
}

TEST_F(TSaveFileTest, MissingFolderAndPipeAreRefused)
{
    // Kind 0 has nothing at the path, kind 1 a folder and kind 2 a pipe. The order matters: the
    // folder of kind 1 has to be removed before mkfifo, which fails on a name already taken.
    // Opening a pipe for reading normally waits for a writer, and none comes here.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        if (kind == 1)
            std::filesystem::create_directory(save);
        if (kind == 2) {
            std::filesystem::remove(save);
            ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); // a pipe must not hang the load
        }
        TGameSK sk = Stale();
        std::string name = "Keep";
        EXPECT_EQ(sk.LoadGame(name, save), 1);
        ExpectStale(sk);
        EXPECT_EQ(name, "Keep");
    }
}

TEST_F(TSaveFileTest, FailedSaveKeepsTheOldFile)
{
    const std::string old = "40\n2\n9\nAnn\n";
    WriteBytes(save, old);
    TGameSK sk;
    sk.NewGame();
    sk.Score = 500;

    // With no room to write, the save reports -1, the old game keeps its bytes and no temporary
    // file stays behind.
    EXPECT_EQ(WithoutRoom([&] { return sk.SaveGame("Bob", save); }), -1);
    EXPECT_EQ(ReadBytes(save), old);
    EXPECT_FALSE(Exists("delvex.tmp"));

    // The saved game's name taken by a folder: it stays a folder.
    std::filesystem::create_directory("folder.sav");
    EXPECT_EQ(sk.SaveGame("Bob", "folder.sav"), -1);
    EXPECT_TRUE(std::filesystem::is_empty("folder.sav"));

    // A folder under the old temporary name is in nobody's way.
    std::filesystem::create_directory("delvex.tmp");
    EXPECT_EQ(sk.SaveGame("Bob", save), 0);
    // Level 1 and 10 lives come from NewGame; only the score was set by hand.
    EXPECT_EQ(ReadBytes(save), "500\n1\n10\nBob\n");
    EXPECT_TRUE(std::filesystem::is_empty("delvex.tmp"));
}

TEST_F(TSaveFileTest, ReadOnlySaveIsKept)
{
    // Marked read-only: no later level replaces it, whoever runs the game.
    const std::string old = "40\n2\n9\nAnn\n";
    WriteBytes(save, old);
    // On POSIX systems, replacing a file by renaming another over it asks for rights on the folder
    // and not on the file, so this mark has to be respected by the save itself.
    std::filesystem::permissions(save, std::filesystem::perms::owner_read);
    TGameSK sk;
    sk.NewGame();
    EXPECT_EQ(sk.SaveGame("Bob", save), -1);
    EXPECT_EQ(ReadBytes(save), old);
    // The mask leaves just the permission bits, which must not have been widened by the attempt.
    EXPECT_EQ(std::filesystem::status(save).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read);
    EXPECT_FALSE(Exists("delvex.tmp"));
}

TEST_F(TSaveFileTest, UnwritableFolderKeepsTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string old = "40\n2\n9\nAnn\n";
    WriteBytes(save, old);
    // Files in the folder can still be reached and read, but none can be created, renamed or
    // removed.
    std::filesystem::permissions(".", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    TGameSK sk;
    sk.NewGame();
    EXPECT_EQ(sk.SaveGame("Bob", save), -1);
    // Given back before the checks, and the save above is tested with EXPECT and not ASSERT, so
    // this line is reached even when it fails and the folder can be cleared away.
    std::filesystem::permissions(".", std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(save), old);
}

} // namespace
