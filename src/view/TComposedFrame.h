// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "rules/TLevel.h"
#include "rules/TPlayTick.h"
#include "view/TBitmapText.h"
#include "view/TSpriteStrip.h"
#include "view/TSurface.h"

// What the latest composed picture shows, so that the next composition redraws only what
// differs from it; and what that composition changed. Fixed arrays: composing allocates nothing.
struct TComposedFrame {
    // Tile frames 16..23 as plain pixels, the key already turned black: a tile is then a copy.
    static constexpr int tileCount = frExit - frConcrete + 1;
    static constexpr int figureCount = 1 + maxEnemies; // the hero, then the enemies' slots
    static constexpr int changedCapacity = TLevel::rows * (TLevel::cols / 2 + 1) + 1;

    struct TFigure {
        int32_t frame = -1; // -1: not drawn
        int32_t x = 0;
        int32_t y = 0;
    };

    bool valid = false;
    // The picture described, by its pixels' address and size, and how it was drawn.
    const uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t gameMode = -1;
    // The skin it was drawn in: the banner's and the status line's colours follow it at once,
    // before its tiles are rebuilt.
    int32_t skin = -1;
    uint32_t key = 0;
    const char* banner = nullptr;
    // Per cell: its code and the frame drawn over all of it plus one (0 for an unknown code,
    // drawn as nothing).
    int32_t grid[TLevel::rows][TLevel::cols] = {};
    int32_t cells[TLevel::rows][TLevel::cols] = {};
    bool exitShown = false;
    int32_t exitRow = 0;
    int32_t exitCol = 0;
    TFigure figures[figureCount];
    // The status line, and the numbers and colour it was written from.
    char statusLine[100] = {};
    int32_t score = 0;
    int32_t lives = 0;
    int32_t level = 0;
    uint32_t statusColour = 0;

    bool tilesReady = false;
    uint32_t tilesKey = 0;
    alignas(64) uint32_t tiles[tileCount][spriteHeight][spriteWidth] = {};
    // The same, row by row: a picture row's tiles are then read from 512 bytes together.
    alignas(64) uint32_t tileRows[spriteHeight][tileCount][spriteWidth] = {};
    // Figure frames 0..15 split for a blend without a compare: the ink (0 where the key is) and
    // the see-through mask (all ones where the key is, the picture under showing).
    static constexpr int figureFrameCount = frConcrete;
    alignas(64) uint32_t figureInk[figureFrameCount][spriteHeight][spriteWidth] = {};
    alignas(64) uint32_t figureSeeThrough[figureFrameCount][spriteHeight][spriteWidth] = {};
    // The status rule split the same way; opaque when no pixel of it is the key.
    alignas(64) uint32_t ruleInk[spriteHeight][spriteWidth] = {};
    alignas(64) uint32_t ruleSeeThrough[spriteHeight][spriteWidth] = {};
    bool ruleOpaque = false;

    // The glyph cells as the skin's key reads them, for texts written without a look at each
    // pixel: a cell of white and key pixels is one bit a pixel; any other is drawn as before.
    static constexpr int glyphStripCount = gsSpecial + 1;
    static constexpr int glyphCellCapacity = 41; // the most cells a byte can choose in a strip
    enum TGlyphKind : uint8_t { glyphMissing = 0, glyphWhite, glyphOther };
    struct TGlyphCell {
        TGlyphKind kind = glyphMissing;
        uint16_t rows[glyphHeight] = {}; // bit x: pixel x is ink
    };
    TGlyphCell glyphs[glyphStripCount][glyphCellCapacity];
    // The strips they were taken from: drawn from only while these are the fonts'.
    const uint32_t* glyphPixels[glyphStripCount] = {};
    int32_t glyphWidths[glyphStripCount] = {};
    int32_t glyphHeights[glyphStripCount] = {};

    // The rectangles of the picture the latest composition may have changed; nothing else of
    // it did.
    TRect changed[changedCapacity];
    int changedCount = 0;
};
