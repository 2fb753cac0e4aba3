// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "TPlayFixture.h"

namespace {

// Plays small levels drawn as text, one tick at a time, and checks where the enemies are and which
// flags they carry at given ticks. HoleRow and TwoOnOneHole set up the hole scenes, ExpectEnemy
// advances the play and compares, and some tests skip the ticks and call CanMove directly on an
// enemy put in a chosen state. Most tick tests repeat over these seeds, since their outcome must
// not depend on the level's random numbers. The tick numbers rest on the pace: three ticks to walk
// a cell, two to fall one.
constexpr unsigned seeds[] = {1, 2, 3, 7, 42, 1000, 31337, 65535, 123456789u, 4000000000u};

// The state expected after a tick. A negative posX or ph means that value is not compared; the
// other fields are checked in each row.
struct TEnemyRow {
    int tick, posX, posY, ph, fly, stop, rise;
};

// Rows must be in rising tick order. The play only moves forward, so a row for a tick already past
// would be compared with the present state. The play is left at the last row's tick, where the
// caller can go on.
void ExpectEnemy(TPlay& play, int slot, const std::vector<TEnemyRow>& rows)
{
    for (const TEnemyRow& row : rows) {
        while (play.ticks < row.tick)
            play.Tick();
        SCOPED_TRACE(testing::Message() << "tick " << play.ticks);
        const THuman& e = play.enemies[slot];
        if (row.posX >= 0) {
            EXPECT_EQ(e.posX, row.posX);
        }
        EXPECT_EQ(e.posY, row.posY);
        if (row.ph >= 0) {
            EXPECT_EQ(e.ph, row.ph);
        }
        EXPECT_EQ(e.FlyFlag, row.fly);
        EXPECT_EQ(e.StopFlag, row.stop);
        EXPECT_EQ(e.RiseFlag, row.rise);
    }
}

// An enemy walks right from (0,1) over a hole at (1,3) dug just before tick 1.
TPlay HoleRow(unsigned seed)
{
    TPlay play({
        "=E    P=",
        "=######=",
    });
    play.level.random.Seed(seed);
    // Dig takes the cell above the brick, so (0, 3) opens (1, 3), and returns 1 when it did.
    EXPECT_EQ(play.level.Dig(0, 3), 1);
    return play;
}

TEST(EnemyHoles, FallsInClaimsIsHeldAndRisesWhenTheBrickGrowsBack)
{
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        TPlay play = HoleRow(seed);
        // Two cells at three ticks each bring him over the hole at tick 6. The fall takes ticks 7
        // and 8, and he is held from tick 9 until the brick is back at the end of tick 61.
        ExpectEnemy(play, 0, {
            {6, 3, 0, 0, 0, 0, 0},
            {7, 3, 0, 1, 1, 0, 0}, // over the hole: falls and claims it
            {8, 3, 1, 0, 0, 0, 0}, // the claimed hole below ends the fall flag
            {9, 3, 1, 0, 0, 1, 0}, // held
            {61, 3, 1, 0, 0, 1, 0},
            {62, 3, 0, -1, 0, 0, 1}, // lifted onto the new brick
            {63, -1, 0, -1, 0, 0, 0},
        });
        EXPECT_EQ(play.level.GetCell(1, 3), tileBrick);
    }
    TPlay play = HoleRow(1);
    // The claim is made when the fall begins, at tick 7, while he is still in row 0, so the hole
    // counts as occupied before he reaches it.
    play.Run(7);
    EXPECT_EQ(play.level.HoleOccupied(1, 3), 1);
    play.Run(2);
    EXPECT_EQ(play.enemies[0].dir, dirNone);
    EXPECT_EQ(play.enemies[0].dirFav, dirNone);
    EXPECT_EQ(play.enemies[0].pixelY, 20);
}

// The holes count down and refill as the tick's last step: in the tick a hole's time runs out
// its prisoner still stands in the hole, the brick is back at the tick's end, and he rises in
// the next tick.
TEST(EnemyHoles, TheRefillIsTheLastStepOfItsTick)
{
    TPlay play = HoleRow(1);
    // A new hole has 60 on its timer and loses one per tick, so after 60 ticks it shows 0 but is
    // still a hole. Tick 61 refills it.
    play.Run(60);
    ASSERT_EQ(play.level.GetCell(1, 3), tileHole);
    ASSERT_EQ(play.level.HoleTimer(1, 3), 0);
    const TTickEvents expiry = play.Tick();
    EXPECT_EQ(play.level.GetCell(1, 3), tileBrick);
    EXPECT_EQ(play.enemies[0].posY, 1);
    EXPECT_FALSE(expiry.Has(TTickEventKind::risen));
    const TTickEvents next = play.Tick();
    ASSERT_EQ(next.count, 1);
    EXPECT_EQ(next.list[0].kind, TTickEventKind::risen);
    EXPECT_EQ(next.list[0].slot, 0);
}

TEST(EnemyHoles, HoleTheHeroStoodInNeitherIsClaimedNorHolds)
{
    TPlay play = HoleRow(5);
    // Marked before the enemy arrives at tick 7. He still drops into row 1, but the mark keeps the
    // hole from being claimed and him from being held.
    play.level.MarkHeroInHole(1, 3);
    play.Run(9);
    EXPECT_EQ(play.enemies[0].posY, 1);
    EXPECT_EQ(play.level.HoleOccupied(1, 3), 0);
    EXPECT_EQ(play.enemies[0].StopFlag, 0);
    play.Run(20);
    EXPECT_EQ(play.enemies[0].StopFlag, 0);
}

// Slot 0 falls down a shaft onto the hole at (11,2); slot 1 walks into it from (10,1);
// slot 2 comes from the right along row 10.
TPlay TwoOnOneHole(unsigned seed)
{
    TPlay play({
        "==E==",
        "== ==",
        "== ==",
        "== ==",
        "== ==",
        "== ==",
        "== ==",
        "== ==",
        "== ==",
        "== ==",
        "=E      E=",
        "=########=",
    });
    play.level.random.Seed(seed);
    EXPECT_EQ(play.level.Dig(10, 2), 1);
    return play;
}

TEST(EnemyHoles, SecondEnemyLandsOnTheHeldOneAndNeverEnters)
{
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        TPlay play = TwoOnOneHole(seed);
        // Slots are indexes into enemies, so removing the last one leaves slots 0 and 1 as they
        // were.
        play.enemies.pop_back(); // no walker from the right here
        ExpectEnemy(play, 1, {{6, 2, 11, 0, 0, 1, 0}});
        ExpectEnemy(play, 0, {
            {20, 2, 10, 0, 1, 0, 0}, // down the shaft
            {21, 2, 10, 0, 0, 0, 0}, // onto the held one: stands
        });
        // 61 is the last tick before the prisoner rises. Until then the faller has to stay out of
        // row 11 and the prisoner has to stay held.
        for (int tick = 22; tick <= 61; ++tick) {
            play.Tick();
            ASSERT_NE(play.enemies[0].posY, 11) << tick;
            ASSERT_EQ(play.enemies[1].StopFlag, 1) << tick;
        }
    }
}

TEST(EnemyHoles, WalkerCrossesOverTheHeldOne)
{
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        TPlay play = TwoOnOneHole(seed);
        // Removing the first shifts the others down: the prisoner becomes slot 0 and the walker
        // from the right slot 1.
        play.enemies.erase(play.enemies.begin()); // no faller
        ExpectEnemy(play, 0, {{6, 2, 11, 0, 0, 1, 0}});
        // Six cells from column 8 to column 2 take 18 ticks. At 21 he is in column 1, having used
        // the prisoner as floor instead of dropping in.
        ExpectEnemy(play, 1, {
            {18, 2, 10, 0, 0, 0, 0}, // from column 8 to the held one
            {21, 1, 10, 0, 0, 0, 0}, // and over it
        });
        EXPECT_EQ(play.enemies[0].StopFlag, 1);
        EXPECT_EQ(play.level.HoleOccupied(11, 2), 1);
    }
}

TEST(EnemyMoves, TurnsBackAtBothWalls)
{
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        TPlay play({
            "=E    =",
            "#######",
        }, 5);
        play.level.random.Seed(seed);
        struct Row {
            int tick, posX, dir, dirFav, ph;
        };
        int tick = 0;
        for (const Row& row : {Row{12, 5, dirRight, dirRight, 0}, Row{13, 5, dirLeft, dirLeft, 1},
                               Row{24, 1, dirLeft, dirLeft, 0}, Row{25, 1, dirRight, dirRight, 1}}) {
            // Row ticks count from the start, but Run takes a number of ticks, so only the
            // difference is played: one tick from 12 to 13, in which he turns and already takes
            // the first phase the other way.
            play.Run(row.tick - tick);
            tick = row.tick;
            const THuman& e = play.enemies[0];
            EXPECT_EQ(e.posX, row.posX) << tick;
            EXPECT_EQ(e.dir, row.dir) << tick;
            EXPECT_EQ(e.dirFav, row.dirFav) << tick;
            EXPECT_EQ(e.ph, row.ph) << tick;
        }
    }
}

TEST(EnemyMoves, TreasureWalkDecidesBetweenStandingAndFallingThrough)
{
    for (int walk : {0, 1}) {
        for (unsigned seed : seeds) {
            SCOPED_TRACE(testing::Message() << "walk " << walk << " seed " << seed);
            TPlay play({
                "=E     =",
                "=##$###=",
            }, 9);
            play.level.random.Seed(seed);
            // 1 makes the treasure at (10, 3) a floor for this enemy, 0 lets him drop into its
            // cell. It is set before the first tick so that he has it when he gets there.
            play.enemies[0].SetTreasureWalk(walk);
            int lowest = 0;
            for (int tick = 0; tick < 60; ++tick) {
                play.Tick();
                // Rows are numbered downwards, so the largest posY is the lowest point: 9 is the
                // walking row, 10 the treasure's row.
                lowest = std::max(lowest, play.enemies[0].posY);
            }
            EXPECT_EQ(lowest, walk ? 9 : 10);
            if (!walk) {
                EXPECT_EQ(play.enemies[0].posX, 3);
            }
            EXPECT_EQ(play.level.GetCell(10, 3), tileTreasure); // enemies never take it
        }
    }
}

TEST(EnemyMoves, StopsAboveARopeAndNeverDropsThrough)
{
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        TPlay play({
            "=E=",
            "= =",
            "= =",
            "=-=",
            "= =",
            "###",
        });
        play.level.random.Seed(seed);
        // The rope is in row 3. Two rows at two ticks each bring him to row 2 at tick 4 with the
        // fall flag still set, and tick 5 clears it.
        ExpectEnemy(play, 0, {{4, 1, 2, 0, 1, 0, 0}, {5, 1, 2, 0, 0, 0, 0}});
        for (int tick = 6; tick < 80; ++tick) {
            play.Tick();
            ASSERT_EQ(play.enemies[0].posY, 2) << tick;
        }
    }
}

TEST(EnemyMoves, NeverFallsOutOfTheBottomRow)
{
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        // Drawn in row 19, the last of the grid, so there is no cell under him to look up and the
        // edge itself must hold him.
        TPlay play({"  E   "}, 19, ' ');
        play.level.random.Seed(seed);
        for (int tick = 0; tick < 40; ++tick) {
            play.Tick();
            ASSERT_EQ(play.enemies[0].posY, 19);
            ASSERT_EQ(play.enemies[0].FlyFlag, 0);
        }
    }
}

TEST(EnemyMoves, StandingEnemyNeitherFallsNorIsCaught)
{
    TPlay play({"=E=", "= =", "###"});
    THuman& e = play.enemies[0];
    // The cell below is open, yet with no direction CanMove neither starts a fall nor refuses.
    // Only the StopFlag set further down makes it return false.
    e.dir = dirNone;
    EXPECT_TRUE(e.CanMove(play.level));
    EXPECT_EQ(e.dir, dirNone);
    EXPECT_EQ(e.FlyFlag, 0);
    e.StopFlag = 1;
    EXPECT_FALSE(e.CanMove(play.level));
}

TEST(EnemyMoves, ClaimedHoleIsClosedFromTheSide)
{
    TPlay play({
        "=   =",
        "=E  =",
        "=###=",
    });
    // The cell is drawn open, so it is made a hole by hand, which takes both the tile and an entry
    // in holes.
    play.level.SetCell(1, 2, tileHole);
    play.level.holes.AddHole(1, 2);
    THuman& e = play.enemies[0];
    e.dir = dirRight;
    EXPECT_TRUE(e.CanMove(play.level)); // open hole: may step in
    // Set again so that both calls start from the same direction, whatever the first one did to
    // it.
    e.dir = dirRight;
    play.level.ClaimHole(1, 2);
    EXPECT_FALSE(e.CanMove(play.level));
    EXPECT_EQ(e.dir, dirRight);
}

TEST(EnemyHoles, HeldOnlyInAClaimedHoleTheHeroHasNotVisited)
{
    struct Case {
        bool claimed, visited;
        int ph;
        bool held;
    };
    // Only the first case holds him. The others each change one thing: the hero has been in the
    // hole, nobody claimed it, or the enemy is in the middle of a step (ph 1).
    for (const Case& c : {Case{true, false, 0, true}, Case{true, true, 0, false}, Case{false, false, 0, false},
                          Case{true, false, 1, false}}) {
        TPlay play({"=   =", "=#E#=", "====="});
        // The enemy was drawn where a brick is needed, and Dig opens bricks, so the brick is put
        // in first and then dug out around him.
        play.level.SetCell(1, 2, tileBrick);
        ASSERT_EQ(play.level.Dig(0, 2), 1); // the enemy stands in the hole
        if (c.claimed)
            play.level.ClaimHole(1, 2);
        if (c.visited)
            play.level.MarkHeroInHole(1, 2);
        THuman& e = play.enemies[0];
        e.dir = dirDown;
        e.ph = c.ph;
        e.CanMove(play.level);
        EXPECT_EQ(e.StopFlag, c.held ? 1 : 0) << c.claimed << c.visited << c.ph;
    }
}

TEST(EnemyMoves, IdleEnemyTurnsItsWish)
{
    // Boxed in: every choice is refused, so it stands and the wish moves on.
    TPlay play({"=E=", "==="});
    THuman& e = play.enemies[0];
    play.Tick();
    EXPECT_EQ(e.dir, dirNone);
    EXPECT_EQ(e.posX, 1);
    EXPECT_EQ(e.dirFav, 1); // nothing open: chose 0, then 0 + 1
}

} // namespace
