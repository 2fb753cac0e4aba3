#include "view/TSpriteStrip.h"

#include <algorithm>
#include <cstring>

void DrawSprite(TSurface& destination, const TSurface& strip, int x, int y, int frame, uint32_t key,
    TSurface& tileBitmap)
{
    // The copy is as large as the scratch, never more than one frame.
    const int tileW = std::min(tileBitmap.width, spriteWidth);
    const int tileH = std::min(tileBitmap.height, spriteHeight);
    if (frame < 0 || frame >= spriteFrameCount || tileW <= 0 || tileH <= 0)
        return;
    const int left = frame * spriteWidth;
    if (strip.width < left + tileW || strip.height < tileH)
        return; // a strip without this frame (the working strip before its first skin)

    for (int r = 0; r < tileH; ++r)
        std::memcpy(tileBitmap.Row(r), strip.Row(r) + left, sizeof(uint32_t) * tileW);

    // A first row above the surface stops the blit at once, a first column left of it
    // stops every row: either way nothing is drawn.
    if (y < 0 || x < 0 || y >= destination.height || x >= destination.width)
        return;
    const int rows = std::min(tileH, destination.height - y);
    const int cols = std::min(tileW, destination.width - x);
    const bool opaque = frame >= frConcrete && frame <= frExit;

    for (int r = 0; r < rows; ++r) {
        const uint32_t* src = tileBitmap.Row(r);
        uint32_t* dst = destination.Row(y + r) + x;
        if (opaque) {
            for (int c = 0; c < cols; ++c)
                dst[c] = src[c] == key ? 0u : src[c];
        } else {
            for (int c = 0; c < cols; ++c)
                dst[c] = src[c] == key ? dst[c] : src[c];
        }
    }
}
