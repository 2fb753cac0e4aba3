// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TGameFrame.h"

#include "app/TGameState.h"
#include "view/TFrameComposer.h"

// Both functions run PrepareFrame first, because the view given to the composer is built from the
// prep it fills; they differ only in which composer function draws the picture.
void ComposeFrame(TGameState& state)
{
    TFramePrep prep;
    PrepareFrame(state.playLevel, state.hero, state.enemies, state.enemyCount, prep);
    ComposeFrame(FrameView(state, prep), state.frameBitmap, state.composed);
}

void ComposeWholeFrame(TGameState& state)
{
    TFramePrep prep;
    PrepareFrame(state.playLevel, state.hero, state.enemies, state.enemyCount, prep);
    ComposeWholeFrame(FrameView(state, prep), state.frameBitmap, state.composed);
}
