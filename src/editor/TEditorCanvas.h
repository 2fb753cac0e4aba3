#pragma once
#include <cstdint>

#include "view/TSurface.h"

// Where things lie on the editor's 480 x 440 canvas, and the small blits that draw it: the
// 20 x 30 cells above, the strip of tools below.
class TEditorCanvas {
public:
    static constexpr int width = 480;
    static constexpr int height = 440;
    static constexpr int cellWidth = 16;
    static constexpr int cellHeight = 20;
    static constexpr int stripTop = 400;
    static constexpr int stripHeight = 40;

    // The strip's tools: the codes of the digit keys 0 to 7 in key order, then the exit.
    static constexpr int toolCount = 9;
    static constexpr int slotTop = stripTop + 10;
    static constexpr int labelTop = stripTop + 3;
    static constexpr int slotLeft = 6;
    static constexpr int slotPitch = 26;
    // Left edge of the strip's texts.
    static constexpr int textLeft = slotLeft + toolCount * slotPitch + 12;

    static int ToolCode(int tool);
    // The tool that paints a code; -1 for none.
    static int ToolOfCode(int code);
    // The picture (TEditorArt) a tool shows.
    static int ToolPicture(int tool);
    static int SlotX(int tool) { return slotLeft + tool * slotPitch; }
    // The tool whose slot or label holds the client pixel; -1 for none.
    static int ToolAt(int x, int y);

    // The cell under a client pixel; false outside the cells (the strip, or beyond the window).
    static bool CellAt(int x, int y, int& row, int& col);

    // The cells a straight line passes from (r0, c0) to (r1, c1): the first one left out, the
    // last one included, in order. Returns their number, at most `limit`.
    static int LineCells(int r0, int c0, int r1, int c1, int cells[][2], int limit);

    // Copies a picture with its top-left corner at (x, y); inverted, every channel v becomes
    // 255 - v. Pixels outside the box are left out.
    static void CopyPicture(TSurface& box, const TSurface& picture, int x, int y, bool inverted);
    // Lays a picture over the box; pixels of the key colour let the box show through.
    static void Overlay(TSurface& box, const TSurface& picture, int x, int y, uint32_t key);
    // The strip as it stands behind the tools' state: a light-grey top row on black, each
    // tool's picture in its slot with the key that paints it above.
    static TSurface StripBackground();
};
