#pragma once
#include "view/TSurface.h"

// The sprite and glyph strips, decoded once at start-up from the pictures in source.
struct TArtwork {
    // Sprite strips of the three skins: 25 frames of 16 x 20, magenta as key.
    TSurface default_mask;
    TSurface vorlum_mask;
    TSurface black_white;
    // Glyph strips: cells of 14 x 20, white on the key.
    TSurface lat_mj_up;
    TSurface lat_mj_down;
    TSurface rus_mj_up;
    TSurface rus_mj_down;
    TSurface special_glyphs;

    void Load();
};
