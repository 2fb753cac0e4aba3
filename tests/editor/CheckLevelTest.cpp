// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Check level: the item in the menu, the answer for the level on the canvas, the route
// drawn over it until the level changes, stopping a long check, and watching the route.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../app/TAsciiLevel.h"
#include "../solver/TEndlessLevel.h"
#include "TEditorFixture.h"
#include "view/TUiStrings.h"

namespace {

// Hero, an enemy, a treasure under a brick and the exit beyond it.
TLevel Drawn()
{
    std::vector<std::string> rows(TLevel::rows - 4);
    rows.push_back("=P E ========");
    rows.push_back("=#===========");
    rows.push_back("=$        X==");
    rows.push_back("=============");
    return AsciiLevel(rows);
}

class CheckLevelTest : public TEditorFixture {
protected:
    void SetUp() override
    {
        TEditorFixture::SetUp();
        form.StartEditor1Click();
        form.editLevel = Drawn();
        form.editModified = 1;
    }

    uint32_t Pixel(int row, int col, int dx = 0, int dy = 0) const
    {
        return platform.lastFrame.At(col * 16 + dx, row * 20 + dy);
    }

    // Runs the main loop with a key pressed at `keyAtMs`; what `watchEach` saw at every frame.
    void RunLoop(uint32_t keyAtMs, const std::function<void()>& watchEach)
    {
        platform.onPresent = watchEach;
        platform.At(keyAtMs, [this] { form.FormKeyDown(vkSpace, 0); });
        form.MainLoop();
        platform.onPresent = nullptr;
    }
};

const std::vector<TMenuItem*>& EditItems(TForm1& form) { return form.menu.Edit1.items; }

TEST_F(CheckLevelTest, ComesAfterTestLevelInTheEditMenuBehindASeparatorWithAShortcutOfItsOwn)
{
    const auto& items = EditItems(form);
    // Later additions come after it.
    ASSERT_GE(items.size(), 10u);
    EXPECT_EQ(items[7], &form.menu.Testcurrentlevel1);
    EXPECT_TRUE(items[8]->separator);
    EXPECT_EQ(items[9], &form.menu.Checklevel1);
    UpdateMenuStates(form);
    EXPECT_EQ(form.menu.Checklevel1.shortcut, "F9");

    std::vector<std::string> shortcuts;
    std::function<void(const std::vector<TMenuItem*>&)> collect = [&](const std::vector<TMenuItem*>& list) {
        for (const TMenuItem* item : list) {
            if (!item->shortcut.empty())
                shortcuts.push_back(item->shortcut);
            collect(item->items);
        }
    };
    collect(form.menu.items);
    EXPECT_EQ(std::count(shortcuts.begin(), shortcuts.end(), "F9"), 1);

    // Every place the language sets a caption by still holds its own item, with its own row.
    struct {
        int path[3];
        const char* name;
        int row;
    } const places[] = {{{0, -1, -1}, "File1", uiFile}, {{0, 0, -1}, "Newgame1", uiNewGame},
        {{0, 1, -1}, "Loadgame1", uiLoadGame}, {{0, 3, -1}, "Restartlevel1", uiRestartLevel},
        {{0, 4, -1}, "Back1", uiReturnToGame}, {{0, 6, -1}, "Exit1", uiExit}, {{1, -1, -1}, "Options1", uiOptions},
        {{1, 0, -1}, "Game1", uiGameSpeed}, {{1, 0, 0}, "Accelerate1", uiAccelerate},
        {{1, 0, 1}, "SlowDown1", uiSlowDown}, {{1, 1, -1}, "EnableSound1", uiEnableSound},
        {{1, 2, -1}, "Language1", uiLanguage}, {{1, 2, 0}, "English1", uiEnglish},
        {{1, 2, 1}, "Russian1", uiRussian}, {{1, 4, -1}, "Gamesetup1", uiGameOptions},
        {{1, 5, -1}, "Skin1", uiSkins}, {{1, 7, -1}, "Resettodefaults1", uiResetDefaults},
        {{2, -1, -1}, "Score1", uiScoreMenu}, {{3, -1, -1}, "Edit1", uiEdit},
        {{3, 0, -1}, "StartEditor1", uiStartEditor}, {{3, 1, -1}, "Savelevel1", uiSaveLevel},
        {{3, 2, -1}, "Savelevelappendtomapfile1", uiSaveLevelAppend}, {{3, 3, -1}, "Deletelevel1", uiDeleteLevel},
        {{3, 5, -1}, "Showtoolpanel1", uiShowToolPanel}, {{3, 7, -1}, "Testcurrentlevel1", uiTestLevel},
        {{3, 9, -1}, "Checklevel1", uiCheckLevel}};
    for (int language : {1, 0}) {
        if (language == 1)
            form.Russian1Click();
        else
            form.English1Click();
        for (const auto& place : places) {
            const TMenuItem* item = nullptr;
            const std::vector<TMenuItem*>* list = &form.menu.items;
            for (int at : place.path) {
                if (at < 0)
                    break;
                ASSERT_LT(at, static_cast<int>(list->size())) << place.name;
                item = (*list)[at];
                list = &item->items;
            }
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->name, place.name);
            EXPECT_EQ(item->caption, UiText(place.row, language)) << place.name;
        }
    }
}

TEST_F(CheckLevelTest, IsOnlyOfferedWhereTestingIs)
{
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.Checklevel1.enabled);
    form.Newgame1Click();
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Checklevel1.enabled);
    EXPECT_FALSE(form.menu.Testcurrentlevel1.enabled);
}

TEST_F(CheckLevelTest, AnswersForTheUnsavedLevelAndDrawsItsRoute)
{
    form.MenuClick(cmdChecklevel1);
    ASSERT_EQ(platform.checksShown.size(), 1u);
    const auto& shown = platform.checksShown.back();
    EXPECT_EQ(shown.caption, "Check level");
    EXPECT_EQ(shown.answer.rfind("This level can be won: ", 0), 0u) << shown.answer;
    EXPECT_NE(shown.answer.find(" key presses, 1 hole dug."), std::string::npos) << shown.answer;
    EXPECT_TRUE(shown.canWatch);
    EXPECT_EQ(form.editModified, 1); // checking saves nothing

    // The start, the exit and the way between are framed in green; the dug brick in orange.
    const uint32_t green = Rgb(64, 240, 96);
    const uint32_t orange = Rgb(255, 140, 0);
    EXPECT_EQ(Pixel(16, 1), green);
    EXPECT_EQ(Pixel(18, 5, 15, 19), green);
    EXPECT_EQ(Pixel(18, 10), green);
    EXPECT_EQ(Pixel(17, 1, 1, 1), orange);
    EXPECT_NE(Pixel(16, 8), green); // not on the way
    EXPECT_NE(Pixel(16, 1, 8, 10), green); // a frame, not a fill

    // Moving the cursor keeps the route; a change to the level takes it away.
    form.FormKeyDown(vkRight, 0);
    EXPECT_EQ(Pixel(16, 1), green);
    form.editLevel.SetCursor(5, 20);
    form.FormKeyDown('1', 0); // concrete, far from the way
    EXPECT_NE(Pixel(16, 1), green);
    EXPECT_NE(Pixel(17, 1, 1, 1), orange);
}

struct TBrokenCase {
    const char* what;
    std::function<void(TLevel&)> breakIt;
    int language;
    const char* answer;
};

class CheckLevelAnswers : public CheckLevelTest, public testing::WithParamInterface<TBrokenCase> {};

TEST_P(CheckLevelAnswers, ForABrokenLevel)
{
    form.MenuClick(cmdChecklevel1); // a route first, which the broken level must not keep
    GetParam().breakIt(form.editLevel);
    if (GetParam().language == 1)
        form.Russian1Click();
    form.MenuClick(cmdChecklevel1);
    ASSERT_EQ(platform.checksShown.size(), 2u);
    EXPECT_EQ(platform.checksShown.back().answer, GetParam().answer);
    EXPECT_FALSE(platform.checksShown.back().canWatch);
    EXPECT_FALSE(form.checkedRoute.Fits(form.editLevel));
    EXPECT_NE(Pixel(16, 1), Rgb(64, 240, 96));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CheckLevelAnswers,
    testing::Values(
        TBrokenCase{"treasure under concrete", [](TLevel& l) { l.SetCell(17, 1, tileConcrete); }, 0,
                    "The treasure at column 1, row 18 is never reached."},
        TBrokenCase{"treasure walled in with the hero", [](TLevel& l) { l.SetCell(18, 2, tileConcrete); }, 0,
                    "The exit at column 10, row 18 is never reached."},
        TBrokenCase{"exit out of reach", [](TLevel& l) { l.SetExit(3, 10); }, 0,
                    "The exit at column 10, row 3 is never reached."},
        TBrokenCase{"no hero", [](TLevel& l) { l.SetCell(16, 1, tileEmpty); }, 0, "No hero start."},
        // "Нет начальной позиции героя."
        TBrokenCase{"no hero, in Russian", [](TLevel& l) { l.SetCell(16, 1, tileEmpty); }, 1,
                    "\xCD\xE5\xF2 \xED\xE0\xF7\xE0\xEB\xFC\xED\xEE\xE9 \xEF\xEE\xE7\xE8\xF6\xE8\xE8 \xE3\xE5\xF0\xEE\xFF."}),
    [](const testing::TestParamInfo<TBrokenCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(CheckLevelTest, CancelStopsALongCheckAndKeepsNoRoute)
{
    form.MenuClick(cmdChecklevel1);
    ASSERT_TRUE(form.checkedRoute.Fits(form.editLevel));
    form.editLevel = EndlessLevel();
    platform.checkAnswers = {chkCancelled};
    form.MenuClick(cmdChecklevel1); // returns only once the search has stopped
    ASSERT_EQ(platform.checksShown.size(), 2u);
    EXPECT_EQ(platform.checksShown.back().answer, "");
    EXPECT_FALSE(form.checkedRoute.Fits(form.editLevel));
    EXPECT_EQ(form.gameMode, gmEditor);
}

TEST_F(CheckLevelTest, WatchPlaysTheRouteAloneToTheExitAndAKeyReturnsToTheEditor)
{
    platform.checkAnswers = {chkWatch};
    form.MenuClick(cmdChecklevel1);
    ASSERT_TRUE(form.watch.active);
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.TestFlag, 1);

    bool won = false;
    int enemiesSeen = 0;
    std::pair<int, int> heroAtWin;
    RunLoop(30000, [&] {
        for (const THuman& enemy : form.enemies)
            enemiesSeen += enemy.bot == 1;
        if (form.watch.won && !won) {
            won = true;
            heroAtWin = {form.hero.posY, form.hero.posX};
        }
    });
    EXPECT_TRUE(won);
    EXPECT_EQ(heroAtWin, std::make_pair(18, 10));
    EXPECT_EQ(enemiesSeen, 0);
    EXPECT_EQ(form.gameMode, gmEditor);
    EXPECT_FALSE(form.watch.active);
    EXPECT_TRUE(SameLevel(form.editLevel, Drawn()));
    EXPECT_EQ(form.editModified, 1); // still not saved, and still said so
    EXPECT_EQ(Pixel(16, 1), Rgb(64, 240, 96)); // the route is still there to look at
}

// The watched run wins in the very tick the check counted, neither later nor sooner: an easy
// route would still be won a tick out of step.
TEST_F(CheckLevelTest, AWatchedRouteWinsInTheTicksTheCheckReported)
{
    TLevelSolver solver;
    const TSolverResult result = solver.Solve(Drawn());
    ASSERT_TRUE(result.Won());
    platform.checkAnswers = {chkWatch};
    form.MenuClick(cmdChecklevel1);
    int ticksAtWin = -1;
    RunLoop(30000, [&] {
        if (form.watch.won && ticksAtWin < 0)
            ticksAtWin = form.watch.tick;
    });
    EXPECT_EQ(ticksAtWin, result.ticks);
    EXPECT_EQ(PlayRoute(Drawn(), result.script, 10000), result.ticks);
}

TEST_F(CheckLevelTest, AKeyEndsAWatchedRunHalfWay)
{
    platform.checkAnswers = {chkWatch};
    form.MenuClick(cmdChecklevel1);
    bool won = false;
    RunLoop(form.frameDelay * 10, [&] { won = won || form.watch.won; });
    EXPECT_FALSE(won);
    EXPECT_EQ(form.gameMode, gmEditor);
    EXPECT_FALSE(form.watch.active);
    EXPECT_EQ(form.editModified, 1);
}

TEST_F(CheckLevelTest, ACheckAskedDuringAWatchedRunStartsFromTheEditor)
{
    platform.checkAnswers = {chkWatch, chkClosed};
    form.MenuClick(cmdChecklevel1);
    platform.At(form.frameDelay * 10, [this] { form.MenuClick(cmdChecklevel1); });
    platform.At(form.frameDelay * 1000, [this] { form.gameMode = gmClosing; }); // a run left playing
    form.MainLoop();
    ASSERT_EQ(platform.checksShown.size(), 2u);
    EXPECT_EQ(platform.checksShown.back().answer.rfind("This level can be won: ", 0), 0u);
    EXPECT_EQ(form.gameMode, gmEditor);
    EXPECT_FALSE(form.watch.active);
    EXPECT_TRUE(SameLevel(form.editLevel, Drawn()));
    EXPECT_EQ(form.editModified, 1);
}

} // namespace
