// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "TFormFixture.h"
#include "view/TUiStrings.h"

namespace {

// Checks how the form reacts when its window loses focus, and how its menu handles the window
// commands and the change of language. Each test runs on a fresh form and platform from the
// fixture, so nothing carries over between tests. The focus tests set gameMode by hand and call
// the form's handlers directly. The menu tests call FormCreate first, then read what the platform
// recorded or what the menu holds.
class WindowCommandsTest : public TFormFixture {};

TEST_F(WindowCommandsTest, FocusLossPausesPlayOnlyAndOnlyWhenTheOptionIsOn)
{
    struct {
        int mode;
        bool option;
        int expected;
    } cases[] = {
        {gmPlaying, true, gmPaused},
        {gmPlaying, false, gmPlaying},
        {gmReady, true, gmReady},
        {gmPaused, true, gmPaused},
        {gmGameOver, true, gmGameOver},
        {gmIdle, true, gmIdle},
        {gmScoreTable, true, gmScoreTable},
        {gmEditor, true, gmEditor},
    };
    for (const auto& c : cases) {
        // Set again for each row because the call below may change it: the first row leaves the
        // form in gmPaused, and the second must start from gmPlaying.
        form.gameMode = c.mode;
        form.shell.pauseWhenInactive = c.option;
        form.FormDeactivate();
        EXPECT_EQ(form.gameMode, c.expected) << "mode " << c.mode << " option " << c.option;
    }
}

TEST_F(WindowCommandsTest, APauseFromFocusLossResumesAsAfterEsc)
{
    form.gameMode = gmPlaying;
    form.FormDeactivate();
    // Stops the test here if no pause came, since the last check would otherwise pass on a game
    // that had never left gmPlaying.
    ASSERT_EQ(form.gameMode, gmPaused);
    form.FormKeyDown(27, 0); // Esc does not resume
    EXPECT_EQ(form.gameMode, gmPaused);
    form.FormKeyDown(32, 0);
    EXPECT_EQ(form.gameMode, gmPlaying);
}

TEST_F(WindowCommandsTest, WindowCommandsGoToTheShellAndLeaveTheGameAlone)
{
    form.FormCreate();
    // Whatever mode FormCreate leaves is the reference, so the test does not depend on which one
    // it is.
    const int mode = form.gameMode;
    form.MenuClick(cmdSize2x1);
    form.MenuClick(cmdFullscreen1);
    form.MenuClick(cmdPausewheninactive1);
    // Compares order and number too, so a command passed on twice or out of turn fails.
    EXPECT_EQ(platform.windowCommands, (std::vector<int>{cmdSize2x1, cmdFullscreen1, cmdPausewheninactive1}));
    EXPECT_EQ(form.gameMode, mode);
    form.MenuClick(cmdNewgame1 + 1000); // not a command at all
    EXPECT_EQ(platform.windowCommands.size(), 3u);
}

TEST_F(WindowCommandsTest, NewItemsComeAfterTheOptionsMenuAndFollowTheLanguage)
{
    form.FormCreate();
    const auto& options = form.menu.Options1.items;
    // Must stop the test on a mismatch: the lines below index up to 16, the last of 17 items.
    ASSERT_EQ(options.size(), 17u);
    // Compares addresses, so the entry has to be this very menu item and not one that looks like
    // it.
    EXPECT_EQ(options[7], &form.menu.Resettodefaults1);
    EXPECT_TRUE(options[8]->separator);
    EXPECT_EQ(options[9], &form.menu.Windowsize1);
    EXPECT_EQ(options[10], &form.menu.Fullscreen1);
    EXPECT_EQ(options[11], &form.menu.Pausewheninactive1);
    EXPECT_EQ(form.menu.Fullscreen1.shortcut, "F11");
    EXPECT_TRUE(options[12]->separator);
    EXPECT_EQ(options[13], &form.menu.Controls1);
    EXPECT_EQ(options[14], &form.menu.Visibledeath1);
    EXPECT_TRUE(options[15]->separator);
    EXPECT_EQ(options[16], &form.menu.Keys1);

    form.Russian1Click();
    EXPECT_EQ(form.menu.Windowsize1.caption, UiText(uiWindowSize, 1));
    EXPECT_EQ(form.menu.Pausewheninactive1.caption, UiText(uiPauseWhenInactive, 1));
    EXPECT_EQ(form.menu.Keys1.caption, UiText(uiKeys, 1));
    // The captions set by place before them are still theirs.
    EXPECT_EQ(form.menu.Resettodefaults1.caption, UiText(uiResetDefaults, 1));
    EXPECT_EQ(form.menu.Gamesetup1.caption, UiText(uiGameOptions, 1));
    EXPECT_EQ(form.menu.Holdtomove1.caption, UiText(uiHoldToMove, 1));
    EXPECT_EQ(form.menu.Visibledeath1.caption, UiText(uiVisibleDeath, 1));
    EXPECT_EQ(form.menu.Practicelevel1.caption, UiText(uiPracticeLevel, 1));
    EXPECT_EQ(form.menu.Howtoplay1.caption, UiText(uiHowToPlay, 1));
    EXPECT_EQ(form.menu.Hintforthislevel1.caption, UiText(uiHintForLevel, 1));
    EXPECT_EQ(form.menu.Help1.caption, UiText(uiHelpMenu, 1));
    // "?" keeps its caption in both languages and opens the About box itself.
    EXPECT_EQ(form.menu.N5.caption, "&?");
    EXPECT_TRUE(form.menu.N5.items.empty());
    form.English1Click();
    // A literal, unlike the UiText lookups above, so it also pins the wording after the switch
    // back from Russian.
    EXPECT_EQ(form.menu.Fullscreen1.caption, "Fullscreen");
}

} // namespace
