// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "view/TSurface.h"

// The editor's own pictures, drawn in source. They do not follow the skin, so a level looks
// the same in the editor whichever skin is played.
class TEditorArt {
public:
    enum TPicture : int {
        picEmpty,
        picConcrete,
        picTreasure,
        picLadder,
        picRope,
        picBrick,
        picMan,
        picEnemy,
        picExitSign,
        picCount,
    };

    static constexpr int pictureWidth = 16;
    static constexpr int pictureHeight = 20;
    static constexpr uint32_t keyColour = 0xFF00FF;

    // One opaque 16 x 20 picture; an unknown one is black.
    static TSurface Picture(int which);
    // Grid lines or characters that did not fit while decoding every picture; 0 for sound art.
    static int Faults();
};
