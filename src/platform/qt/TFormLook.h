// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>

class QWidget;

// What the game's forms share: their 8-point font and their place on the screen.
// The forms' font: 8 points at 96 dots an inch, in the system's sans face.
QFont FormFont();
// Puts a window in the middle of the screen it is on (or the primary one).
void CentreOnScreen(QWidget& window);
