#include "app/TForm1.h"

void TForm1::FormDeactivate()
{
    if (gameMode == gmPlaying && shell.pauseWhenInactive)
        gameMode = gmPaused;
}
