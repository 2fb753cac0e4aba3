// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TBitmapText.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

#include "view/TArtwork.h"

// The cell is the byte's distance from the start of its range. The special strip covers 0x18 to
// 0x40, which is 41 cells, and a space, 0x20, lands on cell 8, the same blank that bytes without a
// glyph get. Ё and ё lie outside the runs of 32 Cyrillic letters in the code page, so they take
// cell 32, behind cells 0 to 31.
void ChooseGlyph(unsigned char b, int& strip, int& cell)
{
    if (b >= 0x41 && b <= 0x5A) {
        strip = gsLatinUpper;
        cell = b - 0x41;
    } else if (b >= 0x61 && b <= 0x7A) {
        strip = gsLatinLower;
        cell = b - 0x61;
    } else if (b == 0xA8) { // Ё
        strip = gsCyrillicUpper;
        cell = 32;
    } else if (b >= 0xC0 && b <= 0xDF) {
        strip = gsCyrillicUpper;
        cell = b - 0xC0;
    } else if (b >= 0xE0) {
        strip = gsCyrillicLower;
        cell = b - 0xE0;
    } else if (b == 0xB8) { // ё
        strip = gsCyrillicLower;
        cell = 32;
    } else if (b >= 0x18 && b <= 0x40) {
        strip = gsSpecial;
        cell = b - 0x18;
    } else {
        strip = gsSpecial;
        cell = glyphBlankCell;
    }
}

// Any number outside the four letter strips gives the special glyphs, so the reference is always
// to a real strip.
const TSurface& GlyphStrip(const TArtwork& fonts, int strip)
{
    switch (strip) {
    case gsLatinUpper: return fonts.lat_mj_up;
    case gsLatinLower: return fonts.lat_mj_down;
    case gsCyrillicUpper: return fonts.rus_mj_up;
    case gsCyrillicLower: return fonts.rus_mj_down;
    default: return fonts.special_glyphs;
    }
}

namespace {

// One row of a glyph. Glyph pixels take the colour scaled by their brightness; key pixels
// keep the picture or take the background. Branch-free, so the compiler can use vectors; the
// rows never overlap (the scratch is no picture).
template <bool opaque, int width>
inline void GlyphRow(uint32_t* __restrict dst, const uint32_t* __restrict src, uint32_t key, uint32_t colour,
    uint32_t background, int cols)
{
    const uint32_t cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
    const int n = width > 0 ? width : cols;
    for (int c = 0; c < n; ++c) {
        const uint32_t p = src[c];
        const uint32_t keep = 0u - static_cast<uint32_t>(p != key);
        const uint32_t light = ((p & 0xFF) + 2 * ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) / 4;
        const uint32_t tint = ((cr * light / 256) << 16) | ((cg * light / 256) << 8) | (cb * light / 256);
        const uint32_t under = opaque ? background : dst[c];
        dst[c] = (tint & keep) | (under & ~keep);
    }
}

// Compiled for the machine's wider vectors too where it has them: every picture's status line
// is some thirty glyphs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TWIDE __attribute__((target_clones("avx2", "default")))
#else
#define TWIDE
#endif

// Is every pixel of the cell white or the key?
TWIDE bool WhiteOnKey(const uint32_t* src, std::ptrdiff_t stride, int rows, uint32_t key)
{
    uint32_t other = 0;
    for (int r = 0; r < rows; ++r, src += stride)
        for (int c = 0; c < glyphWidth; ++c)
            other |= static_cast<uint32_t>(src[c] != key) & static_cast<uint32_t>(src[c] != 0xFFFFFFu);
    return other == 0;
}

// Gives the same pixels as GlyphRow when every glyph pixel is white, but the tint is worked out
// once by the caller instead of for each pixel.
template <bool opaque>
inline void InkRow(uint32_t* __restrict dst, const uint32_t* __restrict src, uint32_t key, uint32_t ink,
    uint32_t background)
{
    for (int c = 0; c < glyphWidth; ++c) {
        const uint32_t keep = 0u - static_cast<uint32_t>(src[c] != key);
        const uint32_t under = opaque ? background : dst[c];
        dst[c] = (ink & keep) | (under & ~keep);
    }
}

// A white-on-key glyph's rows in one colour, over the picture or on a background.
TWIDE void InkRows(uint32_t* dst, std::ptrdiff_t dstStride, const uint32_t* src, std::ptrdiff_t srcStride, int rows,
    uint32_t key, uint32_t ink, uint32_t background, bool opaque)
{
    if (opaque)
        for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStride)
            InkRow<true>(dst, src, key, ink, background);
    else
        for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStride)
            InkRow<false>(dst, src, key, ink, background);
}

template <bool opaque>
void BlitGlyph(TSurface& destination, const TSurface& strip, int x, int y, int cell, uint32_t key,
    uint32_t colour, uint32_t background)
{
    if (cell < 0)
        return;
    const int left = cell * glyphWidth;
    if (strip.width < left + glyphWidth || strip.height < glyphHeight)
        return; // no such cell: a strip that is not loaded

    // As with sprites: a first row or column outside the picture means nothing lands.
    if (y < 0 || x < 0 || y >= destination.height || x >= destination.width)
        return;
    const int rows = std::min(glyphHeight, destination.height - y);
    const int cols = std::min(glyphWidth, destination.width - x);
    const std::ptrdiff_t srcStride = strip.width;
    const std::ptrdiff_t dstStride = destination.width;
    const uint32_t* src = strip.pixels.data() + left;
    uint32_t* dst = destination.pixels.data() + y * dstStride + x;
    if (&destination == &strip) {
        // Never done by the game: the cell is taken whole before any of it is overwritten.
        uint32_t cellPixels[glyphHeight][glyphWidth];
        for (int r = 0; r < glyphHeight; ++r)
            std::memcpy(cellPixels[r], src + r * srcStride, sizeof cellPixels[r]);
        for (int r = 0; r < rows; ++r, dst += dstStride)
            GlyphRow<opaque, 0>(dst, cellPixels[r], key, colour, background, cols);
        return;
    }
    if (cols == glyphWidth && WhiteOnKey(src, srcStride, rows, key)) {
        // The usual glyph, white on the key: one ink colour for all its pixels.
        InkRows(dst, dstStride, src, srcStride, rows, key, TintGlyphPixel(0xFFFFFF, colour), background, opaque);
    } else if (cols == glyphWidth) {
        for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStride)
            GlyphRow<opaque, glyphWidth>(dst, src, key, colour, background, cols);
    } else {
        for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStride)
            GlyphRow<opaque, 0>(dst, src, key, colour, background, cols);
    }
}

template <bool opaque>
void Write(TSurface& destination, const TArtwork& fonts, const char* text, int x, int y, uint32_t colour,
    int spacing, uint32_t background, uint32_t key)
{
    if (text == nullptr)
        return;
    const std::size_t length = std::strlen(text);
    // With a spacing of 1 the glyphs start 15 pixels apart, so the third one stands at x + 30.
    // Blanks advance like any other glyph.
    const int advance = glyphWidth + spacing;
    for (std::size_t i = 0; i < length; ++i) {
        int strip = 0, cell = 0;
        ChooseGlyph(static_cast<unsigned char>(text[i]), strip, cell);
        // Far-off glyphs are clipped anyway; the wide sum keeps a long text from overflowing.
        const long long gx = x + static_cast<long long>(i) * advance;
        if (gx < INT_MIN || gx > INT_MAX)
            continue;
        BlitGlyph<opaque>(destination, GlyphStrip(fonts, strip), static_cast<int>(gx), y, cell, key, colour,
            background);
    }
}

} // namespace

void DrawGlyph(TSurface& destination, const TSurface& strip, int x, int y, int cell, uint32_t key, uint32_t colour)
{
    // The background of 0 is never used here: with opaque false, key pixels are taken from the
    // destination.
    BlitGlyph<false>(destination, strip, x, y, cell, key, colour, 0);
}

void DrawGlyphOpaque(TSurface& destination, const TSurface& strip, int x, int y, int cell, uint32_t key,
    uint32_t colour, uint32_t background)
{
    BlitGlyph<true>(destination, strip, x, y, cell, key, colour, background);
}

void WriteText(TSurface& destination, const TArtwork& fonts, const char* text, int x, int y, uint32_t colour,
    int spacing, uint32_t key)
{
    Write<false>(destination, fonts, text, x, y, colour, spacing, 0, key);
}

void WriteTextOpaque(TSurface& destination, const TArtwork& fonts, const char* text, int x, int y, uint32_t colour,
    int spacing, uint32_t background, uint32_t key)
{
    Write<true>(destination, fonts, text, x, y, colour, spacing, background, key);
}
