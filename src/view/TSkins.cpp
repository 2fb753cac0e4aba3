// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TSkins.h"

#include <algorithm>

#include "app/TGameState.h"
#include "view/TFrameComposer.h"

// Puts a skin's tiles into the working strip. SelectSkin notes the choice and applies it at once,
// except while a game is playing, ready or paused: then skinChanged stays set until ApplySkin is
// called.
void ApplySkin(TGameState& state)
{
    if (const TSkinRow* row = SkinRow(state.skin)) {
        const TSurface& strip = state.artwork.*row->strip;
        TSurface& work = state.delvex_mask;
        if (work.width == strip.width && work.height == strip.height)
            std::copy(strip.pixels.begin(), strip.pixels.end(), work.pixels.begin());
        else
            work = strip; // the first time only: the working strip takes the strip's size
        // Must follow the copy, as it takes its tiles from the working strip.
        MakeOpaqueTiles(state);
        state.appliedSkin = state.skin;
    }
    // Cleared even when the skin has no row, and appliedSkin then keeps its old value.
    state.skinChanged = 0;
}

void SelectSkin(TGameState& state, int skin)
{
    state.skin = skin;
    state.skinChanged = 1;
    if (state.gameMode == gmPlaying || state.gameMode == gmReady || state.gameMode == gmPaused)
        return;
    ApplySkin(state);
}
