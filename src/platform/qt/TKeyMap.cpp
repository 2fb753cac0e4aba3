/*
 * Translates key codes in both directions, by offset for digits, letters and F1 to F12 and through
 * one shared table for the rest. The two directions are not exact inverses, because several Qt
 * keys can share one virtual code.
 */
#include "platform/qt/TKeyMap.h"

#include <Qt>

namespace {
struct TPair {
    int qt;
    int vk;
};
// Order matters for the way back, where the first match wins: 13 gives Key_Return because it
// stands before Key_Enter.
const TPair pairs[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16}, {Qt::Key_Control, 17}, {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27}, {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35}, {Qt::Key_Home, 36}, {Qt::Key_Left, 37},
    {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46}, {Qt::Key_Meta, 91},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Comma, 188}, {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190}, {Qt::Key_Slash, 191}, {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222},
};

// Keys without a code of their own still count as "any key" (the game-over banner ends on them).
constexpr int vkOther = 255;
} // namespace

int VirtualKeyFromQt(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    // F5 lies 4 after F1 and so becomes 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    for (const TPair& p : pairs)
        if (p.qt == qtKey)
            return p.vk;
    // Zero means no usable key, and the main window drops such events.
    return qtKey == 0 || qtKey == Qt::Key_unknown ? 0 : vkOther;
}

int QtKeyFromVirtual(int virtualKey)
{
    if (virtualKey >= '0' && virtualKey <= '9')
        return Qt::Key_0 + (virtualKey - '0');
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return Qt::Key_A + (virtualKey - 'A');
    if (virtualKey >= 112 && virtualKey <= 123)
        return Qt::Key_F1 + (virtualKey - 112);
    for (const TPair& p : pairs)
        if (p.vk == virtualKey)
            return p.qt;
    // The table has no entry for vkOther, so 255 comes back as 0.
    return 0;
}
