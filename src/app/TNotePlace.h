// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

class TLevel;

// Where a lesson's note hides least of the level while it is open: the hero, the enemies, the
// treasures, the ladders and ropes weigh most, floors a little, empty cells nothing.
std::vector<int> NoteRowWeights(const TLevel& level);

// The first of bandRows rows in a row whose weights sum least; of equal bands the one nearest
// preferredTop. Rows 0 and the last are the level's frame and are never covered.
int QuietestBand(const std::vector<int>& rowWeights, int bandRows, int preferredTop);
