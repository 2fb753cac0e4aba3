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
    bool Run(TGameSetupDialogData& data);

private:
    QLabel* label = nullptr;
    QComboBox* combo = nullptr;
    QCheckBox* walls = nullptr;
    QCheckBox* treasure = nullptr;
};
