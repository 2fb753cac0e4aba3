// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "TEditorFixture.h"

namespace {

using TEditToolsTest = TEditorFixture;

TEST_F(TEditToolsTest, CreationReadsLevelOneAndListsTheLevels)
{
    EXPECT_EQ(form.Form2, tools.get());
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(1)));
    EXPECT_EQ(tools->ComboBox1Items,
        (std::vector<std::string>{"Level 1", "Level 2", "Level 3", "Level 4", "Level 5"}));
    EXPECT_EQ(tools->ComboBox1ItemIndex, 0);
    EXPECT_EQ(tools->Label4, "(1,1)");
    EXPECT_EQ(tools->DownButton(), 1);
    // The number says the window has not been shown yet.
    EXPECT_EQ(form.editLevelNumber, 0);
    EXPECT_FALSE(platform.editToolsShown);
    EXPECT_EQ(form.gameMode, gmIdle);
}

TEST_F(TEditToolsTest, ButtonsSetThePaintCode)
{
    const int codes[] = {tileEmpty, tileConcrete, tileBrick, tileRope, tileEnemy, tileHero, tileTreasure, tileLadder,
        paintExit};
    // Only four buttons have a hint.
    const char* hints[] = {"Space", "", "Wall", "", "", "", "Treasure", "", "Exit"};
    for (int b = 1; b <= TForm2::buttonCount; ++b) {
        tools->SpeedButtonClick(b);
        EXPECT_EQ(form.editLevel.paintCode, codes[b - 1]) << b;
        EXPECT_EQ(tools->DownButton(), b);
        EXPECT_STREQ(TForm2::ButtonHint(b), hints[b - 1]) << b;
    }
    // The number keys leave the tool alone.
    form.StartEditor1Click();
    Key('5');
    EXPECT_EQ(tools->DownButton(), 9);
}

TEST_F(TEditToolsTest, ChoosingALevelReadsIt)
{
    form.StartEditor1Click();
    // The index counts from 0 and levels from 1, so item 3 is level 4.
    tools->ComboBox1Change(3, "");
    EXPECT_EQ(form.editLevelNumber, 4);
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(4)));
    EXPECT_EQ(tools->ComboBox1ItemIndex, 3);
    EXPECT_EQ(tools->Label4, "(4,1)");
    EXPECT_TRUE(platform.messages.empty());
    // 30 columns of 16 pixels make 480.
    EXPECT_EQ(platform.lastFrame.width, 480);
}

TEST_F(TEditToolsTest, ChoosingALevelWithUnsavedChangesAsks)
{
    for (const int answer : {mrYes, mrNo}) {
        WriteLevels(5);
        tools->ComboBox1Change(0, "");
        form.StartEditor1Click();
        form.editLevel.SetCursor(0, 0);
        Key('5');
        platform.messages.clear();
        platform.messageAnswers = {answer};
        tools->ComboBox1Change(2, "");
        ASSERT_EQ(platform.messages.size(), 1u) << answer;
        EXPECT_EQ(platform.messages[0].text, "Level was changed. Save?");
        EXPECT_EQ(platform.messages[0].icon, mbIconQuestion);
        EXPECT_EQ(platform.messages[0].buttons, mbYesNo);
        EXPECT_EQ(MapLevels(mapName)[0].GetCell(0, 0) == tileBrick, answer == mrYes) << answer;
        // Either way the chosen level is read, unchanged.
        EXPECT_EQ(form.editLevelNumber, 3) << answer;
        EXPECT_EQ(tools->ComboBox1ItemIndex, 2) << answer;
        EXPECT_EQ(form.editModified, 0);
        EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(3)));
    }
}

TEST_F(TEditToolsTest, AFailedSaveStaysOnTheChangedLevel)
{
    form.StartEditor1Click();
    Key('5');
    // A folder in place of the file makes the save fail although the answer is Yes. Moving to
    // level 3 would then lose the only copy of the brick.
    std::filesystem::remove(mapName);
    std::filesystem::create_directory(mapName);
    platform.messageAnswers = {mrYes};
    tools->ComboBox1Change(2, "");
    // The list was made from the file before it went; the level is not one of the folder's.
    EXPECT_EQ(form.editLevelNumber, 1);
    EXPECT_EQ(form.editModified, 1);
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileBrick);
}

TEST_F(TEditToolsTest, TypedTextIsNoLevelAndASaveThenAppends)
{
    form.StartEditor1Click();
    tools->ComboBox1Change(2, "");
    for (const char* text : {"4", "Level 2", "x"}) {
        tools->ComboBox1Change(-1, text);
        // Reading level 0 fails: the level stays, and only the number goes.
        EXPECT_EQ(form.editLevelNumber, 0) << text;
        EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(3))) << text;
        EXPECT_EQ(tools->ComboBox1ItemIndex, -1) << text;
        EXPECT_EQ(tools->ComboBox1Text, text);
    }
    form.Savelevel1Click();
    EXPECT_EQ(TLevel::CountLevels(mapName), 6);
    EXPECT_TRUE(SameLevel(MapLevels(mapName)[5], NumberedLevel(3)));
    EXPECT_EQ(LastMessage().text, "Level N 0 was saved in file delvex.lvl\nResult: 1");
}

TEST_F(TEditToolsTest, ShowingKeepsUnsavedChanges)
{
    form.StartEditor1Click();
    Key('5');
    form.Showtoolpanel1Click(); // hides
    form.Showtoolpanel1Click(); // shows, listing the levels again
    EXPECT_TRUE(platform.editToolsShown);
    // Listing the levels again must not read the level from the file while it has unsaved changes.
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileBrick);
    EXPECT_EQ(form.editModified, 1);
}

TEST_F(TEditToolsTest, ShowingAnUnchangedLevelReadsTheFileAgain)
{
    form.StartEditor1Click();
    tools->ComboBox1Change(3, "");
    form.Showtoolpanel1Click();
    TLevel changed = NumberedLevel(4);
    changed.SetCell(5, 5, tileRope);
    changed.WriteLevel(mapName, 4); // the level changed in the file meanwhile
    form.Showtoolpanel1Click();
    EXPECT_EQ(form.editLevel.GetCell(5, 5), tileRope);

    // A file that shrank below the level: none is selected, the number stays, and the level
    // that cannot be read is still the one held.
    form.Showtoolpanel1Click();
    WriteLevels(3);
    form.Showtoolpanel1Click();
    EXPECT_EQ(tools->ComboBox1Items.size(), 3u);
    EXPECT_EQ(tools->ComboBox1ItemIndex, -1);
    EXPECT_EQ(form.editLevelNumber, 4);
    EXPECT_EQ(form.editLevel.GetCell(5, 5), tileRope);
}

TEST_F(TEditToolsTest, EscapeTurnsThePanelOffButTheCloseBoxOnlyHidesIt)
{
    form.StartEditor1Click();
    tools->FormKeyDown(vkEscape);
    EXPECT_FALSE(platform.editToolsShown);
    EXPECT_EQ(form.showToolPanel, 0);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Showtoolpanel1.checked);
    form.Showtoolpanel1Click();
    EXPECT_TRUE(platform.editToolsShown);

    // The close box hides the window and leaves the setting on: the next "Show tool panel"
    // turns it off with the window still hidden, the one after shows the window again.
    platform.editToolsShown = false;
    EXPECT_EQ(form.showToolPanel, 1);
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.Showtoolpanel1.checked);
    form.Showtoolpanel1Click();
    EXPECT_FALSE(platform.editToolsShown);
    EXPECT_EQ(form.showToolPanel, 0);
    form.Showtoolpanel1Click();
    EXPECT_TRUE(platform.editToolsShown);
    EXPECT_EQ(form.showToolPanel, 1);

    // Other keys do nothing here.
    tools->ComboBox1KeyDown('A');
    EXPECT_TRUE(platform.editToolsShown);
}

TEST_F(TEditToolsTest, AnotherMapFileIsListedAtTheNextDrawing)
{
    form.StartEditor1Click();
    TLevel::CreateMapFile("other.lvl");
    // Contents 9 and 8 differ from the numbers 1 and 2 they are stored under, so a level left over
    // from the first file would be noticed.
    NumberedLevel(9).WriteLevel("other.lvl", 1);
    NumberedLevel(8).WriteLevel("other.lvl", 2);
    // What Game setup does when another map file is chosen.
    form.editMapFileName = "other.lvl";
    form.editLevelNumber = 1;
    form.editLevel.ReadLevel("other.lvl", 1);
    form.FormPaint();
    EXPECT_EQ(tools->ComboBox1Items, (std::vector<std::string>{"Level 1", "Level 2"}));
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(9)));
}

TEST_F(TEditToolsTest, LeavingTheEditorHidesTheWindow)
{
    form.StartEditor1Click();
    ASSERT_TRUE(platform.editToolsShown);
    form.Score1Click();
    EXPECT_FALSE(platform.editToolsShown);
    // During play "Show tool panel" only changes the setting.
    form.Back1Click();
    // The mode is set directly, which spares the test from starting a game.
    form.gameMode = gmPlaying;
    form.showToolPanel = 0;
    form.Showtoolpanel1Click();
    EXPECT_EQ(form.showToolPanel, 1);
    EXPECT_FALSE(platform.editToolsShown);
}

} // namespace
