// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Strips built by the tests themselves, so that every frame and glyph cell can be told apart
// in a composed picture.
#include <cstdint>
#include <string>

#include "view/TArtwork.h"
#include "view/TBitmapText.h"
#include "view/TSpriteStrip.h"
#include "view/TSurface.h"

namespace viewtest {

constexpr uint32_t key = 0xFF00FF;
constexpr uint32_t white = 0xFFFFFF;

// Pixel (c, r) of frame k in a test strip of the given skin: the key on a diagonal pattern,
// elsewhere a colour that names skin, frame, row and column. Frame 22 is all key, like the
// blank tile of the real strips.
constexpr bool IsTestKey(int frame, int c, int r) { return frame == frEmpty || (c + r) % 4 == 0; }
constexpr uint32_t TestFramePixel(int skin, int frame, int c, int r)
{
    return IsTestKey(frame, c, r) ? key : Rgb(10 + frame + 40 * skin, r, c);
}

inline TSurface MakeSpriteStrip(int skin)
{
    TSurface strip(spriteStripWidth, spriteHeight, key);
    for (int k = 0; k < spriteFrameCount; ++k)
        for (int r = 0; r < spriteHeight; ++r)
            for (int c = 0; c < spriteWidth; ++c)
                strip.At(k * spriteWidth + c, r) = TestFramePixel(skin, k, c, r);
    return strip;
}

// A glyph strip whose cells carry their own address in white: row 0 a dot in the column of
// the strip number, row 1 the cell number in binary. The blank of special_glyphs stays all key.
inline TSurface MakeGlyphStrip(int strip, int cells)
{
    TSurface s(cells * glyphWidth, glyphHeight, key);
    for (int n = 0; n < cells; ++n) {
        if (strip == gsSpecial && n == glyphBlankCell)
            continue;
        s.At(n * glyphWidth + strip, 0) = white;
        for (int bit = 0; bit < 6; ++bit)
            if (n & (1 << bit))
                s.At(n * glyphWidth + bit, 1) = white;
        s.At(n * glyphWidth + 13, 19) = white; // bottom-right corner: the glyph reaches its cell's edge
    }
    return s;
}

inline void MakeFonts(TArtwork& art)
{
    art.lat_mj_up = MakeGlyphStrip(gsLatinUpper, 26);
    art.lat_mj_down = MakeGlyphStrip(gsLatinLower, 26);
    art.rus_mj_up = MakeGlyphStrip(gsCyrillicUpper, 33);
    art.rus_mj_down = MakeGlyphStrip(gsCyrillicLower, 33);
    art.special_glyphs = MakeGlyphStrip(gsSpecial, 41);
}

inline void MakeArtwork(TArtwork& art)
{
    art.default_mask = MakeSpriteStrip(0);
    art.vorlum_mask = MakeSpriteStrip(1);
    art.black_white = MakeSpriteStrip(2);
    MakeFonts(art);
}

// Reads back which glyph a cell of the picture shows, as the byte that selects it: the pixels
// equal to ink are glyph pixels. A cell without ink reads as a blank; '\x01' means unreadable.
inline char ReadGlyph(const TSurface& picture, int x, int y, uint32_t ink)
{
    auto inked = [&](int c, int r) { return picture.At(x + c, y + r) == ink; };
    int strip = -1;
    for (int s = 0; s < 5; ++s)
        if (inked(s, 0))
            strip = strip < 0 ? s : 99;
    if (strip < 0)
        return ' ';
    if (strip == 99)
        return '\x01';
    int cell = 0;
    for (int bit = 0; bit < 6; ++bit)
        if (inked(bit, 1))
            cell |= 1 << bit;
    switch (strip) {
    case gsLatinUpper: return static_cast<char>('A' + cell);
    case gsLatinLower: return static_cast<char>('a' + cell);
    case gsCyrillicUpper: return static_cast<char>(cell == 32 ? 0xA8 : 0xC0 + cell);
    case gsCyrillicLower: return static_cast<char>(cell == 32 ? 0xB8 : 0xE0 + cell);
    default: return static_cast<char>(0x18 + cell);
    }
}

inline std::string ReadText(const TSurface& picture, int x, int y, int count, int advance, uint32_t ink)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += ReadGlyph(picture, x + i * advance, y, ink);
    return text;
}

// Glyph pixels written in a colour: each channel one less, a zero channel stays zero.
constexpr uint32_t Ink(uint32_t colour)
{
    auto less = [](uint32_t channel) { return channel == 0 ? 0u : channel - 1; };
    return (less((colour >> 16) & 0xFF) << 16) | (less((colour >> 8) & 0xFF) << 8) | less(colour & 0xFF);
}

} // namespace viewtest
