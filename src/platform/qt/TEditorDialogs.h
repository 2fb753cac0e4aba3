// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Platform.h"

class QWidget;

// The editor's two small questions: one item of a list, and a line of text.
bool RunChoiceDialog(QWidget* owner, TChoiceDialogData& data);
bool RunTextDialog(QWidget* owner, TTextDialogData& data);
