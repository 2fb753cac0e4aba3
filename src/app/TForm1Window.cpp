// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TForm1.h"

void TForm1::FormDeactivate()
{
    // Releases made in another program never reach us: no arrow counts as held any more.
    heldCount = 0;
    if (shell.pauseWhenInactive)
        HoldPlay();
}

void TForm1::HoldPlay()
{
    // A watched replay pauses in its own way, and never plays on in the player's mode.
    if (replayWatch.active) {
        if (!replayWatch.paused)
            ReplayToolsClick(rtPause);
        return;
    }
    if (gameMode == gmPlaying)
        gameMode = gmPaused;
}
