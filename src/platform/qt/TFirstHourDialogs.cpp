// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TFirstHourDialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/TFormLook.h"
#include "platform/qt/TText.h"

namespace {

// Bold starts from the font the label has from its parent, so the dialog's font has to be set
// before its texts are made.
QLabel* Text(const std::string& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(FromGame(text), parent);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A choice with its explanation in a smaller line below it.
QLabel* Help(const std::string& text, QWidget* parent)
{
    // Wraps as any other text here; the indent and the italics set it apart from the choice it
    // explains.
    QLabel* label = Text(text, parent);
    label->setIndent(24);
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    return label;
}

} // namespace

// Runs until the dialog is closed and copies the two choices back only on OK. Escape or the close
// box gives false and leaves data untouched.
bool RunHowToPlay(QWidget* owner, THowToPlayData& data)
{
    QDialog dialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName("HowToPlay");
    dialog.setWindowTitle(FromGame(data.caption));
    dialog.setFont(FormFont());
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(Text(data.goal, &dialog));

    layout->addWidget(Text(data.keysHeading, &dialog, true));
    auto* keys = new QGridLayout;
    // Spare width goes to the actions in column 1, so the key names stay together at the left.
    keys->setColumnStretch(1, 1);
    int row = 0;
    for (const auto& [key, action] : data.keys) {
        QLabel* name = Text(key, &dialog, true);
        // Undoes the wrapping that Text sets: a key's name stays on one line and its column is as
        // wide as the longest name.
        name->setWordWrap(false);
        keys->addWidget(name, row, 0);
        keys->addWidget(Text(action, &dialog), row, 1);
        ++row;
    }
    layout->addLayout(keys);

    QString rules;
    // Each line gets a bullet and a line end, so "A\nB" becomes two bulleted lines with one line
    // end too many, which the chop below takes off. The split keeps empty parts, so an empty line
    // still shows its bullet.
    for (const QString& line : FromGame(data.rules).split('\n'))
        rules += QString::fromUtf8("\u2022 ") + line + '\n';
    rules.chop(1);
    auto* rulesLabel = new QLabel(rules, &dialog);
    rulesLabel->setWordWrap(true);
    layout->addWidget(rulesLabel);

    layout->addWidget(Text(data.choicesHeading, &dialog, true));
    auto* controls = new QGroupBox(FromGame(data.controls), &dialog);
    auto* controlsLayout = new QVBoxLayout(controls);
    // Both radio buttons have the group box as parent, and that makes them exclude each other.
    // With different parents both could be down at once.
    auto* keepGoing = new QRadioButton(FromGame(data.keepGoing), controls);
    keepGoing->setObjectName("KeepGoing");
    auto* holdToMove = new QRadioButton(FromGame(data.holdToMove), controls);
    holdToMove->setObjectName("HoldToMove");
    controlsLayout->addWidget(keepGoing);
    controlsLayout->addWidget(Help(data.keepGoingHelp, controls));
    controlsLayout->addWidget(holdToMove);
    controlsLayout->addWidget(Help(data.holdToMoveHelp, controls));
    (data.holdToMoveChosen ? holdToMove : keepGoing)->setChecked(true);
    layout->addWidget(controls);
    auto* visibleDeath = new QCheckBox(FromGame(data.visibleDeath), &dialog);
    visibleDeath->setObjectName("VisibleDeath");
    visibleDeath->setChecked(data.visibleDeathChosen);
    layout->addWidget(visibleDeath);
    layout->addWidget(Help(data.visibleDeathHelp, &dialog));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
    // Has to come before the size is adjusted: the texts wrap, so their height depends on the
    // width they are given.
    dialog.setMinimumWidth(520);
    // Centred at the size its texts give it, not at the size of a dialog not yet laid out.
    dialog.adjustSize();
    CentreOnScreen(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // One button tells both answers, since exactly one of the two is down.
    data.holdToMoveChosen = holdToMove->isChecked();
    data.visibleDeathChosen = visibleDeath->isChecked();
    return true;
}

// Returns true with data.selected set to the chosen row, or false with data unchanged. Rows are
// added in the order of data.items, one for each item, so a row number is also an index into it.
bool RunPracticeDialog(QWidget* owner, TPracticeDialogData& data)
{
    // With no items there is no row to choose, and the code below counts on row 0 being there.
    if (data.items.empty())
        return false;
    QDialog dialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName("Practice");
    dialog.setWindowTitle(FromGame(data.caption));
    dialog.setFont(FormFont());
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName("PracticeList");
    list->setViewMode(QListView::IconMode);
    // The pictures are laid out again when the player resizes the dialog, so the number in a row
    // follows its width.
    list->setResizeMode(QListView::Adjust);
    // Static keeps the player from dragging the pictures about, which icon mode would otherwise
    // allow.
    list->setMovement(QListView::Static);
    list->setWrapping(true);
    list->setUniformItemSizes(true);
    list->setWordWrap(true);
    list->setSpacing(6);
    // Grows to the largest width and the largest height found, taken separately: pictures of 96x60
    // and 80x70 give 96x70. If no item has a picture it stays at 1x1.
    QSize iconSize(1, 1);
    for (const TPracticeDialogData::TItem& item : data.items) {
        const TSurface& p = item.picture;
        QIcon icon;
        // An item without a usable picture is still added below, with an empty icon, so that the
        // rows keep in step with data.items.
        if (p.width > 0 && p.height > 0 && !p.pixels.empty()) {
            // Made opaque: a compositor blends a pixel whose top byte is 0.
            QImage image(p.width, p.height, QImage::Format_RGB32);
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x)
                    image.setPixel(x, y, 0xFF000000u | p.At(x, y));
            // The chosen level keeps its colours: a selected icon is tinted otherwise.
            const QPixmap pixmap = QPixmap::fromImage(image);
            icon.addPixmap(pixmap, QIcon::Normal);
            icon.addPixmap(pixmap, QIcon::Selected);
            iconSize = iconSize.expandedTo(QSize(p.width, p.height));
        }
        list->addItem(new QListWidgetItem(icon, FromGame(item.text)));
    }
    list->setIconSize(iconSize);
    // Room for the largest picture, two lines of text and a margin of 16. With pictures of 96x70
    // and a line height of 14, a cell is 112 wide and 114 high.
    list->setGridSize(QSize(iconSize.width() + 16, iconSize.height() + 2 * list->fontMetrics().height() + 16));
    // An index from the caller that is out of range chooses the first level.
    const int selected = data.selected >= 0 && data.selected < list->count() ? data.selected : 0;
    list->setCurrentRow(selected);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* play = buttons->addButton(FromGame(data.play), QDialogButtonBox::AcceptRole);
    buttons->addButton(FromGame(data.cancel), QDialogButtonBox::RejectRole);
    play->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a level in the list, as by a double click, does the same as the play button.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // Three pictures a row, two rows high.
    dialog.resize(3 * (iconSize.width() + 16) + 60, 2 * (iconSize.height() + 2 * list->fontMetrics().height() + 16) + 80);
    // Follows the resize above, since the place is worked out from the window's width and height.
    CentreOnScreen(dialog);
    list->setFocus();
    // A level chosen beforehand may lie below the two rows in view, so the list is scrolled to it.
    list->scrollToItem(list->item(selected));
    // No current row counts as a cancel, so data.selected never becomes -1 here.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return false;
    data.selected = list->currentRow();
    return true;
}
