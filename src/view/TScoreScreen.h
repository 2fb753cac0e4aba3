// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct TGameState;

// Draws the high-score table of state.recordFileName into frameBitmap; row count (1..20)
// stands on a highlight bar, 0 highlights nothing. Presenting is the caller's job.
void DrawScoreTable(TGameState& state, int count);
