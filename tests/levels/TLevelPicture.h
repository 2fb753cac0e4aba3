// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "rules/TLevel.h"
#include "view/TPngWriter.h"
#include "view/TSurface.h"

// A plain picture of a level as stored, start marks and exit included, so that a person can
// judge its layout: one flat drawing per tile code, 16 x 20 pixels a cell like the game.
TSurface DrawLevelPlan(const TLevel& level);
