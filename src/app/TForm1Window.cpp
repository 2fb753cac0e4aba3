// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TForm1.h"

void TForm1::FormDeactivate()
{
    // Releases made in another program never reach us: no arrow counts as held any more.
    heldCount = 0;
    if (gameMode == gmPlaying && shell.pauseWhenInactive)
        gameMode = gmPaused;
}
