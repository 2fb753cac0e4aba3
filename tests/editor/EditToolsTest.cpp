/*
 * Drives the editor's tool window through its button, list, key and close handlers, and checks
 * that the window, the main form and the map file stay in step. The shared fixture supplies form,
 * tools, platform and mapName, and the tests start from a map file of five numbered levels. A
 * choice in the window goes to form.editLevel and form.editLevelNumber. The flag form.editModified
 * decides whether the file may be read again at once or the user must be asked first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TEditorFixture.h"

namespace {

using TEditToolsTest = TEditorFixture;

TEST_F(TEditToolsTest, CreationReadsLevelOneAndListsTheLevels)
{
    EXPECT_EQ(form.Form2, tools.get());
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(1)));
    // The list is filled before the editor is started: the window has read the map file although
    // it is not shown yet.
    EXPECT_EQ(tools->ComboBox1Items,
        (std::vector<std::string>{"Level 1", "Level 2", "Level 3", "Level 4", "Level 5"}));
    EXPECT_EQ(tools->ComboBox1ItemIndex, 0);
    EXPECT_EQ(tools->Label4, "(1,1)");
    EXPECT_EQ(tools->DownButton(), 1);
    EXPECT_FALSE(platform.editToolsShown);
    EXPECT_EQ(form.gameMode, gmIdle);
}

TEST_F(TEditToolsTest, ButtonsSetThePaintCode)
{
    // Entry b - 1 belongs to button b, so the order must follow the buttons: button 3 gives
    // codes[2], tileBrick, and carries the hint "Wall".
    const int codes[] = {tileEmpty, tileConcrete, tileBrick, tileRope, tileEnemy, tileHero, tileTreasure, tileLadder,
        paintExit};
    for (int b = 1; b <= TForm2::buttonCount; ++b) {
        tools->SpeedButtonClick(b);
        EXPECT_EQ(form.editLevel.paintCode, codes[b - 1]) << b;
        EXPECT_EQ(tools->DownButton(), b);
        EXPECT_STRNE(TForm2::ButtonHint(b), "");
    }
    EXPECT_STREQ(TForm2::ButtonHint(1), "Space");
    EXPECT_STREQ(TForm2::ButtonHint(3), "Wall");
    EXPECT_STREQ(TForm2::ButtonHint(7), "Treasure");
    EXPECT_STREQ(TForm2::ButtonHint(9), "Exit");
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
    const struct {
        int answer;
        bool saved;
        int levelAfter;
    } cases[] = {
        {mrYes, true, 3},
        {mrNo, false, 3},
        {mrCancel, false, 1}, // stays on the changed level
    };
    for (const auto& c : cases) {
        // Each round needs a fresh file and level 1, since the round before may have saved a brick
        // there or moved on to level 3.
        WriteLevels(5);
        tools->ComboBox1Change(0, "");
        form.StartEditor1Click();
        form.editLevel.SetCursor(0, 0);
        Key('5');
        // Only the question raised by the next list change may be counted.
        platform.messages.clear();
        platform.messageAnswers = {c.answer};
        tools->ComboBox1Change(2, "");
        ASSERT_EQ(platform.messages.size(), 1u) << c.answer;
        EXPECT_EQ(platform.messages[0].text, "Level was changed. Save?");
        EXPECT_EQ(platform.messages[0].buttons, mbYesNoCancel);
        // The comparison works both ways: the brick must be in the file after Yes and must be
        // absent after No and Cancel.
        EXPECT_EQ(MapLevels(mapName)[0].GetCell(0, 0) == tileBrick, c.saved) << c.answer;
        EXPECT_EQ(form.editLevelNumber, c.levelAfter) << c.answer;
        EXPECT_EQ(tools->ComboBox1ItemIndex, c.levelAfter - 1) << c.answer;
        if (c.answer == mrCancel) {
            EXPECT_EQ(form.editModified, 1);
            EXPECT_EQ(form.editLevel.GetCell(0, 0), tileBrick);
        } else {
            EXPECT_EQ(form.editModified, 0);
            EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(3)));
        }
        // Cancel leaves the flag set, and a further round would then be asked at its first list
        // change.
        form.editModified = 0;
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

TEST_F(TEditToolsTest, TypedTextNamesALevel)
{
    // Case and extra blanks do not matter, but the number must be whole and within the five
    // levels: "LEVEL 5" is taken, while "6" and "3b" are refused.
    const struct {
        const char* text;
        int number; // 0: not a level, nothing changes
    } cases[] = {
        {"3", 3}, {"Level 4", 4}, {" level  2 ", 2}, {"LEVEL 5", 5}, {"6", 0}, {"0", 0}, {"Level", 0},
        {"Lev 3", 0}, {"3b", 0}, {"", 0},
    };
    form.StartEditor1Click();
    for (const auto& c : cases) {
        tools->ComboBox1Change(0, "");
        // Index -1 means that no list item was picked, so the text counts. After "6" the level
        // stays 1 and the box shows "Level 1" again.
        tools->ComboBox1Change(-1, c.text);
        const int expected = c.number == 0 ? 1 : c.number;
        EXPECT_EQ(form.editLevelNumber, expected) << c.text;
        EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(expected))) << c.text;
        EXPECT_EQ(tools->ComboBox1Text, "Level " + std::to_string(expected)) << c.text;
    }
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
    tools->ComboBox1Change(4, "");
    form.Showtoolpanel1Click();
    WriteLevels(3); // the file shrank meanwhile
    form.Showtoolpanel1Click();
    EXPECT_EQ(tools->ComboBox1Items.size(), 3u);
    // Level 5 was open and only three are left, so the number drops to the last one, 3.
    EXPECT_EQ(form.editLevelNumber, 3);
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(3)));
}

TEST_F(TEditToolsTest, EscapeAndTheCloseBoxTurnThePanelOff)
{
    form.StartEditor1Click();
    tools->FormKeyDown(vkEscape);
    EXPECT_FALSE(platform.editToolsShown);
    // The window, the setting and the menu tick must change together, or the next menu click would
    // switch the wrong way.
    EXPECT_EQ(form.showToolPanel, 0);
    EXPECT_FALSE(form.menu.Showtoolpanel1.checked);
    form.Showtoolpanel1Click();
    EXPECT_TRUE(platform.editToolsShown);

    // The close box hides the window; the next "Show tool panel" brings it back.
    tools->FormClose();
    // FormClose is checked for the setting alone; the hiding itself is played here by hand.
    platform.editToolsShown = false;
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
