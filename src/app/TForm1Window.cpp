// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TForm1.h"

void TForm1::FormDeactivate()
{
    // Releases made in another program never reach us: no arrow counts as held any more.
    heldCount = 0;
    // A watched replay pauses in its own way, and never plays on in the player's mode.
    if (replayWatch.active) {
        if (shell.pauseWhenInactive && !replayWatch.paused)
            ReplayToolsClick(rtPause);
        return;
    }
    if (gameMode == gmPlaying && shell.pauseWhenInactive)
        gameMode = gmPaused;
}
