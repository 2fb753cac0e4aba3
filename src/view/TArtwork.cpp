// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TArtwork.h"

#include <cstring>

#include "view/TSkins.h"

namespace {

// One line of a grid: start and length, without its line break.
struct TGridLine {
    // Points into the grid itself, so only `length` marks the end; no terminator follows the line.
    const char* text;
    int length;
};

// A line of nothing but spaces is a note too, so an empty pixel row has to be drawn with the key's
// symbol.
bool IsNote(const TGridLine& line)
{
    if (line.length == 0)
        return true;
    if (line.length >= 2 && line.text[0] == '-' && line.text[1] == '-')
        return true;
    for (int i = 0; i < line.length; ++i)
        if (line.text[i] != ' ')
            return false;
    return true;
}

const TArtInk* FindInk(char symbol, const TArtInk* inks, int inkCount)
{
    for (int i = 0; i < inkCount; ++i)
        if (inks[i].symbol == symbol)
            return &inks[i];
    return nullptr;
}

} // namespace

void TArtwork::Load()
{
    loadFaults = 0;
    // `skin.strip` is a pointer to member, so the table picks which strip is set. Every strip
    // needs its full size before decoding, since DecodeCells paints into existing pixels and never
    // enlarges a strip.
    for (const TSkinRow& skin : skinTable)
        this->*skin.strip = TSurface(frameWidth * frameCount, frameHeight, keyColour);
    lat_mj_up = TSurface(glyphWidth * 26, glyphHeight, keyColour);
    lat_mj_down = TSurface(glyphWidth * 26, glyphHeight, keyColour);
    rus_mj_up = TSurface(glyphWidth * 33, glyphHeight, keyColour);
    rus_mj_down = TSurface(glyphWidth * 33, glyphHeight, keyColour);
    special_glyphs = TSurface(glyphWidth * 41, glyphHeight, keyColour);
    LoadSkins();
    LoadFonts();
}

int TArtwork::DecodeCells(TSurface& strip, int firstCell, const char* grid, const TArtInk* inks, int inkCount,
                          int cellW, int cellH, int scale)
{
    // The scale must divide both cell sides, or the grid would not fill the cell exactly.
    if (grid == nullptr || scale < 1 || cellW % scale != 0 || cellH % scale != 0) {
        ++loadFaults;
        return 0;
    }
    const int gridW = cellW / scale;
    const int gridH = cellH / scale;
    const int cellsAcross = strip.width / cellW;

    int cell = firstCell;
    int painted = 0;
    int bandRow = 0;       // line within the current band
    int bandCells = 0;     // cells in the current band
    const char* p = grid;
    while (*p != '\0') {
        const char* end = std::strchr(p, '\n');
        const int length = end != nullptr ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
        const TGridLine line{p, length};
        p += length;
        if (*p == '\n')
            ++p;
        if (IsNote(line))
            continue;

        // A line of n cells is n grid widths and n - 1 spaces.
        if ((line.length + 1) % (gridW + 1) != 0) {
            // The skipped line does not advance `bandRow`, so the lines after it move up one row
            // and the band takes in a line from further down.
            ++loadFaults;
            continue;
        }
        // With cells 16 wide, a line of 135 characters gives 136 / 17 = 8 cells, and cell 2 starts
        // at character 34.
        const int n = (line.length + 1) / (gridW + 1);
        // The first line of a band sets its cell count; extra cells in later lines are dropped.
        if (bandRow == 0)
            bandCells = n;
        else if (n != bandCells)
            ++loadFaults;

        for (int k = 0; k < n && k < bandCells; ++k) {
            const int target = cell + k;
            const char* src = line.text + k * (gridW + 1);
            if (k > 0 && src[-1] != ' ')
                ++loadFaults;
            if (target < 0 || target >= cellsAcross || strip.height < cellH) {
                ++loadFaults;
                continue;
            }
            for (int gx = 0; gx < gridW; ++gx) {
                const TArtInk* ink = FindInk(src[gx], inks, inkCount);
                // An unknown symbol leaves the strip's pixels as they were.
                if (ink == nullptr) {
                    ++loadFaults;
                    continue;
                }
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        strip.At(target * cellW + gx * scale + sx, bandRow * scale + sy) = ink->colour;
            }
        }

        if (++bandRow == gridH) {
            bandRow = 0;
            // Cells count only once their band is complete, and even if some of their characters
            // were faults, so callers need `loadFaults` as well as the returned number.
            for (int k = 0; k < bandCells; ++k)
                painted += cell + k >= 0 && cell + k < cellsAcross ? 1 : 0;
            cell += bandCells;
        }
    }
    if (bandRow != 0)
        ++loadFaults; // a band cut short
    return painted;
}
