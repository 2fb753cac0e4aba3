// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "view/TSurface.h"

// One character of an art grid and the pixel it stands for.
struct TArtInk {
    char symbol;
    uint32_t colour;
};

// The sprite and glyph strips, decoded once at start-up from the pictures in source.
struct TArtwork {
    // Sprite strips of the skins (a row of the skin table each): 25 frames of 16 x 20, magenta as key.
    TSurface default_mask;
    TSurface vorlum_mask;
    TSurface black_white;
    // Glyph strips: cells of 14 x 20, white on the key.
    TSurface lat_mj_up;
    TSurface lat_mj_down;
    TSurface rus_mj_up;
    TSurface rus_mj_down;
    TSurface special_glyphs;

    // Grid lines or characters that did not fit their strip while decoding; 0 for sound artwork.
    int loadFaults = 0;

    void Load();

    static constexpr uint32_t keyColour = 0xFF00FF;
    static constexpr int frameWidth = 16;
    static constexpr int frameHeight = 20;
    static constexpr int frameCount = 25;
    static constexpr int glyphWidth = 14;
    static constexpr int glyphHeight = 20;

    // Paints cells of `strip` from a text grid, cell `firstCell` onwards. The grid is a series
    // of bands of cellH / scale lines; each line holds the band's cells side by side, one space
    // between two cells, one character a pixel (scaled by `scale`). Lines beginning with "--" and
    // empty lines are notes. Returns the number of cells painted; faults are counted in loadFaults.
    int DecodeCells(TSurface& strip, int firstCell, const char* grid, const TArtInk* inks, int inkCount,
                    int cellW, int cellH, int scale);

private:
    void LoadSkins();
    void LoadFonts();
};
