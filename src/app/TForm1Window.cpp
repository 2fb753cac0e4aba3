#include "app/TForm1.h"

void TForm1::FormDeactivate()
{
    if (gameMode == gmPlaying && menu.Pausewheninactive1.checked)
        gameMode = gmPaused;
}
