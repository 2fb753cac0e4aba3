#pragma once
#include <QDialog>

#include "platform/Platform.h"

class QLabel;
class QLineEdit;

// The program's name, version and a link to its manual.
class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* owner);
    void Run(const TAboutDialogData& data);

private:
    QLabel* author = nullptr;
    QLabel* comments = nullptr;
    QLabel* link = nullptr;
    QLineEdit* email = nullptr;
};
