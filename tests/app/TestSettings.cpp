// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TAsciiLevel.h"
#include "TFormFixture.h"
#include "../faults/TUnprivileged.h"

namespace {

class SettingsTest : public TFormFixture {
protected:
    // Binary mode here and in Read keeps line ends untouched, so whole files can be compared byte
    // for byte.
    static void Write(const char* name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }
    static std::string Read(const char* name)
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

} // namespace

TEST_F(SettingsTest, FirstStartWritesTheDefaultsAtClose)
{
    // A saved game without settings beside it belongs to no known setup and is expected to go at
    // the first start.
    Write("delvex.sav", "1\n1\n1\nOld\n");
    form.FormCreate();
    EXPECT_FALSE(std::filesystem::exists("delvex.sav"));
    // Starting alone writes no settings; they appear only at close.
    EXPECT_FALSE(std::filesystem::exists("delvex.dat"));
    form.FormClose();
    EXPECT_EQ(Read("delvex.dat"), "1\n76\n1\n20\n177\ndelvex.lvl\nPlayer\n0\n0\n0\n0\n");
}

TEST_F(SettingsTest, OptionsSurviveARestart)
{
    Write("my.lvl", "");
    Write("delvex.dat", "0\n41\n0\n300\n250\nmy.lvl\nZoe\n1\n1\n1\n2\n");
    Write("delvex.sav", "keep");
    form.FormCreate();
    EXPECT_EQ(form.soundOn, 0);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.EnableSound1.checked);
    EXPECT_EQ(form.frameDelay, 41);
    EXPECT_EQ(form.showToolPanel, 0);
    EXPECT_EQ(platform.windowTop, 300);
    EXPECT_EQ(platform.windowLeft, 250);
    EXPECT_EQ(form.mapFileName, "my.lvl");
    EXPECT_EQ(form.recordFileName, "my.top");
    EXPECT_EQ(form.playerName, "Zoe");
    EXPECT_EQ(form.language, 1);
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.Russian1.checked);
    EXPECT_EQ(form.showDestroyedWalls, 1);
    EXPECT_EQ(form.enemiesCrossTreasure, 1);
    for (const THuman& enemy : form.enemies)
        EXPECT_EQ(enemy.TreasureWalkFlag, 1);
    EXPECT_EQ(form.skin, 2);
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.BlackWhite1.checked);
    EXPECT_EQ(form.delvex_mask.pixels, form.artwork.black_white.pixels);
    EXPECT_EQ(Read("delvex.sav"), "keep");
    form.FormClose();
    EXPECT_EQ(Read("delvex.dat"), "0\n41\n0\n300\n250\nmy.lvl\nZoe\n1\n1\n1\n2\n");
}

TEST_F(SettingsTest, DamagedValuesFallBackAsTheReaderAllows)
{
    struct TCase {
        const char* text;
        int language, skin, sound;
        const char* name;
        const char* map;
        int delay = 76;
    };
    const TCase cases[] = {
        // A delay beyond what Accelerate and Slow down reach would freeze play: held to 6..401.
        {"1\n-5\n1\n20\n177\nx.lvl\nP\n0\n0\n0\n0\n", 0, 0, 1, "P", "x.lvl", 6},
        {"1\n-2147483648\n1\n20\n177\nx.lvl\nP\n0\n0\n0\n0\n", 0, 0, 1, "P", "x.lvl", 6},
        {"1\n5\n1\n20\n177\nx.lvl\nP\n0\n0\n0\n0\n", 0, 0, 1, "P", "x.lvl", 6},
        {"1\n6\n1\n20\n177\nx.lvl\nP\n0\n0\n0\n0\n", 0, 0, 1, "P", "x.lvl", 6},
        {"1\n401\n1\n20\n177\nx.lvl\nP\n0\n0\n0\n0\n", 0, 0, 1, "P", "x.lvl", 401},
        {"1\n402\n1\n20\n177\nx.lvl\nP\n0\n0\n0\n0\n", 0, 0, 1, "P", "x.lvl", 401},
        {"1\n99999999999\n1\n20\n177\nx.lvl\nP\n0\n0\n0\n0\n", 0, 0, 1, "P", "x.lvl", 401},
        // The name is its whole line: two words, an empty name, a long one cut at 29.
        {"1\n76\n1\n20\n177\ndelvex.lvl\nAnn Lee\n1\n1\n1\n2\n", 1, 2, 1, "Ann Lee", "delvex.lvl"},
        {"1\n76\n1\n20\n177\ndelvex.lvl\n\n1\n1\n1\n2\n", 1, 2, 1, "", "delvex.lvl"},
        {"1\r\n76\r\n1\r\n20\r\n177\r\nx.lvl\r\n Ann  Lee \r\n1\r\n0\r\n0\r\n1\r\n", 1, 1, 1, " Ann  Lee ",
            "x.lvl"},
        {"1\n76\n1\n20\n177\nx.lvl\nabcdefghijklmnopqrstuvwxyz0123456789\n1\n0\n0\n1\n", 1, 1, 1,
            "abcdefghijklmnopqrstuvwxyz012", "x.lvl"},
        // A line of one word is that word, blanks around it dropped, as a word was read before.
        {"1\n76\n1\n20\n177\nx.lvl\n  Zoe \t\n1\n0\n0\n1\n", 1, 1, 1, "Zoe", "x.lvl"},
        // Not laid out one value a line: the name is the next word, as ever.
        {"1 76 1 20 177 x.lvl Zoe 1 0 0 2", 1, 2, 1, "Zoe", "x.lvl"},
        {"1\n76\n1\n20\n177\nx.lvl\nP\n2\n0\n0\n3\n", 0, 0, 1, "P", "x.lvl"},
        {"5\n76\n1\n20\n177\nx.lvl\nP\n1\n0\n0\n2\n", 1, 2, 5, "P", "x.lvl"},
        // Names that are not a bare file of the working folder are not taken.
        {"1\n76\n1\n20\n177\n../../etc/passwd\nP\n0\n0\n0\n0\n", 0, 0, 1, "P", "delvex.lvl"},
        // A long name is kept; the high-score table records its first 19 characters.
        {"1\n76\n1\n20\n177\nabcdefghijklmnopqrstu.lvl\nP\n0\n0\n0\n0\n", 0, 0, 1, "P", "abcdefghijklmnopqrstu.lvl"},
        {"", 0, 0, 0, "", "delvex.lvl"},
        // Numbers that fail leave the text for the first word.
        {"garbage", 0, 0, 0, "", "garbage"},
    };
    for (const TCase& c : cases) {
        Write("delvex.dat", c.text);
        THeadlessPlatform p;
        TForm1 f(p);
        f.FormCreate();
        EXPECT_EQ(f.language, c.language) << c.text;
        EXPECT_EQ(f.skin, c.skin) << c.text;
        EXPECT_EQ(f.soundOn, c.sound) << c.text;
        EXPECT_EQ(f.playerName, c.name) << c.text;
        EXPECT_EQ(f.mapFileName, c.map) << c.text;
        EXPECT_EQ(f.frameDelay, c.delay) << c.text;
    }
    Write("delvex.dat", std::string(10000, 'w') + "\n" + std::string(200000, '7'));
    THeadlessPlatform p;
    TForm1 f(p);
    f.FormCreate();
    EXPECT_EQ(f.mapFileName, std::string(99, 'w')); // a word is cut at the reader's 99 characters
    EXPECT_EQ(f.playerName, std::string(29, '7'));
}

TEST_F(SettingsTest, AnyNameSurvivesARestartWithTheValuesAfterIt)
{
    for (const char* name : {"", "Ann Lee", " two  blanks ", "Zoe"}) {
        {
            THeadlessPlatform p;
            TForm1 f(p);
            f.FormCreate();
            f.playerName = name;
            f.language = 1;
            f.skin = 2;
            f.FormClose();
        }
        THeadlessPlatform p;
        TForm1 f(p);
        f.FormCreate();
        EXPECT_EQ(f.playerName, name);
        EXPECT_EQ(f.language, 1) << name;
        EXPECT_EQ(f.skin, 2) << name;
        std::filesystem::remove("delvex.dat");
    }
}

// The name read is the one written back at close: a zero byte ends it, and what the cut at
// 29 characters leaves of a line is taken as a line again.
TEST_F(SettingsTest, ANameReadsAsItWillBeWritten)
{
    const struct {
        std::string line;
        std::string name;
    } cases[] = {
        {std::string("ab\0cd", 5), "ab"},
        {std::string("82 x\r\0J", 7), "82 x"},
        {"abc" + std::string(26, ' ') + "x", "abc"},
        {"Ann Lee\r\r", "Ann Lee"},
    };
    for (const auto& c : cases) {
        Write("delvex.dat", "1\n76\n1\n20\n177\nx.lvl\n" + c.line + "\n1\n0\n0\n1\n");
        {
            THeadlessPlatform p;
            TForm1 f(p);
            f.FormCreate();
            EXPECT_EQ(f.playerName, c.name);
            f.FormClose();
        }
        THeadlessPlatform p;
        TForm1 f(p);
        f.FormCreate();
        EXPECT_EQ(f.playerName, c.name);
        EXPECT_EQ(f.language, 1) << c.name;
    }
}

// A start without a sound device turns sound off for that run only: the player's choice is
// written back as it was, so that sound is on again once a device is there.
TEST_F(SettingsTest, SoundChoiceOutlivesARunWithoutADevice)
{
    const struct {
        const char* name;
        const char* stored;
        bool reset; // Reset to defaults during the run
        const char* written;
    } cases[] = {
        {"sound on is kept", "1", false, "1"},
        {"sound off is kept", "0", false, "0"},
        {"defaults mean sound on", "0", true, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("delvex.dat", std::string(c.stored) + "\n76\n1\n20\n177\ndelvex.lvl\nPlayer\n0\n0\n0\n0\n");
        {
            THeadlessPlatform p;
            p.sound.initializeResult = 0;
            TForm1 f(p);
            f.FormCreate();
            EXPECT_EQ(f.soundOn, 0);
            EXPECT_FALSE(f.menu.EnableSound1.enabled);
            EXPECT_FALSE(f.menu.EnableSound1.checked);
            if (c.reset) {
                f.Resettodefaults1Click();
                EXPECT_EQ(f.soundOn, 0);
                EXPECT_FALSE(f.menu.EnableSound1.checked);
            }
            f.FormClose();
        }
        EXPECT_EQ(Read("delvex.dat").substr(0, 2), std::string(c.written) + "\n");
        // The next start with a device plays as the player chose.
        THeadlessPlatform p;
        TForm1 f(p);
        f.FormCreate();
        EXPECT_EQ(f.soundOn, c.written[0] - '0');
        EXPECT_EQ(f.menu.EnableSound1.checked, c.written[0] == '1');
    }
}

TEST_F(SettingsTest, ReadOnlySettingsAreKept)
{
    // Settings the player marked read-only stay as they are, whatever this run changed.
    const std::string old = "0\n41\n0\n300\n250\ndelvex.lvl\nZoe\n1\n1\n1\n2\n";
    Write("delvex.dat", old);
    // Replaces all permission bits, leaving the owner able to read but not write.
    std::filesystem::permissions("delvex.dat", std::filesystem::perms::owner_read);
    form.FormCreate();
    // Takes the delay from 41 to 36, so a rewritten file would differ from the old text.
    form.Accelerate1Click();
    form.FormClose();
    EXPECT_EQ(Read("delvex.dat"), old);
    EXPECT_FALSE(std::filesystem::exists("delvex.dat.tmp"));
}

TEST_F(SettingsTest, ResetDuringPlayEndsTheGameUnderTheDefaultName)
{
    WriteMapFile("old.lvl", {CorridorLevel("P$      $")});
    Write("delvex.dat", "1\n99\n0\n20\n177\nold.lvl\nZoe\n1\n1\n1\n1\n");
    form.FormCreate();
    form.Newgame1Click();
    form.FormKeyDown(vkRight, 0);
    form.FormKeyUp(vkRight, 0);
    for (int i = 0; i < 4; ++i)
        form.LoopPass(true);
    ASSERT_EQ(form.gameSK.Score, 10);
    form.Resettodefaults1Click();
    EXPECT_EQ(form.gameMode, gmScoreTable);
    EXPECT_EQ(form.gameSK.GameFlag, 0);
    EXPECT_EQ(form.recordRow, 0);
    TGameSK::TScoreRecord row{};
    TGameSK::ReadScoreRow(row, 0, "old.top");
    std::string name;
    TGameSK::ScoreField(name, row, 2);
    EXPECT_EQ(name, "Player");
    EXPECT_EQ(form.mapFileName, "delvex.lvl");
    EXPECT_EQ(form.recordFileName, "delvex.top");
    EXPECT_EQ(form.language, 0);
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.English1.checked);
    EXPECT_EQ(form.skin, 0);
    EXPECT_EQ(form.skinChanged, 1);
    EXPECT_EQ(form.frameDelay, 76);
    EXPECT_EQ(form.enemiesCrossTreasure, 0);
    EXPECT_EQ(form.enemies[7].TreasureWalkFlag, 0);
    EXPECT_GE(platform.invalidations, 1); // the table of delvex.top is drawn anew
}

// Defaults apply whenever no settings can be read, but only a start with nothing at all of the
// settings file's name is a first start, which removes the saved game.
TEST_F(SettingsTest, OnlyASettingsFileMissingAltogetherRemovesTheSavedGame)
{
    const struct {
        const char* kind;
        void (*make)();
        bool removed;
    } cases[] = {
        {"missing", [] {}, true},
        {"a folder", [] { std::filesystem::create_directory("delvex.dat"); }, false},
        {"a pipe", [] { ASSERT_EQ(::mkfifo("delvex.dat", 0644), 0); }, false},
        {"a dangling link", [] { std::filesystem::create_symlink("gone.dat", "delvex.dat"); }, false},
        {"unreadable", [] { Write("delvex.dat", "0\n41\n"); std::filesystem::permissions("delvex.dat",
            std::filesystem::perms::none); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::filesystem::current_path(dir);
        const std::filesystem::path here = std::filesystem::path(dir) / c.kind;
        std::filesystem::create_directory(here);
        std::filesystem::current_path(here);
        c.make();
        Write("delvex.sav", "1\n1\n1\nOld\n");
        // In a child without the powers that let root read any file.
        const pid_t child = ::fork();
        if (child == 0) {
            THeadlessPlatform quiet;
            TForm1 started(quiet);
            if (!DropFileOverrides())
                ::_exit(2);
            started.FormCreate();
            const bool defaults = started.playerName == "Player" && started.frameDelay == 76;
            started.FormClose(); // what stands there stays; the options are lost, as with any unwritable file
            ::_exit(defaults ? 0 : 3);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(std::filesystem::exists("delvex.sav"), !c.removed);
        if (std::string(c.kind) == "a folder") {
            EXPECT_TRUE(std::filesystem::is_directory("delvex.dat"));
        }
    }
    std::filesystem::current_path(dir);
}

// The saved game is removed by its name in the folder: a link goes, the file it leads to stays.
TEST_F(SettingsTest, RemovingTheSavedGameNeverReachesThroughALink)
{
    std::filesystem::create_directories("outside");
    Write("outside/secret.sav", "9\n9\n9\nMine\n");
    std::filesystem::create_directory("game");
    std::filesystem::current_path("game");
    std::filesystem::create_symlink("../outside/secret.sav", "delvex.sav");
    form.FormCreate(); // a first start
    EXPECT_FALSE(std::filesystem::is_symlink("delvex.sav"));
    EXPECT_FALSE(std::filesystem::exists("delvex.sav"));
    EXPECT_EQ(Read("../outside/secret.sav"), "9\n9\n9\nMine\n");
    std::filesystem::current_path(dir);
}

// A map file without a dot keeps a table of its own; a table named ".top" is left as it is.
TEST_F(SettingsTest, AMapNameWithoutADotKeepsATableOfItsOwn)
{
    Write(".top", "somebody's");
    Write("delvex.dat", "1\n76\n1\n20\n177\nmymaps\nZoe\n0\n0\n0\n0\n");
    form.FormCreate();
    EXPECT_EQ(form.recordFileName, "mymaps.top");
    EXPECT_TRUE(std::filesystem::is_regular_file("mymaps.top"));
    EXPECT_EQ(Read(".top"), "somebody's");
}
