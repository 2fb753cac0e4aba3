// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "platform/Platform.h"

class QCheckBox;
class QComboBox;
class QLabel;

// Chooses the map file and the two play options.
class TGameSetupDialog : public QDialog {
public:
    explicit TGameSetupDialog(QWidget* owner);
    // Shows what the dialog offers, without running it.
    void Fill(const TGameSetupDialogData& data);
    bool Run(TGameSetupDialogData& data);

private:
    QLabel* label = nullptr;
    QComboBox* combo = nullptr;
    QCheckBox* walls = nullptr;
    QCheckBox* treasure = nullptr;
};
