// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Platform.h"

class QWidget;

// Options > Keys...: the actions with their keys and pad controls; Change key (or a double
// click) waits for the next key, which the game takes or refuses with its reason.
bool RunKeysDialog(QWidget* owner, TKeysDialogData& data);
