// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>
#include <string>
#include <vector>

#include "editor/TForm2.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QToolButton;
class TMainWindow;

// The editor's small stay-on-top tool window: the face of the game's TForm2, which it creates
// right after the main window and draws again from TForm2's fields after every event.
class TEditToolsWindow : public QWidget {
public:
    explicit TEditToolsWindow(TMainWindow* owner);

    TForm2& Form() { return form2; }
    QComboBox* LevelList() { return comboBox1; }
    QToolButton* Button(int button) { return buttons[button - 1]; }
    QLabel* ExitLabel() { return label4; }
    QLabel* CursorLabel() { return label5; }

    // Copies TForm2's state into the widgets; while hidden only when forced.
    void Mirror(bool force = false);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfterEvent();
    void ForwardKey(QKeyEvent* event);
    void FitLabels();

    TMainWindow* owner;
    TForm2 form2;
    QComboBox* comboBox1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label4 = nullptr;
    QLabel* label5 = nullptr;
    QLabel* levelName = nullptr;
    QToolButton* buttons[TForm2::buttonCount] = {};
    QButtonGroup* group = nullptr;
    std::vector<std::string> shownItems;
    std::string shownText;
    int shownIndex = -2;
};
