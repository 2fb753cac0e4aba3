// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <Qt>
#include <QtGlobal>

// Qt's key of an event to the virtual-key code the game uses. A key that the active layout
// gives no Latin meaning (a Cyrillic letter, say) is taken by its place on the keyboard, the
// native scan code, so that shortcuts and game keys work whatever layout is active.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);
// Qt's modifiers as the game's TShiftState bits.
int ShiftFromQt(Qt::KeyboardModifiers modifiers);
