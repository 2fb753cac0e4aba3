// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TSpriteStrip.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Branch-free select: all ones where the pixel is not the key.
inline uint32_t KeepMask(uint32_t pixel, uint32_t key)
{
    return 0u - static_cast<uint32_t>(pixel != key);
}

template <bool opaque>
inline uint32_t Blend(uint32_t pixel, uint32_t under, uint32_t key)
{
    const uint32_t keep = KeepMask(pixel, key);
    return opaque ? (pixel & keep) : ((pixel & keep) | (under & ~keep));
}

// One row of `width` pixels (of `cols` when width is 0). Strip and picture are different
// surfaces, so the rows never overlap and the compiler may use vector loads and stores.
template <bool opaque, int width>
inline void BlitRow(uint32_t* __restrict dst, const uint32_t* __restrict src, uint32_t key, int cols)
{
    const int n = width > 0 ? width : cols;
    for (int c = 0; c < n; ++c)
        dst[c] = Blend<opaque>(src[c], dst[c], key);
}

template <bool opaque>
void Blit(TSurface& destination, const TSurface& strip, int x, int y, int left, uint32_t key)
{
    // A first row above the surface stops the blit at once, a first column left of it stops
    // every row: either way nothing lands.
    if (y < 0 || x < 0 || y >= destination.height || x >= destination.width)
        return;
    const int rows = std::min(spriteHeight, destination.height - y);
    const int cols = std::min(spriteWidth, destination.width - x);
    const std::ptrdiff_t srcStride = strip.width;
    const std::ptrdiff_t dstStride = destination.width;
    const uint32_t* src = strip.pixels.data() + left;
    uint32_t* dst = destination.pixels.data() + y * dstStride + x;

    if (&destination == &strip) {
        // Never done by the game: the frame is taken whole before any of it is overwritten.
        uint32_t tile[spriteHeight][spriteWidth];
        for (int r = 0; r < spriteHeight; ++r)
            std::memcpy(tile[r], src + r * srcStride, sizeof tile[r]);
        for (int r = 0; r < rows; ++r, dst += dstStride)
            BlitRow<opaque, 0>(dst, tile[r], key, cols);
        return;
    }
    if (cols == spriteWidth) {
        for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStride)
            BlitRow<opaque, spriteWidth>(dst, src, key, cols);
    } else {
        for (int r = 0; r < rows; ++r, src += srcStride, dst += dstStride)
            BlitRow<opaque, 0>(dst, src, key, cols);
    }
}

} // namespace

void DrawSprite(TSurface& destination, const TSurface& strip, int x, int y, int frame, uint32_t key)
{
    if (frame < 0 || frame >= spriteFrameCount)
        return;
    const int left = frame * spriteWidth;
    if (strip.width < left + spriteWidth || strip.height < spriteHeight)
        return; // a strip without this frame (the working strip before its first skin)

    if (frame >= frConcrete && frame <= frExit)
        Blit<true>(destination, strip, x, y, left, key);
    else
        Blit<false>(destination, strip, x, y, left, key);
}
