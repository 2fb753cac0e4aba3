// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>

#include "platform/Platform.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The program's name, version and a link to its manual.
class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* owner);
    // Shows the texts, without running the box.
    void Fill(const TAboutDialogData& data);
    void Run(const TAboutDialogData& data);

private:
    QFrame* panel = nullptr;
    QFrame* contacts = nullptr;
    QLabel* author = nullptr;
    QLabel* comments = nullptr;
    QLabel* link = nullptr;
    QLineEdit* email = nullptr;
    QPushButton* ok = nullptr;
};
