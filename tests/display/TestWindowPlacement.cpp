// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/TWindowPlacement.h"

namespace {

// Checks the arithmetic that decides how large a game window opens, where it opens, and how the
// picture is scaled and centred in fullscreen. Every call takes plain numbers and rectangles, so
// no display is needed. Scale and position cases are tables fed to parameterised tests, while the
// first scale, the border and fullscreen have tests of their own. Several cases use the ends of
// int's range, where a careless sum would overflow.
constexpr int fieldWidth = 480;
constexpr int fieldHeight = 459; // the play field and the menu bar

const TScreenRect small{0, 0, 1024, 768};
const TScreenRect large{0, 0, 1920, 1080};
// Starts at 1920, exactly where the large screen ends, so the two touch without overlapping.
const TScreenRect rightOfLarge{1920, 0, 1280, 1024};

struct TScaleCase {
    const char* name;
    TScreenRect screen;
    int requested;
    int expected;
};

class ScaleCase : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(ScaleCase, FitsTheScreenWithWholePixels)
{
    const TScaleCase& c = GetParam();
    EXPECT_EQ(TWindowPlacement::FitScale(c.requested, {c.screen}, fieldWidth, fieldHeight), c.expected) << c.name;
}

// At 2x the field is 918 pixels tall, too much for 768 but not for 1080; 3x needs 1377 and drops
// to 2 on 1080. The result never goes below 1, even for a request of 0 or a screen smaller than
// the field.
INSTANTIATE_TEST_SUITE_P(Screens, ScaleCase,
    ::testing::Values(TScaleCase{"1x always", small, 1, 1}, TScaleCase{"2x too tall for 768", small, 2, 1},
        TScaleCase{"2x on 1080", large, 2, 2}, TScaleCase{"3x lowered on 1080", large, 3, 2},
        TScaleCase{"nonsense lowered to 1", large, 0, 1}, TScaleCase{"tiny screen keeps 1", {0, 0, 320, 200}, 2, 1},
        TScaleCase{"3x on 4k", {0, 0, 3840, 2160}, 3, 3}));

// A first start: near two thirds of the screen's height, then lowered to what fits.
TEST(WindowPlacement, FirstScaleIsNearTwoThirdsOfTheHeight)
{
    // first is the result of FirstScale alone, and opened is that scale after FitScale. Two thirds
    // of 1080 is 720, and 720 / 440 is about 1.64, which rounds to 2; for 900 it is 600 / 440,
    // about 1.36, which gives 1. A first of 0 marks the row where just a lower bound is checked.
    const struct {
        TScreenRect screen;
        int first;
        int opened;
    } cases[] = {
        {{0, 0, 1920, 1080}, 2, 2}, {{0, 0, 1920, 1040}, 2, 2}, {{0, 0, 2560, 1440}, 2, 2},
        {{0, 0, 3840, 2160}, 3, 3}, {{0, 0, 1366, 768}, 1, 1}, {{0, 0, 1600, 900}, 1, 1}, {{0, 0, 1280, 1024}, 2, 2}, {{0, 0, 1280, 960}, 1, 1},
        {{0, 0, 800, 600}, 1, 1}, {{0, 0, 5120, 2880}, 4, 4}, {{0, 0, 640, 0}, 1, 1},
        {{0, 0, INT_MAX, INT_MAX}, 0, 0},
    };
    for (const auto& c : cases) {
        const int first = TWindowPlacement::FirstScale(c.screen, 440);
        if (c.first == 0) {
            EXPECT_GE(first, 1); // no overflow on an absurd screen
            continue;
        }
        EXPECT_EQ(first, c.first) << c.screen.width << "x" << c.screen.height;
        // The 40 is extra height that does not grow with the scale: 2 x 459 + 40 = 958 still fits
        // 1024.
        EXPECT_EQ(TWindowPlacement::FitScale(first, {c.screen}, fieldWidth, fieldHeight, 0, 40), c.opened)
            << c.screen.width << "x" << c.screen.height;
    }
}

TEST(WindowPlacement, LargestScaleCountsTheUnscaledBorder)
{
    // 2 x 459 = 918 fits 1000, but not with a 100 pixel title bar.
    EXPECT_EQ(TWindowPlacement::LargestScale({0, 0, 2000, 1000}, fieldWidth, fieldHeight), 2);
    EXPECT_EQ(TWindowPlacement::LargestScale({0, 0, 2000, 1000}, fieldWidth, fieldHeight, 0, 100), 1);
}

struct TPlaceCase {
    const char* name;
    int left, top, width, height;
    TScreenRect expected;
};

class PlaceCase : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(PlaceCase, OpensWhollyOnAScreen)
{
    const TPlaceCase& c = GetParam();
    const std::vector<TScreenRect> screens{large, rightOfLarge};
    const TScreenRect placed = TWindowPlacement::Place(c.left, c.top, c.width, c.height, screens);
    EXPECT_EQ(placed.left, c.expected.left) << c.name;
    EXPECT_EQ(placed.top, c.expected.top) << c.name;
    EXPECT_EQ(placed.width, c.width) << c.name;
    // One screen must hold the whole window; being covered by two screens together is not enough.
    bool onScreen = false;
    for (const TScreenRect& s : screens)
        onScreen = onScreen || s.Holds(placed);
    EXPECT_TRUE(onScreen) << c.name;
}

// A 918 pixel window on 1080 moves up to 1080 - 918 = 162. At left 1800 just 120 columns lie on
// the first screen and 360 on the second, so it moves to 1920. Centring gives (1920 - 480) / 2 =
// 720 and (1080 - 459) / 2 = 310, rounded down.
INSTANTIATE_TEST_SUITE_P(Positions, PlaceCase,
    ::testing::Values(TPlaceCase{"saved place kept", 177, 15, 480, 459, {177, 15, 480, 459}},
        TPlaceCase{"on the second screen", 2000, 100, 480, 459, {2000, 100, 480, 459}},
        TPlaceCase{"doubled past the bottom", 177, 400, 960, 918, {177, 162, 960, 918}},
        TPlaceCase{"across both screens goes to the one it covers most", 1800, 0, 480, 459, {1920, 0, 480, 459}},
        TPlaceCase{"off every screen is centred on the first", -5000, 9000, 480, 459, {720, 310, 480, 459}},
        TPlaceCase{"negative top pulled down", 100, -50, 480, 459, {100, 0, 480, 459}},
        // Saved numbers at the ends of int's range: the right and bottom edges must not wrap.
        TPlaceCase{"largest numbers are off every screen", INT_MAX, INT_MAX, 480, 459, {720, 310, 480, 459}},
        TPlaceCase{"smallest numbers are off every screen", INT_MIN, INT_MIN, 480, 459, {720, 310, 480, 459}},
        TPlaceCase{"right edge just past int", INT_MAX - 100, 15, 480, 459, {720, 310, 480, 459}}));

TEST(WindowPlacement, FullscreenIsTheLargestWholeScaleCentred)
{
    // The smaller of the two whole quotients wins: 1920 / 480 is 4 but 1080 / 440 is 2, so the
    // scale is 2.
    const TWindowPlacement::TFullscreen f = TWindowPlacement::Fullscreen({0, 0, 1920, 1080}, 480, 440);
    EXPECT_EQ(f.scale, 2);
    EXPECT_EQ(f.left, (1920 - 960) / 2);
    EXPECT_EQ(f.top, (1080 - 880) / 2);
    EXPECT_EQ(TWindowPlacement::Fullscreen({0, 0, 1280, 1024}, 480, 440).scale, 2);
    EXPECT_EQ(TWindowPlacement::Fullscreen({0, 0, 3840, 2160}, 480, 440).scale, 4);
    // A screen as large as int allows: the scale fits, the picture is centred on it.
    const TWindowPlacement::TFullscreen huge = TWindowPlacement::Fullscreen({0, 0, INT_MAX, INT_MAX}, 480, 440);
    // On a square screen the width is the tighter limit, because 480 is more than 440.
    EXPECT_EQ(huge.scale, INT_MAX / 480);
    // With a 32-bit int the width leaves 127 pixels over, so left is 63.
    EXPECT_EQ(huge.left, (INT_MAX - 480LL * (INT_MAX / 480)) / 2);
    EXPECT_EQ(huge.top, (INT_MAX - 440LL * (INT_MAX / 480)) / 2);
}

} // namespace
