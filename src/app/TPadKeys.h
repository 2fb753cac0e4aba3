// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

// What a gamepad can do that the game listens to, in the controller layout every pad is
// mapped to: a d-pad, a left stick, and three buttons.
enum class TPadControl { DpadUp, DpadDown, DpadLeft, DpadRight, South, Start, Back, Other };
enum class TPadAxis { LeftX, LeftY, Other };

// One key event made from the pad, with the game's virtual-key code.
struct TPadKeyEvent {
    int key;
    bool down;
    bool repeat; // a further key-down while held, as the keyboard's automatic repeat
    bool operator==(const TPadKeyEvent&) const = default;
};

// Turns pad events into the key events the keyboard would give: the d-pad and the left
// stick are the arrows, South is Space, Start is Esc, Back is Backspace. A key is down while
// any control that gives it is held, and the key pressed last repeats as a held key does.
class TPadKeys {
public:
    // The stick counts as pressed past pressAt and as let go inside releaseAt, so that a
    // stick resting near the edge does not chatter.
    static constexpr int pressAt = 16000;
    static constexpr int releaseAt = 12000;

    TPadKeys(uint32_t repeatDelay = 500, uint32_t repeatInterval = 33);

    static int KeyOf(TPadControl control);

    std::vector<TPadKeyEvent> Control(TPadControl control, bool down, uint32_t now);
    // value as a stick reports it, -32768 (left, up) to 32767 (right, down).
    std::vector<TPadKeyEvent> Axis(TPadAxis axis, int value, uint32_t now);
    // Everything held is let go: the pad was unplugged.
    std::vector<TPadKeyEvent> ReleaseAll();

    // The repeats that are due at now; NextRepeat tells when the next one is, false when
    // nothing is held.
    std::vector<TPadKeyEvent> Repeats(uint32_t now);
    bool NextRepeat(uint32_t& at) const;

private:
    // Sources of a key: the d-pad bit and the stick bit for each arrow, one bit for a button.
    enum : uint8_t { fromButton = 1, fromStick = 2 };
    struct THeld {
        int key;
        uint8_t sources;
    };

    void Press(int key, uint8_t source, uint32_t now, std::vector<TPadKeyEvent>& out);
    void Release(int key, uint8_t source, std::vector<TPadKeyEvent>& out);
    void StickSide(int negativeKey, int positiveKey, int value, int& side, uint32_t now,
        std::vector<TPadKeyEvent>& out);
    THeld* Find(int key);

    uint32_t repeatDelay;
    uint32_t repeatInterval;
    std::vector<THeld> held;
    int stickX = 0; // -1, 0 or 1: which arrow the stick holds
    int stickY = 0;
    int repeatKey = 0;
    uint32_t repeatAt = 0;
};
