// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "view/TSurface.h"

// Where things lie on the editor's 480 x 440 canvas, and the blit that draws it: the 20 x 30
// cells above, the strip below.
class TEditorCanvas {
public:
    static constexpr int width = 480;
    static constexpr int height = 440;
    static constexpr int cellWidth = 16;
    static constexpr int cellHeight = 20;
    static constexpr int stripTop = 400;
    static constexpr int stripHeight = 40;

    // The cell under a client pixel; false outside the cells (the strip, or beyond the window).
    static bool CellAt(int x, int y, int& row, int& col);

    // Copies a picture with its top-left corner at (x, y); inverted, every channel v becomes
    // 255 - v. Pixels outside the box are left out.
    static void CopyPicture(TSurface& box, const TSurface& picture, int x, int y, bool inverted);
    // A frame `thickness` pixels wide just inside the cell, over what is drawn there.
    static void OutlineCell(TSurface& box, int row, int col, int thickness, uint32_t colour);
    // The strip below the cells (EditBottom): a light-grey top row, black below.
    static TSurface StripBackground();
};
