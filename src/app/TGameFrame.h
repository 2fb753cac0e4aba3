// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct TGameState;

// A picture of the game as the loop makes one: play is made ready for it first (PrepareFrame:
// a fresh level's start marks become figures, each figure takes its pose), then the composer
// draws it from a read-only view into frameBitmap, keeping its record in composed.
void ComposeFrame(TGameState& state);

// The same, with the whole picture drawn anew.
void ComposeWholeFrame(TGameState& state);
