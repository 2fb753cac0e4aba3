// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TReplayWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/TFormLook.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TText.h"

namespace {

// Shows the list of stored replays as a modal dialog, and the small tool window that steers a
// replay while it is watched. The dialog carries out nothing itself: it writes the player's
// choice, the row and, where needed, a file name into its data and closes, leaving the work to the
// caller. The tool window mirrors the data given to Show and sends its clicks to the game's form,
// followed by a Sync. Keys it receives go to the main window's router, so they steer the game as
// if pressed there.
std::string FileSystemName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

} // namespace

// The data goes both ways: rows and captions in; choice, selected and fileName out. The choice
// starts as rpClose and changes only through Chosen.
void RunReplaysDialog(QWidget* owner, TReplaysDialogData& data)
{
    data.choice = rpClose;
    QDialog dialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName("Replays");
    dialog.setWindowTitle(FromGame(data.caption));
    dialog.setFont(FormFont());
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QTreeWidget(&dialog);
    list->setObjectName("ReplaysList");
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    QStringList headings;
    for (const std::string& heading : data.headings)
        headings << FromGame(heading);
    list->setHeaderLabels(headings);
    for (const TReplaysDialogData::TRow& row : data.rows) {
        QStringList cells;
        for (const std::string& cell : row.cells)
            cells << FromGame(cell);
        auto* item = new QTreeWidgetItem(cells);
        // The first three columns keep their left alignment; those from the fourth on line up at
        // the right.
        for (int column = 3; column < TReplaysDialogData::columns; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        if (row.best) {
            // A map file's best game, which the folder never lets go.
            QFont font = item->font(0);
            font.setBold(true);
            for (int column = 0; column < TReplaysDialogData::columns; ++column) {
                item->setFont(column, font);
                item->setToolTip(column, FromGame(data.best));
            }
        }
        list->addTopLevelItem(item);
    }
    // The last column must not stretch, as column 1 is to take the spare room. The others are
    // first fitted to their contents.
    list->header()->setStretchLastSection(false);
    for (int column = 0; column < TReplaysDialogData::columns; ++column)
        list->resizeColumnToContents(column);
    // The map file's column takes what room is left.
    list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(list);
    QLabel* noWatch = nullptr;
    if (!data.canWatch) {
        noWatch = new QLabel(FromGame(data.noWatch), &dialog);
        noWatch->setObjectName("NoWatch");
        noWatch->setWordWrap(true);
        layout->addWidget(noWatch);
    }
    auto* row = new QHBoxLayout();
    auto Button = [&](const std::string& caption, const char* name) {
        auto* button = new QPushButton(FromGame(caption), &dialog);
        button->setObjectName(name);
        // Without this, a push button in a dialog becomes the one Enter presses once it has the
        // focus. Watch alone is made the default, and only when there is a row that may be
        // watched.
        button->setAutoDefault(false);
        row->addWidget(button);
        return button;
    };
    QPushButton* watch = Button(data.watch, "Watch");
    QPushButton* remove = Button(data.remove, "Delete");
    QPushButton* saveAs = Button(data.saveAs, "SaveAs");
    QPushButton* open = Button(data.open, "Open");
    row->addStretch(1);
    QPushButton* close = Button(data.close, "Close");
    layout->addLayout(row);
    const bool any = !data.rows.empty();
    watch->setEnabled(any && data.canWatch);
    watch->setDefault(any && data.canWatch);
    remove->setEnabled(any);
    saveAs->setEnabled(any);
    // A stored selection outside the list falls back to the first row: 7 with five rows selects
    // row 0.
    if (any)
        list->setCurrentItem(list->topLevelItem(data.selected >= 0 && data.selected < static_cast<int>(data.rows.size())
                ? data.selected : 0));

    // Fills in the answer, then ends the dialog. With no current item the index is -1, as when a
    // file is opened from an empty list; a later run given -1 selects the first row.
    auto Chosen = [&](int choice) {
        data.choice = choice;
        data.selected = list->indexOfTopLevelItem(list->currentItem());
        dialog.accept();
    };
    QObject::connect(watch, &QPushButton::clicked, &dialog, [&] { Chosen(rpWatch); });
    // Activating a row does the same as Watch, but does not pass through the button, so it has to
    // check canWatch itself.
    QObject::connect(list, &QTreeWidget::itemActivated, &dialog, [&] {
        if (data.canWatch)
            Chosen(rpWatch);
    });
    QObject::connect(remove, &QPushButton::clicked, &dialog, [&] { Chosen(rpDelete); });
    QObject::connect(saveAs, &QPushButton::clicked, &dialog, [&] {
        // Items were added in the order of data.rows and the list is not sorted, so the item's
        // index is also the row's.
        const int at = list->indexOfTopLevelItem(list->currentItem());
        if (at < 0)
            return;
        const QString suggested = QFileInfo(QString::fromLocal8Bit(data.rows[at].fileName.c_str())).fileName();
        const QString target = QFileDialog::getSaveFileName(&dialog, FromGame(data.saveAs), QDir::homePath() + "/" + suggested,
            "Quarrendell replays (*.qrp)");
        // Leaving the file picker without a name goes back to the list, with no choice made.
        if (target.isEmpty())
            return;
        // The name is in the file system's own encoding, not the game's text encoding, and must be
        // set before Chosen closes the dialog.
        data.fileName = FileSystemName(target);
        Chosen(rpSaveAs);
    });
    QObject::connect(open, &QPushButton::clicked, &dialog, [&] {
        const QString file = QFileDialog::getOpenFileName(&dialog, FromGame(data.open), QDir::homePath(),
            "Quarrendell replays (*.qrp);;All files (*)");
        if (file.isEmpty())
            return;
        data.fileName = FileSystemName(file);
        Chosen(rpOpen);
    });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    // At least 560 wide, wider when the columns need it: a header of 600 gives 640.
    dialog.resize(std::max(560, list->header()->length() + 40), 360);
    CentreOnScreen(dialog);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        data.choice = rpClose;
}

// Builds the window without texts; the first Show fills them in. The main window is both its Qt
// parent and the owner that clicks and keys are sent to.
TReplayToolsWindow::TReplayToolsWindow(TMainWindow* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner(mainWindow)
{
    setObjectName("ReplayTools");
    // Shown without the keys: they stay with the play field.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(FormFont());
    auto* layout = new QVBoxLayout(this);
    position = new QLabel(this);
    position->setObjectName("Position");
    layout->addWidget(position);
    bar = new QProgressBar(this);
    // In thousandths, the unit of the permille that Show sets.
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
    bar->setFixedHeight(10);
    layout->addWidget(bar);
    auto* line = new QHBoxLayout();
    speed = new QLabel(this);
    speed->setObjectName("Speed");
    state = new QLabel(this);
    state->setObjectName("State");
    line->addWidget(speed);
    line->addStretch(1);
    line->addWidget(state);
    layout->addLayout(line);
    auto* row = new QHBoxLayout();
    static const char* const names[5] = {"Pause", "Slower", "Faster", "Step", "Stop"};
    for (int i = 0; i < 5; ++i) {
        buttons[i] = new QPushButton(this);
        buttons[i]->setObjectName(names[i]);
        // A click steers the replay; the keys stay with the play field.
        buttons[i]->setFocusPolicy(Qt::NoFocus);
        // Counts on the five rt codes following one another from rtPause in the order of names.
        // The captions in Show keep that order too, so a change to one must be made in all three.
        // The code is captured by value, as i goes on changing.
        const int button = rtPause + i;
        QObject::connect(buttons[i], &QPushButton::clicked, this, [this, button] { Click(button); });
        row->addWidget(buttons[i]);
    }
    layout->addLayout(row);
    keys = new QLabel(this);
    keys->setObjectName("Keys");
    keys->setWordWrap(true);
    QFont small = keys->font();
    small.setItalic(true);
    keys->setFont(small);
    layout->addWidget(keys);
}

// Brings the window in line with the data and can be called repeatedly: when nothing changed and
// it is visible, it returns without touching the widgets.
void TReplayToolsWindow::Show(const TReplayToolsData& data)
{
    if (!data.shown) {
        shown = data;
        // The next replay places the window afresh beside the main window, wherever that is by
        // then.
        placed = false;
        if (isVisible()) {
            hide();
            owner->activateWindow();
        }
        return;
    }
    // The same data on a hidden window still goes on, since the window has to be shown.
    if (data == shown && isVisible())
        return;
    shown = data;
    setWindowTitle(FromGame(data.caption));
    position->setText(FromGame(data.position));
    speed->setText(FromGame(data.speed));
    state->setText(FromGame(data.state));
    keys->setText(FromGame(data.keys));
    bar->setValue(data.permille);
    const std::string* captions[5] = {&data.pause, &data.slower, &data.faster, &data.step, &data.stop};
    for (int i = 0; i < 5; ++i)
        buttons[i]->setText(FromGame(*captions[i]));
    if (!isVisible()) {
        // Size, then place, then show: the placing depends on the size, and a window moved after
        // showing would jump.
        adjustSize();
        PlaceBesideOwner();
        show();
    }
}

// Runs once until the window is next told to hide, so a place the player dragged it to is kept.
void TReplayToolsWindow::PlaceBesideOwner()
{
    if (placed)
        return;
    placed = true;
    const QRect main = owner->frameGeometry();
    const QScreen* screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    const QSize size = frameGeometry().size().expandedTo(sizeHint());
    // To the right of the main window where the screen has room, else to its left, else below.
    int x = main.right() + 8;
    int y = main.top();
    // With the main window from 100 to 899, x is first 907. A tool window 300 wide would end at
    // 1207; on an area ending at 1079 it goes left to -208, which is off the screen, so it lands
    // at 100, 8 pixels below the main window.
    if (x + size.width() > area.right()) {
        x = main.left() - 8 - size.width();
        if (x < area.left()) {
            x = main.left();
            y = main.bottom() + 8;
        }
    }
    // Keeps the title bar from lying above the usable area when the main window reaches over its
    // top.
    move(x, std::max(y, area.top()));
}

// Sync follows because the form may have changed the menus or the timer.
void TReplayToolsWindow::Click(int button)
{
    owner->Form().ReplayToolsClick(button);
    owner->Sync();
}

// While a replay is shown the close is refused and sent to the game as Stop; the window then hides
// when Show is given data that is no longer shown.
void TReplayToolsWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window is a way of leaving the replay.
    if (shown.shown) {
        event->ignore();
        Click(rtStop);
        return;
    }
    event->accept();
}

// The window can still become active, by a click on its title for example. Passing both presses
// and releases on keeps a key from seeming held down.
void TReplayToolsWindow::keyPressEvent(QKeyEvent* event)
{
    owner->RouteKey(event);
}

void TReplayToolsWindow::keyReleaseEvent(QKeyEvent* event)
{
    owner->RouteKey(event);
}
