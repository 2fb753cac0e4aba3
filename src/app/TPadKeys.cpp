// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TPadKeys.h"

#include <algorithm>

#include "app/TForm1.h"
#include "app/TKeyBindings.h"

// Merges the d-pad, the buttons and the left stick into one stream of key events. Control and Axis
// translate pad input to game keys and pass it to Press and Release, which keep in held the
// sources that hold each key down; only the first source gives a key-down and only the last gives
// a key-up. One key at a time repeats: Press sets it, and the caller asks NextRepeat when to wake
// and Repeats for what is due. Times are the caller's millisecond counter. The interval is raised
// to at least 1, since with 0 the loop in Repeats would never end.
TPadKeys::TPadKeys(uint32_t delay, uint32_t interval) : repeatDelay(delay), repeatInterval(std::max<uint32_t>(interval, 1))
{
}

int TPadKeys::KeyOf(TPadControl control)
{
    // The pad gives the actions themselves, in their own keys.
    for (const TActionRow& row : actionTable)
        if (row.pad == control)
            return row.gameKey;
    // 0 stands for no key, here and in repeatKey.
    return 0;
}

// The pointer leads into held, so it is good only until the next push_back or erase.
TPadKeys::THeld* TPadKeys::Find(int key)
{
    for (THeld& h : held)
        if (h.key == key)
            return &h;
    return nullptr;
}

void TPadKeys::Press(int key, uint8_t source, uint32_t now, std::vector<TPadKeyEvent>& out)
{
    if (THeld* h = Find(key)) {
        h->sources |= source; // already down through the other control: no second press
        return;
    }
    held.push_back({key, source});
    out.push_back({key, true, false});
    // The newest key takes the repeat over from the one before, and its first repeat waits the
    // full delay.
    repeatKey = key;
    repeatAt = now + repeatDelay;
}

void TPadKeys::Release(int key, uint8_t source, std::vector<TPadKeyEvent>& out)
{
    THeld* h = Find(key);
    // A release with no matching press, such as a button let go after ReleaseAll, gives no event.
    if (h == nullptr || (h->sources & source) == 0)
        return;
    h->sources &= static_cast<uint8_t>(~source);
    // The other control still holds the key: with Left down on both d-pad and stick, letting go of
    // one only clears its bit.
    if (h->sources != 0)
        return;
    held.erase(held.begin() + (h - held.data()));
    out.push_back({key, false, false});
    // As on a keyboard, letting go of the repeating key stops the repeat, even when others are held.
    if (key == repeatKey)
        repeatKey = 0;
}

std::vector<TPadKeyEvent> TPadKeys::Control(TPadControl control, bool down, uint32_t now)
{
    std::vector<TPadKeyEvent> out;
    const int key = KeyOf(control);
    if (key == 0)
        return out;
    if (down)
        Press(key, fromButton, now, out);
    else
        Release(key, fromButton, out);
    return out;
}

// Moves one stick axis between its three sides. A value of -13000 keeps a held negative side,
// being still beyond releaseAt, but does not press it from the middle, being short of pressAt.
void TPadKeys::StickSide(int negativeKey, int positiveKey, int value, int& side, uint32_t now,
    std::vector<TPadKeyEvent>& out)
{
    int next = side;
    if (side == 0) {
        if (value <= -pressAt)
            next = -1;
        else if (value >= pressAt)
            next = 1;
    } else if ((side < 0 && value > -releaseAt) || (side > 0 && value < releaseAt)) {
        // Back towards the middle, or flicked straight across to the other side.
        next = value <= -pressAt ? -1 : value >= pressAt ? 1 : 0;
    }
    if (next == side)
        return;
    // The old side goes up before the new one goes down, so a flick from -20000 to 20000 gives a
    // key-up and then a key-down, and the stick never holds both keys of an axis.
    if (side != 0)
        Release(side < 0 ? negativeKey : positiveKey, fromStick, out);
    side = next;
    if (side != 0)
        Press(side < 0 ? negativeKey : positiveKey, fromStick, now, out);
}

std::vector<TPadKeyEvent> TPadKeys::Axis(TPadAxis axis, int value, uint32_t now)
{
    std::vector<TPadKeyEvent> out;
    if (axis == TPadAxis::LeftX)
        StickSide(ActionRow(TGameAction::left).gameKey, ActionRow(TGameAction::right).gameKey, value, stickX, now, out);
    else if (axis == TPadAxis::LeftY)
        StickSide(ActionRow(TGameAction::up).gameKey, ActionRow(TGameAction::down).gameKey, value, stickY, now, out);
    return out;
}

std::vector<TPadKeyEvent> TPadKeys::ReleaseAll()
{
    std::vector<TPadKeyEvent> out;
    for (const THeld& h : held)
        out.push_back({h.key, false, false});
    held.clear();
    // The sides must return to the middle along with held; otherwise a stick still pushed the same
    // way would count as pressed already and give no new key-down.
    stickX = stickY = 0;
    repeatKey = 0;
    return out;
}

std::vector<TPadKeyEvent> TPadKeys::Repeats(uint32_t now)
{
    std::vector<TPadKeyEvent> out;
    // Wrapping milliseconds: due when now has reached repeatAt.
    while (repeatKey != 0 && static_cast<int32_t>(now - repeatAt) >= 0) {
        out.push_back({repeatKey, true, true});
        // Counting from the due time and not from now keeps the rhythm even when a wake-up is
        // slightly late.
        repeatAt += repeatInterval;
        // A late wake-up gives one repeat, not a burst.
        if (static_cast<int32_t>(now - repeatAt) >= 0)
            repeatAt = now + repeatInterval;
    }
    return out;
}

bool TPadKeys::NextRepeat(uint32_t& at) const
{
    if (repeatKey == 0)
        return false;
    at = repeatAt;
    return true;
}
