// SPDX-License-Identifier: GPL-3.0-or-later
// The level as text through the real shell's clipboard: copied by its shortcut, changed as a
// text editor would change it, and pasted back onto the canvas.

#include <QClipboard>
#include <QGuiApplication>

#include "ShellFixture.h"
#include "files/TLevelGrid.h"
#include "platform/qt/TEditToolsWindow.h"

namespace {

TEST_F(QtShellTest, ALevelGoesToTheClipboardAsTextAndComesBack)
{
    if (OnWayland()) {
        // A compositor's clipboard belongs to a seat, and weston headless has none.
        QGuiApplication::clipboard()->setText("seat?");
        if (QGuiApplication::clipboard()->text() != "seat?")
            GTEST_SKIP() << "the compositor has no seat, so no clipboard";
    }
    TForm1& form = window->Form();
    Key(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_EQ(form.gameMode, gmEditor);
    for (int key : {Qt::Key_6, Qt::Key_Right, Qt::Key_2, Qt::Key_Right, Qt::Key_5, Qt::Key_End})
        Key(QEvent::KeyPress, key);
    Key(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("\n|P$#X  ")) << copied.toStdString();
    EXPECT_EQ(copied.count('\n'), 21);

    // Another program's text: the brick made a ladder, with Windows line ends.
    QString changed = copied;
    changed.replace("|P$#X", "|P$HX").replace("\n", "\r\n");
    QGuiApplication::clipboard()->setText(changed);
    Key(QEvent::KeyPress, Qt::Key_Delete);
    Key(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileHero);
    EXPECT_EQ(form.editLevel.GetCell(0, 2), tileLadder);
    EXPECT_EQ(form.editLevel.exitCol, 3);
    EXPECT_TRUE(window->ActionFor("Undo1")->isEnabled());
}

} // namespace
