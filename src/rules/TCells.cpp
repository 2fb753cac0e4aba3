// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/TCells.h"

// Keeps a fixed table of dug holes in which timer -1 marks a free slot. AddHole starts a timer at
// 60 and TickHoles counts it down; 0 is still open, so the 61st tick frees the slot.
void TCells::ClearAll()
{
    for (THoleSlot& slot : slots)
        slot = THoleSlot{};
}

int TCells::AddHole(int row, int col)
{
    for (int i = 0; i < slotCount; ++i) {
        THoleSlot& slot = slots[i];
        if (slot.timer != -1)
            continue;
        slot.row = row;
        slot.col = col;
        slot.fresh = 1;
        slot.heroVisited = 0;
        slot.occupied = 0;
        slot.timer = holeTicks;
        return i;
    }
    return -1;
}

void TCells::TickHoles()
{
    for (THoleSlot& slot : slots)
        if (slot.timer >= 0)
            slot.timer -= 1;
}
