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
    TSurface tile(spriteWidth, spriteHeight);
    const int frame = frConcrete; // opaque: every pixel of the frame lands
    DrawSprite(dst, strip, t.x, t.y, frame, key, tile);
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
    TSurface tile(spriteWidth, spriteHeight);
    DrawSprite(dst, strip, 0, 0, t.frame, key, tile);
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
    TSurface tile(spriteWidth, spriteHeight);
    DrawSprite(dst, strip, 0, 0, frEmpty, key, tile);
    for (uint32_t p : dst.pixels)
        ASSERT_EQ(p, 0u);
    DrawSprite(dst, strip, 0, 0, frHero, key, tile);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 16; ++c)
            ASSERT_EQ(dst.At(c, r), IsTestKey(0, c, r) ? 0u : TestFramePixel(0, 0, c, r));
}

// The working strip holds nothing before its first skin; a frame number past the strip has no
// picture. Neither may read outside the strip.
TEST(DrawSprite, MissingFrameDrawsNothing)
{
    TSurface dst(32, 20, sentinel);
    TSurface tile(spriteWidth, spriteHeight);
    const TSurface empty;
    const TSurface strip = MakeSpriteStrip(0);
    DrawSprite(dst, empty, 0, 0, frBrick, key, tile);
    DrawSprite(dst, strip, 0, 0, 25, key, tile);
    DrawSprite(dst, strip, 0, 0, -1, key, tile);
    TSurface noScratch;
    DrawSprite(dst, strip, 0, 0, frBrick, key, noScratch);
    for (uint32_t p : dst.pixels)
        ASSERT_EQ(p, sentinel);
}

} // namespace
