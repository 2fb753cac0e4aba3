// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TKeysDialog.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/TVirtualKey.h"
#include "platform/qt/TFormLook.h"
#include "platform/qt/TKeyMap.h"
#include "platform/qt/TText.h"

namespace {

class TKeysWindow : public QDialog {
public:
    TKeysWindow(QWidget* owner, TKeysDialogData& d) : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), data(d)
    {
        setObjectName("KeysDialog");
        setWindowTitle(FromGame(data.caption));
        setFont(FormFont());
        table = new QTableWidget(static_cast<int>(data.rows.size()), 3, this);
        table->setObjectName("KeysTable");
        table->setHorizontalHeaderLabels(
            {FromGame(data.actionHeader), FromGame(data.keyHeader), FromGame(data.padHeader)});
        table->verticalHeader()->setVisible(false);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
        message = new QLabel(this);
        message->setObjectName("KeysMessage");
        message->setWordWrap(true);
        message->setMinimumHeight(message->fontMetrics().height() * 2);
        auto* change = new QPushButton(FromGame(data.change), this);
        change->setObjectName("ChangeBtn");
        auto* defaults = new QPushButton(FromGame(data.defaults), this);
        defaults->setObjectName("DefaultsBtn");
        auto* ok = new QPushButton(FromGame(data.ok), this);
        ok->setObjectName("OKBtn");
        ok->setDefault(true);
        auto* cancel = new QPushButton(FromGame(data.cancel), this);
        cancel->setObjectName("CancelBtn");
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(change);
        buttons->addWidget(defaults);
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(table);
        layout->addWidget(message);
        layout->addLayout(buttons);
        connect(change, &QPushButton::clicked, this, [this] { Wait(table->currentRow()); });
        connect(table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Wait(row); });
        connect(defaults, &QPushButton::clicked, this, [this] {
            Stop();
            data.reset();
            Show();
        });
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        Show();
        table->setCurrentCell(0, 0);
        // Every row in sight, no more.
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setFixedHeight(table->horizontalHeader()->height() + table->verticalHeader()->length()
            + 2 * table->frameWidth());
        resize(std::max(460, sizeHint().width()), sizeHint().height());
    }

protected:
    // While the window waits, every key is the new key, Esc, Enter, Tab and the arrows too,
    // whichever of its widgets has the focus: the keys are taken before any of them sees one
    // (a Wayland compositor lets no window grab the keyboard).
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (waiting < 0 || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
            return QDialog::eventFilter(watched, event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this)
            return QDialog::eventFilter(watched, event);
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // a key of the window's buttons comes as a key press instead
            return true;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const int virtualKey = VirtualKeyFromQt(key->key(), key->modifiers(), key->nativeScanCode());
        if (IsModifier(virtualKey))
            return true; // a modifier pressed on the way to a key
        // Ctrl+N would be taken as N: the window waits on for a key alone.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            message->setText(FromGame(data.chordRefused));
            return true;
        }
        Take(virtualKey);
        return true;
    }

private:
    static bool IsModifier(int key) { return key == vkShift || key == vkControl || key == vkMenu || key == vkLWin; }
    void Take(int key)
    {
        const int row = waiting;
        // A refused key leaves the window waiting, so the next key pressed is tried at once;
        // the reason stays in sight until then.
        const bool taken = data.press(row, key);
        if (taken)
            Stop();
        Show();
        table->setCurrentCell(row, 1);
        // Return is then OK's, not a second press of the Change key button the mouse left
        // with the focus.
        if (taken)
            table->setFocus();
    }
    void Wait(int row)
    {
        if (row < 0 || row >= static_cast<int>(data.rows.size()))
            return;
        if (waiting < 0)
            qApp->installEventFilter(this);
        waiting = row;
        message->setText(FromGame(data.prompt(row)));
    }
    void Stop()
    {
        if (waiting >= 0)
            qApp->removeEventFilter(this);
        waiting = -1;
    }
    void Show()
    {
        for (int r = 0; r < static_cast<int>(data.rows.size()); ++r) {
            const TKeysDialogData::TRow& row = data.rows[r];
            const std::string texts[3] = {row.action, row.key, row.pad};
            for (int c = 0; c < 3; ++c) {
                if (!table->item(r, c))
                    table->setItem(r, c, new QTableWidgetItem);
                table->item(r, c)->setText(FromGame(texts[c]));
            }
        }
        message->setText(FromGame(data.message));
    }
    void done(int result) override
    {
        Stop();
        QDialog::done(result);
    }

    TKeysDialogData& data;
    QTableWidget* table = nullptr;
    QLabel* message = nullptr;
    int waiting = -1;
};

} // namespace

bool RunKeysDialog(QWidget* owner, TKeysDialogData& data)
{
    TKeysWindow window(owner, data);
    return window.exec() == QDialog::Accepted;
}
