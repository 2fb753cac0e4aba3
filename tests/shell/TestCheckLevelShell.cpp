// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Check level in the Qt shell: the boxes it shows, Esc and Watch in them, and the keys
// back on the play field afterwards.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <string>
#include <vector>

#include "../app/TAsciiLevel.h"
#include "../solver/TEndlessLevel.h"
#include "ShellFixture.h"
#include "platform/qt/TDisplayMode.h"

namespace {

class CheckLevelShellTest : public QtShellTest {
protected:
    // Answers the check's boxes as they come up: Esc in the progress box, Watch (or else OK) in
    // the answer box. Notes each box once: "progress", or the answer's text.
    void AnswerChecks()
    {
        answerer = std::make_unique<QTimer>();
        answerer->setInterval(5);
        QObject::connect(answerer.get(), &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == answered)
                return;
            answered = modal;
            if (auto* progress = qobject_cast<QProgressDialog*>(modal)) {
                seen.push_back("progress");
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(progress, &esc);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                seen.push_back(box->text().toStdString());
                const QRect canvas(window->Canvas()->mapToGlobal(QPoint(0, 0)), window->Canvas()->size());
                // Only where the program may place its windows (not under Wayland).
                answerOverCanvas = TDisplayMode::CanPlaceWindows() && box->frameGeometry().intersects(canvas);
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == "Watch") {
                        button->click();
                        return;
                    }
                box->accept();
            }
        });
        answerer->start();
    }

    void Check(const TLevel& level)
    {
        window->ActionFor("StartEditor1")->trigger();
        window->Form().editLevel = level;
        answered = nullptr;
        seen.clear();
        window->ActionFor("Checklevel1")->trigger();
        HoldTheLoop(); // a watched run is armed to play
        Settle();
    }

    QWidget* answered = nullptr;
    std::vector<std::string> seen;
    bool answerOverCanvas = false;
};

TEST_F(CheckLevelShellTest, EscStopsALongCheckWithNoAnswer)
{
    AnswerChecks();
    QElapsedTimer took;
    took.start();
    Check(EndlessLevel());
    EXPECT_LT(took.elapsed(), 2000); // the whole search takes seconds
    EXPECT_EQ(seen, std::vector<std::string>{"progress"});
    EXPECT_EQ(window->Form().gameMode, gmEditor);
    EXPECT_EQ(KeysWidget(), window->Canvas());
}

TEST_F(CheckLevelShellTest, WatchInTheAnswerStartsTheRunAndAKeyEndsIt)
{
    AnswerChecks();
    Check(AsciiLevel({"P  $   X", "========"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("This level can be won: ", 0), 0u) << seen[0];
    EXPECT_FALSE(answerOverCanvas) << "the route is to be seen beside the answer";
    TForm1& form = window->Form();
    EXPECT_TRUE(form.watch.active);
    EXPECT_EQ(KeysWidget(), window->Canvas());
    TypeKey(Qt::Key_A);
    EXPECT_FALSE(form.watch.active);
    EXPECT_EQ(form.gameMode, gmEditor);

    // A level that cannot be won offers no Watch.
    Check(AsciiLevel({"P  = $ X", "========"}));
    EXPECT_EQ(seen, std::vector<std::string>{"The treasure at column 5, row 0 is never reached."});
    EXPECT_FALSE(form.watch.active);
}

} // namespace
