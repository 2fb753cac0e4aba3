// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TLevelPreview.h"

#include "rules/TLevel.h"
#include "view/TSpriteStrip.h"

namespace {

// Paints a level's grid as a picture, one tile per cell with figures on top, and can scale it
// down. DrawLevelPreview draws at full size first and then hands the picture to Shrink, which
// averages squares of shrink x shrink pixels.
TSurface Shrink(const TSurface& picture, int shrink)
{
    // The division drops what does not fill a square: 480 pixels shrunk by 7 give 68 columns, and
    // the last 4 are not read.
    TSurface small(picture.width / shrink, picture.height / shrink, 0);
    const uint32_t count = static_cast<uint32_t>(shrink * shrink);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            // Each channel is summed apart so that none carries into its neighbour. The mean
            // rounds down: reds 10, 20, 30 and 41 add up to 101 and give 25.
            uint32_t red = 0, green = 0, blue = 0;
            for (int dy = 0; dy < shrink; ++dy)
                for (int dx = 0; dx < shrink; ++dx) {
                    const uint32_t p = picture.At(x * shrink + dx, y * shrink + dy);
                    red += (p >> 16) & 0xFF;
                    green += (p >> 8) & 0xFF;
                    blue += p & 0xFF;
                }
            small.pixels[static_cast<std::size_t>(y) * small.width + x] =
                (red / count) << 16 | (green / count) << 8 | blue / count;
        }
    return small;
}

} // namespace

TSurface DrawLevelPreview(const TLevel& level, const TSurface& strip, uint32_t key, int shrink)
{
    TSurface picture(TLevel::cols * spriteWidth, TLevel::rows * spriteHeight, 0);
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c) {
            const int x = c * spriteWidth;
            const int y = r * spriteHeight;
            // A cell without a case below is drawn as empty, and a figure gets this empty tile
            // behind it.
            int tile = frEmpty;
            int figure = -1;
            switch (level.grid[r][c]) {
            case tileConcrete: tile = frConcrete; break;
            case tileTreasure: tile = frTreasure; break;
            case tileLadder: tile = frLadder; break;
            case tileRope: tile = frRope; break;
            case tileBrick: tile = frBrick; break;
            case tileHero: figure = frHero; break;
            case tileEnemy: figure = frEnemy; break;
            default: break;
            }
            DrawSprite(picture, strip, x, y, tile, key);
            if (figure >= 0)
                DrawSprite(picture, strip, x, y, figure, key);
        }
    // Shrink divides by its factor, so 0 and negative values must not reach it.
    return shrink > 1 ? Shrink(picture, shrink) : picture;
}
