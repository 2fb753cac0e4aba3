// SPDX-License-Identifier: GPL-3.0-or-later
// A level's name and hint from the names file beside its map file: the hint command for any
// map file, and in the lessons a note at each level's start that the first key closes.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TAsciiLevel.h"
#include "TFormFixture.h"
#include "app/TInputRouter.h"
#include "app/TNotePlace.h"
#include "view/TCp1251.h"
#include "view/TUiStrings.h"

namespace {

class LevelNotesTest : public TFormFixture {
protected:
    void Start(const std::string& mapName, const char* names)
    {
        WriteMapFile(mapName, {CorridorLevel("P $  X"), CorridorLevel("P  $ X")});
        if (names)
            std::ofstream(mapName.substr(0, mapName.size() - 4) + ".names", std::ios::binary) << names;
        form.FormCreate();
        form.mapFileName = mapName;
    }
    void Press(int key)
    {
        form.FormKeyDown(key, 0);
        form.FormKeyUp(key, 0);
    }
    void Pass()
    {
        form.ComposeFrame();
        if (form.gameMode == gmPlaying)
            form.GameTick();
        platform.ProcessMessages();
    }
};

TEST_F(LevelNotesTest, HintNamesTheLevelAndSaysWhenThereIsNone)
{
    const struct {
        const char* what;
        const char* names; // nullptr: no names file
        int level;
        int language;
        const char* text; // UTF-8
        const char* translation = nullptr; // UTF-8; nullptr: no translation file
    } rows[] = {
        {"name and hint", "First\tGo right.\nSecond\n", 1, 0, "Level 1: First\n\nGo right."},
        {"name only", "First\tGo right.\nSecond\n", 2, 0, "Level 2: Second\n\nThis level has no hint."},
        {"no line for it", "First\tGo right.\n", 2, 0, "Level 2\n\nThis level has no hint."},
        {"no names file", nullptr, 1, 0, "Level 1\n\nThis level has no hint."},
        {"in Russian", "First\tGo right.\n", 2, 1, "Уровень 2\n\nУ этого уровня нет подсказки."},
        {"in Russian, translated", "First\tGo right.\n", 1, 1, "Уровень 1: Первый\n\nИдите вправо.",
            "Первый\tИдите вправо.\n"},
        {"in English, translated", "First\tGo right.\n", 1, 0, "Level 1: First\n\nGo right.",
            "Первый\tИдите вправо.\n"},
        {"in Russian, a level not translated", "First\tGo right.\nSecond\tDig.\n", 2, 1,
            "Уровень 2: Second\n\nDig.", "Первый\tИдите вправо.\n"},
    };
    for (const auto& row : rows) {
        std::filesystem::remove("delvex.names");
        std::filesystem::remove("delvex.ru.names");
        if (row.translation != nullptr)
            std::ofstream("delvex.ru.names", std::ios::binary) << TCp1251::FromUtf8(row.translation);
        platform.messages.clear();
        Start("delvex.lvl", row.names);
        form.language = row.language;
        form.gameSK.Level = row.level;
        form.MenuClick(cmdHintforthislevel1);
        ASSERT_EQ(platform.messages.size(), 1u) << row.what;
        EXPECT_EQ(TCp1251::ToUtf8(platform.messages[0].text), row.text) << row.what;
        EXPECT_EQ(platform.messages[0].caption, UiText(uiHintForLevel, row.language)) << row.what;
        EXPECT_TRUE(platform.notes.empty()) << row.what;
    }
}

// A lesson opens with its note in the player's language.
TEST_F(LevelNotesTest, ALessonsNoteSpeaksRussian)
{
    std::ofstream("lessons.ru.names", std::ios::binary) << TCp1251::FromUtf8("Ходьба\tИдите к кладу.\n");
    Start("lessons.lvl", "Walk\tGo right to the treasure.\n");
    form.language = 1;
    form.Newgame1Click();
    ASSERT_EQ(platform.notes.size(), 1u);
    EXPECT_EQ(TCp1251::ToUtf8(platform.notes[0].caption), "Уровень 1: Ходьба");
    EXPECT_EQ(TCp1251::ToUtf8(platform.notes[0].text), "Идите к кладу.\n\n" + TCp1251::ToUtf8(UiText(uiNoteClose, 1)));
}

// A box over a running level would let the enemies catch the player who reads it.
TEST_F(LevelNotesTest, HintHoldsPlay)
{
    Start("delvex.lvl", "First\tGo right.\n");
    form.Newgame1Click();
    Press(vkRight);
    Pass();
    ASSERT_EQ(form.gameMode, gmPlaying);
    form.MenuClick(cmdHintforthislevel1);
    EXPECT_EQ(form.gameMode, gmPaused);
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(LevelNotesTest, LessonsOpenEachLevelWithANoteTheFirstKeyCloses)
{
    Start("lessons.lvl", "Walk\tGo right to the treasure.\nAgain\n");
    form.Newgame1Click();
    ASSERT_EQ(platform.notes.size(), 1u);
    EXPECT_EQ(platform.notes[0].caption, "Level 1: Walk");
    EXPECT_EQ(platform.notes[0].text, "Go right to the treasure.\n\n" + std::string(UiText(uiNoteClose, 0)));
    EXPECT_TRUE(platform.noteShown);

    // An arrow still held from before the note is taken and does nothing.
    platform.now += TForm1::noteKeyDelayMs - 1;
    Press(vkRight);
    EXPECT_TRUE(platform.noteShown);
    // The first key after that closes the note, and only that.
    platform.now += 1;
    Press(vkRight);
    EXPECT_FALSE(platform.noteShown);
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_NE(form.startKeyState, 2);
    Press(vkRight);
    for (int i = 0; i < 400 && form.gameSK.Level == 1; ++i)
        Pass();
    ASSERT_EQ(form.gameSK.Level, 2);
    ASSERT_EQ(platform.notes.size(), 2u);
    EXPECT_EQ(platform.notes[1].caption, "Level 2: Again");
    EXPECT_EQ(platform.notes[1].text, UiText(uiNoteClose, 0));

    // A restart keeps to the level: no note again; leaving for the scores closes it.
    form.MenuClick(cmdRestartlevel1);
    EXPECT_EQ(platform.notes.size(), 2u);
    form.MenuClick(cmdScore1);
    EXPECT_FALSE(platform.noteShown);
    EXPECT_FALSE(form.noteShown);
}

// An arrow held into the exit keeps repeating: those repeats must not close the next note
// unread; the player's next real press does.
TEST_F(LevelNotesTest, AHeldKeyRepeatingDoesNotCloseTheNote)
{
    Start("lessons.lvl", "Walk\tGo right to the treasure.\n");
    TFormKeySink sink{form};
    TInputRouter router{form.menu, sink};
    form.Newgame1Click();
    ASSERT_TRUE(platform.noteShown);
    platform.now += TForm1::noteKeyDelayMs * 10;
    for (int i = 0; i < 20; ++i)
        router.KeyDown(vkRight, 0, true);
    EXPECT_TRUE(platform.noteShown);
    router.KeyUp(vkRight, 0, false);
    EXPECT_TRUE(platform.noteShown);
    router.KeyDown(vkRight, 0, false);
    EXPECT_FALSE(platform.noteShown);
    EXPECT_EQ(form.gameMode, gmReady);
}

// The note goes over the rows that hold least of what the player must see: the top shelf of a
// level with a shelf high up is not covered, an empty field keeps the note a fifth down.
TEST(NotePlace, TheQuietestBandOfRows)
{
    std::vector<int> shelfHigh(20, 0);
    shelfHigh[4] = 30; // a shelf with treasures and a ladder's top
    shelfHigh[5] = 28;
    std::vector<int> floorsLow(20, 0);
    for (int row = 12; row < 19; ++row)
        floorsLow[row] = 10;
    std::vector<int> everywhere(20, 5);
    everywhere[14] = 0;
    const struct {
        const char* what;
        std::vector<int> weights;
        int bandRows;
        int top;
    } rows[] = {
        {"empty field", std::vector<int>(20, 0), 6, 4},
        {"shelf high up", shelfHigh, 6, 6},
        {"floors low down", floorsLow, 6, 4},
        {"full but one row", everywhere, 1, 14},
        {"a note taller than the field", std::vector<int>(20, 0), 25, 1},
        {"no level", {}, 6, 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(QuietestBand(row.weights, row.bandRows, 4), row.top) << row.what;
}

TEST(NotePlace, RowsWeighByWhatTheyHold)
{
    std::vector<std::string> grid(20, "=                            =");
    grid[0] = grid[19] = std::string(30, '=');
    grid[3] = "=  H$$    E                  =";
    grid[4] = "=##H######                   =";
    grid[10] = "=   P                      X =";
    const std::vector<int> weights = NoteRowWeights(AsciiLevel(grid));
    ASSERT_EQ(weights.size(), 20u);
    EXPECT_EQ(weights[1], 0) << "the side walls do not count";
    EXPECT_EQ(weights[3], 3 + 4 + 4 + 4);
    EXPECT_EQ(weights[4], 8 + 3);
    EXPECT_EQ(weights[10], 8 + 4) << "the hero and the exit, shut or open";
    EXPECT_EQ(weights[19], 28);
}

// The lesson's note is handed what its level holds row by row.
TEST_F(LevelNotesTest, ALessonNoteIsToldWhereTheLevelIsBusy)
{
    Start("lessons.lvl", "Walk\tGo right to the treasure.\n");
    form.Newgame1Click();
    ASSERT_TRUE(platform.noteShown);
    ASSERT_EQ(platform.noteRowWeights.size(), 20u);
    EXPECT_EQ(platform.noteRowWeights[5], 0);
    EXPECT_GE(platform.noteRowWeights[18], 4 + 4) << "the treasure and the exit";
    EXPECT_EQ(platform.noteRowWeights[19], 28);
}

// An X server without detectable repeat repeats a held arrow as a release and a press at one
// instant: that is the arrow held into the exit too, and leaves the note up.
TEST_F(LevelNotesTest, AHeldKeyRepeatingAsReleaseAndPressDoesNotCloseTheNote)
{
    Start("lessons.lvl", "Walk\tGo right to the treasure.\n");
    form.Newgame1Click();
    ASSERT_TRUE(platform.noteShown);
    form.FormKeyDown(vkRight, 0); // held from the level before
    platform.now += TForm1::noteKeyDelayMs * 10;
    for (int i = 0; i < 20; ++i) {
        form.FormKeyUp(vkRight, 0);
        platform.now += 1;
        form.FormKeyDown(vkRight, 0);
        platform.now += 39;
    }
    EXPECT_TRUE(platform.noteShown);
    // Let go, and pressed again by hand: that closes it.
    form.FormKeyUp(vkRight, 0);
    platform.now += 120;
    form.FormKeyDown(vkRight, 0);
    EXPECT_FALSE(platform.noteShown);
    // Another key pressed at once after one let go is no repeat.
    form.MenuClick(cmdRestartlevel1);
    form.ShowLessonNote();
    ASSERT_TRUE(platform.noteShown);
    platform.now += TForm1::noteKeyDelayMs;
    form.FormKeyUp(vkRight, 0);
    form.FormKeyDown(vkSpace, 0);
    EXPECT_FALSE(platform.noteShown);
}

// Any other map file with a names file starts its levels as before.
TEST_F(LevelNotesTest, OtherMapFilesShowNoNote)
{
    Start("delvex.lvl", "Walk\tGo right to the treasure.\n");
    form.Newgame1Click();
    EXPECT_TRUE(platform.notes.empty());
    form.FormKeyDown(vkRight, 0);
    EXPECT_EQ(form.startKeyState, 2);
}

} // namespace
