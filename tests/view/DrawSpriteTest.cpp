// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ViewTestArt.h"
#include "view/TSpriteStrip.h"

using namespace viewtest;

namespace {

constexpr uint32_t sentinel = 0x123456;

struct TClipCase {
    int x, y;
    int firstCol, lastCol; // drawn destination columns, inclusive; lastCol < firstCol: nothing
    int firstRow, lastRow;
};

// A 40 x 30 destination; frame 3 (a figure) of a test strip.
class DrawSpriteClip : public ::testing::TestWithParam<TClipCase> {};

TEST_P(DrawSpriteClip, DrawsExactlyTheVisiblePart)
{
    const TClipCase t = GetParam();
    const TSurface strip = MakeSpriteStrip(0);
    TSurface dst(40, 30, sentinel);
    const int frame = frConcrete; // opaque: every pixel of the frame lands
    DrawSprite(dst, strip, t.x, t.y, frame, key);
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            const bool inside = x >= t.firstCol && x <= t.lastCol && y >= t.firstRow && y <= t.lastRow;
            uint32_t want = sentinel;
            if (inside) {
                const uint32_t p = TestFramePixel(0, frame, x - t.x, y - t.y);
                want = p == key ? 0 : p;
            }
            ASSERT_EQ(dst.At(x, y), want) << "at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, DrawSpriteClip,
    ::testing::Values(TClipCase{0, 0, 0, 15, 0, 19},
        TClipCase{10, 5, 10, 25, 5, 24},
        TClipCase{-1, 0, 0, -1, 0, -1},    // the first column of every row is outside
        TClipCase{-16, 4, 0, -1, 0, -1},
        TClipCase{0, -1, 0, -1, 0, -1},    // the first row is outside: nothing at all
        TClipCase{5, -19, 0, -1, 0, -1},
        TClipCase{30, 0, 30, 39, 0, 19},   // crosses the right edge
        TClipCase{0, 15, 0, 15, 15, 29},   // crosses the bottom edge
        TClipCase{30, 15, 30, 39, 15, 29},
        TClipCase{39, 29, 39, 39, 29, 29}, // one pixel left
        TClipCase{40, 0, 0, -1, 0, -1},
        TClipCase{0, 30, 0, -1, 0, -1},
        TClipCase{2147483647, 2147483647, 0, -1, 0, -1}));

struct TKeyCase {
    int frame;
    bool opaque;
};

class DrawSpriteKey : public ::testing::TestWithParam<TKeyCase> {};

// Tiles and the exit stand the key for black; figures and the status rule let the picture show.
TEST_P(DrawSpriteKey, KeyPixelsByFrameKind)
{
    const TKeyCase t = GetParam();
    const TSurface strip = MakeSpriteStrip(1);
    TSurface dst(16, 20, sentinel);
    DrawSprite(dst, strip, 0, 0, t.frame, key);
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 16; ++c) {
            const uint32_t p = TestFramePixel(1, t.frame, c, r);
            const uint32_t want = p != key ? p : t.opaque ? 0u : sentinel;
            ASSERT_EQ(dst.At(c, r), want) << "frame " << t.frame << " at (" << c << ", " << r << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, DrawSpriteKey,
    ::testing::Values(TKeyCase{0, false}, TKeyCase{7, false}, TKeyCase{8, false}, TKeyCase{15, false},
        TKeyCase{16, true}, TKeyCase{20, true}, TKeyCase{21, true}, TKeyCase{22, true}, TKeyCase{23, true},
        TKeyCase{24, false}));

TEST(DrawSprite, BlankTileThenFigureLeavesTheFigureOnBlack)
{
    const TSurface strip = MakeSpriteStrip(0);
    TSurface dst(16, 20, sentinel);
    DrawSprite(dst, strip, 0, 0, frEmpty, key);
    for (uint32_t p : dst.pixels)
        ASSERT_EQ(p, 0u);
    DrawSprite(dst, strip, 0, 0, frHero, key);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 16; ++c)
            ASSERT_EQ(dst.At(c, r), IsTestKey(0, c, r) ? 0u : TestFramePixel(0, 0, c, r));
}

// The working strip holds nothing before its first skin; a frame number past the strip has no
// picture. Neither may read outside the strip.
TEST(DrawSprite, MissingFrameDrawsNothing)
{
    TSurface dst(32, 20, sentinel);
    const TSurface empty;
    const TSurface strip = MakeSpriteStrip(0);
    DrawSprite(dst, empty, 0, 0, frBrick, key);
    DrawSprite(dst, strip, 0, 0, 25, key);
    DrawSprite(dst, strip, 0, 0, -1, key);
    for (uint32_t p : dst.pixels)
        ASSERT_EQ(p, sentinel);
}

// Drawing a strip onto itself is no use to the game, but must come out as from a copy of it.
TEST(DrawSprite, StripOntoItself)
{
    TSurface strip = MakeSpriteStrip(0);
    const TSurface copy = strip;
    TSurface expected = strip;
    DrawSprite(expected, copy, 3, 0, 0, key);
    DrawSprite(expected, copy, 40, 2, frBrick, key);
    DrawSprite(strip, strip, 3, 0, 0, key);
    DrawSprite(strip, strip, 40, 2, frBrick, key);
    EXPECT_EQ(strip.pixels, expected.pixels);
}

} // namespace
