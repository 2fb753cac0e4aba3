// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's commands that add levels and move them, each checked against the bytes of the
// map file, its names file, and the files they must leave alone.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TEditorFixture.h"
#include "files/TLevelNames.h"
#include "files/TMapFileLevels.h"
#include "view/TCp1251.h"

namespace {

std::string Bytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Record(const std::string& bytes, int number)
{
    return bytes.substr(TLevel::mapHeaderSize + (number - 1) * TLevel::mapRecordSize, TLevel::mapRecordSize);
}

std::set<std::string> FilesHere()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

class TLevelCommandsTest : public TEditorFixture {
protected:
    void SetUp() override
    {
        TEditorFixture::SetUp();
        TLevelNames names;
        for (int k = 1; k <= 5; ++k) {
            names.SetName(k, "Name " + std::to_string(k));
            names.SetHint(k, "Hint " + std::to_string(k));
        }
        ASSERT_TRUE(names.Write("delvex.names"));
        // What the commands must never rewrite.
        std::ofstream("delvex.sav") << "Player\n3\n1200\n7\n";
        std::ofstream("delvex.top", std::ios::binary) << std::string(20 * 63, '\x01');
        saved = Bytes("delvex.sav");
        scores = Bytes("delvex.top");
        before = Bytes(mapName);
        form.StartEditor1Click();
    }
    void TearDown() override
    {
        EXPECT_EQ(Bytes("delvex.sav"), saved);
        EXPECT_EQ(Bytes("delvex.top"), scores);
        // Nothing but the files of the game: no temporary file is left behind.
        for (const std::string& name : FilesHere())
            EXPECT_TRUE(name.rfind("delvex.", 0) == 0 || name.rfind("other.", 0) == 0) << name;
        TEditorFixture::TearDown();
    }
    static std::string NameOf(const std::string& namesFile, int level)
    {
        TLevelNames names;
        names.Read(namesFile);
        return names.Name(level) + "|" + names.Hint(level);
    }
    std::string saved, scores, before;
};

TEST_F(TLevelCommandsTest, ANewEmptyLevelComesLastAndIsEdited)
{
    form.Newlevel1Click();
    const std::string after = Bytes(mapName);
    ASSERT_EQ(after.size(), before.size() + TLevel::mapRecordSize);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(Record(after, 6), std::string(TLevel::mapRecordSize, '\0'));
    EXPECT_EQ(form.editLevelNumber, 6);
    EXPECT_EQ(tools->ComboBox1Items.size(), 6u);
    EXPECT_EQ(tools->ComboBox1ItemIndex, 5);
    EXPECT_EQ(form.editLevel.GetCell(19, 0), tileEmpty);
    EXPECT_EQ(NameOf("delvex.names", 6), "|");
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Moveleveldown1.enabled);
    EXPECT_TRUE(form.menu.Movelevelup1.enabled);
}

TEST_F(TLevelCommandsTest, ACopyAtTheEndTakesTheCanvasAndTheName)
{
    tools->ComboBox1Change(1, "");
    Key('5');
    // Saving first is offered; No keeps level 2 in the file as it was.
    platform.messageAnswers.push_back(mrNo);
    form.Copylevelatend1Click();
    const std::string after = Bytes(mapName);
    ASSERT_EQ(after.size(), before.size() + TLevel::mapRecordSize);
    EXPECT_EQ(after.substr(0, before.size()), before);
    TLevel copy;
    copy.ReadLevel(mapName, 6);
    EXPECT_EQ(copy.GetCell(0, 0), tileBrick);
    EXPECT_EQ(Record(after, 6).substr(1), Record(before, 2).substr(1));
    EXPECT_EQ(NameOf("delvex.names", 6), "Name 2|Hint 2");
    EXPECT_EQ(form.editLevelNumber, 6);
    EXPECT_EQ(form.editModified, 0);
}

TEST_F(TLevelCommandsTest, MovingALevelSwapsItsRecordAndNameOnly)
{
    struct {
        const char* name;
        int from;
        void (TForm1::*command)();
        int to;
    } const cases[] = {
        {"up", 3, &TForm1::Movelevelup1Click, 2},
        {"down", 3, &TForm1::Moveleveldown1Click, 4},
        {"down from the last but one", 4, &TForm1::Moveleveldown1Click, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLevels(5);
        const std::string start = Bytes(mapName);
        TLevelNames names;
        names.Read("delvex.names");
        tools->ComboBox1Change(c.from - 1, "");
        Key('2'); // an unsaved change travels with the level, and so does its undo
        (form.*c.command)();
        const std::string after = Bytes(mapName);
        ASSERT_EQ(after.size(), start.size());
        EXPECT_EQ(after.substr(0, TLevel::mapHeaderSize), start.substr(0, TLevel::mapHeaderSize));
        for (int k = 1; k <= 5; ++k) {
            const int was = k == c.from ? c.to : k == c.to ? c.from : k;
            EXPECT_EQ(Record(after, k), Record(start, was)) << k;
            EXPECT_EQ(NameOf("delvex.names", k), names.Name(was) + "|" + names.Hint(was)) << k;
        }
        EXPECT_EQ(form.editLevelNumber, c.to);
        EXPECT_EQ(tools->ComboBox1ItemIndex, c.to - 1);
        EXPECT_EQ(form.editModified, 1);
        EXPECT_EQ(form.editLevel.GetCell(0, 0), tileTreasure);
        form.Undo1Click();
        EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(c.from)));
        // Moved back, the names file is as it was too.
        (form.*(c.command == &TForm1::Movelevelup1Click ? &TForm1::Moveleveldown1Click : &TForm1::Movelevelup1Click))();
        EXPECT_EQ(Bytes(mapName), start);
        form.editModified = 0;
    }
}

TEST_F(TLevelCommandsTest, NoMoveBeyondTheEnds)
{
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Movelevelup1.enabled);
    EXPECT_TRUE(form.menu.Moveleveldown1.enabled);
    form.Movelevelup1Click();
    tools->ComboBox1Change(4, "");
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Moveleveldown1.enabled);
    form.Moveleveldown1Click();
    EXPECT_EQ(Bytes(mapName), before);
    EXPECT_EQ(form.editLevelNumber, 5);
}

TEST_F(TLevelCommandsTest, ACopyIntoAnotherMapFileLeavesThisOneAlone)
{
    TLevel::CreateMapFile("other.lvl");
    NumberedLevel(9).WriteLevel("other.lvl", 1);
    const std::string other = Bytes("other.lvl");
    tools->ComboBox1Change(3, "");
    Key('7');
    platform.choiceAnswers.push_back([](TChoiceDialogData& data) {
        // Only the other map files are offered.
        EXPECT_EQ(data.items, std::vector<std::string>{"other.lvl"});
        data.selected = 0;
        return true;
    });
    form.Copylevelto1Click();
    const std::string after = Bytes("other.lvl");
    ASSERT_EQ(after.size(), other.size() + TLevel::mapRecordSize);
    EXPECT_EQ(after.substr(0, other.size()), other);
    TLevel copy;
    copy.ReadLevel("other.lvl", 2);
    EXPECT_TRUE(SameLevel(copy, form.editLevel));
    EXPECT_EQ(NameOf("other.names", 2), "Name 4|Hint 4");
    EXPECT_EQ(Bytes(mapName), before);
    EXPECT_EQ(LastMessage().text, "The level was added to other.lvl as level N 2.");
    // The editor stays on its level, still changed.
    EXPECT_EQ(form.editLevelNumber, 4);
    EXPECT_EQ(form.editModified, 1);

    // Cancel copies nothing.
    form.Copylevelto1Click();
    EXPECT_EQ(Bytes("other.lvl"), after);
}

// The windows of Level name... and Copy level to... speak the player's language, Cancel too,
// and are titled without the item's "..."; so is the box of a level not in the file yet.
TEST_F(TLevelCommandsTest, TheNameAndCopyWindowsSpeakThePlayersLanguage)
{
    TLevel::CreateMapFile("other.lvl");
    struct TCase {
        int language;
        const char* name;   // UTF-8
        const char* copy;   // UTF-8
        const char* cancel; // UTF-8
    };
    const TCase cases[] = {
        {0, "Level name", "Copy level to another map file", "Cancel"},
        {1, "Название уровня", "Копировать уровень в другой файл уровней", "Отмена"},
    };
    for (const TCase& c : cases) {
        form.language = c.language;
        tools->ComboBox1Change(1, "");
        form.Levelname1Click();
        form.Copylevelto1Click();
        ASSERT_FALSE(platform.textShown.empty());
        ASSERT_FALSE(platform.choiceShown.empty());
        const TTextDialogData& name = platform.textShown.back();
        const TChoiceDialogData& copy = platform.choiceShown.back();
        EXPECT_EQ(name.caption, TCp1251::FromUtf8(c.name)) << c.language;
        EXPECT_EQ(name.cancel, TCp1251::FromUtf8(c.cancel)) << c.language;
        EXPECT_EQ(copy.caption, TCp1251::FromUtf8(c.copy)) << c.language;
        EXPECT_EQ(copy.cancel, TCp1251::FromUtf8(c.cancel)) << c.language;
        tools->ComboBox1Change(-1, "typed");
        form.Levelname1Click();
        EXPECT_EQ(LastMessage().caption, TCp1251::FromUtf8(c.name)) << c.language;
    }
}

TEST_F(TLevelCommandsTest, AFileThatMayNotBeReplacedStaysAsItWas)
{
    ::chmod(mapName, 0444);
    const std::size_t shown = platform.messages.size();
    form.Newlevel1Click();
    form.Moveleveldown1Click();
    EXPECT_EQ(Bytes(mapName), before);
    EXPECT_EQ(platform.messages.size(), shown + 2);
    EXPECT_EQ(LastMessage().text, "The map file delvex.lvl could not be changed; it is as it was.");
    EXPECT_EQ(form.editLevelNumber, 1);
    ::chmod(mapName, 0644);

    // Somebody else's file of that name is not rebuilt.
    std::ofstream(mapName, std::ios::binary) << std::string(64 + 602, 'x');
    EXPECT_EQ(TMapFileLevels::Append(mapName, NumberedLevel(1), "", ""), 0);
    EXPECT_FALSE(TMapFileLevels::Swap(mapName, 1, 1));
    EXPECT_EQ(Bytes(mapName), std::string(64 + 602, 'x'));
    WriteLevels(5);
}

} // namespace

namespace {

TEST_F(TLevelCommandsTest, ALevelsNameIsSetKeptAndShown)
{
    tools->ComboBox1Change(2, "");
    EXPECT_EQ(tools->LevelName, "Name 3");
    platform.textAnswers.push_back([](TTextDialogData& data) {
        EXPECT_EQ(data.text, "Name 3");
        EXPECT_EQ(data.label, "Name of level N 3:");
        data.text = "The \xE7\xE0\xEB level"; // Windows-1251, as the dialog gives it
        return true;
    });
    form.Levelname1Click();
    EXPECT_EQ(Bytes("delvex.names"), "Name 1\tHint 1\nName 2\tHint 2\nThe \xE7\xE0\xEB level\tHint 3\nName 4\tHint 4\n"
                                     "Name 5\tHint 5\n");
    EXPECT_EQ(tools->LevelName, "The \xE7\xE0\xEB level");
    EXPECT_EQ(Bytes(mapName), before);
    // The list itself stays as it was.
    EXPECT_EQ(tools->ComboBox1Items[2], "Level 3");
    // The name goes with the level as text.
    form.Copyleveltext1Click();
    EXPECT_EQ(platform.clipboard.rfind("level 1 The \xE7\xE0\xEB level\n|", 0), 0u);

    // Cancel keeps the name; a level not in the file yet has none to set.
    form.Levelname1Click();
    EXPECT_EQ(tools->LevelName, "The \xE7\xE0\xEB level");
    tools->ComboBox1Change(-1, "typed");
    const std::size_t asked = platform.textShown.size();
    form.Levelname1Click();
    EXPECT_EQ(platform.textShown.size(), asked);
    EXPECT_EQ(LastMessage().text, "Level N 0 is not in the map file yet: save it there first.");
}

} // namespace

namespace {

TEST_F(TLevelCommandsTest, ADeletedLevelTakesItsNameAlong)
{
    tools->ComboBox1Change(1, "");
    platform.messageAnswers.push_back(mrYes);
    form.Deletelevel1Click();
    ASSERT_EQ(TLevel::CountLevels(mapName), 4);
    EXPECT_EQ(Bytes("delvex.names"), "Name 1\tHint 1\nName 3\tHint 3\nName 4\tHint 4\nName 5\tHint 5\n\n");
    EXPECT_EQ(tools->LevelName, "Name 3");
}

} // namespace

namespace {

// The Russian names follow their levels through every command that moves one, and a level
// renamed loses the translation of its old name, keeping its translated hint.
TEST_F(TLevelCommandsTest, TheTranslationMovesWithItsLevels)
{
    TLevelNames translation;
    for (int k = 1; k <= 5; ++k) {
        translation.SetName(k, "Ru " + std::to_string(k));
        translation.SetHint(k, "Rh " + std::to_string(k));
    }
    ASSERT_TRUE(translation.Write("delvex.ru.names"));

    tools->ComboBox1Change(2, "");
    form.Movelevelup1Click(); // 3 and 2 change places
    EXPECT_EQ(Bytes("delvex.ru.names"), "Ru 1\tRh 1\nRu 3\tRh 3\nRu 2\tRh 2\nRu 4\tRh 4\nRu 5\tRh 5\n");

    tools->ComboBox1Change(0, "");
    platform.messageAnswers.push_back(mrYes);
    form.Deletelevel1Click();
    EXPECT_EQ(Bytes("delvex.ru.names"), "Ru 3\tRh 3\nRu 2\tRh 2\nRu 4\tRh 4\nRu 5\tRh 5\n\n");

    // A new level takes no words of the level deleted before it.
    form.Newlevel1Click();
    EXPECT_EQ(NameOf("delvex.ru.names", 5), "|");
    EXPECT_EQ(NameOf("delvex.names", 5), "|");

    tools->ComboBox1Change(1, "");
    platform.textAnswers.push_back([](TTextDialogData& data) {
        data.text = "Renamed";
        return true;
    });
    form.Levelname1Click();
    EXPECT_EQ(NameOf("delvex.ru.names", 2), "|Rh 2");
    EXPECT_EQ(NameOf("delvex.names", 2), "Renamed|Hint 2");
}

} // namespace
