// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TArtwork.h"

// The five glyph strips. Letters are designed on a 7 x 10 grid and drawn at twice the size, so
// every stroke is two pixels wide: capitals on grid rows 1-7, small letters from row 3, descenders
// on rows 8-9. The marks over Й, Ё and й need a finer grid and come at full size.

namespace {

const char latinUpperGrid[] =
#include "view/art/font_latin_upper.inc"
    ;
const char latinLowerGrid[] =
#include "view/art/font_latin_lower.inc"
    ;
const char cyrillicUpperGrid[] =
#include "view/art/font_cyrillic_upper.inc"
    ;
const char cyrillicLowerGrid[] =
#include "view/art/font_cyrillic_lower.inc"
    ;
const char symbolGrid[] =
#include "view/art/font_symbols.inc"
    ;
const char markGrid[] =
#include "view/art/font_marks.inc"
    ;

constexpr TArtInk glyphInks[] = {
    {'.', TArtwork::keyColour},
    {'X', 0xFFFFFF},
};
constexpr int glyphInkCount = 2;

} // namespace

void TArtwork::LoadFonts()
{
    struct TFontPart {
        TSurface* strip;
        const char* grid;
        int cells;
    };
    const TFontPart parts[] = {
        {&lat_mj_up, latinUpperGrid, 26},     {&lat_mj_down, latinLowerGrid, 26},
        {&rus_mj_up, cyrillicUpperGrid, 33},  {&rus_mj_down, cyrillicLowerGrid, 33},
        {&special_glyphs, symbolGrid, 41},
    };
    for (const TFontPart& f : parts)
        if (DecodeCells(*f.strip, 0, f.grid, glyphInks, glyphInkCount, glyphWidth, glyphHeight, 2) != f.cells)
            ++loadFaults;

    // Й, Ё and й: their marks need a finer grid, so they come at full size over their cells.
    TSurface marked(glyphWidth * 3, glyphHeight, keyColour);
    if (DecodeCells(marked, 0, markGrid, glyphInks, glyphInkCount, glyphWidth, glyphHeight, 1) != 3)
        ++loadFaults;
    struct TMark {
        TSurface* strip;
        int cell;
    };
    const TMark marks[] = {{&rus_mj_up, 9}, {&rus_mj_up, 32}, {&rus_mj_down, 9}};
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < glyphHeight; ++y)
            for (int x = 0; x < glyphWidth; ++x)
                marks[i].strip->At(marks[i].cell * glyphWidth + x, y) = marked.At(i * glyphWidth + x, y);
}
