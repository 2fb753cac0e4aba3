// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <span>

#include "rules/TDirect.h"
#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TPlayTick.h"

// The step of play as it was written first, asking the level one cell at a time through
// GetCell: the games of today's step are compared with it.
namespace reference {

inline constexpr int cellWidth = 16;
inline constexpr int cellHeight = 20;
inline constexpr int lastRow = TLevel::rows - 1;
inline constexpr int lastCol = TLevel::cols - 1;

inline int Opposite(int direction)
{
    switch (direction) {
    case dirUp: return dirDown;
    case dirDown: return dirUp;
    case dirRight: return dirLeft;
    case dirLeft: return dirRight;
    default: return direction;
    }
}

// Cells open to a sideways step for every figure; holes are judged apart.
inline bool OpenSideways(int code)
{
    return code == tileLadder || code == tileEmpty || code == tileTreasure || code == tileRope;
}

// Anything an enemy cannot fall through; outside the grid counts as filled.
inline bool Filled(int code)
{
    return code != tileEmpty && code != tileTreasure;
}

inline bool Walkway(int code)
{
    return code == tileEmpty || code == tileTreasure || code == tileLadder || code == tileRope;
}

// The level with the route choice of then.
class TOldLevel : public TLevel {
public:
    int ChooseDirection(int row, int col, int heroRow, int heroCol, int dir, int treasureWalk)
    {
        if (!InGrid(row, col) || !InGrid(heroRow, heroCol))
            return dirNone;
        const int dRow = row - heroRow; // > 0: the hero is above
        const int dCol = col - heroCol; // > 0: the hero is to the left

        TDirect table;
        table.AddRandomMass(random);

        if (row > 0) {
            if (GetCell(row, col) == tileLadder && GetCell(row - 1, col) == tileLadder)
                table.AddMass(dirUp, 40);
            else
                table.SetSlotEnabled(dirUp, 0);
        }
        if (col < cols - 1) {
            const int right = GetCell(row, col + 1);
            if (right == tileBrick || right == tileConcrete || (right == tileHole && HoleOccupied(row, col + 1) == 1))
                table.SetSlotEnabled(dirRight, 0);
        }
        if (col > 0) {
            const int left = GetCell(row, col - 1);
            if (left == tileBrick || left == tileConcrete || (left == tileHole && HoleOccupied(row, col - 1) == 1))
                table.SetSlotEnabled(dirLeft, 0);
        }
        if (row < rows - 1) {
            const int below = GetCell(row + 1, col);
            if (below == tileBrick || below == tileConcrete || below == tileRope
                || (below == tileTreasure && treasureWalk == 1))
                table.SetSlotEnabled(dirDown, 0);
        }

        // No turning back while the way ahead is open.
        if (col < cols - 1 && row < rows - 1 && dir == dirRight && Walkway(GetCell(row, col + 1)))
            table.SetSlotEnabled(dirLeft, 0);
        if (col > 0 && row < rows - 1 && dir == dirLeft && Walkway(GetCell(row, col - 1)))
            table.SetSlotEnabled(dirRight, 0);

        if (dir == dirUp && col > 0 && col < cols - 1 && row < rows - 1) {
            if (Filled(GetCell(row + 1, col + 1)) || Filled(GetCell(row + 1, col - 1)))
                table.SetSlotEnabled(dirDown, 0);
            if (GetCell(row + 1, col) == tileLadder && row == 0)
                table.SetSlotEnabled(dirDown, 1);
            if (row > 0 && GetCell(row - 1, col) != tileLadder && Filled(GetCell(row, col + 1))
                && Filled(GetCell(row, col - 1)))
                table.SetSlotEnabled(dirDown, 1);
        }

        if (col == cols - 1)
            table.SetSlotEnabled(dirRight, 0);
        if (col == 0)
            table.SetSlotEnabled(dirLeft, 0);
        if (row == rows - 1)
            table.SetSlotEnabled(dirDown, 0);
        if (row == 0)
            table.SetSlotEnabled(dirUp, 0);

        if (dRow == 0) {
            if (dCol > 0)
                table.AddMass(dirLeft, 90);
            else
                table.AddMass(dirRight, 90);
        } else {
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

    bool IsDecisionPoint(int row, int col, int dir) const
    {
        if (!InGrid(row, col))
            return false;
        switch (dir) {
        case dirNone:
            return true;
        case dirUp:
            if (row == 0 || GetCell(row - 1, col) != tileLadder)
                return true;
            if (row < rows - 1 && col < cols - 1 && Filled(GetCell(row + 1, col + 1)))
                return true;
            if (row < rows - 1 && col > 0 && Filled(GetCell(row + 1, col - 1)))
                return true;
            return false;
        case dirRight:
        case dirLeft: {
            const bool right = dir == dirRight;
            if (col == (right ? cols - 1 : 0))
                return true;
            const int side = right ? col + 1 : col - 1;
            const int ahead = GetCell(row, side);
            if (ahead == tileBrick || ahead == tileConcrete || (ahead == tileHole && HoleOccupied(row, side) == 1))
                return true;
            if (row < rows - 1 && GetCell(row + 1, col) == tileLadder)
                return true;
            if (row > 0 && GetCell(row - 1, col) == tileLadder && GetCell(row, col) == tileLadder)
                return true;
            return false;
        }
        case dirDown:
            if (row == rows - 1)
                return true;
            if (GetCell(row + 1, col) == tileBrick || GetCell(row + 1, col) == tileConcrete)
                return true;
            if (GetCell(row, col + 1) == tileHole && HoleOccupied(row, col + 1) != 1)
                return true;
            if (GetCell(row + 1, col) == tileRope)
                return true;
            return false;
        default:
            return true;
        }
    }
};

// A figure with the step of then.
class TOldHuman : public THuman {
public:
    void SnapToCell()
    {
        pixelX = cellWidth * posX;
        pixelY = cellHeight * posY;
    }

    bool CanTurn(const TOldLevel& level, int direction)
    {
        if (bot != 0 && FlyFlag == 1)
            return false;
        const int y = posY;
        const int x = posX;
        bool open = false;
        switch (direction) {
        case dirUp:
            open = y > 0 && level.GetCell(y - 1, x) == tileLadder && level.GetCell(y, x) == tileLadder;
            break;
        case dirRight:
            open = x < lastCol && (OpenSideways(level.GetCell(y, x + 1)) || level.GetCell(y, x + 1) == tileHole);
            break;
        case dirLeft:
            open = x > 0 && (OpenSideways(level.GetCell(y, x - 1)) || level.GetCell(y, x - 1) == tileHole);
            break;
        case dirDown: {
            const int below = level.GetCell(y + 1, x);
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

    bool CanMove(TOldLevel& level)
    {
        return bot != 0 ? CanMoveEnemy(level) : CanMoveHero(level);
    }

    bool CanMoveHero(TOldLevel& level)
    {
        const int y = posY;
        const int x = posX;
        const int b = level.GetCell(y + 1, x); // -1 in the bottom row, never matched below

        if (y < lastRow) {
            if (b == tileEmpty || b == tileTreasure) {
                dir = dirDown;
                FlyFlag = FlyFlag == 1 ? 2 : 1;
                return true;
            }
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
            if (y > 0 && level.GetCell(y - 1, x) == tileLadder && level.GetCell(y, x) == tileLadder) {
                FlyFlag = 0;
                return true;
            }
            return false;
        case dirRight:
        case dirLeft: {
            const int side = dir == dirRight ? x + 1 : x - 1;
            if (side < 0 || side > lastCol)
                return false;
            const int code = level.GetCell(y, side);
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
                    dir = dirNone;
                }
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

    bool CanMoveEnemy(TOldLevel& level)
    {
        const int y = posY;
        const int x = posX;
        const int b = level.GetCell(y + 1, x);

        if (StopFlag == 1)
            return false;
        if (dir == dirNone)
            return true;
        if (level.GetCell(y, x) == tileHole && ph == 0 && level.HoleOccupied(y, x) != 0
            && level.HoleHeroVisited(y, x) == 0) {
            dir = dirNone;
            dirFav = dirNone;
            StopFlag = 1;
            return false;
        }
        if (y < lastRow) {
            const bool fallThrough = TreasureWalkFlag == 0 ? (b == tileEmpty || b == tileTreasure) : b == tileEmpty;
            if (fallThrough) {
                dir = dirDown;
                FlyFlag = 1;
                return true;
            }
            if (b == tileHole && level.HoleOccupied(y + 1, x) == 0 && ph == 0) {
                dir = dirDown;
                FlyFlag = 1;
                if (level.HoleHeroVisited(y + 1, x) == 0)
                    level.ClaimHole(y + 1, x);
                return true;
            }
        }

        switch (dir) {
        case dirUp:
            if (y > 0 && level.GetCell(y - 1, x) == tileLadder && level.GetCell(y, x) == tileLadder) {
                FlyFlag = 0;
                return true;
            }
            return false;
        case dirRight:
        case dirLeft: {
            const int side = dir == dirRight ? x + 1 : x - 1;
            if (side < 0 || side > lastCol)
                return false;
            const int code = level.GetCell(y, side);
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

    int Advance()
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

    int Step(TOldLevel& level, int heroCol, int heroRow)
    {
        RiseFlag = 0;

        // The hole refilled around the figure: it stands on the new brick.
        if (level.GetCell(posY, posX) == tileBrick && posY > 0) {
            posY -= 1;
            ph = 0;
            dir = dirNone;
            FlyFlag = 0;
            SnapToCell();
            StopFlag = 0;
            if (bot == 1)
                RiseFlag = 1;
        }

        if (bot == 1 && FlyFlag == 1) {
            const int below = level.GetCell(posY + 1, posX);
            if (below == tileBrick || below == tileLadder || below == tileRope || below == tileConcrete || below == -1
                || (below == tileHole && level.HoleOccupied(posY + 1, posX) == 1))
                FlyFlag = 0;
            if (TreasureWalkFlag == 1 && below == tileTreasure)
                FlyFlag = 0;
        }

        const bool freeEnemy = bot == 1 && StopFlag == 0;
        if (freeEnemy) {
            if (ph == 0) {
                if (level.IsDecisionPoint(posY, posX, dir))
                    dirFav = level.ChooseDirection(posY, posX, heroRow, heroCol, dir, TreasureWalkFlag);
                if (CanTurn(level, dirFav)) {
                    ph = 0;
                    dir = dirFav;
                    SnapToCell();
                } else if (dir != dirNone) {
                    dir = Opposite(dir);
                    dirFav = dir;
                }
            }
        } else if (dirFav != dir && ph == 0 && CanTurn(level, dirFav)) {
            ph = 0;
            dir = dirFav;
            SnapToCell();
        }

        if (bot == 1 && dir == dirNone && StopFlag == 0) {
            dirFav += 1;
            if (dirFav >= 4)
                dirFav = 1;
        }

        if (CanMove(level) && StopFlag == 0) {
            Advance();
        } else {
            if (ph != 0) {
                ph = 0;
                SnapToCell();
            }
            if (bot == 1 && StopFlag == 0) {
                dirFav = Opposite(dirFav);
                if (dir == dirNone)
                    dirFav = level.ChooseDirection(posY, posX, heroRow, heroCol, dirNone, TreasureWalkFlag);
            }
        }
        return dir;
    }
};

inline void Add(TTickEvents& events, TTickEventKind kind, int slot)
{
    if (events.count < TTickEvents::capacity)
        events.list[events.count++] = {kind, slot};
}

inline TTickEvents PlayTick(TOldLevel& level, TOldHuman& hero, std::span<TOldHuman> enemies)
{
    TTickEvents events;
    level.ClearFreshAround(hero.posY, hero.posX);
    level.MarkHeroInHole(hero.posY, hero.posX);
    hero.Step(level, 0, 0);
    const int slots = enemies.size() < maxEnemies ? static_cast<int>(enemies.size()) : maxEnemies;
    for (int i = 0; i < slots; ++i) {
        TOldHuman& enemy = enemies[i];
        if (enemy.bot != 1)
            continue;
        enemy.Step(level, hero.posX, hero.posY);
        if (enemy.RiseFlag == 1)
            Add(events, TTickEventKind::risen, i);
        if (enemy.posX == hero.posX && enemy.posY == hero.posY) {
            Add(events, TTickEventKind::caught, i);
            return events;
        }
    }
    if (level.digRequest == 1 && hero.ph == 0) {
        if (level.Dig(hero.posY, hero.posX) == 1)
            Add(events, TTickEventKind::dug, -1);
        level.SetDigRequest(0);
    }
    if (hero.ph == 0) {
        if (level.GetCell(hero.posY, hero.posX) == tileTreasure) {
            level.SetCell(hero.posY, hero.posX, tileEmpty);
            Add(events, TTickEventKind::treasureTaken, -1);
        }
        if (level.AtOpenExit(hero.posY, hero.posX)) {
            Add(events, TTickEventKind::atOpenExit, -1);
            return events;
        }
    }
    level.holes.TickHoles();
    level.UpdateHoles();
    return events;
}

} // namespace reference
