// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "view/TSurface.h"

class TLevel;

// The level's play field as its first picture shows it, start marks as their figures, in the
// tiles of a sprite strip: 480 x 400 pixels, or shrink times smaller with each pixel the mean
// of the square it stands for, so that a list of many levels stays small.
TSurface DrawLevelPreview(const TLevel& level, const TSurface& strip, uint32_t key, int shrink = 1);
