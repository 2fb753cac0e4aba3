// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "view/TSurface.h"

struct TArtwork;

constexpr int glyphWidth = 14;
constexpr int glyphHeight = 20;
constexpr int glyphBlankCell = 8; // the blank of special_glyphs

// The five glyph strips, in the order ChooseGlyph names them.
enum TGlyphStrip : int { gsLatinUpper = 0, gsLatinLower, gsCyrillicUpper, gsCyrillicLower, gsSpecial };

// Which strip and cell draw a byte of a Windows-1251 text; a byte without a glyph of its own
// gets the blank.
void ChooseGlyph(unsigned char byte, int& strip, int& cell);
const TSurface& GlyphStrip(const TArtwork& fonts, int strip);

// The colour of a glyph pixel: the colour scaled by the pixel's brightness (B + 2G + R) / 4.
constexpr uint32_t TintGlyphPixel(uint32_t pixel, uint32_t colour)
{
    const uint32_t b = pixel & 0xFF, g = (pixel >> 8) & 0xFF, r = (pixel >> 16) & 0xFF;
    const uint32_t light = (b + 2 * g + r) / 4;
    const uint32_t cb = (colour & 0xFF) * light / 256;
    const uint32_t cg = ((colour >> 8) & 0xFF) * light / 256;
    const uint32_t cr = ((colour >> 16) & 0xFF) * light / 256;
    return (cr << 16) | (cg << 8) | cb;
}

// One 14 x 20 cell of a glyph strip at (x, y), tinted; key pixels leave the destination as it
// is. Clipped like a sprite: a row outside ends the glyph, a column outside ends its row.
// A cell the strip does not hold draws nothing.
void DrawGlyph(TSurface& destination, const TSurface& strip, int x, int y, int cell, uint32_t key, uint32_t colour);
// The same, but key pixels take the background, so the glyph fills its whole cell.
void DrawGlyphOpaque(TSurface& destination, const TSurface& strip, int x, int y, int cell, uint32_t key,
    uint32_t colour, uint32_t background);

// A zero-terminated Windows-1251 text, one cell per byte, each advancing 14 + spacing pixels.
void WriteText(TSurface& destination, const TArtwork& fonts, const char* text, int x, int y, uint32_t colour,
    int spacing, uint32_t key);
void WriteTextOpaque(TSurface& destination, const TArtwork& fonts, const char* text, int x, int y, uint32_t colour,
    int spacing, uint32_t background, uint32_t key);

// The same; the cells are read straight from the strips, so the scratch is left alone. Kept for
// callers written against the scratch.
inline void WriteText(TSurface& destination, const TArtwork& fonts, TSurface& /*glyphBitmap*/, const char* text,
    int x, int y, uint32_t colour, int spacing, uint32_t key)
{
    WriteText(destination, fonts, text, x, y, colour, spacing, key);
}
inline void WriteTextOpaque(TSurface& destination, const TArtwork& fonts, TSurface& /*glyphBitmap*/,
    const char* text, int x, int y, uint32_t colour, int spacing, uint32_t background, uint32_t key)
{
    WriteTextOpaque(destination, fonts, text, x, y, colour, spacing, background, key);
}
