// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/TDirect.h"

#include "rules/TRandom.h"

TDirect::TDirect()
{
    slots[0].enabled = 0; // standing still wins only when nothing else is open
}

void TDirect::AddRandomMass(TRandom& random)
{
    for (TDirectSlot& slot : slots)
        slot.mass += random.Next() % 100;
}

int TDirect::SetSlotEnabled(int slot, int value)
{
    if (slot < 0 || slot >= slotCount)
        return 0;
    slots[slot].enabled = value;
    return 1;
}

int TDirect::AddMass(int slot, int amount)
{
    if (slot < 0 || slot >= slotCount)
        return 0;
    slots[slot].mass += amount;
    return 1;
}

int TDirect::BestDirection() const
{
    int best = 0;
    int result = 0;
    // Without branches: which slot wins is the random draw's, no predictor guesses it.
    for (int i = 0; i < slotCount; ++i) {
        const bool wins = (slots[i].mass >= best) & (slots[i].enabled != 0);
        best = wins ? slots[i].mass : best;
        result = wins ? i : result;
    }
    return result;
}
