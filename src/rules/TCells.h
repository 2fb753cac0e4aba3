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
    THoleSlot slots[slotCount];
};
