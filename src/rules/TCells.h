// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// One dug hole. Fields are in the stored order.
struct THoleSlot {
    int32_t row = -1;
    int32_t col = -1;
    int32_t fresh = 0;
    int32_t heroVisited = 0;
    int32_t occupied = 0;
    int32_t timer = -1; // -1: free slot
};

// The table of dug holes of a level.
class TCells {
public:
    static constexpr int slotCount = 10;
    static constexpr int holeTicks = 60;

    // Every slot free and never used.
    void ClearAll();
    // Takes the first free slot for a new hole; its number, or -1 when all are open.
    int AddHole(int row, int col);
    // One tick off every open hole; a timer past 0 frees its slot.
    void TickHoles();

    THoleSlot slots[slotCount];
};
