// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "TFormFixture.h"

namespace {

// Gathers names from the whole menu tree. An item is judged by its own flag alone, so children of
// a disabled item are not added on its account.
std::set<std::string> DisabledItems(TMainMenu& menu)
{
    std::set<std::string> names;
    // A std::function and not auto, because the lambda has to call itself by name.
    std::function<void(const std::vector<TMenuItem*>&)> walk = [&](const std::vector<TMenuItem*>& items) {
        for (TMenuItem* item : items) {
            if (!item->separator && !item->enabled)
                names.insert(item->name);
            walk(item->items);
        }
    };
    walk(menu.items);
    return names;
}

} // namespace

using StartupTest = TFormFixture;

TEST_F(StartupTest, FirstStartLeavesTheDocumentedState)
{
    form.FormCreate();
    EXPECT_EQ(form.gameMode, gmIdle);
    EXPECT_EQ(form.playerName, "Player");
    EXPECT_EQ(form.frameDelay, 76);
    EXPECT_EQ(form.soundOn, 1);
    EXPECT_EQ(form.mapFileName, "delvex.lvl");
    EXPECT_EQ(form.editMapFileName, "delvex.lvl");
    EXPECT_EQ(form.recordFileName, "delvex.top");
    EXPECT_EQ(form.recordRow, -1);
    EXPECT_EQ(form.skinChanged, 1);
    EXPECT_EQ(platform.windowLeft, 177);
    EXPECT_EQ(platform.windowTop, 20);
    EXPECT_EQ(std::filesystem::file_size("delvex.top"), 20u * 63u);

    const std::set<std::string> expected = {"Restartlevel1", "Back1", "Savelevel1", "Savelevelappendtomapfile1",
        "Deletelevel1", "Showtoolpanel1", "Testcurrentlevel1", "Checklevel1", "Checkwithenemies1",
        // the editor's own, which work on its canvas only
        "Undo1", "Redo1", "Copyleveltext1", "Pasteleveltext1", "Newlevel1", "Copylevelatend1", "Movelevelup1",
        "Moveleveldown1", "Copylevelto1", "Levelname1"};
    UpdateMenuStates(form);
    EXPECT_EQ(DisabledItems(form.menu), expected);
    EXPECT_TRUE(form.menu.EnableSound1.checked);
    EXPECT_TRUE(form.menu.English1.checked);
    EXPECT_FALSE(form.menu.Russian1.checked);
    EXPECT_TRUE(form.menu.Quarrendell1.checked);
    EXPECT_TRUE(form.menu.Showtoolpanel1.checked);
    const std::vector<std::string> sounds = {"dead.wav", "drop.wav", "gold.wav", "good.wav", "rise.wav", "step.wav"};
    EXPECT_EQ(platform.sound.loaded, sounds);
    // The first picture already shows the chosen skin.
    EXPECT_EQ(form.delvex_mask.pixels, form.artwork.default_mask.pixels);
}

TEST_F(StartupTest, WithoutSoundLibrarySoundIsOffAndItsItemDisabled)
{
    platform.sound.initializeResult = 0;
    form.FormCreate();
    EXPECT_EQ(form.soundOn, 0);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.EnableSound1.enabled);
    EXPECT_FALSE(form.menu.EnableSound1.checked);
    EXPECT_TRUE(platform.sound.loaded.empty());
    UpdateMenuStates(form);
    EXPECT_EQ(DisabledItems(form.menu).count("EnableSound1"), 1u);
}

TEST_F(StartupTest, AnExistingHighScoreFileIsKept)
{
    {
        // Seven bytes are no full table; a start that created the file anew would leave 1260
        // instead.
        FILE* f = std::fopen("delvex.top", "wb");
        std::fputs("keep me", f);
        std::fclose(f);
    }
    form.FormCreate();
    EXPECT_EQ(std::filesystem::file_size("delvex.top"), 7u);
}

TEST_F(StartupTest, SoundToggles)
{
    form.FormCreate();
    form.EnableSound1Click();
    EXPECT_EQ(form.soundOn, 0);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.EnableSound1.checked);
    form.EnableSound1Click();
    EXPECT_EQ(form.soundOn, 1);
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.EnableSound1.checked);
}

TEST_F(StartupTest, SpeedStepsStopAtSixAndFourHundredAndOne)
{
    form.FormCreate();
    struct TCase {
        int from;
        bool accelerate;
        int to;
    };
    // A step is 5 and is left out entirely, not shortened, when it would pass an end: 10 - 5 is
    // below 6, so 10 stays, and 400 + 5 is above 401, so 400 stays. Going up, only the upper end
    // counts, so -3 becomes 2.
    const TCase cases[] = {
        {11, true, 6}, {6, true, 6}, {10, true, 10}, {76, true, 71},
        {396, false, 401}, {401, false, 401}, {400, false, 400}, {76, false, 81}, {-3, false, 2},
    };
    for (const TCase& c : cases) {
        form.frameDelay = c.from;
        c.accelerate ? form.Accelerate1Click() : form.SlowDown1Click();
        EXPECT_EQ(form.frameDelay, c.to) << c.from << (c.accelerate ? " accelerate" : " slow down");
    }
}

using MainLoopTest = TFormFixture;

// Runs the loop in a mode without ticks until the clock reaches stopAt (not paused, where the
// loop sleeps once the picture stands).
static std::vector<uint32_t> FramesUntil(TFormFixture& fx, THeadlessPlatform& platform, TForm1& form, uint32_t stopAt)
{
    (void)fx;
    form.gameMode = gmReady;
    platform.At(stopAt, [&form] { form.gameMode = gmIdle; });
    form.MainLoop();
    return platform.frameTimes;
}

TEST_F(MainLoopTest, AFrameComesWhenDueAndNotBefore)
{
    form.FormCreate();
    platform.now = 1000;
    const std::vector<uint32_t> frames = FramesUntil(*this, platform, form, 1300);
    // The first frame comes at once, then one every 76 ms; the next would fall at 1304, after the
    // stop.
    EXPECT_EQ(frames, (std::vector<uint32_t>{1000, 1076, 1152, 1228}));
    EXPECT_EQ(form.lastFrameTicks, 1228u);
}

TEST_F(MainLoopTest, PacingSurvivesTheCounterWrapping)
{
    form.FormCreate();
    form.lastFrameTicks = 0xFFFFFFFFu - 50; // 51 ms before the wrap
    // 40 ms after the last frame, so the next is due in 36: 11 up to the wrap and 25 beyond it. An
    // unsigned difference of the two counters still gives the elapsed time there.
    platform.now = 0xFFFFFFFFu - 10;
    const std::vector<uint32_t> frames = FramesUntil(*this, platform, form, 200);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], 25u); // 76 ms after the last frame, across the wrap
    EXPECT_EQ(frames[1], 101u);
}

TEST_F(MainLoopTest, ZeroDelayMakesAFrameOnEveryPass)
{
    form.FormCreate();
    form.frameDelay = 0;
    form.gameMode = gmReady;
    platform.now = 500;
    platform.onPresent = [&] {
        if (platform.frameCount == 5)
            form.gameMode = gmIdle;
        ++platform.now; // each pass takes a moment
    };
    form.MainLoop();
    EXPECT_EQ(platform.frameCount, 5);
}

TEST_F(MainLoopTest, NegativeDelayMakesNoFrameButStaysResponsive)
{
    form.FormCreate();
    form.frameDelay = -5;
    platform.now = 100;
    bool handled = false;
    // Falls in the middle of the run to show that events are still handled while no frame is made.
    platform.At(3000, [&] { handled = true; });
    const std::vector<uint32_t> frames = FramesUntil(*this, platform, form, 6000);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(handled);
}

TEST_F(MainLoopTest, TimerStartsTheLoopOnlyInItsModes)
{
    form.FormCreate();
    // Paused belongs here although MainLoop does make frames in it when called directly, as
    // FramesUntil does.
    for (int mode : {gmIdle, gmEditor, gmScoreTable, gmPaused}) {
        form.gameMode = mode;
        form.Timer1Timer();
        EXPECT_EQ(platform.frameCount, 0) << mode;
    }
    form.gameMode = gmReady;
    platform.now = 1000;
    platform.At(1100, [&] { form.gameMode = gmIdle; });
    form.Timer1Timer();
    // Frames at 1000 and 1076; the next, at 1152, lies beyond the stop.
    EXPECT_EQ(platform.frameCount, 2);
    EXPECT_FALSE(form.timerEnabled);
}

TEST_F(MainLoopTest, ATimerEventInsideTheLoopStartsNoSecondLoop)
{
    form.FormCreate();
    form.gameMode = gmReady;
    platform.now = 1000;
    // Within one pump: the table is shown (the timer comes on), a new game begins, the timer fires.
    platform.At(1100, [&] {
        form.gameMode = gmScoreTable;
        form.EnableTimer1();
        // Back in a mode that starts the loop, since in gmScoreTable the timer would return anyway
        // and prove nothing.
        form.gameMode = gmReady;
        form.Timer1Timer();
        EXPECT_EQ(platform.now, 1100u); // returned at once instead of looping on its own
        EXPECT_FALSE(form.timerEnabled); // and the timer is off again while the loop runs
        EXPECT_FALSE(platform.timerEnabled);
    });
    // Ends the outer loop, which has to carry on after the nested timer event.
    platform.At(1300, [&] { form.gameMode = gmIdle; });
    form.Timer1Timer();
    EXPECT_EQ(form.gameMode, gmIdle);
    // Frames kept their pace: one loop made them all.
    EXPECT_EQ(platform.frameTimes, (std::vector<uint32_t>{1000, 1076, 1152, 1228}));
}


TEST_F(MainLoopTest, AnOpenMenuHoldsPlayUntilItCloses)
{
    form.FormCreate();
    form.gameSK.NewGame();
    form.gameMode = gmPlaying;
    platform.now = 1000;
    // Open over the frames of 1000 to 1304, closed before the one of 1380.
    platform.menuOpen = true;
    platform.At(1340, [&] { platform.menuOpen = false; });
    platform.At(1540, [&] { form.gameMode = gmIdle; });
    form.MainLoop();
    EXPECT_EQ(platform.frameCount, 8); // the picture kept coming
    EXPECT_EQ(form.gameSK.TimeCount, 48 - 3); // ticks only at 1380, 1456 and 1532
    EXPECT_EQ(form.gameSK.Score, 0);
}

// Paused, the loop draws the paused picture and then sleeps until an event comes; a key that
// resumes gets its frame and tick at once, and something changed meanwhile is drawn.
TEST_F(MainLoopTest, PausedTheLoopSleepsUntilAnEvent)
{
    form.FormCreate();
    form.gameSK.NewGame();
    form.gameMode = gmPlaying;
    platform.now = 1000;
    platform.At(1100, [&] { form.FormKeyDown(vkEscape, 0); });
    int waitsPaused = 0;
    TSurface before;
    platform.At(1500, [&] {
        waitsPaused = platform.waits;
        before = platform.lastFrame;
    });
    // A skin chosen while paused is drawn.
    platform.At(3000, [&] { form.BlackWhite1Click(); });
    TSurface after;
    platform.At(6000, [&] {
        waitsPaused = platform.waits - waitsPaused;
        after = platform.lastFrame;
        form.FormKeyDown(vkSpace, 0);
    });
    platform.At(6200, [&] { form.gameMode = gmIdle; });
    form.MainLoop();

    // The paused picture stands within a few frames; then only the skin's change draws: the
    // frame that applies it, the whole new picture, one that finds nothing left to draw.
    std::vector<uint32_t> paused;
    for (uint32_t t : platform.frameTimes)
        if (t > 1500 && t < 6000)
            paused.push_back(t);
    EXPECT_EQ(paused, (std::vector<uint32_t>{3000, 3076, 3152}));
    EXPECT_NE(before.pixels, after.pixels);
    // The waits that the skin's event and its three frames ended.
    EXPECT_LE(waitsPaused, 4);
    EXPECT_GE(platform.waitsForever, 2);
    // Resumed: a frame and a tick at once, then the pace of play.
    const auto resumed = std::find(platform.frameTimes.begin(), platform.frameTimes.end(), 6000u);
    ASSERT_NE(resumed, platform.frameTimes.end());
    ASSERT_NE(resumed + 1, platform.frameTimes.end());
    EXPECT_EQ(*(resumed + 1), 6076u);
    EXPECT_EQ(form.gameMode, gmIdle);
}
