// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>

#include "app/TGameSK.h"

namespace {

// Checks how a game's score, level, lives, tick countdown and treasure count start and change. The
// first test puts other values into the fields before NewGame and NewTest, so that a reset left
// out would show. The table test runs one operation per row from a given state and compares the
// return value and four counters. The last test repeats CountGold and CountTime on one record to
// see their cycles start over.
TEST(TGameSKStart, ConstructedNewGameAndNewTest)
{
    const TGameSK fresh;
    EXPECT_EQ(fresh.Score, 0);
    EXPECT_EQ(fresh.Level, 0);
    EXPECT_EQ(fresh.Lives, 0);
    EXPECT_EQ(fresh.TimeCount, 48);
    EXPECT_EQ(fresh.GoldCount, 0);
    EXPECT_EQ(fresh.GameFlag, 0);
    EXPECT_EQ(fresh.TestFlag, 0);

    TGameSK sk;
    sk.Score = 70;
    sk.Level = 5;
    sk.TimeCount = 3;
    sk.GoldCount = 8;
    sk.TestFlag = 1;
    EXPECT_EQ(sk.NewGame(), 1);
    EXPECT_EQ(sk.Score, 0);
    EXPECT_EQ(sk.Level, 1);
    EXPECT_EQ(sk.Lives, 10);
    EXPECT_EQ(sk.TimeCount, 48);
    EXPECT_EQ(sk.GoldCount, 0);
    EXPECT_EQ(sk.GameFlag, 1);
    EXPECT_EQ(sk.TestFlag, 0);

    // The level a test run starts at: 1 to 998 taken, anything else gives 1.
    const struct {
        int asked;
        int level;
    } tests[] = {{1, 1}, {57, 57}, {998, 998}, {999, 1}, {0, 1}, {-3, 1}, {INT_MIN, 1}};
    // One record serves all cases, so score, countdown and treasures are set off their start
    // values each time; otherwise a missing reset would pass on what the previous case left.
    for (const auto& t : tests) {
        SCOPED_TRACE(t.asked);
        sk.Score = 40;
        sk.TimeCount = 7;
        sk.GoldCount = 4;
        EXPECT_EQ(sk.NewTest(t.asked), 1);
        EXPECT_EQ(sk.Level, t.level);
        EXPECT_EQ(sk.Score, 0);
        EXPECT_EQ(sk.Lives, 1);
        EXPECT_EQ(sk.TimeCount, 48);
        EXPECT_EQ(sk.GoldCount, 0);
        EXPECT_EQ(sk.GameFlag, 1);
        EXPECT_EQ(sk.TestFlag, 1);
    }
}

enum TOp { opAddScore, opAddLives, opCountGold, opCountTime };

// One operation with the state before and after it. The n counts for AddScore and AddLives alone;
// the other two calls take no argument and their rows carry 0.
struct TCountCase {
    const char* what;
    TOp op;
    int n;
    // state before: Score, Lives, TimeCount, GoldCount
    int score, lives, timeCount, goldCount;
    // For AddScore and AddLives 1 means applied and 0 refused with nothing changed. For CountGold
    // and CountTime 1 marks the call that completes a cycle.
    int result;
    // state after
    int scoreAfter, livesAfter, timeAfter, goldAfter;
};

// In "penalty due" the countdown stands at 1, so one tick ends it: CountTime returns 1, the score
// goes from 7 to 6 and the countdown is back at 48. At score zero the same happens, but the score
// stays 0.
const TCountCase countCases[] = {
    {"treasure points", opAddScore, 10, 0, 3, 48, 0, 1, 10, 3, 48, 0},
    {"penalty down to zero", opAddScore, -5, 5, 3, 48, 0, 1, 0, 3, 48, 0},
    {"penalty below zero refused", opAddScore, -6, 5, 3, 48, 0, 0, 5, 3, 48, 0},
    {"penalty at zero refused", opAddScore, -1, 0, 3, 48, 0, 0, 0, 3, 48, 0},
    {"score cannot wrap", opAddScore, 1, INT_MAX, 3, 48, 0, 0, INT_MAX, 3, 48, 0},
    {"last life lost", opAddLives, -1, 0, 1, 48, 0, 1, 0, 0, 48, 0},
    {"no life below zero", opAddLives, -1, 0, 0, 48, 0, 0, 0, 0, 48, 0},
    {"extra life", opAddLives, 1, 0, 9, 48, 0, 1, 0, 10, 48, 0},
    {"first treasure", opCountGold, 0, 0, 3, 48, 0, 0, 0, 3, 48, 1},
    {"ninth treasure", opCountGold, 0, 0, 3, 48, 8, 0, 0, 3, 48, 9},
    {"tenth treasure gives a life", opCountGold, 0, 0, 3, 48, 9, 1, 0, 4, 48, 0},
    {"tick counted", opCountTime, 0, 7, 3, 48, 0, 0, 7, 3, 47, 0},
    {"penalty due", opCountTime, 0, 7, 3, 1, 0, 1, 6, 3, 48, 0},
    {"penalty due at score zero", opCountTime, 0, 0, 3, 1, 0, 1, 0, 3, 48, 0},
};

TEST(TGameSKCount, OperationsTable)
{
    for (const TCountCase& c : countCases) {
        SCOPED_TRACE(c.what);
        TGameSK sk;
        sk.Score = c.score;
        sk.Lives = c.lives;
        sk.TimeCount = c.timeCount;
        sk.GoldCount = c.goldCount;
        // No row expects -99, so an operation that no branch handles fails.
        int result = -99;
        switch (c.op) {
        case opAddScore: result = sk.AddScore(c.n); break;
        case opAddLives: result = sk.AddLives(c.n); break;
        case opCountGold: result = sk.CountGold(); break;
        case opCountTime: result = sk.CountTime(); break;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(sk.Score, c.scoreAfter);
        EXPECT_EQ(sk.Lives, c.livesAfter);
        EXPECT_EQ(sk.TimeCount, c.timeAfter);
        EXPECT_EQ(sk.GoldCount, c.goldAfter);
    }
}

TEST(TGameSKCount, LivesEveryTenTreasuresAndPenaltyEvery48Ticks)
{
    TGameSK sk;
    sk.NewGame();
    // Treasures 10 and 20 each give a life, so the 10 lives of a new game become 12 and the count
    // ends at 0.
    for (int treasure = 1; treasure <= 20; ++treasure)
        EXPECT_EQ(sk.CountGold(), treasure % 10 == 0 ? 1 : 0) << treasure;
    EXPECT_EQ(sk.Lives, 12);
    EXPECT_EQ(sk.GoldCount, 0);

    sk.Score = 2;
    // Calls 48, 96 and 144 return 1. The third does so although the score is already 0, since the
    // result tells that the countdown ran out and not that a point was taken.
    for (int tick = 1; tick <= 3 * 48; ++tick)
        EXPECT_EQ(sk.CountTime(), tick % 48 == 0 ? 1 : 0) << tick;
    EXPECT_EQ(sk.Score, 0); // two penalties taken, the third refused
    EXPECT_EQ(sk.TimeCount, 48);
}

} // namespace
