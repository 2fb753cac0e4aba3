// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "rules/TLevel.h"
#include "TPlayFixture.h"

namespace {

// A brick floor under an empty row; holes are dug from row 4 into row 5.
TLevel BrickFloor()
{
    TLevel level;
    for (int c = 0; c < TLevel::cols; ++c)
        level.SetCell(5, c, tileBrick);
    return level;
}

TEST(TCells, AddHoleTakesFirstFreeSlotAndRefusesEleventh)
{
    TCells cells;
    // The return value is the index of the slot taken, and slots fill from the front.
    for (int i = 0; i < TCells::slotCount; ++i)
        EXPECT_EQ(cells.AddHole(3, i), i);
    EXPECT_EQ(cells.AddHole(3, 20), -1);
    EXPECT_EQ(cells.slots[9].col, 9);

    // A timer of -1 alone marks a slot as free. The flags are left set to show that reuse clears
    // them.
    cells.slots[4].timer = -1; // slot 4 ran out
    cells.slots[4].occupied = 1;
    cells.slots[4].heroVisited = 1;
    EXPECT_EQ(cells.AddHole(7, 8), 4);
    const THoleSlot& slot = cells.slots[4];
    EXPECT_EQ(slot.row, 7);
    EXPECT_EQ(slot.col, 8);
    EXPECT_EQ(slot.fresh, 1);
    EXPECT_EQ(slot.heroVisited, 0);
    EXPECT_EQ(slot.occupied, 0);
    EXPECT_EQ(slot.timer, 60);
}

TEST(TCells, TickHolesCountsDownToFreeAndKeepsPosition)
{
    TCells cells;
    cells.AddHole(2, 3);
    // Sixty calls lead from 60 to 0, and a slot at 0 is still in use; the next call makes it -1
    // and so frees it.
    for (int i = 0; i < 60; ++i)
        cells.TickHoles();
    EXPECT_EQ(cells.slots[0].timer, 0);
    cells.TickHoles();
    EXPECT_EQ(cells.slots[0].timer, -1);
    cells.TickHoles();
    EXPECT_EQ(cells.slots[0].timer, -1); // a free slot stays free
    // Running out leaves the position in place, so a search over all slots can still find the
    // hole. ClearAll is what wipes it.
    EXPECT_EQ(cells.slots[0].row, 2);
    EXPECT_EQ(cells.slots[0].col, 3);
    EXPECT_EQ(cells.slots[1].timer, -1);

    cells.ClearAll();
    EXPECT_EQ(cells.slots[0].row, -1);
    EXPECT_EQ(cells.slots[0].col, -1);
    EXPECT_EQ(cells.slots[0].fresh, 0);
}

TEST(TLevelHoles, DigNeedsBrickBelowInsideTheGrid)
{
    struct Case {
        int row, col, belowCode, result;
    };
    // The row is the digger's own and the brick lies one below it. For row -1 that brick is at row
    // 0, inside the grid, yet the dig is refused because the digger is outside.
    const Case cases[] = {
        {4, 3, tileBrick, 1},
        {4, 0, tileBrick, 1},
        {4, 29, tileBrick, 1},
        {4, 3, tileConcrete, 0},
        {4, 3, tileLadder, 0},
        {4, 3, tileRope, 0},
        {4, 3, tileTreasure, 0},
        {4, 3, tileHole, 0},
        {19, 3, tileBrick, 0},
        {-1, 3, tileBrick, 0},
        {4, 30, tileBrick, 0},
        {4, -1, tileBrick, 0},
    };
    for (const Case& c : cases) {
        TLevel level;
        level.SetCell(c.row + 1, c.col, c.belowCode);
        EXPECT_EQ(level.Dig(c.row, c.col), c.result) << c.row << "," << c.col << " over " << c.belowCode;
        if (c.result == 1) {
            EXPECT_EQ(level.GetCell(c.row + 1, c.col), tileHole);
            // No tick has passed yet, so the timer still has its full 60.
            EXPECT_EQ(level.HoleTimer(c.row + 1, c.col), 60);
            EXPECT_EQ(level.HoleFresh(c.row + 1, c.col), 1);
        } else if (TLevel::InGrid(c.row + 1, c.col)) {
            EXPECT_EQ(level.GetCell(c.row + 1, c.col), c.belowCode);
        }
    }
}

TEST(TLevelHoles, EleventhDigFailsAndChangesNothing)
{
    TLevel level = BrickFloor();
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(level.Dig(4, c), 1);
    EXPECT_EQ(level.Dig(4, 10), 0);
    // The cell must stay brick when no slot is free, since a hole cut here would have no timer
    // behind it.
    EXPECT_EQ(level.GetCell(5, 10), tileBrick);
}

TEST(TLevelHoles, QueriesAnswerNonHolesWithTheirGuardValue)
{
    TLevel level = BrickFloor();
    // One real hole exists, so a search that ignored the position would find it and give a wrong
    // answer.
    level.Dig(4, 3);
    // (5,4) is brick, (20,3) outside the grid.
    for (auto [row, col] : {std::pair{5, 4}, std::pair{20, 3}, std::pair{-1, 0}}) {
        EXPECT_EQ(level.HoleTimer(row, col), -1);
        EXPECT_EQ(level.SetHoleFresh(row, col, 0), -1);
        EXPECT_EQ(level.HoleFresh(row, col), 0);
        EXPECT_EQ(level.MarkHeroInHole(row, col), -1);
        EXPECT_EQ(level.HoleHeroVisited(row, col), 0);
        EXPECT_EQ(level.ClaimHole(row, col), -1);
        EXPECT_EQ(level.HoleOccupied(row, col), 0);
    }
    // A hole cell without any slot: the searches find nothing.
    level.SetCell(5, 8, tileHole);
    // A hole cell without a slot answers 0, while a cell that is no hole answers -1.
    EXPECT_EQ(level.HoleTimer(5, 8), 0);
    EXPECT_EQ(level.SetHoleFresh(5, 8, 0), -1);
    EXPECT_EQ(level.HoleFresh(5, 8), 0);
    EXPECT_EQ(level.MarkHeroInHole(5, 8), -1);
    EXPECT_EQ(level.ClaimHole(5, 8), -1);
    EXPECT_EQ(level.HoleOccupied(5, 8), 0);
}

TEST(TLevelHoles, ClaimAndMarkSetTheirFlags)
{
    TLevel level = BrickFloor();
    level.Dig(4, 3);
    // ClaimHole returns the visited flag as it stands, so 0 is a success here and -1 the failure.
    // Claiming an occupied hole again is not refused, as the later call shows.
    EXPECT_EQ(level.ClaimHole(5, 3), 0); // returns heroVisited
    EXPECT_EQ(level.HoleOccupied(5, 3), 1);
    EXPECT_EQ(level.MarkHeroInHole(5, 3), 1);
    EXPECT_EQ(level.HoleHeroVisited(5, 3), 1);
    EXPECT_EQ(level.ClaimHole(5, 3), 1);
    // On success the stored value comes back, so 0 means the flag was cleared.
    EXPECT_EQ(level.SetHoleFresh(5, 3, 0), 0);
    EXPECT_EQ(level.HoleFresh(5, 3), 0);
}

// Active-slot queries skip an expired slot of the same cell; all-slot queries find it.
TEST(TLevelHoles, ExpiredSlotIsSeenOnlyByAllSlotSearches)
{
    TLevel level = BrickFloor();
    level.Dig(4, 3);
    level.ClaimHole(5, 3);
    level.MarkHeroInHole(5, 3);
    // Only the timer changes; position and flags stay, and they are what the searches below do or
    // do not find.
    level.holes.slots[0].timer = -1;
    level.SetCell(5, 3, tileHole); // as between the timer running out and UpdateHoles
    EXPECT_EQ(level.HoleOccupied(5, 3), 0);
    EXPECT_EQ(level.HoleFresh(5, 3), 0);
    EXPECT_EQ(level.SetHoleFresh(5, 3, 0), -1);
    EXPECT_EQ(level.HoleHeroVisited(5, 3), 1);
    EXPECT_EQ(level.HoleTimer(5, 3), -1);

    // Dug again: the new slot comes first and wins the all-slot searches.
    level.holes.slots[1] = level.holes.slots[0];
    level.holes.slots[0] = THoleSlot{};
    // Dig accepts only brick, so the cell has to be closed first.
    level.SetCell(5, 3, tileBrick);
    EXPECT_EQ(level.Dig(4, 3), 1);
    EXPECT_EQ(level.HoleHeroVisited(5, 3), 0);
    EXPECT_EQ(level.HoleTimer(5, 3), 60);
}

TEST(TLevelHoles, ClearFreshAroundTouchesOnlyItsThreeCells)
{
    TLevel level;
    for (int c = 0; c < TLevel::cols; ++c) {
        level.SetCell(5, c, tileBrick);
        level.SetCell(6, c, tileBrick);
    }
    level.Dig(4, 2);  // (5,2): below-left of the hero at (4,3)
    level.Dig(4, 4);  // (5,4): below-right
    level.Dig(4, 3);  // (5,3): straight below, stays fresh
    level.Dig(5, 3);  // (6,3): two rows below
    level.Dig(4, 6);  // (5,6): far away
    // For a hero at (4,3) the three cells are (5,2), (5,4) and (6,3). The hole straight below is
    // left out, because its flag is what keeps him from dropping into it.
    level.ClearFreshAround(4, 3);
    EXPECT_EQ(level.HoleFresh(5, 2), 0);
    EXPECT_EQ(level.HoleFresh(5, 4), 0);
    EXPECT_EQ(level.HoleFresh(6, 3), 0);
    EXPECT_EQ(level.HoleFresh(5, 3), 1);
    EXPECT_EQ(level.HoleFresh(5, 6), 1);
}

TEST(TLevelHoles, HoleGrowsBackSixtyTicksAfterTheDig)
{
    TLevel level = BrickFloor();
    level.Dig(4, 3); // in the tick t
    // Round 0 leaves 59 and round 59 leaves 0, still a hole; round 60 gives -1 and the brick
    // returns.
    for (int tick = 0; tick <= 60; ++tick) {
        SCOPED_TRACE(tick);
        // The timers go first: with the two calls swapped, the brick would come back one round
        // late.
        level.holes.TickHoles();
        level.UpdateHoles();
        EXPECT_EQ(level.GetCell(5, 3), tick < 60 ? tileHole : tileBrick);
    }
}

TEST(TLevelHoles, UpdateHolesRecomputesExit)
{
    TLevel level;
    // With no treasure in the grid the exit counts as open.
    level.UpdateHoles();
    EXPECT_EQ(level.exitOpen, 1);
    // The last cell of the grid is used, so a count that stopped short of the corner would miss
    // it.
    level.SetCell(19, 29, tileTreasure);
    level.UpdateHoles();
    EXPECT_EQ(level.exitOpen, 0);
    // The exit is worked out anew each time, so it can close and open again.
    level.SetCell(19, 29, tileEmpty);
    level.UpdateHoles();
    EXPECT_EQ(level.exitOpen, 1);
}

TEST(TLevelHoles, ResetHolesRefillsEverythingAndDropsTheRequest)
{
    TLevel level = BrickFloor();
    level.Dig(4, 3);
    level.Dig(4, 7);
    level.SetCell(5, 9, tileHole); // even a hole without a slot
    EXPECT_EQ(level.SetDigRequest(1), 1);
    level.ResetHoles();
    for (int c = 0; c < TLevel::cols; ++c)
        EXPECT_EQ(level.GetCell(5, c), tileBrick);
    EXPECT_EQ(level.digRequest, 0);
    for (const THoleSlot& slot : level.holes.slots)
        EXPECT_EQ(slot.timer, -1);
    // The reset frees the slots as well as the cells, so the next dig starts at slot 0 again.
    EXPECT_EQ(level.Dig(4, 3), 1);
    EXPECT_EQ(level.holes.slots[0].col, 3);
}

TEST(TLevelHoles, SetDigRequestTakesOnlyOne)
{
    TLevel level;
    EXPECT_EQ(level.SetDigRequest(1), 1);
    // Anything but 1 counts as no request and gives 0; a 2 is neither stored as such nor taken as
    // a 1.
    EXPECT_EQ(level.SetDigRequest(2), 0);
    EXPECT_EQ(level.SetDigRequest(1), 1);
    EXPECT_EQ(level.SetDigRequest(0), 0);
    EXPECT_EQ(level.digRequest, 0);
}

} // namespace
