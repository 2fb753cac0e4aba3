// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "TAsciiLevel.h"
#include "TFormFixture.h"
#include "view/TUiStrings.h"

namespace {

// Plays whole games on the form by calling its key, menu and loop handlers directly, then checks
// mode, lives, score, sounds and the files written. A test usually writes a map file through
// StartForm, starts with New game, Load game or a test run, leaves gmReady with a key press and
// then runs Pass until the mode or level changes. The form and the platform are shared by the
// helpers: the form acts, while the platform records sounds and messages and holds the queued
// answers and posted key releases. Level strings lie along row 18, so the position of a character
// in the string is its column.
class GameFlowTest : public TFormFixture {
protected:
    // The map file has to exist before FormCreate and New game look for it. The generator is
    // seeded last, so nothing FormCreate does with it can change the run a test sees.
    void StartForm(const std::vector<TLevel>& levels)
    {
        WriteMapFile("delvex.lvl", levels);
        form.FormCreate();
        form.playLevel.random.Seed(7);
    }
    // One pass of the main loop with a frame due.
    void Pass() { form.LoopPass(true); }
    // One pass is one game tick here, so n can be worked out from distances: a cell takes 3 ticks,
    // and 4 passes carry the hero onto the neighbouring cell.
    void Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            Pass();
    }
    // From gmReady the key going down sets startKeyState to 2 and the release starts play, so one
    // call is enough to begin. The same key also acts in the game: an arrow sets the direction,
    // Space digs.
    void Press(int key)
    {
        form.FormKeyDown(key, 0);
        form.FormKeyUp(key, 0);
    }
    // Gives an empty string when the file cannot be opened, so a comparison with expected text
    // then fails instead of throwing.
    std::string ReadFile(const char* name)
    {
        std::ifstream in(name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts over everything played since the test began, because the list is not cleared between
    // phases. A second death in the same test therefore gives 2, not 1.
    int Played(int soundIndex)
    {
        return static_cast<int>(std::count(platform.sound.played.begin(), platform.sound.played.end(),
            form.sounds[soundIndex]));
    }
};

} // namespace

TEST_F(GameFlowTest, NewGameWaitsInReadyUntilTheFirstGameKeyIsReleased)
{
    StartForm({CorridorLevel("P    $     X")});
    form.Newgame1Click();
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.Lives, 10);
    EXPECT_EQ(form.gameSK.Level, 1);
    // The enabled flags are brought up to date by this call, so it comes before each check of a
    // menu item.
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.Restartlevel1.enabled);
    // The first frame turned the hero mark into the hero.
    EXPECT_EQ(form.hero.posX, 0);
    EXPECT_EQ(form.hero.posY, 18);
    EXPECT_EQ(form.playLevel.GetCell(18, 0), tileEmpty);

    // Neither a letter nor Return is a game key, so these leave the form waiting; the arrow below
    // is the first key that counts.
    form.FormKeyDown('A', 0);
    form.FormKeyUp('A', 0);
    form.FormKeyDown(vkReturn, 0);
    EXPECT_EQ(form.gameMode, gmReady);
    form.FormKeyDown(vkRight, 0);
    EXPECT_EQ(form.startKeyState, 2);
    EXPECT_EQ(form.gameMode, gmReady);
    form.FormKeyUp(vkRight, 0);
    EXPECT_EQ(form.gameMode, gmPlaying);
    EXPECT_EQ(form.startKeyState, 0);
    EXPECT_EQ(form.hero.dirFav, dirRight);
}

TEST_F(GameFlowTest, CancelledNewGameChangesOnlyTheRecordRow)
{
    StartForm({CorridorLevel("P")});
    form.recordRow = 4;
    // Returning false stands for Cancel. The dialog is still recorded in newGameShown, which lets
    // the test check what it offered before it was dismissed.
    platform.newGameAnswers.push_back([](TNewGameDialogData&) { return false; });
    form.Newgame1Click();
    EXPECT_EQ(form.recordRow, -1);
    EXPECT_EQ(form.gameMode, gmIdle);
    ASSERT_EQ(platform.newGameShown.size(), 1u);
    EXPECT_EQ(platform.newGameShown[0].name, "Player");
    EXPECT_STREQ(platform.newGameShown[0].caption.c_str(), UiText(uiNewGame, 0));
}

TEST_F(GameFlowTest, TreasureScoresTheTenthGivesALifeAndTimeCostsAPoint)
{
    StartForm({CorridorLevel("P$$$$$$$$$$$")});
    form.Newgame1Click();
    Press(vkRight);
    // Eleven cells at 3 ticks make 33 ticks, so 36 passes take all eleven treasures while staying
    // below the 48 ticks that cost a point.
    Passes(36); // 3 ticks a cell, 11 cells, and a little more
    EXPECT_EQ(form.gameSK.Lives, 11);
    // The tenth treasure turns the count back to 0 and adds the life, 10 to 11; the eleventh then
    // makes the count 1.
    EXPECT_EQ(form.gameSK.GoldCount, 1);
    EXPECT_EQ(Played(sndGold), 11);
    EXPECT_EQ(Played(sndGood), 1);
    // "good" sounds just before the tenth "gold".
    auto good = std::find(platform.sound.played.begin(), platform.sound.played.end(), form.sounds[sndGood]);
    ASSERT_NE(good, platform.sound.played.end());
    ASSERT_NE(good + 1, platform.sound.played.end());
    EXPECT_EQ(*(good + 1), form.sounds[sndGold]);
    // The two left after "good" are the sounds of the tenth and the eleventh treasure.
    EXPECT_EQ(std::count(good + 1, platform.sound.played.end(), form.sounds[sndGold]), 2);
    // 36 ticks: no penalty yet; twelve more bring the first.
    EXPECT_EQ(form.gameSK.Score, 110);
    Passes(12);
    // Eleven treasures at 10 points give 110, and tick 48 takes one off. TimeCount itself runs on
    // and is not set back by the penalty.
    EXPECT_EQ(form.gameSK.Score, 109);
    EXPECT_EQ(form.gameSK.TimeCount, 48);
}

TEST_F(GameFlowTest, EscPausesAndOnlySpaceOrAnArrowResumes)
{
    StartForm({CorridorLevel("P    $")});
    form.Newgame1Click();
    Press(vkRight);
    Passes(2);
    form.FormKeyDown(vkEscape, 0);
    EXPECT_EQ(form.gameMode, gmPaused);
    // A copy, not a reference: it has to keep the position at the moment of the pause while the
    // passes below run.
    const THuman before = form.hero;
    Passes(10);
    EXPECT_EQ(form.hero.pixelX, before.pixelX);
    // Neither key may resume, and Backspace must not cost a life here as it does in gmReady, hence
    // the check that Lives is still 10.
    form.FormKeyDown(vkEscape, 0);
    form.FormKeyDown(vkBack, 0);
    EXPECT_EQ(form.gameMode, gmPaused);
    EXPECT_EQ(form.gameSK.Lives, 10);
    form.FormKeyDown(vkUp, 0);
    EXPECT_EQ(form.gameMode, gmPlaying);
    EXPECT_EQ(form.hero.dirFav, dirRight); // the arrow only resumed
}

TEST_F(GameFlowTest, CaughtHeroRestartsWithHolesClosedAndFiguresBack)
{
    StartForm({CorridorLevel("P  $      E")});
    // A brick under the hero's start to dig.
    TLevel level = CorridorLevel("P  $      E");
    level.SetCell(19, 0, tileBrick);
    // Replaces the file StartForm wrote. New game reads the map file again, so the brick at row 19
    // is in the level played although FormCreate ran with the plain corridor.
    WriteMapFile("delvex.lvl", {level});
    form.Newgame1Click();
    // The release starts play and the dig follows on the next pass, so a single pass is enough to
    // find the hole under column 0.
    Press(vkSpace);
    Pass();
    EXPECT_EQ(form.playLevel.GetCell(19, 0), tileHole);
    EXPECT_EQ(Played(sndDrop), 1);
    // The arrow is held and not released, so the hero keeps walking towards the enemy from column
    // 10. The limit of 200 passes makes a run without a meeting end in a failed check rather than
    // an endless loop.
    form.FormKeyDown(vkRight, 0);
    for (int i = 0; i < 200 && form.gameMode == gmPlaying; ++i)
        Pass();
    ASSERT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.Lives, 9);
    EXPECT_EQ(Played(sndDead), 1);
    EXPECT_EQ(form.playLevel.GetCell(19, 0), tileBrick);
    EXPECT_EQ(form.hero.posX, 0);
    EXPECT_EQ(form.hero.pixelX, 0);
    EXPECT_EQ(form.enemies[0].posX, 10);
    EXPECT_EQ(form.enemies[0].bot, 1);
    // A timer of -1 marks a free slot. If the slot stayed in use after the restart, the old hole
    // would still be counted down over a brick that is already closed.
    EXPECT_EQ(form.playLevel.holes.slots[0].timer, -1);
    // Taken treasure stays taken.
    EXPECT_EQ(form.playLevel.GetCell(18, 3), tileEmpty);

    // The posted arrow releases find startKeyState 0 and do nothing.
    platform.ProcessMessages();
    EXPECT_EQ(form.gameMode, gmReady);

    // While "dead.wav" plays, keys wait.
    platform.sound.stillPlaying = form.sounds[sndDead];
    form.FormKeyDown(vkRight, 0);
    EXPECT_EQ(form.startKeyState, 0);
    platform.sound.stillPlaying = -1;
    form.FormKeyDown(vkRight, 0);
    EXPECT_EQ(form.startKeyState, 2);
}

TEST_F(GameFlowTest, BackspaceInReadyCostsALifeAndThePostedReleasesStartPlay)
{
    StartForm({CorridorLevel("P   $")});
    form.Newgame1Click();
    form.FormKeyDown(vkBack, 0);
    EXPECT_EQ(form.gameSK.Lives, 9);
    EXPECT_EQ(form.startKeyState, 2);
    // Backspace left startKeyState at 2, so the first posted release counts as the awaited one.
    // That is Up, which is why play starts with dirFav at dirUp; the three releases after it find
    // the state back at 0.
    platform.ProcessMessages(); // Up, Down, Right, Left released by the death
    EXPECT_EQ(form.gameMode, gmPlaying);
    EXPECT_EQ(form.hero.dirFav, dirUp);
    // The real release of Backspace comes when play is already running, so it must neither start
    // anything nor take a second life.
    form.FormKeyUp(vkBack, 0);
    EXPECT_EQ(form.gameMode, gmPlaying);
    EXPECT_EQ(form.gameSK.Lives, 9);
}

// Backspace let go before the releases the death posted arrive: on the last life the first
// death ends the game, with one life more the release costs it; play never starts at 0 lives.
TEST_F(GameFlowTest, BackspaceTappedInReadyOnTheLastLivesLeavesTheGameOver)
{
    for (int lives : {1, 2}) {
        StartForm({CorridorLevel("P   $")});
        form.Newgame1Click();
        // Set after New game, which would put the count back to 10. With 1 the key press itself
        // ends the game; with 2 the press leaves 1 life and the release takes that one.
        form.gameSK.Lives = lives;
        form.FormKeyDown(vkBack, 0);
        form.FormKeyUp(vkBack, 0);
        platform.ProcessMessages();
        EXPECT_EQ(form.gameMode, gmGameOver) << lives;
        EXPECT_EQ(form.gameSK.Lives, 0) << lives;
        EXPECT_EQ(form.gameSK.GameFlag, 0) << lives;
        // Further frames must not bring the finished game back to gmReady or into play.
        Passes(3);
        EXPECT_EQ(form.gameMode, gmGameOver) << lives;
    }
}

TEST_F(GameFlowTest, LastLifeEndsTheGameEntersTheResultAndShowsItMarked)
{
    StartForm({CorridorLevel("P$   $")});
    form.Newgame1Click();
    Press(vkRight);
    // Four ticks reach column 1 and take its treasure. The 10 points are enough for row 0 of the
    // new table, whose first row has a score of 0.
    Passes(4);
    EXPECT_EQ(form.gameSK.Score, 10);
    form.gameSK.Lives = 1;
    // Restarting a level costs a life like a death, so with one life left it runs the whole end of
    // the game, including the entry in the table.
    form.Restartlevel1Click();
    EXPECT_EQ(form.gameMode, gmGameOver);
    EXPECT_EQ(form.gameSK.GameFlag, 0);
    EXPECT_EQ(form.recordRow, 0);
    form.FormKeyDown(vkShift, 0);
    EXPECT_EQ(form.gameMode, gmScoreTable);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Restartlevel1.enabled);
    EXPECT_TRUE(form.timerEnabled);
    TGameSK::TScoreRecord row{};
    TGameSK::ReadScoreRow(row, 0, "delvex.top");
    std::string name;
    // Field 2 of a row is the name; other tests read field 1 as the score and field 3 as the
    // level.
    TGameSK::ScoreField(name, row, 2);
    EXPECT_EQ(name, "Player");
    // Restart does nothing once the game is over.
    form.Restartlevel1Click();
    EXPECT_EQ(form.gameMode, gmScoreTable);
}

TEST_F(GameFlowTest, DeathWithTwoLivesGoesOnAndTheNextEndsTheGame)
{
    StartForm({CorridorLevel("E    P")});
    form.Newgame1Click();
    form.gameSK.Lives = 2;
    form.gameSK.Score = 50; // enough for a row of the table
    // Kept to compare the whole file later: a score of 50 would earn a row, so only the remaining
    // life explains an unchanged table.
    const std::string tableBefore = ReadFile("delvex.top");
    // Space starts play without giving a direction, so the hero stays at column 5 and the enemy
    // has to come to him.
    Press(vkSpace);
    for (int i = 0; i < 100 && form.gameMode == gmPlaying; ++i)
        Pass();
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.Lives, 1);
    EXPECT_EQ(form.gameSK.GameFlag, 1);
    EXPECT_EQ(form.recordRow, -1);
    EXPECT_EQ(ReadFile("delvex.top"), tableBefore); // no result entered
    Press(vkSpace);
    for (int i = 0; i < 100 && form.gameMode == gmPlaying; ++i)
        Pass();
    EXPECT_EQ(form.gameMode, gmGameOver);
    EXPECT_EQ(form.gameSK.Lives, 0);
    EXPECT_EQ(form.gameSK.GameFlag, 0);
    EXPECT_EQ(form.recordRow, 0);
    EXPECT_EQ(Played(sndDead), 2);
}

// The next level's file vanished during play: the flow goes on as for a level that was read,
// with the level number counted on and the game saved there.
TEST_F(GameFlowTest, WinWhenTheNextLevelCannotBeOpenedStillCountsOnAndSaves)
{
    StartForm({CorridorLevel("P$ X"), CorridorLevel("  P $  X")});
    platform.newGameAnswers.push_back([](TNewGameDialogData& d) { d.name = "Ann"; return true; });
    form.Newgame1Click();
    Press(vkRight);
    // Level 1 is already in memory, so play goes on; the file is needed again only when the level
    // is won.
    std::filesystem::remove("delvex.lvl");
    for (int i = 0; i < 40 && form.gameSK.Level == 1; ++i)
        Pass();
    EXPECT_EQ(form.gameSK.Level, 2);
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.GameFlag, 1);
    EXPECT_EQ(form.recordRow, -1);
    EXPECT_EQ(ReadFile("delvex.sav"), "10\n2\n10\nAnn\n");
}

TEST_F(GameFlowTest, WinningALevelSavesTheGameAndLoadGameResumesThere)
{
    StartForm({CorridorLevel("P$ X"), CorridorLevel("  P $  X"), CorridorLevel("P X")});
    platform.newGameAnswers.push_back([](TNewGameDialogData& d) { d.name = "Ann"; return true; });
    form.Newgame1Click();
    Press(vkRight);
    for (int i = 0; i < 40 && form.gameSK.Level == 1; ++i)
        Pass();
    ASSERT_EQ(form.gameSK.Level, 2);
    EXPECT_EQ(form.gameMode, gmReady);
    // The saved game is four lines: score, level, lives and name. One treasure gives 10 points,
    // the level to resume is 2 and no life was lost.
    EXPECT_EQ(ReadFile("delvex.sav"), "10\n2\n10\nAnn\n");
    // The loop above stops as soon as the level number changes. The hero takes his place with the
    // new level's first frame, so one more pass comes before his column is read.
    Pass();
    EXPECT_EQ(form.hero.posX, 2); // placed by level 2's mark

    // Later: a fresh window loads the saved game.
    THeadlessPlatform other;
    // A second form with a platform of its own shares only the files on disk with the first, so
    // what it shows after loading must come from the saved game.
    TForm1 second(other);
    second.FormCreate();
    // FormCreate's first start removes a saved game; write it back as the player left it.
    {
        std::ofstream out("delvex.sav");
        out << "10\n2\n10\nAnn\n";
    }
    second.Loadgame1Click();
    EXPECT_EQ(second.gameMode, gmReady);
    EXPECT_EQ(second.playerName, "Ann");
    EXPECT_EQ(second.gameSK.Level, 2);
    EXPECT_EQ(second.gameSK.Score, 10);
    EXPECT_EQ(second.hero.posX, 2);
    UpdateMenuStates(second);
    EXPECT_TRUE(second.menu.Restartlevel1.enabled);
}

TEST_F(GameFlowTest, WinningTheLastLevelEndsTheGameWithItsNumber)
{
    StartForm({CorridorLevel("P$X")});
    {
        // Written after FormCreate, which would remove it. The text is no valid saved game; it
        // only shows that winning the last level neither writes nor deletes the file.
        std::ofstream out("delvex.sav");
        out << "old\n";
    }
    form.Newgame1Click();
    Press(vkRight);
    for (int i = 0; i < 40 && form.gameMode != gmGameOver; ++i)
        Pass();
    ASSERT_EQ(form.gameMode, gmGameOver);
    // The level number is not counted on past the last level, so the result is entered with the
    // level that was won.
    EXPECT_EQ(form.gameSK.Level, 1);
    EXPECT_EQ(form.recordRow, 0);
    EXPECT_EQ(ReadFile("delvex.sav"), "old\n");
}

TEST_F(GameFlowTest, DamagedSavedGameShowsTheMessageAndChangesNothing)
{
    StartForm({CorridorLevel("P")});
    // Empty, a six-digit score, 10000 bytes without a line end, and 100 lives at level 2 of a map
    // file that has one level.
    const std::string contents[] = {"", "100000\n1\n1\nX\n", std::string(10000, 'z'), "1\n2\n100\nBob\n"};
    for (const std::string& text : contents) {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // Load game reads it.
        std::ofstream("delvex.sav", std::ios::binary) << text;
        platform.messages.clear();
        form.Loadgame1Click();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, UiText(uiFileDamaged, 0));
        EXPECT_EQ(platform.messages[0].icon, mbIconError);
        EXPECT_EQ(form.gameMode, gmIdle);
        // The second and fourth texts carry names, so an unchanged "Player" shows that nothing is
        // taken over from a refused file.
        EXPECT_EQ(form.playerName, "Player");
    }
    std::filesystem::remove("delvex.sav");
    platform.messages.clear();
    form.Loadgame1Click();
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(GameFlowTest, TestRunHasOneLifeAndNeverEntersAResult)
{
    StartForm({CorridorLevel("P")});
    form.editLevel = CorridorLevel("P $    E");
    // The map file has only one level, so a level number of 3 can only come from the editor, as
    // does the level played.
    form.editLevelNumber = 3;
    form.StartTestRun();
    EXPECT_EQ(form.gameSK.Lives, 1);
    EXPECT_EQ(form.gameSK.TestFlag, 1);
    EXPECT_EQ(form.gameSK.Level, 3);
    Press(vkRight);
    for (int i = 0; i < 200 && form.gameMode == gmPlaying; ++i)
        Pass();
    ASSERT_EQ(form.gameMode, gmGameOver);
    EXPECT_EQ(form.recordRow, -1);
    // Any key runs it again from the editor's level.
    form.FormKeyDown('Q', 0);
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.Lives, 1);
    EXPECT_EQ(form.playLevel.GetCell(18, 2), tileTreasure);
    TGameSK::TScoreRecord row{};
    TGameSK::ReadScoreRow(row, 0, "delvex.top");
    std::string score;
    TGameSK::ScoreField(score, row, 1);
    // The new table's first row still has a score of 0, so the test run was not entered even under
    // another mark than recordRow.
    EXPECT_EQ(TGameSK::ParseNumber(score), 0);
    EXPECT_FALSE(std::filesystem::exists("delvex.sav"));
}

TEST_F(GameFlowTest, MissingMapFileIsReportedAndNothingBreaks)
{
    // StartForm is left out on purpose of the case: it would write the map file that must be
    // absent.
    form.FormCreate();
    form.Newgame1Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("delvex.lvl"), std::string::npos);
    EXPECT_EQ(form.gameMode, gmReady);
    Press(vkRight);
    for (int i = 0; i < 100; ++i)
        Pass();
    // Getting through the hundred passes without a level is the check itself.
    SUCCEED();
}

TEST_F(GameFlowTest, ScoreMenuDuringPlayOffersTheWayBack)
{
    StartForm({CorridorLevel("P    $")});
    form.Newgame1Click();
    Press(vkRight);
    Pass();
    form.Score1Click();
    EXPECT_EQ(form.gameMode, gmScoreTable);
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.Back1.enabled);
    form.Back1Click();
    EXPECT_EQ(form.gameMode, gmPlaying);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Back1.enabled);
}

TEST_F(GameFlowTest, TwoEnemiesReachingTheHeroInOneTickCostOneLife)
{
    // Both enemies start three cells from the hero, at columns 0 and 6 with him at 3, so they
    // arrive together. Handling each contact separately would take two lives and play the sound
    // twice.
    StartForm({CorridorLevel("E  P  E")});
    form.Newgame1Click();
    Press(vkSpace);
    for (int i = 0; i < 60 && form.gameMode == gmPlaying; ++i)
        Pass();
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.gameSK.Lives, 9);
    EXPECT_EQ(Played(sndDead), 1);
}

TEST_F(GameFlowTest, WinningTheThirdOfThreeLevelsEntersLevelThreeAndKeepsItsSave)
{
    StartForm({CorridorLevel("P$X"), CorridorLevel("P$X"), CorridorLevel("P$X")});
    form.Newgame1Click();
    Press(vkRight);
    for (int i = 0; i < 200 && form.gameMode != gmGameOver; ++i) {
        Pass();
        // A won level leaves the form in gmReady, so the arrow is pressed again for the next one.
        if (form.gameMode == gmReady)
            Press(vkRight);
    }
    ASSERT_EQ(form.gameMode, gmGameOver);
    EXPECT_EQ(form.gameSK.Level, 3);
    // Saved on entering level 3 with the treasures of two levels. Winning level 3 ends the game
    // and leaves this text as it was.
    EXPECT_EQ(ReadFile("delvex.sav"), "20\n3\n10\nPlayer\n");
    TGameSK::TScoreRecord row{};
    TGameSK::ReadScoreRow(row, form.recordRow, "delvex.top");
    std::string level;
    TGameSK::ScoreField(level, row, 3);
    EXPECT_EQ(level, "3");
}

TEST_F(GameFlowTest, WonTestRunStartsAgainAtOnceAndSavesNothing)
{
    StartForm({CorridorLevel("P")});
    form.editLevel = CorridorLevel("P $ X");
    form.StartTestRun();
    Press(vkRight);
    for (int i = 0; i < 60 && form.gameMode == gmPlaying; ++i)
        Pass();
    // Unlike a lost test run, which waits in gmGameOver for a key, a won one goes straight back to
    // gmReady.
    ASSERT_EQ(form.gameMode, gmReady);
    Pass();
    EXPECT_EQ(form.playLevel.GetCell(18, 2), tileTreasure);
    EXPECT_EQ(form.hero.posX, 0);
    EXPECT_EQ(form.gameSK.Score, 0);
    EXPECT_FALSE(std::filesystem::exists("delvex.sav"));
}

TEST_F(GameFlowTest, LoadGameDropsTheEnemiesOfTheLevelBefore)
{
    StartForm({CorridorLevel("P  E E E"), CorridorLevel("P  E")});
    form.Newgame1Click();
    ASSERT_EQ(form.enemyCount, 3);
    std::ofstream("delvex.sav") << "5\n2\n3\nBo\n";
    form.Loadgame1Click();
    EXPECT_EQ(form.enemyCount, 1);
    // Clearing the count alone is not enough: slots 1 and 2 were filled by the first level and
    // must be marked unused as well.
    EXPECT_EQ(form.enemies[1].bot, 0);
    EXPECT_EQ(form.enemies[2].bot, 0);
}

// Load game with no map file to open says so in New game's words, whatever stands in its place.
TEST_F(GameFlowTest, LoadGameReportsAMapFileItCannotOpenAsNewGameDoes)
{
    form.FormCreate();
    form.Newgame1Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    const THeadlessPlatform::TMessage missing = platform.messages[0];
    const struct {
        const char* kind;
        // Lambdas without captures convert to this plain pointer. It returns void because
        // ASSERT_EQ leaves the function with a bare return.
        void (*make)();
    } cases[] = {
        {"missing", [] {}},
        {"a folder", [] { std::filesystem::create_directory("delvex.lvl"); }},
        {"a pipe", [] { ASSERT_EQ(::mkfifo("delvex.lvl", 0644), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clears away what the previous case made; remove also takes an empty folder or a pipe,
        // and does nothing when the name is absent.
        std::filesystem::remove("delvex.lvl");
        c.make();
        std::ofstream("delvex.sav") << "5\n2\n3\nBo\n";
        platform.messages.clear();
        // Opening a pipe for reading normally blocks until a writer comes, so in that case the
        // test also shows that loading returns at all.
        form.Loadgame1Click();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, missing.text);
        EXPECT_EQ(platform.messages[0].icon, mbIconError);
    }
    // A map file that opens says nothing.
    std::filesystem::remove("delvex.lvl");
    WriteMapFile("delvex.lvl", {CorridorLevel("P"), CorridorLevel("P  E")});
    std::ofstream("delvex.sav") << "5\n2\n3\nBo\n";
    platform.messages.clear();
    form.Loadgame1Click();
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GameFlowTest, ClosingDuringPlayStopsTheLoopAndWritesTheSettings)
{
    StartForm({CorridorLevel("P  X")});
    form.Newgame1Click();
    form.frameDelay = 31;
    platform.now = 100;
    // MainLoop returns only when the form closes, so the closing is planned beforehand on the
    // platform's clock, which starts at 100.
    platform.At(300, [&] { form.FormClose(); });
    EXPECT_EQ(form.MainLoop(), gmClosing);
    EXPECT_EQ(ReadFile("delvex.dat").substr(0, 5), "1\n31\n");
}

TEST_F(GameFlowTest, AMapFileGoneDuringPlayIsReportedAtTheNextLevelAsNewGameDoes)
{
    StartForm({CorridorLevel("P$ X"), CorridorLevel("  P $  X")});
    form.Newgame1Click();
    ASSERT_TRUE(platform.messages.empty());
    Press(vkRight);
    std::filesystem::remove("delvex.lvl");
    for (int i = 0; i < 40 && form.gameSK.Level == 1; ++i)
        Pass();
    ASSERT_EQ(form.gameSK.Level, 2);
    // The list was empty before play, so this one message belongs to the change of level.
    ASSERT_EQ(platform.messages.size(), 1u);
    const THeadlessPlatform::TMessage won = platform.messages[0];
    EXPECT_EQ(won.icon, mbIconError);

    platform.messages.clear();
    form.Newgame1Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, won.caption);
    EXPECT_EQ(platform.messages[0].text, won.text);
}

// A foreign level may hold any byte in a cell. Such a cell is drawn as nothing (it keeps the
// pixels that were there), the figures treat it as none of the known tiles, and the level
// plays without a fault.
TEST_F(GameFlowTest, CodesOutsideTheTablePlayAndDrawAsNothing)
{
    TLevel level = CorridorLevel("P  $       X");
    const int odd[] = {1, 61, 99, 255};
    for (int i = 0; i < 4; ++i) {
        // Row 5 is far from the corridor on row 18, so no figure is drawn over these cells and
        // their pixels can be checked at the end.
        level.SetCell(5, 3 + i, odd[i]); // in the air, away from every figure
        level.SetCell(17, 10 + i, odd[i]); // beside and under the hero's way
        level.SetCell(19, 14 + i, odd[i]);
    }
    level.SetCell(18, 6, 99);
    StartForm({level});
    // The fill comes before New game draws the first frame, so a cell that is skipped still shows
    // this colour afterwards.
    std::fill(form.frameBitmap.pixels.begin(), form.frameBitmap.pixels.end(), 0x123456u);
    form.Newgame1Click();
    form.FormKeyDown(vkRight, 0);
    form.FormKeyUp(vkRight, 0);
    for (int i = 0; i < 300 && form.gameMode == gmPlaying; ++i) {
        Pass();
        // Every 40 passes the direction turns, left at 0, 80, 160 and right at 40, 120, 200, with
        // a dig each time, so the figures meet the odd cells from both sides.
        if (i % 40 == 0) {
            form.FormKeyDown(i % 80 == 0 ? vkLeft : vkRight, 0);
            form.FormKeyDown(vkSpace, 0);
        }
    }
    for (int i = 0; i < 4; ++i) {
        // 255 has to come back as 255, which a cell read as a signed byte would not give.
        EXPECT_EQ(form.playLevel.GetCell(5, 3 + i), odd[i]);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(form.frameBitmap.At((3 + i) * 16 + x, 5 * 20 + y), 0x123456u) << odd[i];
    }
}
