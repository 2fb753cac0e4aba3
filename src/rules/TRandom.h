// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The enemies' route choice draws from this small generator so that a fixed
// seed and the same keys at the same ticks replay the same game.
class TRandom {
public:
    static constexpr int randMax = 32767;

    void Seed(uint32_t value) { state = value; }
    // 0 .. 32767
    int Next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }
    uint32_t state = 1;
};
