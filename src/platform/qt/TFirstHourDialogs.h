// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Platform.h"

class QWidget;

// How to play, with its choices, and the list of levels to practise.
bool RunHowToPlay(QWidget* owner, THowToPlayData& data);
bool RunPracticeDialog(QWidget* owner, TPracticeDialogData& data);
