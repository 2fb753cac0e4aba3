// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/TForm1.h"
#include "app/TPadKeys.h"

namespace {

using E = TPadKeyEvent;

TEST(PadKeysTest, ButtonsAreTheKeysTheGameKnows)
{
    const struct {
        TPadControl control;
        int key;
    } cases[] = {
        {TPadControl::DpadUp, vkUp}, {TPadControl::DpadDown, vkDown}, {TPadControl::DpadLeft, vkLeft},
        {TPadControl::DpadRight, vkRight}, {TPadControl::South, vkSpace}, {TPadControl::Start, vkEscape},
        {TPadControl::Back, vkBack},
    };
    // A new pad for each control, so no held button carries over into the next case.
    for (const auto& c : cases) {
        TPadKeys pad;
        // An event is the key, whether it goes down, and whether it is a repeat.
        EXPECT_EQ(pad.Control(c.control, true, 0), std::vector<E>({{c.key, true, false}}));
        EXPECT_EQ(pad.Control(c.control, true, 1), std::vector<E>()) << "a second press of a held button";
        EXPECT_EQ(pad.Control(c.control, false, 2), std::vector<E>({{c.key, false, false}}));
        EXPECT_EQ(pad.Control(c.control, false, 3), std::vector<E>()) << "a release without a press";
    }
    TPadKeys pad;
    EXPECT_TRUE(pad.Control(TPadControl::Other, true, 0).empty());
}

// The two thresholds keep a stick resting near the edge from pressing and releasing over and over:
// the arrow goes down at pressAt and comes up only below releaseAt.
TEST(PadKeysTest, TheStickIsTheArrowsWithAGapBetweenPressAndRelease)
{
    // value, then what the stick's X axis gives.
    const struct {
        int value;
        std::vector<E> events;
    } steps[] = {
        {8000, {}},
        {TPadKeys::pressAt - 1, {}},
        {TPadKeys::pressAt, {{vkRight, true, false}}},
        {TPadKeys::releaseAt, {}}, // still held: inside the gap
        {TPadKeys::releaseAt - 1, {{vkRight, false, false}}},
        {-32768, {{vkLeft, true, false}}},
        {32767, {{vkLeft, false, false}, {vkRight, true, false}}}, // flicked across
        {0, {{vkRight, false, false}}},
    };
    // One pad for all the steps, since what a value gives depends on what the stick already holds.
    TPadKeys pad;
    for (const auto& s : steps)
        EXPECT_EQ(pad.Axis(TPadAxis::LeftX, s.value, 0), s.events) << s.value;
    // Y grows downwards.
    EXPECT_EQ(pad.Axis(TPadAxis::LeftY, -20000, 0), std::vector<E>({{vkUp, true, false}}));
    // The old arrow is let go before the opposite one is pressed, so both are never down together.
    EXPECT_EQ(pad.Axis(TPadAxis::LeftY, 20000, 0), std::vector<E>({{vkUp, false, false}, {vkDown, true, false}}));
    EXPECT_TRUE(pad.Axis(TPadAxis::Other, 32767, 0).empty());
}

// An arrow goes down with the first control that holds it and comes up with the last.
TEST(PadKeysTest, DpadAndStickHoldingOneArrowGiveOnePressAndOneRelease)
{
    TPadKeys pad;
    EXPECT_EQ(pad.Control(TPadControl::DpadLeft, true, 0), std::vector<E>({{vkLeft, true, false}}));
    EXPECT_TRUE(pad.Axis(TPadAxis::LeftX, -30000, 5).empty());
    EXPECT_TRUE(pad.Control(TPadControl::DpadLeft, false, 10).empty()) << "the stick still holds it";
    EXPECT_EQ(pad.Axis(TPadAxis::LeftX, 0, 15), std::vector<E>({{vkLeft, false, false}}));
}

TEST(PadKeysTest, TheKeyPressedLastRepeatsAfterTheDelayAndStopsWhenLetGo)
{
    // The first repeat is due 500 after the press, the following ones 40 apart.
    TPadKeys pad(500, 40);
    uint32_t at = 0;
    EXPECT_FALSE(pad.NextRepeat(at));
    pad.Control(TPadControl::DpadRight, true, 1000);
    ASSERT_TRUE(pad.NextRepeat(at));
    EXPECT_EQ(at, 1500u);
    EXPECT_TRUE(pad.Repeats(1499).empty());
    // Pressed at 1000, the key is due at 1500 and then at 1540.
    EXPECT_EQ(pad.Repeats(1500), std::vector<E>({{vkRight, true, true}}));
    EXPECT_EQ(pad.Repeats(1540), std::vector<E>({{vkRight, true, true}}));
    // Woken late: one repeat, and the next an interval from now.
    EXPECT_EQ(pad.Repeats(2000), std::vector<E>({{vkRight, true, true}}));
    ASSERT_TRUE(pad.NextRepeat(at));
    // Counted from the late call, 2000 + 40, and not from the missed 1580, so a delay causes no
    // burst of repeats.
    EXPECT_EQ(at, 2040u);

    // Pressed at 2010, Space is due at 2510; the arrow, still held, loses its repeat that was due
    // at 2040.
    pad.Control(TPadControl::South, true, 2010);
    EXPECT_EQ(pad.Repeats(2040), std::vector<E>()) << "the new key waits for its own delay";
    EXPECT_EQ(pad.Repeats(2510), std::vector<E>({{vkSpace, true, true}}));
    pad.Control(TPadControl::South, false, 2520);
    EXPECT_FALSE(pad.NextRepeat(at)) << "as on a keyboard, the older key does not repeat again";
    EXPECT_TRUE(pad.Repeats(5000).empty());
}

// The press is 256 before the 32-bit clock wraps, so the repeat is due at 244 after it. At
// 0xFFFFFFF0 only 240 have passed, but comparing the plain numbers would take the repeat as due
// already.
TEST(PadKeysTest, RepeatsKeepTimeAcrossTheClocksWrap)
{
    TPadKeys pad(500, 40);
    pad.Control(TPadControl::DpadUp, true, 0xFFFFFF00u);
    EXPECT_TRUE(pad.Repeats(0xFFFFFFF0u).empty());
    EXPECT_EQ(pad.Repeats(0xFFFFFF00u + 500), std::vector<E>({{vkUp, true, true}}));
}

// A button and a stick direction are held together, and both must come up, or the game would go on
// seeing keys nobody holds.
TEST(PadKeysTest, UnpluggedEverythingHeldIsLetGo)
{
    TPadKeys pad;
    pad.Control(TPadControl::South, true, 0);
    pad.Axis(TPadAxis::LeftY, 30000, 0);
    EXPECT_EQ(pad.ReleaseAll(), std::vector<E>({{vkSpace, false, false}, {vkDown, false, false}}));
    uint32_t at = 0;
    // Letting everything go also cancels the pending repeat.
    EXPECT_FALSE(pad.NextRepeat(at));
    // The stick starts from the middle again.
    EXPECT_EQ(pad.Axis(TPadAxis::LeftY, 30000, 1), std::vector<E>({{vkDown, true, false}}));
}

} // namespace
