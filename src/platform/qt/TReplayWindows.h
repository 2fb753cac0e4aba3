// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

#include "platform/Platform.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TMainWindow;

// File > Replays...: the list of kept replays with Watch, Delete, Save as... and Open...
void RunReplaysDialog(QWidget* owner, TReplaysDialogData& data);

// The small window of a watched replay: where it is, its pace, and the buttons that steer it.
// It stands beside the main window, never over the play field, and takes no keys from it.
class TReplayToolsWindow : public QWidget {
public:
    explicit TReplayToolsWindow(TMainWindow* owner);
    void Show(const TReplayToolsData& data);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Click(int button);
    void PlaceBesideOwner();

    TMainWindow* owner;
    TReplayToolsData shown;
    QLabel* position = nullptr;
    QLabel* speed = nullptr;
    QLabel* state = nullptr;
    QLabel* keys = nullptr;
    QProgressBar* bar = nullptr;
    QPushButton* buttons[5] = {};
    bool placed = false;
};
