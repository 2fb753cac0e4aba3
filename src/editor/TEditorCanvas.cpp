// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/TEditorCanvas.h"

#include "rules/TLevel.h"

// Turns client pixels into level cells and draws pictures, cell frames and the strip's background.
// No state is kept: positions follow from the fixed cell size, and drawing goes into the caller's
// box or a new surface.
bool TEditorCanvas::CellAt(int x, int y, int& row, int& col)
{
    // Division truncates towards zero, so a drag just left of or above the window must not
    // land in column or row 0.
    if (x < 0 || y < 0)
        return false;
    col = x / cellWidth;
    row = y / cellHeight;
    // From y = 400 the row is 20 or more, which refuses the strip. Both outputs are already
    // written by then, so they count only when the result is true.
    return col < TLevel::cols && row < TLevel::rows;
}

void TEditorCanvas::CopyPicture(TSurface& box, const TSurface& picture, int x, int y, bool inverted)
{
    for (int py = 0; py < picture.height; ++py) {
        const int by = y + py;
        if (by < 0 || by >= box.height)
            continue;
        for (int px = 0; px < picture.width; ++px) {
            const int bx = x + px;
            if (bx < 0 || bx >= box.width)
                continue;
            // The top byte is dropped first, so inverting flips just the three colour channels:
            // 0x102030 becomes 0xEFDFCF.
            const uint32_t pixel = picture.At(px, py) & 0xFFFFFF;
            box.At(bx, by) = inverted ? pixel ^ 0xFFFFFF : pixel;
        }
    }
}

void TEditorCanvas::OutlineCell(TSurface& box, int row, int col, int thickness, uint32_t colour)
{
    const int left = col * cellWidth;
    const int top = row * cellHeight;
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x) {
            const bool edge = x < thickness || y < thickness || x >= cellWidth - thickness || y >= cellHeight - thickness;
            if (edge && left + x < box.width && top + y < box.height)
                box.At(left + x, top + y) = colour;
        }
}

TSurface TEditorCanvas::StripBackground()
{
    TSurface strip(width, stripHeight, Rgb(0, 0, 0));
    for (int x = 0; x < width; ++x)
        strip.At(x, 0) = Rgb(200, 200, 200);
    return strip;
}
