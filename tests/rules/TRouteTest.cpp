// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/TDirect.h"
#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TRandom.h"
#include "TPlayFixture.h"

namespace {

// The five draws one choice will take, in slot order.
struct TDraws {
    int r[5];
    // Takes the generator by value, so the draws are read ahead on a copy and the caller's state
    // doesn't move. The call under test then gets the same five numbers, from 0 to 99.
    explicit TDraws(TRandom random)
    {
        for (int& value : r)
            value = random.Next() % 100;
    }
};

TEST(TDirect, StartsWithStandingStillDisabled)
{
    TDirect table;
    EXPECT_EQ(table.slots[0].enabled, 0);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(table.slots[i].enabled, 1);
        EXPECT_EQ(table.slots[i].mass, 0);
    }
    EXPECT_EQ(table.BestDirection(), 4); // four ties at 0: the last wins
}

TEST(TDirect, RandomMassDrawsFiveInSlotOrder)
{
    TRandom random;
    random.Seed(99);
    const TDraws draws(random);
    TDirect table;
    table.AddRandomMass(random);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(table.slots[i].mass, draws.r[i]) << i;
    TRandom after;
    after.Seed(99);
    // Slot 0 takes a draw although it is disabled. The number of draws is part of the rule, since
    // a skipped one would shift the later numbers of the same seed.
    for (int i = 0; i < 5; ++i)
        after.Next();
    EXPECT_EQ(random.state, after.state);
}

TEST(TDirect, SlotOperationsRefuseUnknownSlots)
{
    TDirect table;
    EXPECT_EQ(table.SetSlotEnabled(5, 1), 0);
    EXPECT_EQ(table.SetSlotEnabled(-1, 1), 0);
    EXPECT_EQ(table.AddMass(5, 10), 0);
    EXPECT_EQ(table.AddMass(-1, 10), 0);
    EXPECT_EQ(table.AddMass(2, 10), 1);
    EXPECT_EQ(table.slots[2].mass, 10);
    EXPECT_EQ(table.BestDirection(), 2);
}

TEST(TDirect, BestDirectionLaterSlotWinsTieAndNoneGivesZero)
{
    struct Case {
        int enabled[5], mass[5], best;
    };
    // A tie goes to the later slot, so 50 in slots 1 and 2 gives 2. A disabled slot is passed over
    // however heavy it is: 90 in slot 4 loses to 50 in slot 3. With all slots disabled the answer
    // is 0.
    const Case cases[] = {
        {{0, 1, 1, 1, 1}, {0, 50, 50, 10, 10}, 2},
        {{0, 1, 1, 1, 1}, {0, 50, 50, 50, 50}, 4},
        {{0, 1, 1, 1, 0}, {0, 50, 50, 50, 90}, 3},
        {{0, 0, 0, 0, 0}, {0, 50, 50, 50, 90}, 0},
        {{0, 1, 0, 0, 0}, {99, 1, 0, 0, 0}, 1},
        {{1, 1, 1, 1, 1}, {70, 10, 20, 30, 40}, 0},
    };
    for (const Case& c : cases) {
        TDirect table;
        for (int i = 0; i < 5; ++i) {
            table.SetSlotEnabled(i, c.enabled[i]);
            table.AddMass(i, c.mass[i]);
        }
        EXPECT_EQ(table.BestDirection(), c.best);
    }
}

TEST(ChooseDirection, OutsideTheGridGivesZeroAndDrawsNothing)
{
    TLevel level;
    level.random.Seed(5);
    const uint32_t before = level.random.state;
    EXPECT_EQ(level.ChooseDirection(20, 3, 5, 5, dirNone, 0), dirNone);
    EXPECT_EQ(level.ChooseDirection(3, -1, 5, 5, dirNone, 0), dirNone);
    EXPECT_EQ(level.ChooseDirection(3, 3, 20, 5, dirNone, 0), dirNone);
    EXPECT_EQ(level.ChooseDirection(3, 3, 5, 30, dirNone, 0), dirNone);
    EXPECT_EQ(level.random.state, before);
}

TEST(ChooseDirection, HoldsForAnyDraws)
{
    struct Case {
        const char* name;
        std::vector<const char*> grid; // the enemy is 'E' or 'e'
        int heroRow, heroCol, dir, walk;
        int never;  // a direction never chosen, or -1
        int always; // the only possible result, or -1
    };
    // The grids start at row 0, column 0 of an empty level, so the left edge and top row are real
    // edges. An enemy does not drop through a rope, while treasure below acts as floor with walk 1
    // and as a gap with walk 0. Turning back is ruled out while the way ahead is open, but at the
    // top of the walled ladder down is the one way left.
    const Case cases[] = {
        {"left edge", {"       ", "E      ", "#######"}, 1, 5, dirNone, 0, dirLeft, -1},
        {"left edge, hero left", {"e      ", "H      "}, 1, 0, dirNone, 0, dirLeft, -1},
        {"top row, hero above nothing", {"  E  ", "  H  "}, 0, 0, dirNone, 0, dirUp, -1},
        {"walled in", {"#E#", "==="}, 0, 0, dirNone, 0, -1, dirNone},
        {"walled in over a rope", {"=E=", "=-="}, 5, 1, dirNone, 0, -1, dirNone},
        {"walking right, way ahead open", {"  E   ", "######"}, 1, 0, dirRight, 0, dirLeft, -1},
        {"walking left, way ahead open", {"  E   ", "######"}, 1, 5, dirLeft, 0, dirRight, -1},
        {"treasure below, walking on it", {"=E=", "=$=", "= ="}, 5, 1, dirNone, 1, -1, dirNone},
        {"treasure below, falling through", {"=E=", "=$=", "= ="}, 5, 1, dirNone, 0, -1, dirDown},
        {"top of a ladder between walls", {"= =", "=e=", "=H=", "#H#"}, 0, 1, dirUp, 0, -1, dirDown},
        {"climbing past a floor", {"   ", " e ", "#H#"}, 0, 1, dirUp, 0, dirDown, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLevel level;
        int row = -1, col = -1;
        for (int r = 0; r < static_cast<int>(c.grid.size()); ++r)
            for (int k = 0; c.grid[r][k] != '\0'; ++k) {
                level.SetCell(r, k, TPlay::Code(c.grid[r][k]));
                if (c.grid[r][k] == 'E' || c.grid[r][k] == 'e') {
                    row = r;
                    col = k;
                }
            }
        for (unsigned seed = 1; seed <= 300; ++seed) {
            level.random.Seed(seed);
            const int d = level.ChooseDirection(row, col, c.heroRow, c.heroCol, c.dir, c.walk);
            if (c.never >= 0) {
                ASSERT_NE(d, c.never) << seed;
            }
            if (c.always >= 0) {
                ASSERT_EQ(d, c.always) << seed;
            }
        }
    }
}

TEST(ChooseDirection, BottomRowMayTurnBackWhileTheWayIsOpen)
{
    TLevel level;
    // On a floor higher up, turning back with the way ahead open is excluded. One seed out of 300
    // is enough to show that the bottom row allows it.
    bool turned = false;
    for (unsigned seed = 1; seed <= 300 && !turned; ++seed) {
        level.random.Seed(seed);
        turned = level.ChooseDirection(19, 5, 19, 8, dirRight, 0) == dirLeft;
    }
    EXPECT_TRUE(turned);
}

TEST(ChooseDirection, SameRowHeroToTheLeftWeighsNinety)
{
    // Empty on both sides, brick below, no ladder: only left and right are open.
    TLevel level;
    level.SetCell(6, 10, tileBrick);
    for (unsigned seed = 1; seed <= 500; ++seed) {
        level.random.Seed(seed);
        const TDraws draws(level.random);
        // Left carries 90 for the hero on its side and wins ties as the later slot. If left draws
        // 5 it stands at 95, so right needs a draw of 96.
        const int expected = draws.r[dirRight] >= 91 + draws.r[dirLeft] ? dirRight : dirLeft;
        ASSERT_EQ(level.ChooseDirection(5, 10, 5, 2, dirNone, 0), expected) << seed;
    }
}

TEST(ChooseDirection, HeroAboveOnTheLadderPullsUp)
{
    // Enemy on a ladder with a ladder above, hero three rows up in the same column;
    // brick to the left and below, open to the right.
    TLevel level;
    for (int r = 6; r <= 10; ++r)
        level.SetCell(r, 5, tileLadder);
    level.SetCell(10, 4, tileBrick);
    level.SetCell(11, 5, tileBrick);
    int ups = 0;
    for (unsigned seed = 1; seed <= 500; ++seed) {
        level.random.Seed(seed);
        const TDraws draws(level.random);
        // Right wins ties as the later slot, so with up at 10 a draw of 73 is enough for it and 72
        // is not. For evenly spread draws that is about 7 in 100, some 35 of the 500 seeds, which
        // leaves the count of ups well above 400.
        const int expected = draws.r[dirRight] >= draws.r[dirUp] + 63 ? dirRight : dirUp;
        const int d = level.ChooseDirection(10, 5, 7, 5, dirNone, 0);
        ASSERT_EQ(d, expected) << seed;
        ups += d == dirUp;
    }
    EXPECT_GT(ups, 400);
}

TEST(ChooseDirection, HeroBelowPullsDownByTheDistance)
{
    // Open everywhere but up; hero far below and to the right.
    TLevel level;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        level.random.Seed(seed);
        const TDraws draws(level.random);
        // The 10 matches the columns between them, 20 - 10, and the 12 the rows, 17 - 5. Left has
        // just its draw, at most 99, so it can win only when right drew 29 or less and down 7 or
        // less. The comparisons below use >= in slot order, so ties go to the later slot.
        const int right = draws.r[dirRight] + 60 + 10;
        const int down = draws.r[dirDown] + 80 + 12;
        const int left = draws.r[dirLeft];
        int expected = dirRight;
        int best = right;
        if (down >= best) {
            expected = dirDown;
            best = down;
        }
        if (left >= best)
            expected = dirLeft;
        ASSERT_EQ(level.ChooseDirection(5, 10, 17, 20, dirNone, 0), expected) << seed;
    }
}

TEST(IsDecisionPoint, Table)
{
    struct Case {
        const char* name;
        std::vector<const char*> grid; // the enemy is 'E' or 'e'
        int dir;
        bool claimed; // claim the hole at 'O'
        bool result;
    };
    // An open hole ahead is walked into without a new choice, while a claimed one calls for a
    // choice as a wall does. Beside a descending enemy it is the other way round: the open hole is
    // a way to consider, the claimed one is not.
    const Case cases[] = {
        {"standing", {"   ", " E ", "###"}, dirNone, false, true},
        {"unknown direction", {"   ", " E ", "###"}, 7, false, true},
        {"walking right on a floor", {"   ", " E ", "###"}, dirRight, false, false},
        {"wall ahead", {"   ", " E=", "###"}, dirRight, false, true},
        {"brick ahead to the left", {"   ", "#E ", "###"}, dirLeft, false, true},
        {"right edge", {"                             E", "##############################"}, dirRight, false, true},
        {"left edge", {"E  ", "###"}, dirLeft, false, true},
        {"open hole ahead", {"   ", " EO", "###"}, dirRight, false, false},
        {"claimed hole ahead", {"   ", " EO", "###"}, dirRight, true, true},
        {"ladder below", {"   ", " E ", "#H#"}, dirLeft, false, true},
        {"ladder going up from here", {" H ", " e ", "###"}, dirRight, false, true},
        {"ladder here, none above", {"   ", " e ", "###"}, dirRight, false, false},
        {"climbing, ladder above, open below", {" H ", " e ", " H "}, dirUp, false, false},
        {"climbing, top of the ladder", {"   ", " e ", " H "}, dirUp, false, true},
        {"climbing, floor meets ladder below", {" H ", " e ", "#H "}, dirUp, false, true},
        {"climbing, floor to the lower right", {" H ", " e ", " H#"}, dirUp, false, true},
        {"top row climbing", {"e  ", "H  "}, dirUp, false, true},
        {"descending, free", {"   ", " e ", " H "}, dirDown, false, false},
        {"descending onto brick", {"   ", " e ", "###"}, dirDown, false, true},
        {"descending onto rope", {"   ", " e ", " - "}, dirDown, false, true},
        {"descending beside an open hole", {"   ", " eO", " H "}, dirDown, false, true},
        {"descending beside a claimed hole", {"   ", " eO", " H "}, dirDown, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLevel level;
        int row = -1, col = -1;
        for (int r = 0; r < static_cast<int>(c.grid.size()); ++r)
            for (int k = 0; c.grid[r][k] != '\0'; ++k) {
                const char ch = c.grid[r][k];
                if (ch == 'O') {
                    level.SetCell(r, k, tileHole);
                    // The slot must exist before the claim, since ClaimHole finds nothing in a
                    // hole cell without one. The continue below keeps Code from turning 'O' into
                    // an empty cell over the hole.
                    level.holes.AddHole(r, k);
                    if (c.claimed)
                        level.ClaimHole(r, k);
                    continue;
                }
                level.SetCell(r, k, TPlay::Code(ch));
                if (ch == 'E' || ch == 'e') {
                    row = r;
                    col = k;
                }
            }
        EXPECT_EQ(level.IsDecisionPoint(row, col, c.dir), c.result);
    }
    TLevel level;
    EXPECT_FALSE(level.IsDecisionPoint(20, 0, dirNone));
    EXPECT_FALSE(level.IsDecisionPoint(0, -1, dirNone));
    EXPECT_TRUE(level.IsDecisionPoint(19, 0, dirDown)); // bottom row
}

TEST(EnemyRoute, SameSeedSameWay)
{
    auto run = [](unsigned seed) {
        TPlay play({
            "  H    E       H   ",
            "##H##  ####  ##H## ",
            "  H  --    E   H   ",
            "###################",
        }, 10, ' ');
        // Every run builds a new level and seeds it before the first tick, so the seed is the one
        // thing that differs. No hero is drawn, so Tick skips his part and steps the enemies with
        // his default position as their goal.
        play.level.random.Seed(seed);
        std::vector<int> trail;
        for (int tick = 0; tick < 200; ++tick) {
            play.Tick();
            // Columns stay below 30, so row * 100 + column gives a different number for each cell.
            for (const THuman& e : play.enemies)
                trail.push_back(e.posY * 100 + e.posX);
        }
        return trail;
    };
    EXPECT_EQ(run(17), run(17));
    bool differs = false;
    // Two seeds may happen to lead the same way, so one of the twelve that differs is enough.
    for (unsigned seed = 18; seed < 30 && !differs; ++seed)
        differs = run(seed) != run(17);
    EXPECT_TRUE(differs);
}

} // namespace
