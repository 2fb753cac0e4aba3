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
    static constexpr int slotWidth = 20;
    static constexpr int slotHeight = 24;
    static constexpr int labelWidth = 16;
    static constexpr int labelHeight = 6;
    static constexpr int labelCount = 9;
    static constexpr uint32_t keyColour = 0xFF00FF;

    // One opaque 16 x 20 picture; an unknown one is black.
    static TSurface Picture(int which);
    // Corner marks for the exit's cell; keyColour where the cell shows through.
    static TSurface ExitMark();
    // A 20 x 24 frame of the editor strip around a tool's picture, plain or lit for the tool
    // in use; keyColour inside.
    static TSurface Slot(bool chosen);
    // The small key name above tool `index` (0-8) of the strip, keyColour around the letters.
    static TSurface Label(int index);
    // Grid lines or characters that did not fit while decoding every picture; 0 for sound art.
    static int Faults();
};
