// SPDX-License-Identifier: GPL-3.0-or-later
// What a new player meets: hold to move, a death that can be seen, practice of a reached
// level, How to play on the very first start, and play held while a menu is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TAsciiLevel.h"
#include "TFormFixture.h"
#include "app/TKeyBindings.h"
#include "files/TLevelProgress.h"
#include "view/TUiStrings.h"

namespace {

class FirstHourTest : public TFormFixture {
protected:
    void StartForm(const std::vector<TLevel>& levels)
    {
        WriteMapFile("delvex.lvl", levels);
        form.FormCreate();
        form.playLevel.random.Seed(7);
    }
    void Pass() { form.LoopPass(true); }
    void Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            Pass();
    }
    // A level starts at the release of the first game key: Up, which goes nowhere here.
    void StartPlay()
    {
        form.FormKeyDown(vkUp, 0);
        form.FormKeyUp(vkUp, 0);
        ASSERT_EQ(form.gameMode, gmPlaying);
    }
    // The record of the game played on a second window ends where the game did.
    void ExpectTheRecordPlaysTheGameAgain()
    {
        THeadlessPlatform again;
        TForm1 replay(again);
        replay.FormCreate();
        replay.Play() = form.playRecord.start;
        replay.gameMode = gmReady;
        for (const TPlayCommand& command : form.playRecord.commands)
            replay.ReplayCommand(command);
        EXPECT_EQ(replay.hero.posX, form.hero.posX);
        EXPECT_EQ(replay.hero.pixelX, form.hero.pixelX);
        EXPECT_EQ(replay.hero.dir, form.hero.dir);
        EXPECT_EQ(replay.tickCount, form.tickCount);
    }
};

// Keys by pass: a key goes down ('+') or up ('-') before the pass of its number.
struct THoldStep {
    int pass;
    char what;
    int key;
};

TEST_F(FirstHourTest, HoldToMoveStandsOnceEveryArrowIsLetGoAndReplays)
{
    const struct {
        const char* name;
        bool hold;
        std::vector<THoldStep> keys;
        int passes;
        int posX; // where the hero ends, standing on his cell
    } cases[] = {
        // Three ticks a cell: let go after seven, the hero is a tick into the third cell.
        {"keep going walks on", false, {{0, '+', vkRight}, {7, '-', vkRight}}, 30, 10},
        {"hold stands at the next cell", true, {{0, '+', vkRight}, {7, '-', vkRight}}, 30, 3},
        {"let go on a cell stands there", true, {{0, '+', vkRight}, {6, '-', vkRight}}, 30, 2},
        {"a tap moves one cell", true, {{0, '+', vkRight}, {0, '-', vkRight}}, 30, 1},
        {"the arrow still held takes over", true,
            {{0, '+', vkRight}, {6, '+', vkLeft}, {9, '-', vkLeft}, {15, '-', vkRight}}, 30, 3},
        {"nothing held, nothing moves", true, {}, 30, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("quarrendell.progress");
        THeadlessPlatform p;
        TForm1 f(p);
        TFormKeySink sink{f};
        TInputRouter router{f.menu, sink};
        p.keyUpHandler = [&router](int key) { router.KeyUp(key, ssNone, false); };
        WriteMapFile("delvex.lvl", {CorridorLevel("P          =")});
        f.FormCreate();
        f.shell.holdToMove = c.hold;
        f.Newgame1Click();
        f.FormKeyDown(vkUp, 0);
        f.FormKeyUp(vkUp, 0);
        ASSERT_EQ(f.gameMode, gmPlaying);
        for (int pass = 0; pass < c.passes; ++pass) {
            for (const THoldStep& step : c.keys)
                if (step.pass == pass)
                    step.what == '+' ? f.FormKeyDown(step.key, 0) : f.FormKeyUp(step.key, 0);
            f.LoopPass(true);
        }
        EXPECT_EQ(f.hero.posX, c.posX);
        EXPECT_EQ(f.hero.ph, 0);
        // Played again from its record, the game ends the same.
        THeadlessPlatform again;
        TForm1 replay(again);
        replay.FormCreate();
        replay.Play() = f.playRecord.start;
        replay.gameMode = gmReady;
        for (const TPlayCommand& command : f.playRecord.commands)
            replay.ReplayCommand(command);
        EXPECT_EQ(replay.hero.posX, f.hero.posX);
        EXPECT_EQ(replay.hero.pixelX, f.hero.pixelX);
        EXPECT_EQ(replay.tickCount, f.tickCount);
    }
}

TEST_F(FirstHourTest, HoldToMoveKeepsTheRulesOfFallingAndTheLevelStart)
{
    // Let go over a gap: he stands where he is let go, but a fall is a fall.
    StartForm({AsciiLevel({"", "", "P  ", "## #", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", std::string(30, '=')})});
    form.shell.holdToMove = true;
    form.Newgame1Click();
    StartPlay();
    form.FormKeyDown(vkRight, 0);
    Passes(7);
    form.FormKeyUp(vkRight, 0);
    Passes(40);
    EXPECT_EQ(form.hero.posX, 2);
    EXPECT_EQ(form.hero.posY, 18); // fell through the gap to the floor
    EXPECT_EQ(form.hero.ph, 0);
}

// A caught hero stays on screen, marked, before the ready frame; keys wait for it.
TEST_F(FirstHourTest, ADeathYouCanSeeHoldsTheCatchBeforeTheReadyFrame)
{
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible ? "a death you can see" : "as drawn");
        THeadlessPlatform p;
        p.sound.initializeResult = 0;
        TForm1 f(p);
        WriteMapFile("delvex.lvl", {CorridorLevel("P  E=")});
        f.FormCreate();
        f.shell.visibleDeath = visible;
        f.Newgame1Click();
        f.FormKeyDown(vkRight, 0);
        f.FormKeyUp(vkRight, 0);
        p.now = 1000;
        for (int i = 0; i < 50 && f.gameMode == gmPlaying; ++i)
            f.LoopPass(true);
        ASSERT_EQ(f.gameMode, gmReady);
        ASSERT_EQ(f.gameSK.Lives, 9);
        const TSurface caught = p.lastFrame;
        // The hero is back at his start in play; the picture may still show the catch.
        EXPECT_EQ(f.hero.posX, 0);
        p.now += 300;
        f.LoopPass(true);
        f.FormKeyDown(vkRight, 0);
        EXPECT_EQ(f.startKeyState, visible ? 0 : 2);
        if (visible) {
            EXPECT_EQ(p.lastFrame.pixels, caught.pixels); // nothing drawn over it yet
            // The ring around the hero, where he was caught: red.
            bool ring = false;
            for (uint32_t pixel : caught.pixels)
                ring = ring || pixel == Rgb(255, 40, 40);
            EXPECT_TRUE(ring);
            p.now += TForm1::catchHoldMs;
            f.LoopPass(true);
            EXPECT_NE(p.lastFrame.pixels, caught.pixels); // the ready frame
            f.FormKeyDown(vkRight, 0);
            EXPECT_EQ(f.startKeyState, 2);
        }
    }
}

TEST_F(FirstHourTest, PracticePlaysAReachedLevelWithOneLifeAndNoEntry)
{
    StartForm({CorridorLevel("P   X"), CorridorLevel("P  E="), CorridorLevel("P  $ X")});
    // Nothing reached yet: the first level is offered.
    form.Practicelevel1Click();
    ASSERT_EQ(platform.practiceShown.size(), 1u);
    EXPECT_EQ(platform.practiceShown[0].items.size(), 1u);
    EXPECT_EQ(platform.practiceShown[0].items[0].text, "Level 1");
    form.gameMode = gmIdle;

    // A game reaches level 2; the next start remembers it in a file of its own.
    TLevelProgress reached;
    reached.Reach("delvex.lvl", 2);
    ASSERT_TRUE(reached.Write());
    std::ofstream("delvex.names") << "Walk\t\nCaught\tA hint\n";
    form.progress.Read();
    platform.practiceAnswers.push_back([](TPracticeDialogData& d) {
        d.selected = 1;
        return true;
    });
    form.Practicelevel1Click();
    ASSERT_EQ(platform.practiceShown.size(), 2u);
    const TPracticeDialogData& shown = platform.practiceShown[1];
    ASSERT_EQ(shown.items.size(), 2u);
    EXPECT_EQ(shown.items[0].text, "Level 1: Walk");
    EXPECT_EQ(shown.items[1].text, "Level 2: Caught");
    EXPECT_EQ(shown.selected, 1); // the latest reached is offered first
    EXPECT_EQ(shown.items[1].picture.width, 480 / TForm1::practicePreviewScale);
    EXPECT_EQ(shown.items[1].picture.height, 400 / TForm1::practicePreviewScale);

    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.TestFlag, 1);
    EXPECT_EQ(form.gameSK.Lives, 1);
    EXPECT_EQ(form.gameSK.Level, 2);
    form.FormKeyDown(vkRight, 0);
    form.FormKeyUp(vkRight, 0);
    for (int i = 0; i < 50 && form.gameMode == gmPlaying; ++i)
        Pass();
    ASSERT_EQ(form.gameMode, gmGameOver);
    EXPECT_EQ(form.recordRow, -1);
    TGameSK::TScoreRecord row{};
    TGameSK::ReadScoreRow(row, 0, "delvex.top");
    std::string name;
    TGameSK::ScoreField(name, row, 0);
    EXPECT_EQ(name.find_first_not_of(' '), std::string::npos) << name; // no entry
    EXPECT_FALSE(std::filesystem::exists("delvex.sav"));
    // Any key plays the practised level again, not the editor's.
    form.FormKeyDown('Q', 0);
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.Level, 2);
    EXPECT_EQ(form.enemyCount, 1);
}

TEST_F(FirstHourTest, LevelsReachedInAGameAreKeptWhenTheSavedGameGoes)
{
    StartForm({CorridorLevel("PX"), CorridorLevel("PX"), CorridorLevel("P")});
    form.Newgame1Click();
    for (int level = 1; level <= 2; ++level) {
        form.FormKeyDown(vkRight, 0);
        form.FormKeyUp(vkRight, 0);
        for (int i = 0; i < 20 && form.gameMode == gmPlaying; ++i)
            Pass();
        ASSERT_EQ(form.gameSK.Level, level + 1);
        platform.ProcessMessages();
    }
    EXPECT_TRUE(std::filesystem::exists("delvex.sav"));
    // Another map file chosen in Game setup removes the saved game, never the progress.
    WriteMapFile("other.lvl", {CorridorLevel("P")});
    platform.gameSetupAnswers.push_back([](TGameSetupDialogData& d) {
        d.selected = static_cast<int>(std::find(d.mapFiles.begin(), d.mapFiles.end(), "other.lvl") - d.mapFiles.begin());
        return true;
    });
    form.Gamesetup1Click();
    EXPECT_FALSE(std::filesystem::exists("delvex.sav"));
    TLevelProgress read;
    ASSERT_TRUE(read.Read());
    EXPECT_EQ(read.Reached("delvex.lvl"), 3);
    EXPECT_EQ(read.Reached("other.lvl"), 0);
}

TEST_F(FirstHourTest, HowToPlayOpensByItselfOnTheVeryFirstStartOnly)
{
    const struct {
        const char* name;
        bool settingsFile;
        bool welcomed;
        bool due;
    } cases[] = {
        {"an empty folder", false, false, true},
        {"a player's settings", true, false, false},
        {"seen before", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("delvex.dat");
        if (c.settingsFile)
            std::ofstream("delvex.dat") << "1\n76\n1\n20\n177\ndelvex.lvl\nPlayer\n0\n0\n0\n0\n";
        THeadlessPlatform p;
        TForm1 f(p);
        f.shell.welcomed = c.welcomed;
        f.FormCreate();
        f.ShowWelcomeIfDue();
        EXPECT_EQ(p.howToPlayShown.size(), c.due ? 1u : 0u);
        f.ShowWelcomeIfDue();
        EXPECT_EQ(p.howToPlayShown.size(), c.due ? 1u : 0u); // once
        EXPECT_EQ(f.shell.welcomed, c.welcomed || c.due);
    }
}

// How to play, the Keys window and the list of replays, opened during play, leave the game
// paused, as the hint does; opened elsewhere, they leave the mode as it was.
TEST_F(FirstHourTest, HowToPlayAndTheKeysWindowPauseAGameInPlay)
{
    StartForm({CorridorLevel("P          =")});
    const struct {
        const char* name;
        int command;
        TGameMode before, after;
    } cases[] = {
        {"How to play in play", cmdHowtoplay1, gmPlaying, gmPaused},
        {"Keys in play", cmdKeys1, gmPlaying, gmPaused},
        {"Keys while the level waits", cmdKeys1, gmReady, gmReady},
        {"How to play while the level waits", cmdHowtoplay1, gmReady, gmReady},
        {"Replays in play", cmdReplays1, gmPlaying, gmPaused},
        {"Replays while the level waits", cmdReplays1, gmReady, gmReady},
        {"How to play paused", cmdHowtoplay1, gmPaused, gmPaused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.Newgame1Click();
        ASSERT_EQ(form.gameMode, gmReady);
        if (c.before != gmReady)
            StartPlay();
        if (c.before == gmPaused)
            form.FormKeyDown(vkEscape, 0);
        ASSERT_EQ(form.gameMode, c.before);
        form.MenuClick(c.command);
        EXPECT_EQ(form.gameMode, c.after);
    }
    // The player goes on with an arrow, as from any pause.
    form.FormKeyDown(vkRight, 0);
    EXPECT_EQ(form.gameMode, gmPlaying);
}

TEST_F(FirstHourTest, HowToPlayShowsTheKeysAndTakesTheChoices)
{
    StartForm({CorridorLevel("P")});
    platform.howToPlayAnswers.push_back([](THowToPlayData& d) {
        d.holdToMoveChosen = true;
        d.visibleDeathChosen = true;
        return true;
    });
    // The keys as bound now: dig moved to D.
    ASSERT_EQ(form.keyBindings.Bind(TGameAction::dig, vkD, form.menu), TKeyRefusal::none);
    form.MenuClick(cmdHowtoplay1);
    ASSERT_EQ(platform.howToPlayShown.size(), 1u);
    const THowToPlayData& shown = platform.howToPlayShown[0];
    EXPECT_EQ(shown.caption, "How to play");
    EXPECT_FALSE(shown.holdToMoveChosen);
    ASSERT_EQ(shown.keys.size(), 7u);
    EXPECT_EQ(shown.keys[0], (std::pair<std::string, std::string>{KeyName(vkLeft, 0), UiText(uiActionLeft, 0)}));
    EXPECT_EQ(shown.keys[4], (std::pair<std::string, std::string>{KeyName(vkD, 0), UiText(uiActionDig, 0)}));
    EXPECT_EQ(shown.keys[6].first, KeyName(vkEscape, 0));
    EXPECT_TRUE(form.shell.holdToMove);
    EXPECT_TRUE(form.shell.visibleDeath);
    // Closed without OK, the choices stay.
    platform.howToPlayAnswers.push_back([](THowToPlayData& d) {
        d.holdToMoveChosen = false;
        return false;
    });
    form.Russian1Click();
    form.MenuClick(cmdHowtoplay1);
    EXPECT_EQ(platform.howToPlayShown[1].caption, UiText(uiHowToPlay, 1));
    EXPECT_TRUE(form.shell.holdToMove);
    // F1 opens it.
    input.KeyDown(vkF1, ssNone, false);
    EXPECT_EQ(platform.howToPlayShown.size(), 3u);
}

} // namespace
