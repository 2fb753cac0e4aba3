#include "view/TBitmapText.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "view/TArtwork.h"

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

// Copies the cell into the scratch and gives the part of it that lands inside the
// destination; false when nothing does.
bool PrepareGlyph(const TSurface& destination, const TSurface& strip, int x, int y, int cell,
    TSurface& glyphBitmap, int& rows, int& cols)
{
    const int cellW = std::min(glyphBitmap.width, glyphWidth);
    const int cellH = std::min(glyphBitmap.height, glyphHeight);
    if (cell < 0 || cellW <= 0 || cellH <= 0)
        return false;
    const int left = cell * glyphWidth;
    if (strip.width < left + cellW || strip.height < cellH)
        return false;
    for (int r = 0; r < cellH; ++r)
        std::memcpy(glyphBitmap.Row(r), strip.Row(r) + left, sizeof(uint32_t) * cellW);

    if (y < 0 || x < 0 || y >= destination.height || x >= destination.width)
        return false;
    rows = std::min(cellH, destination.height - y);
    cols = std::min(cellW, destination.width - x);
    return true;
}

template <bool opaque>
void BlitGlyph(TSurface& destination, const TSurface& strip, int x, int y, int cell, uint32_t key,
    uint32_t colour, uint32_t background, TSurface& glyphBitmap)
{
    int rows = 0, cols = 0;
    if (!PrepareGlyph(destination, strip, x, y, cell, glyphBitmap, rows, cols))
        return;
    // The strips are white on the key, so one pixel value is met over and over.
    uint32_t lastPixel = 0xFFFFFFFFu;
    uint32_t lastTint = 0;
    for (int r = 0; r < rows; ++r) {
        const uint32_t* src = glyphBitmap.Row(r);
        uint32_t* dst = destination.Row(y + r) + x;
        for (int c = 0; c < cols; ++c) {
            const uint32_t p = src[c];
            if (p == key) {
                if constexpr (opaque)
                    dst[c] = background;
                continue;
            }
            if (p != lastPixel) {
                lastPixel = p;
                lastTint = TintGlyphPixel(p, colour);
            }
            dst[c] = lastTint;
        }
    }
}

template <bool opaque>
void Write(TSurface& destination, const TArtwork& fonts, TSurface& glyphBitmap, const char* text, int x, int y,
    uint32_t colour, int spacing, uint32_t background, uint32_t key)
{
    if (text == nullptr)
        return;
    const std::size_t length = std::strlen(text);
    const int advance = glyphWidth + spacing;
    for (std::size_t i = 0; i < length; ++i) {
        int strip = 0, cell = 0;
        ChooseGlyph(static_cast<unsigned char>(text[i]), strip, cell);
        // Far-off glyphs are clipped anyway; the wide sum keeps a long text from overflowing.
        const long long gx = x + static_cast<long long>(i) * advance;
        if (gx < INT_MIN || gx > INT_MAX)
            continue;
        BlitGlyph<opaque>(destination, GlyphStrip(fonts, strip), static_cast<int>(gx), y, cell, key, colour,
            background, glyphBitmap);
    }
}

} // namespace

void DrawGlyph(TSurface& destination, const TSurface& strip, int x, int y, int cell, uint32_t key,
    uint32_t colour, TSurface& glyphBitmap)
{
    BlitGlyph<false>(destination, strip, x, y, cell, key, colour, 0, glyphBitmap);
}

void DrawGlyphOpaque(TSurface& destination, const TSurface& strip, int x, int y, int cell, uint32_t key,
    uint32_t colour, uint32_t background, TSurface& glyphBitmap)
{
    BlitGlyph<true>(destination, strip, x, y, cell, key, colour, background, glyphBitmap);
}

void WriteText(TSurface& destination, const TArtwork& fonts, TSurface& glyphBitmap, const char* text, int x,
    int y, uint32_t colour, int spacing, uint32_t key)
{
    Write<false>(destination, fonts, glyphBitmap, text, x, y, colour, spacing, 0, key);
}

void WriteTextOpaque(TSurface& destination, const TArtwork& fonts, TSurface& glyphBitmap, const char* text,
    int x, int y, uint32_t colour, int spacing, uint32_t background, uint32_t key)
{
    Write<true>(destination, fonts, glyphBitmap, text, x, y, colour, spacing, background, key);
}
