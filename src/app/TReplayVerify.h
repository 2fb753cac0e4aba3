// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "files/TReplay.h"
#include "platform/Platform.h"

// How a replay played again, headless and at full speed, compares with its record.
struct TReplayVerdict {
    bool asRecorded = false;
    uint32_t departedAt = 0; // the tick by which play had gone another way than recorded
    TReplayOutcome played;   // how the game ended when played again
};

// Plays the replay's game on a window's logic of its own over the platform given (one that
// shows nothing: no file is written, no sound plays).
TReplayVerdict VerifyReplay(const TReplay& replay, TPlatform& platform);
