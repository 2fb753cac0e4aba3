// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <utility>

#include "rules/TLevel.h"

namespace {

TEST(TLevel, ConstructedEmptyWithFreeHoleSlots)
{
    const TLevel level;
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            ASSERT_EQ(level.GetCell(r, c), tileEmpty);
    EXPECT_EQ(level.exitRow | level.exitCol | level.exitOpen | level.digRequest, 0);
    EXPECT_EQ(level.cursorRow | level.cursorCol | level.paintCode, 0);
    for (const THoleSlot& slot : level.holes.slots) {
        // -1 means no position here, because 0 is a real row and column.
        EXPECT_EQ(slot.row, -1);
        EXPECT_EQ(slot.col, -1);
        EXPECT_EQ(slot.timer, -1);
        EXPECT_EQ(slot.fresh | slot.heroVisited | slot.occupied, 0);
    }
}

TEST(TLevel, CellOperationsAnswerOutsideTheGridAndChangeNothing)
{
    TLevel level;
    level.SetCell(19, 29, tileBrick);
    level.SetCell(3, 4, tileLadder);
    for (auto [row, col] : {std::pair{20, 0}, std::pair{0, 30}, std::pair{-1, 5}, std::pair{5, -1}}) {
        EXPECT_EQ(level.GetCell(row, col), -1) << row << "," << col;
        EXPECT_EQ(level.SetCell(row, col, tileBrick), -1) << row << "," << col;
        EXPECT_EQ(level.SetCursor(row, col), -1) << row << "," << col;
        EXPECT_EQ(level.SetExit(row, col), 0) << row << "," << col;
    }
    EXPECT_EQ(level.GetCell(19, 29), tileBrick);
    // A refused code leaves the tile alone and SetCell answers with what the cell holds, while -1
    // is kept for positions outside the grid.
    EXPECT_EQ(level.SetCell(3, 4, paintExit), tileLadder); // the exit's paint code is no tile
    EXPECT_EQ(level.SetCell(3, 4, tileBrick), tileBrick);
    EXPECT_EQ(level.SetCursor(7, 8), 7);
    EXPECT_EQ(level.SetExit(2, 9), 1);
    EXPECT_EQ(level.SetExit(20, 3), 0);
    EXPECT_EQ(level.exitRow, 2);
    EXPECT_EQ(level.exitCol, 9);
    EXPECT_EQ(level.cursorRow, 7);
    EXPECT_EQ(level.cursorCol, 8);
    // Counting over the whole grid catches a refused write that landed in some other cell. The two
    // expected are the bricks at (19,29) and (3,4).
    int changed = 0;
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            changed += level.GetCell(r, c) != tileEmpty;
    EXPECT_EQ(changed, 2);
}

TEST(TLevel, ExitOpensOnlyWithoutTreasure)
{
    TLevel level;
    level.SetExit(4, 6);
    level.SetCell(10, 10, tileTreasure);
    // exitOpen is worked out in UpdateHoles, so that has to run after the treasure changes and
    // before AtOpenExit is asked.
    level.UpdateHoles();
    EXPECT_FALSE(level.AtOpenExit(4, 6)); // treasure left: standing on the exit does nothing
    level.SetCell(10, 10, tileEmpty);
    level.UpdateHoles();
    EXPECT_TRUE(level.AtOpenExit(4, 6));
    EXPECT_FALSE(level.AtOpenExit(4, 7));
    EXPECT_FALSE(level.AtOpenExit(5, 6));
}

TEST(TLevel, ClearAndAssignKeepWhatTheyDoNotOwn)
{
    TLevel source;
    source.SetCell(0, 0, tileConcrete);
    source.SetCell(19, 29, tileHero);
    source.SetExit(8, 9);
    source.exitOpen = 1;
    source.digRequest = 1;
    source.SetCursor(3, 3);
    source.paintCode = tileRope;

    TLevel target;
    target.SetCell(5, 5, tileBrick);
    // The dig leaves slot 0 running for (5,5). Assign then replaces the cells but not the slots,
    // so the timer stays at 60 although the cell is empty.
    target.Dig(4, 5);
    target.SetCursor(11, 12);
    target.paintCode = tileLadder;
    target.Assign(source);
    EXPECT_EQ(target.GetCell(0, 0), tileConcrete);
    EXPECT_EQ(target.GetCell(19, 29), tileHero);
    EXPECT_EQ(target.GetCell(5, 5), tileEmpty);
    EXPECT_EQ(target.exitRow, 8);
    EXPECT_EQ(target.exitCol, 9);
    EXPECT_EQ(target.exitOpen, 1);
    EXPECT_EQ(target.digRequest, 1);
    EXPECT_EQ(target.cursorRow, 11);
    EXPECT_EQ(target.cursorCol, 12);
    EXPECT_EQ(target.paintCode, tileLadder);
    EXPECT_EQ(target.holes.slots[0].timer, 60); // a test run follows with ResetHoles

    target.Clear();
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            ASSERT_EQ(target.GetCell(r, c), tileEmpty);
    // Of the state checked here, Clear resets the cells and the exit's position and leaves the
    // rest.
    EXPECT_EQ(target.exitRow | target.exitCol, 0);
    EXPECT_EQ(target.exitOpen, 1); // until the next UpdateHoles
    EXPECT_EQ(target.digRequest, 1);
    EXPECT_EQ(target.cursorRow, 11);
    EXPECT_EQ(target.paintCode, tileLadder);
    EXPECT_EQ(target.holes.slots[0].timer, 60);
}

} // namespace
