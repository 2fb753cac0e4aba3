// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/THuman.h"

#include "rules/TLevel.h"

namespace {

// Moves one figure, the hero when bot is 0 and an enemy otherwise, through the level's grid. Step
// does one tick: it lifts the figure out of a refilled hole, settles an enemy's fall, takes a
// wanted turn, then asks CanMove and either lets Advance add a phase or puts the figure back on
// its cell. posX and posY hold the cell, ph the phase within a move, and pixelX and pixelY the
// drawn place. dir is the present heading and dirFav the wanted one, which Step tries only at ph
// 0.
constexpr int cellWidth = 16;
constexpr int cellHeight = 20;
constexpr int lastRow = TLevel::rows - 1;
constexpr int lastCol = TLevel::cols - 1;

int Opposite(int direction)
{
    switch (direction) {
    case dirUp: return dirDown;
    case dirDown: return dirUp;
    case dirRight: return dirLeft;
    case dirLeft: return dirRight;
    // dirNone has no opposite and comes back unchanged.
    default: return direction;
    }
}

// Cells open to a sideways step for every figure; holes are judged apart.
bool OpenSideways(int code)
{
    return code == tileLadder || code == tileEmpty || code == tileTreasure || code == tileRope;
}

} // namespace

// Mode 0 also wipes the start cell and makes the figure a hero; mode 1 sends it back to its start
// cell. Any other mode clears only the motion state. TreasureWalkFlag outlives them all.
void THuman::Reset(int mode)
{
    dir = dirNone;
    dirFav = dirNone;
    ph = 0;
    FlyFlag = 0;
    StopFlag = 0;
    RiseFlag = 0;
    if (mode == 0) {
        bot = 0;
        posX = posY = 0;
        startX = startY = 0;
        pixelX = pixelY = 0;
    } else if (mode == 1) {
        posX = startX;
        posY = startY;
        SnapToCell();
    }
}

// Only stores the start cell; the figure itself goes there at Reset(1).
int THuman::SetStart(int col, int row)
{
    if (col < 0 || col > lastCol)
        return -1;
    startX = col;
    if (row < 0 || row > lastRow)
        return -1;
    startY = row;
    return 0;
}

int THuman::SetCol(int col)
{
    if (col < 0 || col > lastCol)
        return -1;
    posX = col;
    pixelX = cellWidth * col;
    return col;
}

int THuman::SetRow(int row)
{
    if (row < 0 || row > lastRow)
        return -1;
    posY = row;
    pixelY = cellHeight * row;
    return row;
}

int THuman::SetDirFav(int direction)
{
    dirFav = direction;
    return dirFav;
}

int THuman::SetTreasureWalk(int flag)
{
    if (flag != 0 && flag != 1)
        return -1;
    TreasureWalkFlag = flag;
    return flag;
}

void THuman::SnapToCell()
{
    pixelX = cellWidth * posX;
    pixelY = cellHeight * posY;
}

bool THuman::CanTurn(const TLevel& level, int direction)
{
    return CanTurn(TCellsAround<false>(level, posY, posX), direction);
}

// Not a pure query: when the way is open it also sets dir. An enemy in a fall is refused every
// turn, while the hero may turn away at a whole cell.
template <bool inGrid>
bool THuman::CanTurn(const TCellsAround<inGrid>& around, int direction)
{
    if (bot != 0 && FlyFlag == 1)
        return false;
    const int y = posY;
    const int x = posX;
    bool open = false;
    switch (direction) {
    case dirUp:
        // Both cells must be ladder, so a climb ends in the topmost ladder cell.
        open = y > 0 && around.Cell(-1, 0) == tileLadder && around.Cell(0, 0) == tileLadder;
        break;
    case dirRight:
        // Whether the hole is taken is not asked here; CanMoveEnemy refuses an occupied one
        // afterwards.
        open = x < lastCol && (OpenSideways(around.Cell(0, 1)) || around.Cell(0, 1) == tileHole);
        break;
    case dirLeft:
        open = x > 0 && (OpenSideways(around.Cell(0, -1)) || around.Cell(0, -1) == tileHole);
        break;
    case dirDown: {
        const int below = around.Cell(1, 0);
        // A hole below is no turn: dropping into one is started by CanMove. Only the hero may let
        // himself down through a rope.
        open = y < lastRow
            && (below == tileLadder || below == tileEmpty || below == tileTreasure
                || (below == tileRope && bot == 0));
        break;
    }
    default:
        break;
    }
    if (open)
        dir = direction;
    return open;
}

bool THuman::CanMove(TLevel& level)
{
    return CanMove(level, TCellsAround<false>(level, posY, posX));
}

template <bool inGrid>
bool THuman::CanMove(TLevel& level, const TCellsAround<inGrid>& around)
{
    return bot != 0 ? CanMoveEnemy(level, around) : CanMoveHero(level, around);
}

template <bool inGrid>
bool THuman::CanMoveHero(TLevel& level, const TCellsAround<inGrid>& around)
{
    const int y = posY;
    const int x = posX;
    const int b = around.Cell(1, 0); // -1 in the bottom row, never matched below

    if (y < lastRow) {
        // Falling goes before the heading: whatever dir was, open space below turns it to down.
        // FlyFlag then alternates 1, 2, 1, 2 from call to call, which GetPose reads.
        if (b == tileEmpty || b == tileTreasure) {
            dir = dirDown;
            FlyFlag = FlyFlag == 1 ? 2 : 1;
            return true;
        }
        // Until the timer has run down to heroFallTimer the hole carries a hero who walks over it.
        // The drop starts only at ph 0.
        if (b == tileHole && level.HoleFresh(y + 1, x) != 1 && level.HoleOccupied(y + 1, x) != 1 && ph == 0
            && level.HoleTimer(y + 1, x) <= heroFallTimer) {
            dir = dirDown;
            FlyFlag = 1;
            return true;
        }
    }

    switch (dir) {
    case dirNone:
        return true;
    case dirUp:
        if (y > 0 && around.Cell(-1, 0) == tileLadder && around.Cell(0, 0) == tileLadder) {
            FlyFlag = 0;
            return true;
        }
        return false;
    case dirRight:
    case dirLeft: {
        const int side = dir == dirRight ? x + 1 : x - 1;
        if (side < 0 || side > lastCol)
            return false;
        const int code = around.Cell(0, dir == dirRight ? 1 : -1);
        if (OpenSideways(code) || code == tileHole) {
            FlyFlag = 0;
            return true;
        }
        return false;
    }
    case dirDown:
        if (y >= lastRow)
            return false;
        if ((b == tileBrick || b == tileConcrete) && ph == 0 && (dirFav == dirUp || dirFav == dirDown)) {
            dir = dirNone;
            return false;
        }
        // Lets a drop begun above finish at ph 1, unless the hole has been occupied meanwhile. The
        // timer is not asked, so a hero already falling enters without waiting.
        if (b == tileHole)
            return level.HoleFresh(y + 1, x) != 1 && level.HoleOccupied(y + 1, x) != 1;
        if (dirFav != dirDown && b == tileRope && ph == 0) {
            // a fall ends on a rope unless the player wants down
            dir = dirNone;
            FlyFlag = 0;
            return false;
        }
        if (b == tileLadder || b == tileEmpty || b == tileTreasure || b == tileRope) {
            dir = dirDown;
            if (b == tileLadder && FlyFlag != 0 && ph == 0) {
                // a fall ends on top of a ladder
                FlyFlag = 0;
                // The answer stays true although dir is cleared: Advance does nothing for dirNone,
                // so the figure rests on the ladder. With FlyFlag now 0, a later wish for down
                // climbs down it.
                dir = dirNone;
            }
            // Step has already tried the turn up, so here up is closed; the figure stops instead
            // of going on down against the wish.
            if ((b == tileLadder || b == tileRope) && ph == 0 && dirFav == dirUp) {
                dir = dirNone;
                FlyFlag = 0;
                return false;
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}

template <bool inGrid>
bool THuman::CanMoveEnemy(TLevel& level, const TCellsAround<inGrid>& around)
{
    const int y = posY;
    const int x = posX;
    const int b = around.Cell(1, 0);

    if (StopFlag == 1)
        return false;
    if (dir == dirNone)
        return true;
    // The enemy has arrived in a hole that counts as occupied and that the hero has not visited:
    // it is caught. Of the methods here, only Reset and the refill branch of StepBody clear
    // StopFlag again.
    if (around.Cell(0, 0) == tileHole && ph == 0 && level.HoleOccupied(y, x) != 0
        && level.HoleHeroVisited(y, x) == 0) [[unlikely]] {
        dir = dirNone;
        dirFav = dirNone;
        StopFlag = 1;
        return false;
    }
    if (y < lastRow) {
        // Bitwise: whether an enemy walks on treasure alternates from one enemy to the next.
        const bool fallThrough = (b == tileEmpty) | ((b == tileTreasure) & (TreasureWalkFlag == 0));
        if (fallThrough) {
            dir = dirDown;
            FlyFlag = 1;
            return true;
        }
        // The hole is claimed at ph 0, while the enemy is still in the cell above, and not at all
        // if the hero has visited it.
        if (b == tileHole && level.HoleOccupied(y + 1, x) == 0 && ph == 0) [[unlikely]] {
            dir = dirDown;
            FlyFlag = 1;
            if (level.HoleHeroVisited(y + 1, x) == 0)
                level.ClaimHole(y + 1, x);
            return true;
        }
    }

    switch (dir) {
    case dirUp:
        if (y > 0 && around.Cell(-1, 0) == tileLadder && around.Cell(0, 0) == tileLadder) {
            FlyFlag = 0;
            return true;
        }
        return false;
    case dirRight:
    case dirLeft: {
        const int side = dir == dirRight ? x + 1 : x - 1;
        if (side < 0 || side > lastCol)
            return false;
        const int code = around.Cell(0, dir == dirRight ? 1 : -1);
        // Unlike the hero, an enemy is also stopped by an occupied hole beside it.
        if (OpenSideways(code) || (code == tileHole && level.HoleOccupied(y, side) == 0)) {
            FlyFlag = 0;
            return true;
        }
        return false;
    }
    case dirDown:
        if (y >= lastRow)
            return false;
        if (((b == tileBrick || b == tileConcrete) && ph == 0) || b == tileRope
            || (b == tileTreasure && TreasureWalkFlag != 0)) {
            if (dirFav == dirUp || dirFav == dirDown) {
                dir = dirNone;
                return false;
            }
        }
        // An occupied hole is refused only at ph 0. At ph 1 the enemy is already on its way in,
        // and the hole may be occupied by its own claim.
        if (b == tileHole)
            return !(level.HoleOccupied(y + 1, x) == 1 && ph == 0);
        if (b == tileLadder || b == tileEmpty || b == tileTreasure) {
            dir = dirDown;
            if (b == tileLadder && FlyFlag != 0 && ph == 0) {
                FlyFlag = 0;
                dir = dirNone;
            }
            if (b == tileLadder && ph == 0 && dirFav == dirUp) {
                dir = dirNone;
                FlyFlag = 0;
                return false;
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}

// A vertical move takes two calls and a sideways one three. From row 3 downwards pixelY goes 60,
// 70, 80; from column 2 to the right pixelX goes 32, 37, 42, 48. The cell changes only on the last
// call, which recomputes the pixel from it, so the uneven last step of 6 leaves no drift. Bounds
// are not checked: CanMove must have agreed first.
int THuman::Advance()
{
    switch (dir) {
    case dirUp:
        if (ph == 0) {
            ph = 1;
            pixelY -= 10;
        } else {
            ph = 0;
            posY -= 1;
            pixelY = cellHeight * posY;
        }
        break;
    case dirDown:
        if (ph == 0) {
            ph = 1;
            pixelY += 10;
        } else {
            ph = 0;
            posY += 1;
            pixelY = cellHeight * posY;
        }
        break;
    case dirRight:
        if (ph <= 1) {
            ph += 1;
            pixelX += 5;
        } else {
            ph = 0;
            posX += 1;
            pixelX = cellWidth * posX;
        }
        break;
    case dirLeft:
        if (ph <= 1) {
            ph += 1;
            pixelX -= 5;
        } else {
            ph = 0;
            posX -= 1;
            pixelX = cellWidth * posX;
        }
        break;
    default:
        break;
    }
    return ph;
}

// Flattened: what the step asks the level is inlined into one body, so that a cell it reads
// costs a load and the bounds checks its position does not already answer.
[[gnu::flatten]] int THuman::Step(TLevel& level, int heroCol, int heroRow)
{
    // A figure in play stands in the grid; told so once, the body drops most bounds checks.
    if (TLevel::InGrid(posY, posX))
        return StepBody<true>(level, heroCol, heroRow);
    return StepBody<false>(level, heroCol, heroRow);
}

template <bool inGrid>
int THuman::StepBody(TLevel& level, int heroCol, int heroRow)
{
    if (inGrid && !TLevel::InGrid(posY, posX))
        __builtin_unreachable(); // Step has just looked
    // Set for one tick only, so a caller must read it before the next Step.
    RiseFlag = 0;

    // The hole refilled around the figure: it stands on the new brick.
    if (TCellsAround<inGrid>(level, posY, posX).Cell(0, 0) == tileBrick && posY > 0) [[unlikely]] {
        // posY was above 0, so the figure is still in the grid and the inGrid promise holds for
        // the cells read next.
        posY -= 1;
        ph = 0;
        dir = dirNone;
        FlyFlag = 0;
        SnapToCell();
        StopFlag = 0;
        if (bot == 1)
            RiseFlag = 1;
    }
    // Nothing below writes the grid or moves the figure before Advance.
    const TCellsAround<inGrid> around(level, posY, posX);

    // Ends the fall once something below carries the enemy, -1 being the bottom edge. This must
    // come before the turn, because CanTurn refuses an enemy whose FlyFlag is 1.
    if (bot == 1 && FlyFlag == 1) {
        const int below = around.Cell(1, 0);
        if (below == tileBrick || below == tileLadder || below == tileRope || below == tileConcrete || below == -1
            || (below == tileHole && level.HoleOccupied(posY + 1, posX) == 1))
            FlyFlag = 0;
        if (TreasureWalkFlag == 1 && below == tileTreasure)
            FlyFlag = 0;
    }

    const bool freeEnemy = bot == 1 && StopFlag == 0;
    if (freeEnemy) {
        if (ph == 0) {
            // Between decision points the earlier wish is kept and merely tested again.
            if (level.IsDecisionPoint(around, dir))
                dirFav = level.ChooseDirection(around, heroRow, heroCol, dir, TreasureWalkFlag);
            if (CanTurn(around, dirFav)) {
                ph = 0;
                dir = dirFav;
                SnapToCell();
            } else if (dir != dirNone) {
                // The wish is closed, so the enemy turns back. A falling enemy comes here too,
                // since CanTurn refuses it; CanMove sets it to down again while the cell below is
                // empty.
                dir = Opposite(dir);
                dirFav = dir;
            }
        }
    } else if (dirFav != dir && ph == 0 && CanTurn(around, dirFav)) {
        ph = 0;
        dir = dirFav;
        SnapToCell();
    }

    // An idle enemy tries another wish each tick: 1, 2, 3, then 1 again.
    if (bot == 1 && dir == dirNone && StopFlag == 0) {
        dirFav += 1;
        if (dirFav >= 4)
            dirFav = 1;
    }

    // CanMove must run first: it may change dir, which Advance follows, and may set StopFlag,
    // which is read after it.
    if (CanMove(level, around) && StopFlag == 0) {
        Advance();
    } else {
        // Blocked in mid-move: the cell has not changed yet, so snapping returns the figure to
        // where it set out, for example from pixelX 42 to 32 in column 2.
        if (ph != 0) {
            ph = 0;
            SnapToCell();
        }
        if (bot == 1 && StopFlag == 0) {
            dirFav = Opposite(dirFav);
            // When CanMove has cleared the heading there is nothing to reverse, so the level
            // chooses afresh and replaces the wish just set.
            if (dir == dirNone)
                dirFav = level.ChooseDirection(around, heroRow, heroCol, dirNone, TreasureWalkFlag);
        }
    }
    return dir;
}

int THuman::GetPose()
{
    switch (dir) {
    case dirRight:
        return ph == 0 ? 3 : ph == 1 ? 1 : ph == 2 ? 2 : 0;
    case dirLeft:
        return ph == 0 ? 6 : ph == 1 ? 4 : ph == 2 ? 5 : 0;
    case dirUp:
        return ph == 0 ? 0 : 7;
    case dirDown:
        if (ph == 0)
            return 0;
        if (FlyFlag == 0)
            return 7;
        // Reading the pose changes state here: 2 goes back to 1, so a second call in the same
        // phase gives 0 instead of 7.
        if (FlyFlag == 2) {
            FlyFlag = 1;
            return 7;
        }
        return 0;
    default:
        return 0;
    }
}
