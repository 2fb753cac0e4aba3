// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

class TLevel;
template <bool inGrid>
class TCellsAround;

enum : int32_t {
    dirNone = 0,
    dirUp = 1,
    dirRight = 2,
    dirDown = 3,
    dirLeft = 4,
};

// One moving figure: the hero or an enemy. Fields in their stored order.
class THuman {
public:
    static constexpr int heroFallTimer = 57; // the hero falls into a hole only from this timer down

    // Mode 0 clears the position too; mode 1 puts the figure back at its start.
    void Reset(int mode);
    int SetStart(int col, int row);
    int SetCol(int col);
    int SetRow(int row);
    int SetDirFav(int direction);
    int SetTreasureWalk(int flag);

    // May the figure take this direction from its cell now? Takes it on true.
    bool CanTurn(const TLevel& level, int direction);
    // Does the figure go on in its direction this tick?
    bool CanMove(TLevel& level);
    // One tick of the current direction; returns ph.
    int Advance();
    // One tick of the figure; returns dir. The hero gets 0, 0.
    int Step(TLevel& level, int heroCol, int heroRow);
    // Picture 0..7 for the frame composer.
    int GetPose();

    int32_t bot = 0;
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t dir = 0;
    int32_t dirFav = 0;
    int32_t pixelX = 0;
    int32_t pixelY = 0;
    int32_t FlyFlag = 0;
    int32_t StopFlag = 0;
    int32_t RiseFlag = 0;
    int32_t TreasureWalkFlag = 0;
    int32_t ph = 0;

private:
    // The same from the figure's cells as `around` reads them.
    template <bool inGrid>
    bool CanTurn(const TCellsAround<inGrid>& around, int direction);
    template <bool inGrid>
    bool CanMove(TLevel& level, const TCellsAround<inGrid>& around);
    template <bool inGrid>
    bool CanMoveHero(TLevel& level, const TCellsAround<inGrid>& around);
    template <bool inGrid>
    bool CanMoveEnemy(TLevel& level, const TCellsAround<inGrid>& around);
    void SnapToCell();
    // Step itself; inGrid: the figure's cell is known to be in the grid.
    template <bool inGrid>
    int StepBody(TLevel& level, int heroCol, int heroRow);
};
