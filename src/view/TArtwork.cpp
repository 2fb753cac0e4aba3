#include "view/TArtwork.h"

void TArtwork::Load()
{
    default_mask = TSurface(400, 20, 0xFF00FF);
    vorlum_mask = TSurface(400, 20, 0xFF00FF);
    black_white = TSurface(400, 20, 0xFF00FF);
}
