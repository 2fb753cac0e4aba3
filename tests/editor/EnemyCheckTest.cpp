// SPDX-License-Identifier: GPL-3.0-or-later
// Check with enemies: the way the check found, played through the real game with the level's
// enemies from twenty seeds, on small levels with known answers, and its first loss watched.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../app/TAsciiLevel.h"
#include "TEditorFixture.h"
#include "editor/TEnemyCheck.h"
#include "editor/TSilentPlatform.h"

namespace {

TLevel Bottom(const std::vector<std::string>& rows)
{
    std::vector<std::string> all(TLevel::rows - rows.size());
    all.insert(all.end(), rows.begin(), rows.end());
    return AsciiLevel(all);
}

// The enemy comes along the only way to the exit, an even number of cells away: they meet in
// one cell (an odd number would let them pass through each other in one tick).
const TLevel inTheWay = Bottom({
    "=P  $    E  X=",
    "==============",
});

// The enemy is walled in: nothing it does can reach the hero.
const TLevel walledIn = Bottom({
    "=P  $   X= =",
    "==========E=",
    "============",
});

class EnemyCheckTest : public TEditorFixture {
protected:
    // Checks the level as the designer would, then plays the way found with the enemies.
    const THeadlessPlatform::TCheckShown& CheckWithEnemies(const TLevel& level, int answer = chkClosed)
    {
        form.StartEditor1Click();
        form.editLevel.Assign(level);
        form.Checklevel1Click();
        EXPECT_TRUE(form.checkedRoute.Fits(form.editLevel));
        platform.checkAnswers.push_back(answer);
        form.Checkwithenemies1Click();
        return platform.checksShown.back();
    }
};

TEST_F(EnemyCheckTest, AnswersHowManyOfTwentyGamesTheWayWins)
{
    struct {
        const char* name;
        TLevel level;
        const char* answer;
    } const cases[] = {
        {"an enemy that always catches", inTheWay, "With the enemies the way found wins 0 of 20 games.\n"
                                                   "The first game lost (seed 1): the hero is caught at tick "},
        {"an enemy that never can", walledIn, "With the enemies the way found wins 20 of 20 games."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& shown = CheckWithEnemies(c.level);
        EXPECT_EQ(shown.caption, "Check with enemies");
        EXPECT_EQ(shown.answer.rfind(c.answer, 0), 0u) << shown.answer;
        EXPECT_EQ(shown.canWatch, shown.answer.find("lost") != std::string::npos);
    }
}

TEST(EnemyCheck, AGameIsTheSameForItsSeedAndCaughtWhereTheEnemyStands)
{
    TSilentPlatform platform;
    auto form = std::make_unique<TForm1>(platform);
    form->frameBitmap = TSurface(480, 440, 0);
    form->artwork.Load();
    form->ApplySkin();
    const TSolverResult way = TLevelSolver().Solve(inTheWay);
    ASSERT_TRUE(way.Won());
    const TEnemyRun first = TEnemyCheck::PlayOne(*form, inTheWay, way.script, 7, way.ticks + 200);
    const TEnemyRun again = TEnemyCheck::PlayOne(*form, inTheWay, way.script, 7, way.ticks + 200);
    ASSERT_TRUE(first.caught);
    EXPECT_EQ(first.tick, again.tick);
    EXPECT_EQ(first.col, again.col);
    // Between the hero's start and the enemy's, on the hero's walk.
    EXPECT_EQ(first.row, 18);
    EXPECT_GE(first.col, 1);
    EXPECT_LE(first.col, 9);
    EXPECT_LT(first.tick, way.ticks);

    // With the enemy walled in, the way wins in the ticks it took alone.
    const TSolverResult free = TLevelSolver().Solve(walledIn);
    const TEnemyRun won = TEnemyCheck::PlayOne(*form, walledIn, free.script, 1, free.ticks + 200);
    EXPECT_TRUE(won.won);
    EXPECT_FALSE(won.caught);
}

TEST_F(EnemyCheckTest, WatchPlaysTheFirstLossAsItWasPlayed)
{
    const auto& shown = CheckWithEnemies(inTheWay, chkWatch);
    ASSERT_TRUE(form.watch.active);
    const std::string expected = shown.answer.substr(shown.answer.find("caught at tick "));
    // The main loop's passes, a frame each, until the catch.
    for (int pass = 0; pass < 2000 && form.lastCatch.tick == 0; ++pass)
        form.LoopPass(true);
    ASSERT_GT(form.lastCatch.tick, 0);
    const std::string seen = "caught at tick " + std::to_string(form.lastCatch.tick) + ", at column "
        + std::to_string(form.lastCatch.col) + ", row " + std::to_string(form.lastCatch.row) + ".";
    EXPECT_EQ(seen, expected);
    // Any key takes the designer back to the editor.
    form.FormKeyDown(vkSpace, 0);
    EXPECT_EQ(form.gameMode, gmEditor);
    EXPECT_FALSE(form.watch.active);
}

TEST_F(EnemyCheckTest, TheAnswerOfAWinOffersItWhereTheLevelHasEnemies)
{
    form.StartEditor1Click();
    form.editLevel.Assign(inTheWay);
    platform.checkAnswers.push_back(chkEnemies);
    form.Checklevel1Click();
    ASSERT_EQ(platform.checksShown.size(), 2u);
    EXPECT_EQ(platform.checksShown[0].caption, "Check level");
    EXPECT_EQ(platform.checksShown[1].answer.rfind("With the enemies the way found wins 0 of 20 games.", 0), 0u);

    // No enemy, no such button: the answer is only closed.
    TLevel alone = inTheWay;
    alone.SetCell(18, 9, tileEmpty);
    form.editLevel.Assign(alone);
    platform.checkAnswers.push_back(chkEnemies);
    form.Checklevel1Click();
    EXPECT_EQ(platform.checksShown.size(), 3u);
}

TEST_F(EnemyCheckTest, NeedsAWayForTheLevelAsItIsAndStopsAtCancel)
{
    form.StartEditor1Click();
    form.editLevel.Assign(inTheWay);
    form.Checkwithenemies1Click();
    EXPECT_EQ(LastMessage().text, "Check the level first: no way was found for the level as it is now.");
    EXPECT_TRUE(platform.checksShown.empty());

    form.Checklevel1Click();
    const std::size_t answers = platform.checksShown.size();
    platform.checkAnswers.push_back(chkCancelled);
    form.Checkwithenemies1Click();
    ASSERT_EQ(platform.checksShown.size(), answers + 1);
    EXPECT_EQ(platform.checksShown.back().answer, "");
    EXPECT_FALSE(form.watch.active);
}

} // namespace
