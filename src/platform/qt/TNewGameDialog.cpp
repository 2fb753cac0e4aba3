// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TNewGameDialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "platform/qt/TFormLook.h"
#include "platform/qt/TText.h"

namespace {

// Lets through only what the game's 8-bit texts can hold.
class TGameTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Judges the whole text after each edit, typed or pasted. Invalid makes the line edit refuse
    // the change, and as Intermediate is not returned there is no half-accepted state.
    State validate(QString& input, int&) const override { return FitsGame(input) ? Acceptable : Invalid; }
};

} // namespace

// Lays the form out at fixed pixel places. The texts set here are stand-bys that Fill replaces on
// each run; the children have the dialog or the edit as parent, so Qt frees them.
TNewGameDialog::TNewGameDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("New game");
    setFont(FormFont());
    setFixedSize(318, 99);
    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(8, 8, 209, 81);
    label = new QLabel("Enter player name:", this);
    label->setObjectName("Label1");
    label->move(24, 24);
    label->adjustSize();
    edit = new QLineEdit("Player", this);
    edit->setObjectName("Edit1");
    edit->setGeometry(24, 40, 177, 21);
    edit->setMaxLength(29);
    edit->setToolTip("Enter your name");
    edit->setValidator(new TGameTextValidator(edit));
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKBtn");
    ok->setGeometry(228, 8, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CancelBtn");
    cancel->setGeometry(228, 38, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The label has no layout to size it, so it is fitted again to its new text. The name is selected
// whole, so the first key typed replaces it.
void TNewGameDialog::Fill(const TNewGameDialogData& data)
{
    setWindowTitle(FromGame(data.caption));
    label->setText(FromGame(data.label));
    label->adjustSize();
    edit->setText(FromGame(data.name));
    edit->selectAll();
    edit->setFocus();
}

// Blocks until the dialog closes. The name in data changes only on OK; after Cancel it is still
// the one passed in.
bool TNewGameDialog::Run(TNewGameDialogData& data)
{
    Fill(data);
    CentreOnScreen(*this);
    if (exec() != QDialog::Accepted)
        return false;
    // Cuts to the same 29 characters as the edit's own limit, before the conversion to the game's
    // text.
    data.name = ToGame(edit->text().left(29));
    return true;
}
