// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/TEditorArt.h"

#include "view/TArtwork.h"

namespace {

// Decodes the editor's pictures from a text grid compiled into the program. They lie side by side
// in one strip, which is decoded afresh on each call and from which a single cell is copied out,
// so no decoded picture is kept between calls. The same decoding pass also yields the fault count.
const char tilesGrid[] =
#include "editor/art/editor_tiles.inc"
    ;
// One legend for all nine pictures: every letter is one colour wherever it stands.
constexpr TArtInk tileInks[] = {
    {'.', Rgb(0, 0, 0)},
    // concrete
    {'L', Rgb(196, 198, 204)},
    {'M', Rgb(146, 148, 156)},
    {'D', Rgb(92, 94, 104)},
    // treasure chest
    {'k', Rgb(52, 30, 10)},
    {'Y', Rgb(255, 222, 96)},
    {'y', Rgb(214, 164, 40)},
    {'O', Rgb(176, 108, 44)},
    {'o', Rgb(118, 66, 26)},
    {'W', Rgb(255, 250, 226)},
    // ladder and rope
    {'B', Rgb(196, 136, 72)},
    {'b', Rgb(124, 76, 34)},
    // brick
    {'R', Rgb(232, 92, 70)},
    {'r', Rgb(192, 52, 40)},
    {'d', Rgb(122, 26, 22)},
    {'m', Rgb(64, 36, 32)},
    // the hero's mark: a red figure
    {'H', Rgb(255, 116, 92)},
    {'h', Rgb(214, 40, 36)},
    {'v', Rgb(140, 20, 24)},
    {'s', Rgb(246, 196, 150)},
    {'e', Rgb(30, 24, 48)},
    // an enemy's mark: a green figure
    {'G', Rgb(156, 232, 96)},
    {'g', Rgb(64, 172, 52)},
    {'n', Rgb(28, 100, 36)},
    {'w', Rgb(250, 250, 236)},
    {'x', Rgb(20, 16, 16)},
    {'q', Rgb(100, 20, 28)},
    // the exit sign of the exit tool
    {'K', Rgb(16, 44, 22)},
    {'E', Rgb(44, 176, 84)},
    {'a', Rgb(22, 104, 46)},
};

template <int N>
int Decode(TSurface& strip, const char* grid, const TArtInk (&inks)[N], int cellW, int cellH)
{
    TArtwork decoder;
    decoder.DecodeCells(strip, 0, grid, inks, N, cellW, cellH, 1);
    return decoder.loadFaults;
}

// Cell n starts at column n * cellW: with 16-pixel cells, picture 3 comes from columns 48 to 63.
// The cell must lie inside the strip.
TSurface Cut(const TSurface& strip, int cell, int cellW, int cellH)
{
    TSurface out(cellW, cellH, 0);
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x)
            out.At(x, y) = strip.At(cell * cellW + x, y);
    return out;
}

int DecodeTiles(TSurface& strip)
{
    // One cell for each value before picCount: 9 * 16 = 144 pixels wide.
    strip = TSurface(TEditorArt::pictureWidth * TEditorArt::picCount, TEditorArt::pictureHeight, 0);
    return Decode(strip, tilesGrid, tileInks, TEditorArt::pictureWidth, TEditorArt::pictureHeight);
}

} // namespace

TSurface TEditorArt::Picture(int which)
{
    // picCount is a count, not a picture, so 9 is turned away like a negative number; otherwise
    // the cut would read beyond the strip.
    if (which < 0 || which >= picCount)
        return TSurface(pictureWidth, pictureHeight, 0);
    TSurface strip;
    DecodeTiles(strip);
    return Cut(strip, which, pictureWidth, pictureHeight);
}

int TEditorArt::Faults()
{
    TSurface scratch;
    return DecodeTiles(scratch);
}
