// SPDX-License-Identifier: GPL-3.0-or-later
#include "TLevelPicture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

// The offsets in DrawCell are written for this size; a change here means working them out anew.
constexpr int cellW = 16;
constexpr int cellH = 20;

// Pixels outside the surface are skipped one by one, so a rectangle may hang over an edge.
void FillRect(TSurface& s, int x, int y, int w, int h, uint32_t colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (i >= 0 && j >= 0 && i < s.width && j < s.height)
                s.At(i, j) = colour;
}

void DrawCell(TSurface& s, int row, int col, int code)
{
    const int x = col * cellW;
    const int y = row * cellH;
    switch (code) {
    case tileBrick:
        FillRect(s, x, y, cellW, cellH, Rgb(168, 72, 36));
        // Four courses of 5 pixels. The upright joint changes sides from course to course: x + 12
        // at j = 0, x + 4 at j = 5.
        for (int j = 0; j < cellH; j += 5) {
            FillRect(s, x, y + j, cellW, 1, Rgb(90, 36, 20));
            FillRect(s, x + ((j / 5) % 2 ? 4 : 12), y + j, 1, 5, Rgb(90, 36, 20));
        }
        break;
    case tileConcrete:
        FillRect(s, x, y, cellW, cellH, Rgb(120, 120, 130));
        FillRect(s, x, y, cellW, 1, Rgb(180, 180, 190));
        FillRect(s, x, y, 1, cellH, Rgb(180, 180, 190));
        // The dark edges come after the light ones and so own the corners they share.
        FillRect(s, x, y + cellH - 1, cellW, 1, Rgb(70, 70, 80));
        FillRect(s, x + cellW - 1, y, 1, cellH, Rgb(70, 70, 80));
        break;
    case tileLadder:
        FillRect(s, x + 2, y, 2, cellH, Rgb(200, 170, 90));
        FillRect(s, x + 12, y, 2, cellH, Rgb(200, 170, 90));
        // Rungs at 3, 8, 13 and 18; the next cell's first is at 20 + 3, so stacked ladders keep an
        // even spacing.
        for (int j = 3; j < cellH; j += 5)
            FillRect(s, x + 2, y + j, 12, 2, Rgb(200, 170, 90));
        break;
    case tileRope:
        FillRect(s, x, y + 1, cellW, 2, Rgb(220, 220, 200));
        break;
    case tileTreasure:
        FillRect(s, x + 3, y + 10, 10, 8, Rgb(250, 200, 20));
        FillRect(s, x + 5, y + 12, 6, 2, Rgb(255, 245, 160));
        break;
    case tileHero:
    case tileEnemy: {
        // Hero and enemy differ in colour alone. The legs end at 14 + 6 = 20, the cell's lower
        // edge.
        const uint32_t body = code == tileHero ? Rgb(60, 220, 90) : Rgb(230, 60, 60);
        FillRect(s, x + 5, y + 1, 6, 6, body);
        FillRect(s, x + 4, y + 7, 8, 7, body);
        FillRect(s, x + 4, y + 14, 3, 6, body);
        FillRect(s, x + 9, y + 14, 3, 6, body);
        break;
    }
    // Empty cells, and codes without a drawing, leave the background as it is.
    default:
        break;
    }
}




} // namespace

TSurface DrawLevelPlan(const TLevel& level)
{
    TSurface s(TLevel::cols * cellW, TLevel::rows * cellH, Rgb(12, 12, 24));
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            DrawCell(s, r, c, level.GetCell(r, c));
    // The exit: a frame round its cell.
    const int x = level.exitCol * cellW;
    const int y = level.exitRow * cellH;
    const uint32_t exitColour = Rgb(80, 230, 255);
    // Drawn after the cells, or they would cover it. Four thin bars leave the middle open, so a
    // ladder under the exit still shows.
    FillRect(s, x, y, cellW, 2, exitColour);
    FillRect(s, x, y + cellH - 2, cellW, 2, exitColour);
    FillRect(s, x, y, 2, cellH, exitColour);
    FillRect(s, x + cellW - 2, y, 2, cellH, exitColour);
    return s;
}

