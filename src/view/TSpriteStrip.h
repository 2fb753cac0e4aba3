// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "view/TSurface.h"

// Frames of a sprite strip: 25 frames of 16 x 20 side by side.
enum TSpriteFrame : int {
    frHero = 0,   // 0..7: the hero's figures
    frEnemy = 8,  // 8..15: the enemies' figures, same order
    frConcrete = 16,
    frTreasure = 17,
    frLadder = 18,
    frRope = 19,
    frBrick = 20,
    frRubble = 21,
    frEmpty = 22,
    frExit = 23,
    frStatusRule = 24,
};

constexpr int spriteWidth = 16;
constexpr int spriteHeight = 20;
constexpr int spriteFrameCount = 25;
constexpr int spriteStripWidth = spriteWidth * spriteFrameCount;

// Offset of a pose's picture within a figure block; -1 for a pose without one.
// The right-running pictures are stored in the reverse phase order of the left-running ones.
constexpr int PoseFrameOffset(int pose)
{
    constexpr int offsets[8] = {0, 7, 6, 5, 2, 3, 4, 1};
    return pose >= 0 && pose < 8 ? offsets[pose] : -1;
}

// Draws one frame of the strip with its top-left corner at (x, y) of the destination.
// Tile frames (16..23) are opaque, the key standing for black; figures and frame 24 are
// transparent where the key is. A row outside the destination ends the blit, a column
// outside ends its row. A frame the strip does not hold draws nothing.
void DrawSprite(TSurface& destination, const TSurface& strip, int x, int y, int frame, uint32_t key);

// The same; the frame is read straight from the strip, so the scratch is left alone. Kept for
// callers written against the scratch.
inline void DrawSprite(TSurface& destination, const TSurface& strip, int x, int y, int frame, uint32_t key,
    TSurface& /*tileBitmap*/)
{
    DrawSprite(destination, strip, x, y, frame, key);
}
