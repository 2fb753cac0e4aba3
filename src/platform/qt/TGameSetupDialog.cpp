// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TGameSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/TFormLook.h"
#include "platform/qt/TText.h"

namespace {

// The least width of the treasure option. From its left edge at 24 it ends at 281, level with the
// right end of the map list (112 + 169).
constexpr int treasureWidth = 257;

} // namespace

// Places the controls by hand in pixels, with no layout, so a moved or widened one does not push
// the others. The captions set here stand until Fill replaces them.
TGameSetupDialog::TGameSetupDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle("Game options");
    setFont(FormFont());
    setFixedSize(313, 196);
    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(8, 8, 297, 137);
    label = new QLabel("Map file:", this);
    label->setObjectName("Label1");
    label->move(24, 32);
    label->adjustSize();
    combo = new QComboBox(this);
    combo->setObjectName("ComboBox1");
    combo->setEditable(true);
    combo->setGeometry(112, 24, 169, combo->sizeHint().height());
    // A typed name is not added to the list, so an index in it stays an index into data.mapFiles.
    combo->setInsertPolicy(QComboBox::NoInsert);
    walls = new QCheckBox("Show destroyed walls", this);
    walls->setObjectName("CheckBox1");
    walls->setGeometry(24, 72, 249, walls->sizeHint().height());
    treasure = new QCheckBox("Allow to enemies to transverse on treasures", this);
    treasure->setObjectName("CheckBox2");
    treasure->setGeometry(24, 104, treasureWidth, 25);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKBtn");
    ok->setGeometry(79, 164, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CancelBtn");
    cancel->setGeometry(159, 164, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// May be called again for each run: it replaces the captions, the list and the ticks left from the
// time before.
void TGameSetupDialog::Fill(const TGameSetupDialogData& data)
{
    setWindowTitle(FromGame(data.caption));
    label->setText(FromGame(data.mapLabel));
    // No layout sizes the label, so it must be fitted again to its new text or a longer one would
    // be cut.
    label->adjustSize();
    walls->setText(FromGame(data.wallsCaption));
    treasure->setText(FromGame(data.treasureCaption));
    // The long option reads whole: its box is widened as far as its text needs, no further.
    treasure->resize(std::max(treasureWidth, treasure->sizeHint().width()), treasure->height());
    combo->clear();
    for (const std::string& name : data.mapFiles)
        combo->addItem(FromGame(name));
    // Adding items to an empty combo box selects the first of them. That is undone first and the
    // text set after, because a change of index also rewrites the text.
    combo->setCurrentIndex(-1);
    combo->setEditText(FromGame(data.mapText));
    walls->setChecked(data.showDestroyedWalls);
    treasure->setChecked(data.enemiesCrossTreasure);
}

// Fills the controls anew, then waits for an answer. Only OK writes to data; otherwise it returns
// false and data is unchanged.
bool TGameSetupDialog::Run(TGameSetupDialogData& data)
{
    Fill(data);
    CentreOnScreen(*this);
    if (exec() != QDialog::Accepted)
        return false;
    // A typed name that is not one of the list's counts as no selection.
    const int index = combo->currentIndex();
    // The index can stay behind while the text is edited: choose item 1, "B", and type on to "Bx",
    // and the index is still 1, but the texts differ and -1 is given.
    data.selected = index >= 0 && combo->currentText() == combo->itemText(index) ? index : -1;
    // Handed back whether or not an item was selected, so with -1 the caller still has the typed
    // name.
    data.mapText = ToGame(combo->currentText());
    data.showDestroyedWalls = walls->isChecked();
    data.enemiesCrossTreasure = treasure->isChecked();
    return true;
}
