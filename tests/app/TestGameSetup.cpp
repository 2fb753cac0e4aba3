// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "TAsciiLevel.h"
#include "TFormFixture.h"
#include "view/TUiStrings.h"

namespace {

// Checks how choosing a map file in the game setup dialog changes the form, the running game, the
// saved game and the editor, and what the about dialog is given. SetUp fills the folder with good,
// damaged and odd entries before FormCreate. Each setup test then queues its reply with Answer and
// opens the dialog by Gamesetup1Click, so the reply must be queued first. The about test uses the
// plain fixture without these files.
class GameSetupTest : public TFormFixture {
protected:
    void SetUp() override
    {
        TFormFixture::SetUp();
        WriteMapFile("delvex.lvl", {CorridorLevel("P$   $"), CorridorLevel("P")});
        WriteMapFile("b.lvl", {CorridorLevel("  P $")});
        WriteMapFile("vorlum.lvl", {CorridorLevel("P $")});
        std::ofstream("bad.lvl") << "not a map";
        std::filesystem::create_directory("dir.lvl");
        std::ofstream("notes.txt") << "x";
        std::ofstream("Big.LVL") << "x";
        mkfifo("pipe.lvl", 0600);
        // This link leads to a real map file and must be listed; the next one has no target and
        // must not be.
        std::filesystem::create_symlink("b.lvl", "linked.lvl");
        std::filesystem::create_symlink("missing", "gone.lvl");
        form.FormCreate();
    }
    // Answers the next dialog by picking a list entry (or none) and setting the boxes.
    void Answer(const std::string& pick, bool walls, bool treasure, bool ok = true)
    {
        // Captured by value, because the reply runs later, inside Gamesetup1Click, when the
        // arguments of this call are gone.
        platform.gameSetupAnswers.push_back([=](TGameSetupDialogData& d) {
            d.selected = -1;
            // The entry is looked up by name in the list the dialog was really given, so a test
            // does not depend on positions. A name that is not there leaves -1, which means no
            // selection.
            for (std::size_t i = 0; i < d.mapFiles.size(); ++i)
                if (d.mapFiles[i] == pick)
                    d.selected = static_cast<int>(i);
            d.showDestroyedWalls = walls;
            d.enemiesCrossTreasure = treasure;
            return ok;
        });
    }
    // Score 10, level 1, 5 lives and the name. Called after FormCreate, whose first start removes
    // a saved game.
    static void Save() { std::ofstream("delvex.sav") << "10\n1\n5\nAnn\n"; }
};

} // namespace

TEST_F(GameSetupTest, ListsTheMapFilesSortedWithoutFoldersPipesOrBrokenLinks)
{
    Answer("", false, false, false);
    form.Gamesetup1Click();
    ASSERT_EQ(platform.gameSetupShown.size(), 1u);
    const TGameSetupDialogData& shown = platform.gameSetupShown[0];
    // The order ignores case: "Big.LVL" stands after "bad.lvl", while a plain byte order would put
    // its capital first. The ending is matched without regard to case too.
    EXPECT_EQ(shown.mapFiles, (std::vector<std::string>{"b.lvl", "bad.lvl", "Big.LVL", "delvex.lvl", "linked.lvl", "vorlum.lvl"}));
    EXPECT_EQ(shown.mapText, "delvex.lvl");
    EXPECT_STREQ(shown.caption.c_str(), UiText(uiGameOptions, 0));
}

TEST_F(GameSetupTest, CancelAndTypedNamesChangeOnlyWhatTheyMay)
{
    // Everything is changed but the dialog is cancelled, so neither the options nor the map file
    // may be taken over.
    Answer("b.lvl", true, true, false);
    form.Gamesetup1Click();
    EXPECT_EQ(form.showDestroyedWalls, 0);
    EXPECT_EQ(form.mapFileName, "delvex.lvl");

    Answer("", true, true); // a typed name: no selection, only the options apply
    form.Gamesetup1Click();
    EXPECT_EQ(form.mapFileName, "delvex.lvl");
    EXPECT_EQ(form.showDestroyedWalls, 1);
    // The option reaches the enemy slots themselves, even slot 49, which no enemy of these levels
    // uses.
    EXPECT_EQ(form.enemies[49].TreasureWalkFlag, 1);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GameSetupTest, ADamagedMapFileIsRefusedWithTheMessage)
{
    Answer("bad.lvl", false, true);
    form.Gamesetup1Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, UiText(uiFileDamaged, 0));
    EXPECT_EQ(form.mapFileName, "delvex.lvl");
    // Only the map file is refused; the options chosen in the same dialog still apply.
    EXPECT_EQ(form.enemiesCrossTreasure, 1);
}

TEST_F(GameSetupTest, AnotherMapFileEndsTheGameAndDropsTheSavedGame)
{
    form.Newgame1Click();
    form.FormKeyDown(vkRight, 0);
    form.FormKeyUp(vkRight, 0);
    // Four ticks take the treasure at column 1, so the game that is about to be ended has 10
    // points to enter.
    for (int i = 0; i < 4; ++i)
        form.LoopPass(true);
    Save();
    Answer("b.lvl", false, false);
    form.Gamesetup1Click();
    EXPECT_EQ(form.gameMode, gmScoreTable);
    EXPECT_EQ(form.recordRow, 0);
    EXPECT_EQ(form.mapFileName, "b.lvl");
    EXPECT_EQ(form.recordFileName, "b.top");
    EXPECT_EQ(form.editMapFileName, "b.lvl");
    EXPECT_EQ(form.editLevelNumber, 1);
    EXPECT_EQ(form.editLevel.GetCell(18, 2), tileHero);
    // The saved game holds a level number but no map file name, so kept it would resume in the
    // wrong map.
    EXPECT_FALSE(std::filesystem::exists("delvex.sav"));
    // The result went into the old map file's table.
    TGameSK::TScoreRecord row{};
    // Read from "delvex.top" although recordFileName is already "b.top": the result has to be
    // entered before the names change.
    TGameSK::ReadScoreRow(row, 0, "delvex.top");
    std::string score;
    TGameSK::ScoreField(score, row, 1);
    EXPECT_EQ(TGameSK::ParseNumber(score), 10);
}

TEST_F(GameSetupTest, TheSameMapFileKeepsTheGameAndVorlumBringsItsSkin)
{
    form.Newgame1Click();
    Save();
    Answer("delvex.lvl", false, false);
    form.Gamesetup1Click();
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_TRUE(std::filesystem::exists("delvex.sav"));
    EXPECT_EQ(form.editLevelNumber, 1);

    Answer("vorlum.lvl", false, false);
    form.Gamesetup1Click();
    EXPECT_EQ(form.skin, 1);
    EXPECT_EQ(form.skinChanged, 1);
    Answer("b.lvl", false, false);
    form.Gamesetup1Click();
    // A map file without a skin of its own leaves the current one, so the skin stays 1 after
    // leaving "vorlum.lvl".
    EXPECT_EQ(form.skin, 1);
}

// The strips are rebuilt for the map file's own skin: the mark is set by the choice itself.
TEST_F(GameSetupTest, ChoosingVorlumMarksTheSkinChanged)
{
    // Clears the mark first; otherwise a 1 left from creating the form would pass the check below
    // without the choice having set it.
    form.ApplySkin();
    ASSERT_EQ(form.skinChanged, 0);
    Answer("vorlum.lvl", false, false);
    form.Gamesetup1Click();
    EXPECT_EQ(form.skin, 1);
    EXPECT_EQ(form.skinChanged, 1);
}

TEST_F(GameSetupTest, UnsavedEditorChangesAreOfferedForSavingBeforeTheReload)
{
    form.editLevel.ReadLevel("delvex.lvl", 1);
    form.editLevelNumber = 1;
    form.editLevel.SetCell(5, 5, tileLadder);
    form.editModified = 1;
    // The answer to the question about unsaved changes, queued before the click because the
    // question comes up while the dialog's choice is carried out.
    platform.messageAnswers.push_back(mrYes);
    Answer("b.lvl", false, false);
    form.Gamesetup1Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, UiText(uiLevelChanged, 0));
    TLevel saved;
    // Read back from the old map file: the changed level must be saved there before the editor
    // moves on to "b.lvl".
    saved.ReadLevel("delvex.lvl", 1);
    EXPECT_EQ(saved.GetCell(5, 5), tileLadder);
    EXPECT_EQ(form.editMapFileName, "b.lvl");
    EXPECT_EQ(form.editModified, 0);
}

using AboutTest = TFormFixture;

TEST_F(AboutTest, LinksTheInstalledManualAndNamesNoAddressOfItsOwn)
{
    form.FormCreate();
    platform.manualUrl = "file:///opt/q/share/doc/quarrendell/manual.html";
    for (int language : {0, 1}) {
        form.language = language;
        form.N5Click();
        // Calling back() on an empty list is undefined, so the test stops here if no dialog was
        // shown.
        ASSERT_FALSE(platform.aboutShown.empty());
        const TAboutDialogData& about = platform.aboutShown.back();
        EXPECT_EQ(about.caption, UiText(uiAbout, language));
        // The link is whatever the platform reports, the same in both languages; only the caption
        // and the viewer message are looked up by language.
        EXPECT_EQ(about.url, platform.manualUrl);
        EXPECT_EQ(about.email, "");
        EXPECT_EQ(about.noViewer, UiText(uiNoManualViewer, language));
    }
    // Without an installed manual the link has nothing to open.
    platform.manualUrl.clear();
    form.N5Click();
    EXPECT_EQ(platform.aboutShown.back().url, "");
}
