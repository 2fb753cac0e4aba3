// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TGameSK.h"

#include <limits>

namespace {

// Adds n to value unless the sum would go below 0 or beyond what the field holds.
int AddNotBelowZero(int32_t& value, int n)
{
    // Summed in 64 bits, so a result too large for the field is seen instead of overflowing.
    const int64_t sum = static_cast<int64_t>(value) + n;
    if (sum < 0 || sum > std::numeric_limits<int32_t>::max())
        return 0;
    value = static_cast<int32_t>(sum);
    return 1;
}

} // namespace

int TGameSK::NewGame()
{
    Score = 0;
    Level = 1;
    Lives = newGameLives;
    TimeCount = ticksPerPenalty;
    GoldCount = 0;
    GameFlag = 1;
    TestFlag = 0;
    return 1;
}

int TGameSK::NewTest(int level)
{
    Score = 0;
    // A level outside 1 to maxTestLevel starts the test at level 1.
    Level = level >= 1 && level <= maxTestLevel ? level : 1;
    Lives = testLives;
    TimeCount = ticksPerPenalty;
    GoldCount = 0;
    GameFlag = 1;
    TestFlag = 1;
    return 1;
}

int TGameSK::AddScore(int n)
{
    return AddNotBelowZero(Score, n);
}

int TGameSK::AddLives(int n)
{
    return AddNotBelowZero(Lives, n);
}

int TGameSK::CountGold()
{
    GoldCount += 1;
    if (GoldCount < treasuresPerLife)
        return 0;
    // The count starts again even if AddLives refuses the life because the field is full.
    GoldCount = 0;
    AddLives(1);
    return 1;
}

int TGameSK::CountTime()
{
    TimeCount -= 1;
    if (TimeCount > 0)
        return 0;
    TimeCount = ticksPerPenalty;
    // A score smaller than the penalty is left whole, not cut to 0, yet the call still returns 1.
    AddScore(-penaltyPoints);
    return 1;
}
