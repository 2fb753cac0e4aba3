// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/TDirect.h"
#include "rules/THuman.h"
#include "rules/TLevel.h"

namespace {

// Anything an enemy cannot fall through; outside the grid counts as filled.
bool Filled(int code)
{
    return code != tileEmpty && code != tileTreasure;
}

// A hole is no walkway, and neither is the -1 read outside the grid, so neither of them rules out
// turning back.
bool Walkway(int code)
{
    return code == tileEmpty || code == tileTreasure || code == tileLadder || code == tileRope;
}

} // namespace

int TLevel::ChooseDirection(int row, int col, int heroRow, int heroCol, int dir, int treasureWalk)
{
    if (!InGrid(row, col))
        return dirNone;
    // The check above is what permits the <true> form, which reads neighbours through a pointer
    // into grid.
    return ChooseDirection(TCellsAround<true>(*this, row, col), heroRow, heroCol, dir, treasureWalk);
}

// Weighs the four directions in a TDirect table: random masses first, then closed slots for
// blocked ways, then masses that pull towards the hero. The order of the SetSlotEnabled calls
// matters, as a later one can reopen what an earlier one closed.
template <bool inGrid>
int TLevel::ChooseDirection(const TCellsAround<inGrid>& around, int heroRow, int heroCol, int dir, int treasureWalk)
{
    const int row = around.row;
    const int col = around.col;
    // Leaves before the table draws, so a place outside the grid does not advance `random`.
    if ((!inGrid && !InGrid(row, col)) || !InGrid(heroRow, heroCol))
        return dirNone;
    const int dRow = row - heroRow; // > 0: the hero is above
    const int dCol = col - heroCol; // > 0: the hero is to the left

    TDirect table;
    table.AddRandomMass(random);

    if (row > 0) {
        // Climbing needs a ladder both here and above; standing below a ladder's foot is not
        // enough.
        if (around.Cell(0, 0) == tileLadder && around.Cell(-1, 0) == tileLadder)
            table.AddMass(dirUp, 40);
        else
            table.SetSlotEnabled(dirUp, 0);
    }
    if (col < cols - 1) {
        const int right = around.Cell(0, 1);
        // Only an occupied hole blocks the way. A free one stays open to the enemy, which can so
        // walk into it.
        if (right == tileBrick || right == tileConcrete || (right == tileHole && HoleOccupied(row, col + 1) == 1))
            table.SetSlotEnabled(dirRight, 0);
    }
    if (col > 0) {
        const int left = around.Cell(0, -1);
        if (left == tileBrick || left == tileConcrete || (left == tileHole && HoleOccupied(row, col - 1) == 1))
            table.SetSlotEnabled(dirLeft, 0);
    }
    if (row < rows - 1) {
        const int below = around.Cell(1, 0);
        // Treasure below bars the way down only while treasureWalk is 1; otherwise the figure may
        // drop through it.
        if (below == tileBrick || below == tileConcrete || below == tileRope
            || (below == tileTreasure && treasureWalk == 1))
            table.SetSlotEnabled(dirDown, 0);
    }

    // No turning back while the way ahead is open.
    if (col < cols - 1 && row < rows - 1 && dir == dirRight && Walkway(around.Cell(0, 1)))
        table.SetSlotEnabled(dirLeft, 0);
    if (col > 0 && row < rows - 1 && dir == dirLeft && Walkway(around.Cell(0, -1)))
        table.SetSlotEnabled(dirRight, 0);

    // While climbing, a filled cell diagonally below on either side rules out going back down. The
    // two cases after it reopen that way.
    if (dir == dirUp && col > 0 && col < cols - 1 && row < rows - 1) {
        if (Filled(around.Cell(1, 1)) || Filled(around.Cell(1, -1)))
            table.SetSlotEnabled(dirDown, 0);
        if (around.Cell(1, 0) == tileLadder && row == 0)
            table.SetSlotEnabled(dirDown, 1);
        // The ladder ends here and both sides are filled, so down is opened again, whatever the
        // checks above decided.
        if (row > 0 && around.Cell(-1, 0) != tileLadder && Filled(around.Cell(0, 1))
            && Filled(around.Cell(0, -1)))
            table.SetSlotEnabled(dirDown, 1);
    }

    // The neighbour checks above skip cells beyond the border, so the directions leading out of
    // the grid are closed here.
    if (col == cols - 1)
        table.SetSlotEnabled(dirRight, 0);
    if (col == 0)
        table.SetSlotEnabled(dirLeft, 0);
    if (row == rows - 1)
        table.SetSlotEnabled(dirDown, 0);
    if (row == 0)
        table.SetSlotEnabled(dirUp, 0);

    // In the hero's row only the side counts; in the same cell too, dCol is 0 and the mass goes to
    // the right.
    if (dRow == 0) {
        if (dCol > 0)
            table.AddMass(dirLeft, 90);
        else
            table.AddMass(dirRight, 90);
    } else {
        // Distance adds to the pull. From row 10, col 12 to a hero at row 7, col 20, dRow is 3 and
        // dCol is -8: right gets 68 and up gets 83. With a small height difference a distant
        // column can outweigh the row.
        if (dCol > 0)
            table.AddMass(dirLeft, 60 + dCol);
        else
            table.AddMass(dirRight, 60 - dCol);
        if (dRow > 0)
            table.AddMass(dirUp, 80 + dRow);
        else
            table.AddMass(dirDown, 80 - dRow);
    }
    return table.BestDirection();
}

bool TLevel::IsDecisionPoint(int row, int col, int dir) const
{
    if (!InGrid(row, col))
        return false;
    return IsDecisionPoint(TCellsAround<true>(*this, row, col), dir);
}

// True where the way in `dir` ends or another way may open, by the same cell codes that
// ChooseDirection weighs. It changes nothing and draws no random number.
template <bool inGrid>
bool TLevel::IsDecisionPoint(const TCellsAround<inGrid>& around, int dir) const
{
    const int row = around.row;
    const int col = around.col;
    if (!inGrid && !InGrid(row, col))
        return false;
    switch (dir) {
    case dirNone:
        return true;
    case dirUp:
        if (row == 0 || around.Cell(-1, 0) != tileLadder)
            return true;
        // A filled cell diagonally below is a footing beside the ladder, so the climber may step
        // off here.
        if (row < rows - 1 && col < cols - 1 && Filled(around.Cell(1, 1)))
            return true;
        if (row < rows - 1 && col > 0 && Filled(around.Cell(1, -1)))
            return true;
        return false;
    case dirRight:
    case dirLeft: {
        const bool right = dir == dirRight;
        if (col == (right ? cols - 1 : 0))
            return true;
        const int side = right ? col + 1 : col - 1;
        const int ahead = around.Cell(0, right ? 1 : -1);
        // A free hole ahead is no reason to choose anew; an occupied one counts as a wall.
        if (ahead == tileBrick || ahead == tileConcrete || (ahead == tileHole && HoleOccupied(row, side) == 1))
            return true;
        if (row < rows - 1 && around.Cell(1, 0) == tileLadder)
            return true;
        // Both cells must be ladder, the condition under which ChooseDirection leaves up open.
        if (row > 0 && around.Cell(-1, 0) == tileLadder && around.Cell(0, 0) == tileLadder)
            return true;
        return false;
    }
    case dirDown:
        if (row == rows - 1)
            return true;
        if (around.Cell(1, 0) == tileBrick || around.Cell(1, 0) == tileConcrete)
            return true;
        if (around.Cell(0, 1) == tileHole && HoleOccupied(row, col + 1) != 1)
            return true;
        if (around.Cell(1, 0) == tileRope)
            return true;
        return false;
    default:
        return true;
    }
}

// The template bodies are in this source file, so both forms are instantiated here for callers in
// other files.
template int TLevel::ChooseDirection(const TCellsAround<true>&, int, int, int, int);
template int TLevel::ChooseDirection(const TCellsAround<false>&, int, int, int, int);
template bool TLevel::IsDecisionPoint(const TCellsAround<true>&, int) const;
template bool TLevel::IsDecisionPoint(const TCellsAround<false>&, int) const;
