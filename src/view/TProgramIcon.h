// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "view/TArtwork.h"
#include "view/TSurface.h"

// The program's icon drawn for 16 x 16, where a larger one scaled down would blur: the top byte
// of each pixel is its opacity (0 or 0xFF). An empty surface when its grid does not decode.
TSurface ProgramIcon16(TArtwork& art);
