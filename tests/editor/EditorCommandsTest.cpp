// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include "TEditorFixture.h"
#include "view/TCp1251.h"
#include "view/TUiStrings.h"

namespace {

using TEditorCommandsTest = TEditorFixture;

// Makes the map file unwritable for WriteLevel: a folder of that name is never opened.
void BreakMapFile(const std::string& name)
{
    // The file has to go first, because a folder cannot be created while a file has its name.
    std::filesystem::remove(name);
    std::filesystem::create_directory(name);
}

// Saves a painted cell into level 2 and reads the whole file back, so damage to a neighbouring
// level would show as well as a missing change.
TEST_F(TEditorCommandsTest, SaveLevelReplacesOnlyItsRecord)
{
    form.StartEditor1Click();
    tools->ComboBox1Change(1, "");
    form.editLevel.paintCode = tileBrick;
    form.PaintBox1MouseDown(X(10), Y(10));
    form.Savelevel1Click();

    const std::vector<TLevel> levels = MapLevels(mapName);
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[1].GetCell(10, 10), tileBrick);
    for (int k : {0, 2, 3, 4})
        EXPECT_TRUE(SameLevel(levels[k], NumberedLevel(k + 1))) << k;
    // The length is still that of five levels, 64 + 5 * 602 = 3074 bytes, so the record was
    // overwritten in place and nothing was added.
    EXPECT_EQ(std::filesystem::file_size(mapName), 64u + 5 * 602);
    EXPECT_EQ(LastMessage().caption, "Save...");
    EXPECT_EQ(LastMessage().text, "Level N 2 was saved in file delvex.lvl\nResult: 1");
    EXPECT_EQ(LastMessage().buttons, mbOK);
    EXPECT_EQ(LastMessage().icon, mbIconNone);
    EXPECT_EQ(form.editModified, 0);
}

TEST_F(TEditorCommandsTest, SaveBeforeTheToolWindowWasShownAppendsAsLevelZero)
{
    // The editor holds level 1 from the start, but its number is 0 until the window is shown.
    form.showToolPanel = 0;
    form.StartEditor1Click();
    Key('1');
    form.Savelevel1Click();
    // No level in the file has the number 0, so the save adds a sixth one and leaves level 1 as it
    // was.
    EXPECT_EQ(TLevel::CountLevels(mapName), 6);
    EXPECT_EQ(MapLevels(mapName)[5].GetCell(0, 0), tileConcrete);
    EXPECT_TRUE(SameLevel(MapLevels(mapName)[0], NumberedLevel(1)));
    EXPECT_EQ(LastMessage().text, "Level N 0 was saved in file delvex.lvl\nResult: 1");
    EXPECT_EQ(form.editLevelNumber, 0);
}

TEST_F(TEditorCommandsTest, FailedSaveKeepsTheChangesMarked)
{
    form.StartEditor1Click();
    Key('5');
    // The file is broken only after the level was read and changed, so that it is the save that
    // fails.
    BreakMapFile(mapName);
    form.Savelevel1Click();
    EXPECT_EQ(LastMessage().text, "Level N 1 was saved in file delvex.lvl\nResult: 0");
    EXPECT_EQ(LastMessage().icon, mbIconError);
    // The mark must outlast a failed save, or leaving the level or closing would no longer ask
    // about the changes.
    EXPECT_EQ(form.editModified, 1);
}

TEST_F(TEditorCommandsTest, SaveMessageFollowsTheLanguage)
{
    form.Russian1Click();
    form.StartEditor1Click();
    form.Savelevel1Click();
    // The expected text is put together from the string table with language 1, so this checks the
    // choice of language and the layout, not the wording.
    EXPECT_EQ(LastMessage().caption, UiText(uiSaving, 1));
    EXPECT_EQ(LastMessage().text, std::string(UiText(uiLevel, 1)) + " N 1 " + UiText(uiWasSaved, 1)
            + " delvex.lvl\n" + UiText(uiResult, 1) + ": 1");
}

TEST_F(TEditorCommandsTest, KeySSavesAndReportsInRussianInEveryLanguage)
{
    for (const int lang : {0, 1}) {
        // The file is written anew for each language, so the second pass does not find the
        // treasure already saved by the first.
        WriteLevels(5);
        if (lang == 0)
            form.English1Click();
        else
            form.Russian1Click();
        form.StartEditor1Click();
        tools->ComboBox1Change(2, "");
        form.editLevel.SetCursor(7, 7);
        Key('2');
        Key('S');
        EXPECT_EQ(MapLevels(mapName)[2].GetCell(7, 7), tileTreasure);
        // The literals here are UTF-8, while the messages are in code page 1251, so they are
        // converted before comparing.
        EXPECT_EQ(LastMessage().caption, TCp1251::FromUtf8("Сохранение...")) << lang;
        EXPECT_EQ(LastMessage().text, TCp1251::FromUtf8("Уровень N 3 сохранён в файл delvex.lvl\nРезультат: 1"))
            << lang;
        EXPECT_EQ(LastMessage().buttons, mbOK);
        EXPECT_EQ(form.editModified, 0);
        EXPECT_EQ(form.editLevel.GetCell(7, 7), tileTreasure);
        EXPECT_EQ(TLevel::CountLevels(mapName), 5);
    }
}

TEST_F(TEditorCommandsTest, FailedKeySKeepsTheChanges)
{
    form.StartEditor1Click();
    Key('5');
    BreakMapFile(mapName);
    // The S key saves by its own path with its own message, so keeping the changes after a failure
    // is checked for it separately.
    Key('S');
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileBrick);
    EXPECT_EQ(form.editModified, 1);
}

TEST_F(TEditorCommandsTest, SaveIntoAMissingMapFileCreatesIt)
{
    std::filesystem::remove(mapName);
    form.StartEditor1Click();
    // With no file there is nothing to list, and the exit stays at (0,0), yet the editor still
    // counts itself as being on level 1.
    EXPECT_TRUE(tools->ComboBox1Items.empty());
    EXPECT_EQ(tools->Label4, "(0,0)");
    EXPECT_EQ(form.editLevelNumber, 1);
    Key('6');
    Key('S');
    // One header and one record, 64 + 602 = 666 bytes: the save made the file and put the level in
    // as its first.
    EXPECT_EQ(std::filesystem::file_size(mapName), 64u + 602);
    EXPECT_EQ(MapLevels(mapName)[0].GetCell(0, 0), tileHero);
    EXPECT_EQ(tools->ComboBox1Items, std::vector<std::string>{"Level 1"});
}

TEST_F(TEditorCommandsTest, AppendAddsALastLevelSilentlyAndStaysOnItsLevel)
{
    // Run with the tool window shown and hidden, because the editor ends up holding a different
    // level in each case.
    for (const bool shown : {true, false}) {
        WriteLevels(5);
        form.showToolPanel = 1;
        form.StartEditor1Click();
        tools->ComboBox1Change(1, "");
        if (!shown)
            form.Showtoolpanel1Click();
        Key('7');
        platform.messages.clear();
        form.Savelevelappendtomapfile1Click();
        // The canvas already shows what the editor holds: drawing it again changes nothing.
        const TSurface shownAfterAppend = platform.lastFrame;
        // If the append had changed the level without drawing it, this second drawing would differ
        // from the frame kept above.
        form.DrawEditor();
        EXPECT_EQ(shownAfterAppend.pixels, platform.lastFrame.pixels) << shown;

        const std::vector<TLevel> levels = MapLevels(mapName);
        ASSERT_EQ(levels.size(), 6u);
        EXPECT_TRUE(SameLevel(levels[1], NumberedLevel(2)));
        EXPECT_EQ(levels[5].GetCell(0, 0), tileEnemy);
        EXPECT_TRUE(platform.messages.empty()) << shown;
        EXPECT_EQ(form.editLevelNumber, 2) << shown;
        EXPECT_EQ(form.editModified, 0);
        if (shown) {
            // The list gains the level, and the level is read again from its own place.
            EXPECT_EQ(tools->ComboBox1Items.size(), 6u);
            EXPECT_EQ(tools->ComboBox1ItemIndex, 1);
            EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(2)));
        } else {
            // With the window hidden nothing is read again, so the editor keeps the changed level,
            // although its number is still 2 and the change was saved only as level 6.
            EXPECT_EQ(form.editLevel.GetCell(0, 0), tileEnemy);
        }
        form.showToolPanel = 1;
    }
}

TEST_F(TEditorCommandsTest, FailedAppendSaysSoAndKeepsTheChanges)
{
    form.StartEditor1Click();
    Key('7');
    BreakMapFile(mapName);
    form.Savelevelappendtomapfile1Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(LastMessage().icon, mbIconError);
    // Only the result is looked for, so the rest of the wording may change without breaking this
    // test.
    EXPECT_NE(LastMessage().text.find("Result: 0"), std::string::npos);
    EXPECT_EQ(form.editModified, 1);
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileEnemy);
}

TEST_F(TEditorCommandsTest, DeleteAsksAndRemovesTheLevel)
{
    form.StartEditor1Click();
    tools->ComboBox1Change(1, "");
    // The answer is for the question; the message after it only reports the result.
    platform.messageAnswers = {mrYes};
    const int frames = platform.frameCount;
    form.Deletelevel1Click();

    ASSERT_EQ(platform.messages.size(), 2u);
    const auto& question = platform.messages[0];
    EXPECT_EQ(question.caption, "Remove...");
    EXPECT_EQ(question.text,
        "Are you sure that you want to remove the current level N 2 from file \"delvex.lvl\" ?");
    // This question has its own button set, mbNoYes, where the save question uses mbYesNo.
    EXPECT_EQ(question.buttons, mbNoYes);
    EXPECT_EQ(LastMessage().caption, "Remove...");
    EXPECT_EQ(LastMessage().text, "Level was removed\nResult: 1");
    EXPECT_EQ(LastMessage().buttons, mbOK);

    const std::vector<TLevel> levels = MapLevels(mapName);
    ASSERT_EQ(levels.size(), 4u);
    // The levels behind the removed one move down by one, so place 2 now holds what was level 3.
    EXPECT_TRUE(SameLevel(levels[1], NumberedLevel(3)));
    // The list reads the level that moved into the place; the canvas shows it at its next drawing.
    EXPECT_EQ(form.editLevelNumber, 2);
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(3)));
    EXPECT_EQ(tools->ComboBox1Items.size(), 4u);
    EXPECT_EQ(tools->ComboBox1ItemIndex, 1);
    // Deleting itself draws no frame.
    EXPECT_EQ(platform.frameCount, frames);
}

TEST_F(TEditorCommandsTest, DeletingTheLastLevelKeepsItsNumberAndItsPicture)
{
    for (const bool shown : {true, false}) {
        WriteLevels(5);
        form.showToolPanel = shown ? 1 : 0;
        form.StartEditor1Click();
        tools->ComboBox1Change(4, "");
        Key('D'); // the D key is the same command
        EXPECT_EQ(TLevel::CountLevels(mapName), 4);
        // The number 5 now points one past the four levels left. The level is still held in
        // memory, which is what lets the save below put it back.
        EXPECT_EQ(form.editLevelNumber, 5) << shown;
        EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(5))) << shown;
        EXPECT_EQ(form.editModified, 0);
        if (shown) {
            EXPECT_EQ(tools->ComboBox1Items.size(), 4u);
            // No list entry matches level 5 any more, so nothing is selected.
            EXPECT_EQ(tools->ComboBox1ItemIndex, -1);
        }
        // Saving now writes the deleted level back as the last one.
        form.Savelevel1Click();
        const std::vector<TLevel> levels = MapLevels(mapName);
        ASSERT_EQ(levels.size(), 5u);
        for (int k = 0; k < 5; ++k)
            EXPECT_TRUE(SameLevel(levels[k], NumberedLevel(k + 1))) << k;
        // The click hides the window as well as clearing the setting, so the second pass begins
        // with it really hidden.
        if (shown)
            form.Showtoolpanel1Click();
    }
}

TEST_F(TEditorCommandsTest, DeleteWithTheWindowHiddenLeavesNoOtherLevelToSaveOverIt)
{
    form.StartEditor1Click();
    tools->ComboBox1Change(1, "");
    // Hides the window, so the reading of the next level cannot depend on the tool window being
    // shown.
    form.Showtoolpanel1Click();
    Key('D');
    EXPECT_EQ(form.editLevelNumber, 2);
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(3)));
    // The editor holds the level that moved into place 2, so saving writes it over itself. Had it
    // still held the deleted level, this save would have destroyed level 3.
    form.Savelevel1Click();
    const std::vector<TLevel> levels = MapLevels(mapName);
    ASSERT_EQ(levels.size(), 4u);
    // The original numbers of the levels that must remain, in file order.
    const int kept[] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SameLevel(levels[i], NumberedLevel(kept[i]))) << i;
}

TEST_F(TEditorCommandsTest, DeleteAnsweredNoChangesNothing)
{
    form.StartEditor1Click();
    Key('5');
    platform.messageAnswers = {mrNo};
    form.Deletelevel1Click();
    EXPECT_EQ(TLevel::CountLevels(mapName), 5);
    // Only the question was shown; a refusal is not followed by a result message.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(form.editModified, 1);
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileBrick);
}

TEST_F(TEditorCommandsTest, DeleteOfALevelTheFileLacksAsksNothing)
{
    std::filesystem::remove(mapName);
    form.StartEditor1Click();
    form.Deletelevel1Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(LastMessage().buttons, mbOK);
    EXPECT_EQ(LastMessage().text, "Level N 1 is not in file \"delvex.lvl\".");
    // Asking to delete from a file that does not exist must not create it.
    EXPECT_FALSE(std::filesystem::exists(mapName));
}

TEST_F(TEditorCommandsTest, FailedDeleteKeepsTheLevelAndSaysSo)
{
    form.StartEditor1Click();
    tools->ComboBox1Change(1, "");
    Key('5');
    // A foreign header: the file is not ours to rebuild.
    {
        // This mode writes into the existing file without cutting it. The text replaces 14 bytes
        // at the start of the 64 byte header, so the level records and the file's length stay as
        // they were.
        std::FILE* file = std::fopen(mapName, "r+b");
        ASSERT_NE(file, nullptr);
        std::fputs("SOMETHING ELSE", file);
        std::fclose(file);
    }
    platform.messageAnswers = {mrYes};
    form.Deletelevel1Click();
    EXPECT_EQ(LastMessage().icon, mbIconError);
    EXPECT_EQ(LastMessage().text, std::string(UiText(uiFileDamaged, 0)) + "\nResult: 0");
    // The levels are still counted as five, so what stops the deletion is the header, not a lack
    // of levels.
    EXPECT_EQ(TLevel::CountLevels(mapName), 5);
    EXPECT_EQ(form.editLevelNumber, 2);
    EXPECT_EQ(form.editModified, 1);
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileBrick);
}

TEST_F(TEditorCommandsTest, TestingAChangedLevelAsksAndSavesOnYes)
{
    form.StartEditor1Click();
    tools->ComboBox1Change(1, "");
    // Puts a hero into the top left cell; the play position checked below comes from it.
    Key('6');
    platform.messageAnswers = {mrYes};
    form.Testcurrentlevel1Click();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Level was changed. Save?");
    EXPECT_EQ(platform.messages[0].icon, mbIconQuestion);
    EXPECT_EQ(platform.messages[0].buttons, mbYesNo);
    EXPECT_EQ(MapLevels(mapName)[1].GetCell(0, 0), tileHero);
    EXPECT_EQ(form.editModified, 0);
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.TestFlag, 1);
    EXPECT_EQ(form.gameSK.Lives, 1);
    // The test plays the level under the editor's number, 2, with a single life.
    EXPECT_EQ(form.gameSK.Level, 2);
    EXPECT_FALSE(platform.editToolsShown);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Showtoolpanel1.enabled);
    EXPECT_TRUE(form.menu.Restartlevel1.enabled);
    // The hero mark became the hero.
    EXPECT_EQ(form.hero.posY, 0);
    EXPECT_EQ(form.hero.posX, 0);
    EXPECT_EQ(form.recordRow, -1);
}

TEST_F(TEditorCommandsTest, TestingAChangedLevelAnsweredNoPlaysItUnsaved)
{
    form.StartEditor1Click();
    Key('7');
    platform.messageAnswers = {mrNo};
    form.Testcurrentlevel1Click();
    // The file still has the old level, while the one enemy counted below comes from the 7 just
    // typed: the test plays what the editor holds, not what is saved.
    EXPECT_TRUE(SameLevel(MapLevels(mapName)[0], NumberedLevel(1)));
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.enemyCount, 1);
    EXPECT_EQ(form.editModified, 1);

    // Back in the editor the change is still there, and the next test asks again.
    form.StartEditor1Click();
    EXPECT_EQ(form.editModified, 1);
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileEnemy);
    // The first answer has been used up, so the second question needs its own.
    platform.messageAnswers = {mrNo};
    form.Testcurrentlevel1Click();
    // The list was not cleared in between, so this is one question for each test.
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(TEditorCommandsTest, TestingAnUnchangedLevelAsksNothing)
{
    form.StartEditor1Click();
    form.Testcurrentlevel1Click();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(form.gameMode, gmReady);
    // With nothing changed, the level played is the same as the one in the file.
    EXPECT_TRUE(SameLevel(form.playLevel, NumberedLevel(1)));
}

TEST_F(TEditorCommandsTest, ReturnToGameFromTheEditor)
{
    form.Newgame1Click();
    ASSERT_EQ(form.gameSK.GameFlag, 1);
    // The mode is set by hand, so the game counts as being in play when the editor interrupts it.
    form.gameMode = gmPlaying;
    // A copy of the level in play. The edits below act on the editor's level and must not reach
    // it.
    const TLevel inPlay = form.playLevel;
    form.StartEditor1Click();
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.Back1.enabled);
    EXPECT_TRUE(form.menu.Restartlevel1.enabled);
    Key('5');
    Key(vkDelete);
    form.Back1Click();
    EXPECT_EQ(form.gameMode, gmPlaying);
    EXPECT_FALSE(platform.editToolsShown);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Back1.enabled);
    EXPECT_TRUE(SameLevel(form.playLevel, inPlay));
    // The editor's commands stay usable and still act on the editor's level.
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.Savelevel1.enabled);
    EXPECT_EQ(form.editModified, 1);
}

TEST_F(TEditorCommandsTest, ClosingWithUnsavedChangesOffersToSave)
{
    // Each case gives the answer, whether the file can be written, and what must follow. Closing
    // goes ahead after a No or a save that worked, and is held back by Cancel or a failed save.
    const struct {
        int answer;
        bool broken;     // the map file cannot be written
        bool closes;
        bool saved;
    } cases[] = {
        {mrYes, false, true, true},
        {mrNo, false, true, false},
        {mrCancel, false, false, false},
        {mrYes, true, false, false}, // the changes would be lost with the window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << (c.broken ? " broken" : ""));
        // The last case leaves a folder in place of the file, so this uses remove_all, which takes
        // away a file or a folder.
        std::filesystem::remove_all(mapName);
        WriteLevels(2);
        form.StartEditor1Click();
        Key('4');
        if (c.broken)
            BreakMapFile(mapName);
        // Messages from earlier cases are dropped, so the counts below belong to this closing
        // alone.
        platform.messages.clear();
        platform.messageAnswers = {c.answer};
        EXPECT_EQ(form.FormCloseQuery(), c.closes);
        ASSERT_GE(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, "Level was changed. Save?");
        EXPECT_EQ(platform.messages[0].buttons, mbYesNoCancel);
        EXPECT_EQ(platform.messages.size(), c.broken ? 2u : 1u); // a failed save says so
        EXPECT_EQ(form.editModified, c.saved ? 0 : 1);
        // In the broken case the name belongs to a folder, so there are no levels to read back.
        if (!c.broken) {
            EXPECT_EQ(MapLevels(mapName)[0].GetCell(0, 0) == tileRope, c.saved);
        }
        // Three of the four cases can leave the change unsaved; clearing the mark starts the next
        // case, and the final check, with nothing pending.
        form.editModified = 0;
    }
    // Nothing unsaved: no question.
    platform.messages.clear();
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_TRUE(platform.messages.empty());
}

} // namespace
