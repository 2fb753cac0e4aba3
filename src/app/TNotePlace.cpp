// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TNotePlace.h"

#include <algorithm>
#include <cstdlib>

#include "rules/TLevel.h"

namespace {

int CellWeight(int code)
{
    switch (code) {
    case tileHero:
        return 8;
    case tileEnemy:
    case tileTreasure:
        return 4;
    case tileLadder:
    case tileRope:
        return 3;
    case tileBrick:
    case tileConcrete:
    case tileHole:
        return 1;
    default:
        return 0;
    }
}

} // namespace

std::vector<int> NoteRowWeights(const TLevel& level)
{
    std::vector<int> weights(TLevel::rows, 0);
    // The side walls are in every row alike and tell the rows apart no more than nothing.
    for (int row = 0; row < TLevel::rows; ++row)
        for (int col = 1; col + 1 < TLevel::cols; ++col)
            weights[row] += CellWeight(level.GetCell(row, col));
    // The exit matters before it opens: the player is told where it will be.
    if (TLevel::InGrid(level.exitRow, level.exitCol))
        weights[level.exitRow] += 4;
    return weights;
}

int QuietestBand(const std::vector<int>& rowWeights, int bandRows, int preferredTop)
{
    const int rows = static_cast<int>(rowWeights.size());
    const int first = 1;
    const int last = std::max(first, rows - 1 - bandRows);
    int best = std::clamp(preferredTop, first, last);
    long bestSum = -1;
    for (int top = first; top <= last; ++top) {
        long sum = 0;
        for (int row = top; row < std::min(rows, top + bandRows); ++row)
            sum += rowWeights[row];
        if (bestSum < 0 || sum < bestSum
            || (sum == bestSum && std::abs(top - preferredTop) < std::abs(best - preferredTop))) {
            best = top;
            bestSum = sum;
        }
    }
    return best;
}
