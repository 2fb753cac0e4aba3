// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

class TRandom;

// One direction's say in the enemies' route choice.
struct TDirectSlot {
    int32_t enabled = 1;
    int32_t mass = 0;
};

// Direction weights of one route choice, indexed by direction code 0..4.
class TDirect {
public:
    static constexpr int slotCount = 5;

    TDirect(); // all open with no weight, except standing still

    // Five draws, slot 0 first, each 0..99.
    void AddRandomMass(TRandom& random);
    int SetSlotEnabled(int slot, int value);
    int AddMass(int slot, int amount);
    // The enabled slot of greatest mass, the later slot winning a tie; 0 when none is enabled.
    int BestDirection() const;

    TDirectSlot slots[slotCount];
};
