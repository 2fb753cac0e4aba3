// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TEditorDialogs.h"

#include <algorithm>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "platform/qt/TFormLook.h"
#include "platform/qt/TText.h"

namespace {

// Lets through only what the game's 8-bit texts can hold.
class TGameTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid, not Intermediate, makes the line edit refuse the whole keystroke or paste and keep
    // the text it had.
    State validate(QString& input, int&) const override { return FitsGame(input) ? Acceptable : Invalid; }
};

// A dialog of a caption, a label, one field and OK and Cancel.
class TQuestion : public QDialog {
public:
    // The field comes in without a parent and is taken over here. The caller may read it after
    // exec, but only while the dialog itself still lives.
    TQuestion(QWidget* owner, const std::string& caption, const std::string& label, const std::string& cancel,
        QWidget* field, int minimumWidth)
        : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setWindowTitle(FromGame(caption));
        setFont(FormFont());
        // Wide enough for the whole title beside the frame's icon and buttons, in either
        // language (a window manager draws the title bold).
        QFont bold = font();
        bold.setBold(true);
        // A bold title 300 pixels wide asks for 440, which beats a minimum of 380; one of 200 asks
        // for 340, and the 380 stands.
        setMinimumWidth(std::max(minimumWidth, QFontMetrics(bold).horizontalAdvance(windowTitle()) + 140));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(FromGame(label), this));
        field->setParent(this);
        layout->addWidget(field);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // An empty cancel text leaves the button with Qt's own caption.
        if (!cancel.empty())
            buttons->button(QDialogButtonBox::Cancel)->setText(FromGame(cancel));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        field->setFocus();
    }
};

} // namespace

// Writes data.selected only when OK is pressed; on false the caller's data is as it was.
bool RunChoiceDialog(QWidget* owner, TChoiceDialogData& data)
{
    auto* list = new QComboBox;
    list->setObjectName("ChoiceList");
    for (const std::string& item : data.items)
        list->addItem(FromGame(item));
    // An index outside the list falls back to the first item: with three items, both -1 and 3
    // become 0.
    list->setCurrentIndex(data.selected >= 0 && data.selected < list->count() ? data.selected : 0);
    TQuestion dialog(owner, data.caption, data.label, data.cancel, list, 380);
    // An empty list is turned away only here, after the dialog is built, because the dialog owns
    // the combo box by then and frees it on return.
    if (data.items.empty() || dialog.exec() != QDialog::Accepted || list->currentIndex() < 0)
        return false;
    data.selected = list->currentIndex();
    return true;
}

bool RunTextDialog(QWidget* owner, TTextDialogData& data)
{
    auto* edit = new QLineEdit;
    edit->setObjectName("TextEdit");
    // Set before the text, so that a starting text that is too long is cut as well.
    edit->setMaxLength(data.maxLength);
    edit->setValidator(new TGameTextValidator(edit));
    edit->setText(FromGame(data.text));
    edit->selectAll();
    TQuestion dialog(owner, data.caption, data.label, data.cancel, edit, 360);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The cut is counted in QString characters, before the text is turned into the game's own
    // form.
    data.text = ToGame(edit->text().left(data.maxLength));
    return true;
}
