/*
 * Maps between the editor's pixels, cells and tools, and draws pictures into surfaces. Mouse
 * handling asks CellAt first and ToolAt when a press hit no cell; drawing goes the other way, from
 * a tool or cell to a position.
 */
#include "editor/TEditorCanvas.h"

#include <algorithm>
#include <cstdlib>

#include "editor/TEditorArt.h"
#include "rules/TLevel.h"

namespace {

// Runs in parallel with toolPictures: entry i of both must describe the same tool, in the order of
// the slots and labels on the strip.
constexpr int toolCodes[TEditorCanvas::toolCount] = {
    tileEmpty, tileConcrete, tileTreasure, tileLadder, tileRope, tileBrick, tileHero, tileEnemy, paintExit,
};
constexpr int toolPictures[TEditorCanvas::toolCount] = {
    TEditorArt::picEmpty, TEditorArt::picConcrete, TEditorArt::picTreasure, TEditorArt::picLadder,
    TEditorArt::picRope, TEditorArt::picBrick, TEditorArt::picMan, TEditorArt::picEnemy, TEditorArt::picExitSign,
};

} // namespace

int TEditorCanvas::ToolCode(int tool)
{
    return tool >= 0 && tool < toolCount ? toolCodes[tool] : -1;
}

int TEditorCanvas::ToolOfCode(int code)
{
    for (int i = 0; i < toolCount; ++i)
        if (toolCodes[i] == code)
            return i;
    return -1;
}

int TEditorCanvas::ToolPicture(int tool)
{
    return tool >= 0 && tool < toolCount ? toolPictures[tool] : TEditorArt::picEmpty;
}

int TEditorCanvas::ToolAt(int x, int y)
{
    // The label and slot rows count as one target, y 403 to 433. Across, tool 0 takes x 6 to 25
    // and tool 1 starts at 32, so a click in the 6-pixel gap gives -1.
    if (y < labelTop || y >= slotTop + TEditorArt::slotHeight)
        return -1;
    for (int i = 0; i < toolCount; ++i)
        if (x >= SlotX(i) && x < SlotX(i) + TEditorArt::slotWidth)
            return i;
    return -1;
}

bool TEditorCanvas::CellAt(int x, int y, int& row, int& col)
{
    // Division truncates towards zero, so a drag just left of or above the window must not
    // land in column or row 0.
    if (x < 0 || y < 0)
        return false;
    col = x / cellWidth;
    row = y / cellHeight;
    // y = 400 gives row 20, one past the last, so the strip is refused here. row and col are
    // already written by then and mean nothing after false.
    return col < TLevel::cols && row < TLevel::rows;
}

int TEditorCanvas::LineCells(int r0, int c0, int r1, int c1, int cells[][2], int limit)
{
    // The longer axis sets the step count, so the line has no gaps. From (0,0) to (1,2) there are
    // 2 steps: (1,1), then (1,2). Equal ends give 0 steps, so the division by 2 * steps is never
    // reached.
    const int steps = std::max(std::abs(r1 - r0), std::abs(c1 - c0));
    int count = 0;
    for (int i = 1; i <= steps && count < limit; ++i) {
        // Rounded to the nearest cell, halves away from the start.
        const int dr = (r1 - r0) * i * 2, dc = (c1 - c0) * i * 2;
        cells[count][0] = r0 + (dr >= 0 ? dr + steps : dr - steps) / (2 * steps);
        cells[count][1] = c0 + (dc >= 0 ? dc + steps : dc - steps) / (2 * steps);
        ++count;
    }
    return count;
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
            const uint32_t pixel = picture.At(px, py) & 0xFFFFFF;
            box.At(bx, by) = inverted ? pixel ^ 0xFFFFFF : pixel;
        }
    }
}

void TEditorCanvas::Overlay(TSurface& box, const TSurface& picture, int x, int y, uint32_t key)
{
    for (int py = 0; py < picture.height; ++py) {
        const int by = y + py;
        if (by < 0 || by >= box.height)
            continue;
        for (int px = 0; px < picture.width; ++px) {
            const int bx = x + px;
            // The top byte is dropped before the comparison, so key must have a zero top byte, as
            // keyColour does.
            const uint32_t pixel = picture.At(px, py) & 0xFFFFFF;
            if (bx < 0 || bx >= box.width || pixel == key)
                continue;
            box.At(bx, by) = pixel;
        }
    }
}

TSurface TEditorCanvas::StripBackground()
{
    TSurface strip(width, stripHeight, Rgb(0, 0, 0));
    for (int x = 0; x < width; ++x)
        strip.At(x, 0) = Rgb(200, 200, 200);
    const TSurface slot = TEditorArt::Slot(false);
    for (int i = 0; i < toolCount; ++i) {
        const int x = SlotX(i);
        // The strip has its own origin, so stripTop is subtracted: labels start at y 3 and slots
        // at 10. The 2-pixel inset centres a 16 x 20 picture in its 20 x 24 slot.
        Overlay(strip, TEditorArt::Label(i), x + 2, labelTop - stripTop, TEditorArt::keyColour);
        Overlay(strip, slot, x, slotTop - stripTop, TEditorArt::keyColour);
        CopyPicture(strip, TEditorArt::Picture(ToolPicture(i)), x + 2, slotTop - stripTop + 2, false);
    }
    return strip;
}
