// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "ViewTestArt.h"
#include "view/TBitmapText.h"

using namespace viewtest;

namespace {

constexpr uint32_t sentinel = 0x123456;

struct TByteCase {
    unsigned byte;
    int strip;
    int cell;
};

class GlyphChoice : public ::testing::TestWithParam<TByteCase> {};

TEST_P(GlyphChoice, StripAndCellOfEachByteClass)
{
    const TByteCase t = GetParam();
    int strip = -1, cell = -1;
    ChooseGlyph(static_cast<unsigned char>(t.byte), strip, cell);
    EXPECT_EQ(strip, t.strip) << std::hex << t.byte;
    EXPECT_EQ(cell, t.cell) << std::hex << t.byte;
}

INSTANTIATE_TEST_SUITE_P(Bytes, GlyphChoice,
    ::testing::Values(TByteCase{'A', gsLatinUpper, 0}, TByteCase{'Z', gsLatinUpper, 25},
        TByteCase{'a', gsLatinLower, 0}, TByteCase{'z', gsLatinLower, 25},
        TByteCase{0xA8, gsCyrillicUpper, 32}, // Ё
        TByteCase{0xC0, gsCyrillicUpper, 0}, TByteCase{0xDF, gsCyrillicUpper, 31},
        TByteCase{0xE0, gsCyrillicLower, 0}, TByteCase{0xFF, gsCyrillicLower, 31},
        TByteCase{0xB8, gsCyrillicLower, 32}, // ё
        TByteCase{0x18, gsSpecial, 0}, TByteCase{0x1F, gsSpecial, 7}, TByteCase{' ', gsSpecial, 8},
        TByteCase{'$', gsSpecial, 12}, TByteCase{'0', gsSpecial, 24}, TByteCase{'9', gsSpecial, 33},
        TByteCase{'@', gsSpecial, 40},
        // no glyph of their own: the blank
        TByteCase{'[', gsSpecial, 8}, TByteCase{'_', gsSpecial, 8}, TByteCase{'{', gsSpecial, 8},
        TByteCase{'~', gsSpecial, 8}, TByteCase{0x7F, gsSpecial, 8}, TByteCase{0x01, gsSpecial, 8},
        TByteCase{0x0A, gsSpecial, 8}, TByteCase{0x17, gsSpecial, 8}, TByteCase{0x80, gsSpecial, 8},
        TByteCase{0xA7, gsSpecial, 8}, TByteCase{0xB9, gsSpecial, 8}, TByteCase{0xBF, gsSpecial, 8}));

class TextTest : public ::testing::Test {
protected:
    TextTest() { MakeFonts(fonts); }
    TArtwork fonts;
    TSurface picture{200, 40, 0};
};

// The written picture shows the cell that each byte selects.
TEST_F(TextTest, WritesTheChosenCells)
{
    const char* text = "\xD1\xF7\xB8\xF2$[_\x01" "Az9"; // "Счёт" in Windows-1251, then more classes
    WriteText(picture, fonts, text, 0, 0, white, 0, key);
    // Read back as bytes: С is cell 17 of the capitals; ч, ё and т cells 23, 32 and 18 of the
    // small letters; "$" the currency cell; "[", "_" and the control byte blanks.
    EXPECT_EQ(ReadText(picture, 0, 0, 11, 14, Ink(white)), "\xD1\xF7\xB8\xF2$   Az9");
}

TEST_F(TextTest, SpacingAddsToTheAdvance)
{
    WriteText(picture, fonts, "AB", 3, 2, white, 1, key);
    EXPECT_EQ(ReadGlyph(picture, 3, 2, Ink(white)), 'A');
    EXPECT_EQ(ReadGlyph(picture, 18, 2, Ink(white)), 'B');
}

struct TTintCase {
    uint32_t colour;
    uint32_t written;
};

class GlyphTint : public ::testing::TestWithParam<TTintCase> {};

TEST_P(GlyphTint, WhiteGlyphPixelsTakeTheColourLessOne)
{
    const TTintCase t = GetParam();
    TArtwork fonts;
    MakeFonts(fonts);
    TSurface picture(14, 20, sentinel);
    WriteText(picture, fonts, "A", 0, 0, t.colour, 0, key);
    EXPECT_EQ(picture.At(gsLatinUpper, 0), t.written);
    EXPECT_EQ(picture.At(13, 19), t.written);
    EXPECT_EQ(picture.At(5, 5), sentinel); // key pixels leave the picture alone
}

INSTANTIATE_TEST_SUITE_P(Colours, GlyphTint,
    ::testing::Values(TTintCase{Rgb(255, 255, 255), Rgb(254, 254, 254)}, TTintCase{Rgb(13, 191, 0), Rgb(12, 190, 0)},
        TTintCase{Rgb(0, 0, 0), Rgb(0, 0, 0)}, TTintCase{Rgb(1, 0, 128), Rgb(0, 0, 127)},
        TTintCase{0xFF000000u | Rgb(20, 250, 220), Rgb(19, 249, 219)})); // the top byte never reaches the picture

// A glyph pixel that is not white is dimmed by its brightness (B + 2G + R) / 4.
TEST(GlyphTintBrightness, GreyAndColouredPixels)
{
    EXPECT_EQ(TintGlyphPixel(Rgb(128, 128, 128), Rgb(255, 255, 255)), Rgb(127, 127, 127));
    EXPECT_EQ(TintGlyphPixel(Rgb(0, 255, 0), Rgb(200, 100, 0)), Rgb(99, 49, 0)); // L = 127
    EXPECT_EQ(TintGlyphPixel(Rgb(0, 0, 3), Rgb(255, 255, 255)), 0u);             // L = 0
}

// Glyph pixels that are not white go through the brightness rule, also when drawn.
TEST(DrawGlyph, ColouredPixelsAreDimmedByBrightness)
{
    TSurface strip(28, 20, key);
    strip.At(14 + 0, 0) = white;
    strip.At(14 + 1, 0) = Rgb(128, 128, 128);
    strip.At(14 + 2, 0) = Rgb(0, 255, 0);
    for (bool opaque : {false, true}) {
        TSurface picture(14, 20, sentinel);
        const uint32_t colour = Rgb(200, 100, 0);
        if (opaque)
            DrawGlyphOpaque(picture, strip, 0, 0, 1, key, colour, Rgb(5, 5, 5));
        else
            DrawGlyph(picture, strip, 0, 0, 1, key, colour);
        EXPECT_EQ(picture.At(0, 0), Rgb(199, 99, 0));
        EXPECT_EQ(picture.At(1, 0), Rgb(100, 50, 0));
        EXPECT_EQ(picture.At(2, 0), Rgb(99, 49, 0));
        EXPECT_EQ(picture.At(3, 0), opaque ? Rgb(5, 5, 5) : sentinel);
    }
}

TEST(DrawGlyph, StripOntoItself)
{
    TSurface strip = MakeGlyphStrip(gsLatinUpper, 26);
    const TSurface copy = strip;
    TSurface expected = strip;
    DrawGlyphOpaque(expected, copy, 5, 0, 3, key, white, 0);
    DrawGlyphOpaque(strip, strip, 5, 0, 3, key, white, 0);
    EXPECT_EQ(strip.pixels, expected.pixels);
}

TEST_F(TextTest, OpaqueBlanksFillTheirCells)
{
    picture.Fill(sentinel);
    const uint32_t bar = Rgb(100, 100, 100);
    WriteTextOpaque(picture, fonts, "   ", 0, 0, Rgb(20, 20, 20), 0, bar, key);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(picture.At(x, y), x < 42 && y < 20 ? bar : sentinel) << x << "," << y;
}

TEST_F(TextTest, OpaqueGlyphHasInkOnBackground)
{
    const uint32_t bar = Rgb(128, 128, 128);
    WriteTextOpaque(picture, fonts, "[A", 0, 0, Rgb(20, 20, 20), 1, bar, key);
    EXPECT_EQ(picture.At(0, 0), bar); // "[" is a blank
    EXPECT_EQ(picture.At(14, 0), 0u); // the spacing column between two cells stays as it was
    EXPECT_EQ(picture.At(15 + gsLatinUpper, 0), Rgb(19, 19, 19));
    EXPECT_EQ(picture.At(15 + 7, 7), bar);
}

TEST_F(TextTest, TransparentBlankLeavesThePicture)
{
    picture.Fill(sentinel);
    WriteText(picture, fonts, " [", 0, 0, white, 0, key);
    for (uint32_t p : picture.pixels)
        ASSERT_EQ(p, sentinel);
}

struct TGlyphClipCase {
    int x, y;
    int firstCol, lastCol;
    int firstRow, lastRow;
};

class GlyphClip : public ::testing::TestWithParam<TGlyphClipCase> {};

// An opaque blank shows exactly which pixels a glyph may touch.
TEST_P(GlyphClip, DrawsExactlyTheVisiblePart)
{
    const TGlyphClipCase t = GetParam();
    TArtwork fonts;
    MakeFonts(fonts);
    TSurface picture(30, 25, sentinel);
    const uint32_t bar = Rgb(1, 2, 3);
    DrawGlyphOpaque(picture, fonts.special_glyphs, t.x, t.y, glyphBlankCell, key, white, bar);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool inside = x >= t.firstCol && x <= t.lastCol && y >= t.firstRow && y <= t.lastRow;
            ASSERT_EQ(picture.At(x, y), inside ? bar : sentinel) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Positions, GlyphClip,
    ::testing::Values(TGlyphClipCase{0, 0, 0, 13, 0, 19}, TGlyphClipCase{20, 0, 20, 29, 0, 19},
        TGlyphClipCase{0, 10, 0, 13, 10, 24}, TGlyphClipCase{29, 24, 29, 29, 24, 24},
        TGlyphClipCase{-1, 0, 0, -1, 0, -1}, TGlyphClipCase{0, -1, 0, -1, 0, -1},
        TGlyphClipCase{30, 0, 0, -1, 0, -1}, TGlyphClipCase{0, 25, 0, -1, 0, -1}));

// A line running past the right edge is cut there; a glyph left of the edge by one column
// still draws nothing, the ones after it do.
TEST(WriteTextClip, CutAtTheEdges)
{
    TArtwork fonts;
    MakeFonts(fonts);
    TSurface picture(40, 20, sentinel);
    const uint32_t bar = Rgb(9, 9, 9);
    WriteTextOpaque(picture, fonts, "    ", -1, 0, white, 0, bar, key);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(picture.At(x, 0), x < 13 ? sentinel : bar) << x;

    picture.Fill(sentinel);
    WriteText(picture, fonts, "", 0, 0, white, 0, key);
    WriteText(picture, fonts, nullptr, 0, 0, white, 0, key);
    for (uint32_t p : picture.pixels)
        ASSERT_EQ(p, sentinel);
}

// Fonts that are not loaded draw nothing instead of reading outside their strips.
TEST(WriteTextClip, MissingStripsDrawNothing)
{
    TArtwork fonts;
    TSurface picture(100, 20, sentinel);
    WriteTextOpaque(picture, fonts, "Ab1\xC0", 0, 0, white, 0, 0, key);
    for (uint32_t p : picture.pixels)
        ASSERT_EQ(p, sentinel);
}

} // namespace
