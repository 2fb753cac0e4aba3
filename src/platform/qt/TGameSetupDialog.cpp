/*
 * Builds the fixed-size options dialog once and reuses it. The constructor lays out the widgets
 * with starting texts, and each Run refills them from the data record, blocks in exec and copies
 * the choices back after OK. Cancelling returns false and leaves the record as it was.
 */
#include "platform/qt/TGameSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/TText.h"

TGameSetupDialog::TGameSetupDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle("Game options");
    setFixedSize(360, 196);
    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(8, 8, 344, 137);
    label = new QLabel("Map file:", this);
    label->move(24, 28);
    combo = new QComboBox(this);
    combo->setEditable(true);
    combo->setGeometry(112, 24, 216, 24);
    // Without this, Enter in the edit field would add the typed text as a new item, and the list
    // would no longer line up with mapFiles.
    combo->setInsertPolicy(QComboBox::NoInsert);
    walls = new QCheckBox("Show destroyed walls", this);
    walls->setGeometry(24, 72, 249, 20);
    treasure = new QCheckBox("Allow to enemies to transverse on treasures", this);
    treasure->setGeometry(24, 104, 320, 25);
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(102, 164, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(182, 164, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TGameSetupDialog::Run(TGameSetupDialogData& data)
{
    setWindowTitle(FromGame(data.caption));
    label->setText(FromGame(data.mapLabel));
    label->adjustSize();
    walls->setText(FromGame(data.wallsCaption));
    treasure->setText(FromGame(data.treasureCaption));
    combo->clear();
    for (const std::string& name : data.mapFiles)
        combo->addItem(FromGame(name));
    // Filling an empty box makes its first item current, so that selection is dropped before
    // mapText goes into the field.
    combo->setCurrentIndex(-1);
    combo->setEditText(FromGame(data.mapText));
    walls->setChecked(data.showDestroyedWalls);
    treasure->setChecked(data.enemiesCrossTreasure);
    if (exec() != QDialog::Accepted)
        return false;
    // A typed name that is not one of the list's counts as no selection.
    const int index = combo->currentIndex();
    // Picking item 2 and then changing its text can leave currentIndex at 2; the texts differ, so
    // selected becomes -1 and mapText alone carries the choice.
    data.selected = index >= 0 && combo->currentText() == combo->itemText(index) ? index : -1;
    data.mapText = ToGame(combo->currentText());
    data.showDestroyedWalls = walls->isChecked();
    data.enemiesCrossTreasure = treasure->isChecked();
    return true;
}
