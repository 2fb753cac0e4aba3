// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "platform/Platform.h"

class QLabel;
class QLineEdit;

// Asks for the player's name before a game.
class TNewGameDialog : public QDialog {
public:
    explicit TNewGameDialog(QWidget* owner);
    // Shows what the dialog asks, without running it.
    void Fill(const TNewGameDialogData& data);
    bool Run(TNewGameDialogData& data);
    QLineEdit* NameEdit() { return edit; }

private:
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
};
