#pragma once
#include <Qt>
#include <QtGlobal>

// Qt's key of an event to the virtual-key code the game uses.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// Qt's modifiers as the game's TShiftState bits.
int ShiftFromQt(Qt::KeyboardModifiers modifiers);
