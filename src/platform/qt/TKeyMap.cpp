// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TKeyMap.h"

#include <Qt>

#include "platform/TVirtualKey.h"

namespace {
// Turns Qt's description of a key event into the game's own codes. VirtualKeyFromQt first goes by
// the meaning Qt gives the key: FromQtKey computes digits, letters and F1 to F12 by offset and
// looks other keys up in a table. Only when that finds nothing does the native scan code, the
// key's place on the keyboard, decide. ShiftFromQt handles the modifiers on its own. No state is
// kept, so calls may come in any order.
struct TPair {
    int qt;
    int vk;
};
const TPair pairs[] = {
    {Qt::Key_Backspace, vkBack}, {Qt::Key_Tab, vkTab}, {Qt::Key_Return, vkReturn}, {Qt::Key_Enter, vkReturn},
    {Qt::Key_Shift, vkShift}, {Qt::Key_Control, vkControl}, {Qt::Key_Alt, vkMenu}, {Qt::Key_Pause, vkPause},
    {Qt::Key_CapsLock, vkCapital}, {Qt::Key_Escape, vkEscape}, {Qt::Key_Space, vkSpace}, {Qt::Key_PageUp, vkPrior},
    {Qt::Key_PageDown, vkNext}, {Qt::Key_End, vkEnd}, {Qt::Key_Home, vkHome}, {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp}, {Qt::Key_Right, vkRight}, {Qt::Key_Down, vkDown}, {Qt::Key_Insert, vkInsert},
    {Qt::Key_Delete, vkDelete}, {Qt::Key_Meta, vkLWin},
    {Qt::Key_Semicolon, vkOem1}, {Qt::Key_Equal, vkOemPlus}, {Qt::Key_Comma, vkOemComma}, {Qt::Key_Minus, vkOemMinus},
    {Qt::Key_Period, vkOemPeriod}, {Qt::Key_Slash, vkOem2}, {Qt::Key_QuoteLeft, vkOem3}, {Qt::Key_BracketLeft, vkOem4},
    {Qt::Key_Backslash, vkOem5}, {Qt::Key_BracketRight, vkOem6}, {Qt::Key_Apostrophe, vkOem7},
};

struct TScanPair {
    quint32 scan;
    int vk;
};
// The keys of the main block by their X11/evdev scan code: what they mean on a US keyboard.
const TScanPair scanCodes[] = {
    {10, vk1}, {11, vk2}, {12, vk3}, {13, vk4}, {14, vk5}, {15, vk6}, {16, vk7}, {17, vk8}, {18, vk9}, {19, vk0},
    {20, vkOemMinus}, {21, vkOemPlus},
    {24, vkQ}, {25, vkW}, {26, vkE}, {27, vkR}, {28, vkT}, {29, vkY}, {30, vkU}, {31, vkI}, {32, vkO}, {33, vkP},
    {34, vkOem4}, {35, vkOem6},
    {38, vkA}, {39, vkS}, {40, vkD}, {41, vkF}, {42, vkG}, {43, vkH}, {44, vkJ}, {45, vkK}, {46, vkL},
    {47, vkOem1}, {48, vkOem7}, {49, vkOem3}, {51, vkOem5},
    {52, vkZ}, {53, vkX}, {54, vkC}, {55, vkV}, {56, vkB}, {57, vkN}, {58, vkM},
    {59, vkOemComma}, {60, vkOemPeriod}, {61, vkOem2},
};

// Gives vkNone for a key it cannot place. The caller tests the result as a condition, so vkNone
// has to stay zero for the scan code to get its turn.
int FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The offset needs both code ranges to run in the same order: Key_7 becomes vk0 + 7, or
    // vkNumpad0 + 7 when it comes from the keypad.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier ? vkNumpad0 : vk0) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vkA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return vkF1 + (qtKey - Qt::Key_F1);
    for (const TPair& p : pairs)
        if (p.qt == qtKey)
            return p.vk;
    return vkNone;
}
} // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode)
{
    if (const int key = FromQtKey(qtKey, modifiers))
        return key;
    // Zero means that the event carries no scan code. Otherwise a Cyrillic letter on the key with
    // scan code 38, say, becomes vkA.
    if (nativeScanCode != 0)
        for (const TScanPair& p : scanCodes)
            if (p.scan == nativeScanCode)
                return p.vk;
    // Keys without a code of their own still count as "any key" (the game-over banner ends on them).
    return qtKey == 0 || qtKey == Qt::Key_unknown ? vkNone : vkOther;
}

int ShiftFromQt(Qt::KeyboardModifiers modifiers)
{
    // The bits add up, so Ctrl+Shift gives ssShift | ssCtrl.
    int shift = ssNone;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::MetaModifier)
        shift |= ssMeta;
    return shift;
}
