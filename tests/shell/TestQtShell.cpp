// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>

#include "ShellFixture.h"
#include "files/TShellSettings.h"
#include "platform/qt/TAboutBox.h"
#include "platform/qt/TDisplayMode.h"
#include "platform/qt/TEditToolsWindow.h"
#include "platform/qt/TGameSetupDialog.h"
#include "platform/qt/TKeyMap.h"
#include "platform/qt/TNewGameDialog.h"

TEST_F(QtShellTest, WindowHasItsCaptionSizeAndMenus)
{
    EXPECT_EQ(window->windowTitle(), "Quarrendell");
    EXPECT_EQ(window->Canvas()->size(), QSize(480, 440));
    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
        titles << action->text();
    // "?" is clicked itself; the game's own help follows it.
    EXPECT_EQ(titles, (QStringList{"&File", "&Options", "&Score", "&Edit", "&?", "&Help"}));

    struct TCase {
        const char* item;
        const char* shortcut;
        bool enabled;
    };
    const TCase cases[] = {
        {"Newgame1", "Ctrl+N", true}, {"Loadgame1", "F7", true}, {"Back1", "Ctrl+G", false},
        {"Accelerate1", "Ctrl+X", true}, {"SlowDown1", "Ctrl+Z", true}, {"EnableSound1", "Ctrl+S", true},
        {"StartEditor1", "Shift+F5", true}, {"Testcurrentlevel1", "F5", false}, {"Restartlevel1", "", false},
        {"Exit1", "Ctrl+Q", true},
    };
    for (const TCase& c : cases) {
        QAction* action = window->ActionFor(c.item);
        ASSERT_NE(action, nullptr) << c.item;
        const QString text = action->text();
        if (*c.shortcut)
            EXPECT_TRUE(text.endsWith(QString("\t") + c.shortcut)) << c.item << " " << text.toStdString();
        else
            EXPECT_FALSE(text.contains('\t')) << c.item;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.item;
    }
    EXPECT_TRUE(window->ActionFor("EnableSound1")->isChecked());
}

TEST_F(QtShellTest, KeysReachTheGameButShortcutsDoNot)
{
    TForm1& form = window->Form();
    form.gameMode = gmPlaying;
    Key(QEvent::KeyPress, Qt::Key_Right);
    EXPECT_EQ(form.hero.dirFav, dirRight);

    // Ctrl+X is Accelerate's, even while the game runs.
    const int delay = form.frameDelay;
    Key(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form.frameDelay, delay - 5);

    // F5 belongs to a disabled item: swallowed, the game never sees it.
    form.gameMode = gmGameOver;
    form.gameSK.TestFlag = 0;
    Key(QEvent::KeyPress, Qt::Key_F5);
    EXPECT_EQ(form.gameMode, gmGameOver);
    // A is the counterpart to F5: it does get through and moves the game on, which gives the
    // unchanged mode above its meaning.
    Key(QEvent::KeyPress, Qt::Key_A);
    EXPECT_EQ(form.gameMode, gmScoreTable);

    form.gameMode = gmPlaying;
    Key(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_EQ(form.gameMode, gmPaused);

    // In the editor Ctrl+S is still the sound's, never the editor's S.
    form.gameMode = gmEditor;
    // Raised first so that a change would show. The directory is new, so a delvex.lvl in it could
    // only come from this test.
    form.editModified = 1;
    const int sound = form.soundOn;
    Key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(form.soundOn, sound);
    EXPECT_EQ(form.editModified, 1);
    EXPECT_FALSE(std::filesystem::exists("delvex.lvl"));
}

TEST_F(QtShellTest, TheLoopRunsFramesUntilTheModeLeavesIt)
{
    TForm1& form = window->Form();
    form.frameDelay = 20;
    QTimer stop;
    stop.setSingleShot(true);
    stop.setTimerType(Qt::PreciseTimer);
    QObject::connect(&stop, &QTimer::timeout, [&] { form.gameMode = gmIdle; });
    stop.start(200);
    form.gameMode = gmReady;
    // Started just after the 200 ms stop timer, so it may read slightly under 200 at the end; the
    // bound of 150 allows for that.
    QElapsedTimer elapsed;
    elapsed.start();
    form.Timer1Timer();
    // The loop ran inside the timer's handler, pumping events, until the stop came.
    EXPECT_GE(elapsed.elapsed(), 150);
    EXPECT_EQ(form.gameMode, gmIdle);
    EXPECT_GT(form.lastFrameTicks, 0u);
    // QImage::pixel returns alpha in the top byte; the mask drops it so that only the 24-bit
    // colours are compared.
    EXPECT_EQ(window->Canvas()->grab().toImage().pixel(5, 5) & 0xFFFFFF, form.frameBitmap.At(5, 5));
}

TEST_F(QtShellTest, RealKeyEventsPlayAFewTicks)
{
    TForm1& form = window->Form();
    // SetCell takes the row first: this lays a floor along row 19, and the hero in row 18, column
    // 2 starts with posX 2.
    for (int c = 0; c < 30; ++c)
        form.editLevel.SetCell(19, c, tileConcrete);
    form.editLevel.SetCell(18, 2, tileHero);
    form.editLevel.SetCell(18, 20, tileTreasure);
    form.StartTestRun();
    ASSERT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(form.hero.posX, 2);

    // The key is released before any frame runs, yet the hero must keep going right and get past
    // column 3 on this one press.
    Key(QEvent::KeyPress, Qt::Key_Right);
    Key(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(form.gameMode, gmPlaying);

    form.frameDelay = 10;
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [&] { form.gameMode = gmIdle; });
    stop.start(250);
    window->Sync(); // arms Timer1 as after any event
    QElapsedTimer elapsed;
    elapsed.start();
    // The mode is changed by a timer, so events must be pumped for it to fire; the 2000 ms limit
    // stops the pumping if processEvents keeps returning without gmIdle.
    while (form.gameMode != gmIdle && elapsed.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GT(form.hero.posX, 3);
    EXPECT_EQ(form.hero.dirFav, dirRight);
}

TEST_F(QtShellTest, StartEditorShowsTheToolPanelAndAKeyPaints)
{
    TEditToolsWindow tools(window.get());
    platform->editTools = &tools;
    TForm1& form = window->Form();
    Key(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(form.gameMode, gmEditor);
    EXPECT_TRUE(tools.isVisible());
    EXPECT_TRUE(window->ActionFor("Testcurrentlevel1")->isEnabled());
    Key(QEvent::KeyPress, Qt::Key_5);
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileBrick);
    EXPECT_EQ(form.editModified, 1);
    // The platform outlives this local panel, so its pointer is cleared before the panel is
    // destroyed.
    platform->editTools = nullptr;
}

// Each character typed into the level list is a change of it: the first, with the level
// changed, asks whether to save it; every one makes the level edited no level of the list,
// and the text stays as typed, the cursor where it was.
TEST_F(QtShellTest, EachCharacterTypedIntoTheLevelListChangesIt)
{
    std::filesystem::copy_file(std::filesystem::path(QUARRENDELL_DATA_DIR) / "delvex.lvl", "delvex.lvl");
    TEditToolsWindow tools(window.get());
    platform->editTools = &tools;
    TForm1& form = window->Form();
    Key(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_EQ(form.gameMode, gmEditor);
    ASSERT_EQ(form.editLevelNumber, 1);
    Key(QEvent::KeyPress, Qt::Key_Home);
    Key(QEvent::KeyPress, Qt::Key_5);
    ASSERT_EQ(form.editModified, 1);
    AnswerModalsWithReturn(); // Yes, save
    auto* list = tools.findChild<QComboBox*>("ComboBox1");
    ASSERT_NE(list, nullptr);
    QLineEdit* line = list->lineEdit();
    line->selectAll();
    const struct {
        const char* typed;
        const char* text;
    } steps[] = {{"L", "L"}, {"e", "Le"}, {"v", "Lev"}};
    for (const auto& step : steps) {
        QTest::keyClicks(line, step.typed);
        Settle();
        EXPECT_EQ(form.editLevelNumber, 0) << step.text;
        EXPECT_EQ(form.editModified, 0) << step.text;
        EXPECT_EQ(form.Form2->ComboBox1Text, step.text);
        EXPECT_EQ(line->text().toStdString(), step.text);
    }
    // Asked once, at the first character; the answer saved the changed level in its place.
    EXPECT_EQ(shownTitles.size(), 1u);
    TLevel saved;
    ASSERT_EQ(saved.ReadLevel("delvex.lvl", 1), 1);
    EXPECT_EQ(saved.GetCell(0, 0), tileBrick);
    line->setCursorPosition(0);
    QTest::keyClicks(line, "xy");
    Settle();
    EXPECT_EQ(line->text().toStdString(), "xyLev");
    EXPECT_EQ(form.Form2->ComboBox1Text, "xyLev");
    platform->editTools = nullptr;
}

// The question before closing with the editor's level unsaved: Cancel keeps the window open,
// from the window's close box and from File > Exit alike; No closes it.
TEST_F(QtShellTest, CancelAtTheCloseQuestionKeepsTheWindow)
{
    TForm1& form = window->Form();
    form.StartEditor1Click();
    form.FormKeyDown('4', 0);
    ASSERT_EQ(form.editModified, 1);
    const int editing = form.gameMode;
    auto Answer = [](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(button)->click();
        });
    };
    Answer(QMessageBox::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    Answer(QMessageBox::Cancel);
    form.Exit1Click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form.gameMode, editing);
    EXPECT_EQ(form.editModified, 1);

    Answer(QMessageBox::No);
    form.Exit1Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(form.gameMode, gmClosing);
}

// The canvas reports the mouse to whoever owns it: a drag paints the cells it passes over.
TEST_F(QtShellTest, ADragOnTheCanvasPaintsInTheEditor)
{
    TForm1& form = window->Form();
    form.StartEditor1Click();
    form.editLevel.paintCode = tileBrick;
    auto Mouse = [&](QEvent::Type type, QPoint at) {
        QMouseEvent event(type, QPointF(at), QPointF(window->Canvas()->mapToGlobal(at)), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->Canvas(), &event);
    };
    Mouse(QEvent::MouseButtonPress, QPoint(3 * 16 + 5, 2 * 20 + 5));
    Mouse(QEvent::MouseMove, QPoint(4 * 16 + 1, 2 * 20 + 19));
    Mouse(QEvent::MouseButtonRelease, QPoint(4 * 16 + 1, 2 * 20 + 19));
    Mouse(QEvent::MouseMove, QPoint(5 * 16 + 1, 2 * 20 + 1));
    EXPECT_EQ(form.editLevel.GetCell(2, 3), tileBrick);
    EXPECT_EQ(form.editLevel.GetCell(2, 4), tileBrick);
    EXPECT_NE(form.editLevel.GetCell(2, 5), tileBrick); // moved after the release
    EXPECT_EQ(form.editLevel.cursorCol, 4);
    EXPECT_EQ(form.editMouseDown, 0);

    // A canvas whose owner set nothing takes the mouse without a fault.
    TCanvas loose(nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(&loose, &press);
}

TEST_F(QtShellTest, WithNothingToOpenTheManualTheAboutBoxSaysWhereItIs)
{
    // The offscreen platform has no desktop handler at all, as a bare machine may have none.
    std::ofstream("manual.html") << "<html></html>";
    platform->manualPath = (std::filesystem::path(dir) / "manual.html").string();
    TAboutDialogData data;
    data.caption = "About";
    data.url = platform->ManualUrl();
    data.noViewer = "No program was found to open the manual. It is here:";
    EXPECT_EQ(data.url, "file://" + platform->manualPath);
    TAboutBox about(window.get());
    QString told;
    QTimer::singleShot(0, &about, [&] {
        QTimer::singleShot(0, &about, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->accept();
            }
        });
        for (QLabel* label : about.findChildren<QLabel*>())
            if (label->text().contains("<a href"))
                Q_EMIT label->linkActivated(QString::fromStdString(data.url));
        about.accept();
    });
    about.Run(data);
    EXPECT_EQ(told.toStdString(), data.noViewer + "\n" + platform->manualPath);

    std::filesystem::remove("manual.html");
    EXPECT_EQ(platform->ManualUrl(), "");
}

// A click on the link leaves the keys with the link label; Return must still mean OK then,
// not follow the link again.
TEST_F(QtShellTest, AfterTheLinkIsClickedReturnClosesTheAboutBox)
{
    std::ofstream("manual.html") << "<html></html>";
    platform->manualPath = (std::filesystem::path(dir) / "manual.html").string();
    TAboutDialogData data;
    data.caption = "About";
    data.url = platform->ManualUrl();
    data.noViewer = "No program was found to open the manual. It is here:";
    TAboutBox about(window.get());
    int notes = 0;
    QTimer noteAnswerer;
    noteAnswerer.setInterval(1);
    QObject::connect(&noteAnswerer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++notes;
            box->accept();
        }
    });
    noteAnswerer.start();
    QTimer::singleShot(0, &about, [&] {
        about.activateWindow();
        Settle();
        QLabel* link = nullptr;
        for (QLabel* label : about.findChildren<QLabel*>())
            if (label->text().contains("<a href"))
                link = label;
        if (!link) {
            ADD_FAILURE() << "no link in the About box";
            about.reject();
            return;
        }
        const QPointF at(link->width() / 2.0, link->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, link->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, link->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(link, &press);
        QCoreApplication::sendEvent(link, &release);
        Settle();
        EXPECT_EQ(notes, 1);
        QWidget* keys = about.focusWidget() ? about.focusWidget() : &about;
        QKeyEvent returnPress(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(keys, &returnPress);
        Settle();
        // Whatever the key did, the box closes so that the test cannot hang.
        if (about.isVisible())
            about.reject();
    });
    about.Run(data);
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

namespace {

// Counts, over its lifetime, the timer events of the whole application but those of one timer
// of the test's own, and the times the main thread went to sleep and was woken.
class TWakeCounter : public QObject {
public:
    explicit TWakeCounter(const QObject* own) : own(own), sleepsBefore(Sleeps())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TWakeCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt's Wayland window checks once after a paint that the compositor answered it: the
        // platform's own, not a timer of the game.
        if (event->type() == QEvent::Timer && watched != own
            && !QByteArray(watched->metaObject()->className()).startsWith("QtWaylandClient::"))
            ++timerEvents;
        return false;
    }
    long WakeUps() const { return Sleeps() - sleepsBefore; }
    int timerEvents = 0;

private:
    // A thread that blocks in the event wait gives the processor up of its own accord.
    static long Sleeps()
    {
        rusage usage = {};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_nvcsw;
    }
    const QObject* own;
    long sleepsBefore;
};

struct TRest {
    int timerEvents;
    long wakeUps;
};

// Lets the application run its own event loop for a while, as it does when nobody touches it.
TRest WhileIdle(int ms)
{
    QTimer stop;
    stop.setSingleShot(true);
    QEventLoop loop;
    QObject::connect(&stop, &QTimer::timeout, &loop, &QEventLoop::quit);
    TWakeCounter counter(&stop);
    stop.start(ms);
    loop.exec();
    return {counter.timerEvents, counter.WakeUps()};
}

} // namespace

TEST_F(QtShellTest, NoTimerEventsAtRest)
{
    TForm1& form = window->Form();
    auto expectRest = [](const char* where) {
        const TRest rest = WhileIdle(300);
        EXPECT_EQ(rest.timerEvents, 0) << where;
        // The test's own stop timer wakes the thread once; a 1 ms timer would wake it 300 times.
        // A compositor's own messages (Wayland) wake it a few times more.
        EXPECT_LE(rest.wakeUps, OnWayland() ? 10 : 5) << where;
    };
    ASSERT_EQ(form.gameMode, gmIdle);
    expectRest("idle");

    Key(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_EQ(form.gameMode, gmEditor);
    expectRest("editor");
    Key(QEvent::KeyPress, Qt::Key_5);
    expectRest("editor after a key");

    form.MenuClick(cmdScore1);
    window->Sync();
    ASSERT_EQ(form.gameMode, gmScoreTable);
    expectRest("score table");
}

TEST_F(QtShellTest, PlayWakesOncePerFrame)
{
    TForm1& form = window->Form();
    for (int c = 0; c < 30; ++c)
        form.editLevel.SetCell(19, c, tileConcrete);
    form.editLevel.SetCell(18, 2, tileHero);
    form.StartTestRun();
    form.frameDelay = 20;
    const int presents = platform->PresentCount();

    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [&] { form.gameMode = gmIdle; });
    TWakeCounter counter(&stop);
    stop.start(400);
    window->Sync(); // arms Timer1 as after any event: its one event starts the loop
    QElapsedTimer elapsed;
    elapsed.start();
    while (form.gameMode != gmIdle && elapsed.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);

    const int frames = platform->PresentCount() - presents;
    EXPECT_GE(frames, 10);
    // Timer1's one event; the waits between frames end on a timer of the system's.
    EXPECT_LE(counter.timerEvents, 2) << frames << " frames";
    // One sleep between two frames, a few more for the start and the stop; a compositor's answer
    // to each frame shown (Wayland's frame callback) may wake the thread once more.
    EXPECT_LE(counter.WakeUps(), frames * (OnWayland() ? 2 : 1) + 5) << frames << " frames";
}

// Paused, the game is at rest as when idle: once the paused picture stands the thread sleeps
// until an event, and a resuming key is answered with a frame at once.
TEST_F(QtShellTest, PausedWakesNoMoreThanIdle)
{
    TForm1& form = window->Form();
    for (int c = 0; c < 30; ++c)
        form.editLevel.SetCell(19, c, tileConcrete);
    form.editLevel.SetCell(18, 2, tileHero);
    form.StartTestRun();
    form.frameDelay = 20;

    std::unique_ptr<TWakeCounter> counter;
    int presentsPaused = 0;
    TRest paused{0, 0};
    int presentsAtResume = 0;
    int presentsAfterResume = 0;
    QTimer play, pause, measure, resume, after;
    for (QTimer* t : {&play, &pause, &measure, &resume, &after})
        t->setSingleShot(true);
    int modeMeasured = -1;
    // An arrow starts play, Esc pauses it.
    QObject::connect(&play, &QTimer::timeout, [&] {
        Key(QEvent::KeyPress, Qt::Key_Right);
        Key(QEvent::KeyRelease, Qt::Key_Right);
    });
    QObject::connect(&pause, &QTimer::timeout, [&] { Key(QEvent::KeyPress, Qt::Key_Escape); });
    // From a while after the pause: the paused picture has been drawn by then.
    QObject::connect(&measure, &QTimer::timeout, [&] {
        counter = std::make_unique<TWakeCounter>(&resume);
        presentsPaused = platform->PresentCount();
        modeMeasured = form.gameMode;
    });
    QObject::connect(&resume, &QTimer::timeout, [&] {
        paused = {counter->timerEvents, counter->WakeUps()};
        presentsPaused = platform->PresentCount() - presentsPaused;
        presentsAtResume = platform->PresentCount();
        Key(QEvent::KeyPress, Qt::Key_Space);
        // Armed from here, so that on a slow machine it cannot come in the same batch.
        after.start(100);
    });
    QObject::connect(&after, &QTimer::timeout, [&] {
        presentsAfterResume = platform->PresentCount() - presentsAtResume;
        form.gameMode = gmIdle;
    });
    play.start(50);
    pause.start(150);
    measure.start(350);
    resume.start(650);
    window->Sync(); // arms Timer1 as after any event: its one event starts the loop
    QElapsedTimer elapsed;
    elapsed.start();
    while (form.gameMode != gmIdle && elapsed.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);

    ASSERT_EQ(modeMeasured, gmPaused);
    EXPECT_EQ(paused.timerEvents, 0);
    // The test's own timers end the 300 ms once or twice; a frame's wait would wake the thread
    // 15 times.
    EXPECT_LE(paused.wakeUps, 5);
    // At most the frames after the test's own timers woke the loop.
    EXPECT_LE(presentsPaused, 2);
    EXPECT_GE(presentsAfterResume, 1);
}

// Releases the game posts wait in the window system's queue behind what is already there,
// then reach FormKeyUp through the router like the player's own.
TEST_F(QtShellTest, PostedReleasesArriveThroughTheQueue)
{
    TForm1& form = window->Form();
    form.gameMode = gmReady;
    form.startKeyState = 2;
    form.hero.SetDirFav(dirRight);
    platform->PostKeyUp(vkUp);
    platform->PostKeyUp(vkLeft);
    EXPECT_EQ(form.gameMode, gmReady);
    QCoreApplication::processEvents();
    // Up started play and set its direction; Left then found play running and did nothing.
    EXPECT_EQ(form.gameMode, gmPlaying);
    EXPECT_EQ(form.startKeyState, 0);
    EXPECT_EQ(form.hero.dirFav, dirUp);
}

// A key as the window system sends it, with its place on the keyboard (X11 scan code).
TEST_F(QtShellTest, ShortcutsAndGameKeysWorkWhateverTheLayout)
{
    TForm1& form = window->Form();
    auto Send = [&](int qtKey, quint32 scanCode, Qt::KeyboardModifiers modifiers, bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, scanCode, 0, 0, QString(), repeat);
        QCoreApplication::sendEvent(window->Canvas(), &event);
    };
    // A Russian layout gives Cyrillic keys: Ч on the X key, Я on Z, Ы on S.
    const int delay = form.frameDelay;
    Send(0x0427, 53, Qt::ControlModifier);
    EXPECT_EQ(form.frameDelay, delay - 5);
    Send(0x042F, 52, Qt::ControlModifier);
    EXPECT_EQ(form.frameDelay, delay);
    const int sound = form.soundOn;
    Send(0x042B, 39, Qt::ControlModifier);
    EXPECT_NE(form.soundOn, sound);
    // A Latin layout keeps its own letters: Z on the key where a US keyboard has Y.
    Send(Qt::Key_Z, 29, Qt::ControlModifier);
    EXPECT_EQ(form.frameDelay, delay + 5);
    // Held Ctrl+X: every automatic repeat speeds up again.
    Send(0x0427, 53, Qt::ControlModifier);
    Send(0x0427, 53, Qt::ControlModifier, true);
    Send(0x0427, 53, Qt::ControlModifier, true);
    EXPECT_EQ(form.frameDelay, delay - 10);
    // Arrows and Space are the same keys in every layout.
    form.gameMode = gmPlaying;
    Send(Qt::Key_Left, 113, Qt::NoModifier);
    EXPECT_EQ(form.hero.dirFav, dirLeft);
    Send(Qt::Key_Space, 65, Qt::NoModifier);
    EXPECT_EQ(form.playLevel.digRequest, 1);
}

// What the window system reports for a key, to the code the game sees.
TEST(KeyMap, QtKeysToVirtualKeys)
{
    struct TCase {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode;
        int vk;
    };
    const TCase cases[] = {
        {"a Latin letter", Qt::Key_S, Qt::NoModifier, 39, vkS},
        {"a Cyrillic letter by its place", 0x042B, Qt::NoModifier, 39, vkS}, // Ы
        {"D in the Russian layout", 0x0412, Qt::NoModifier, 40, vkD},     // В
        {"a Latin layout's own letter", Qt::Key_Z, Qt::NoModifier, 29, vkZ},
        {"a digit", Qt::Key_7, Qt::NoModifier, 16, vk7},
        {"a keypad digit", Qt::Key_7, Qt::KeypadModifier, 79, vkNumpad7},
        {"Shift+1 is still the 1 key", Qt::Key_Exclam, Qt::ShiftModifier, 10, vk1},
        {"End", Qt::Key_End, Qt::NoModifier, 115, vkEnd},
        {"F7", Qt::Key_F7, Qt::NoModifier, 73, vkF7},
        {"an arrow", Qt::Key_Left, Qt::NoModifier, 113, vkLeft},
        {"Space", Qt::Key_Space, Qt::NoModifier, 65, vkSpace},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, 104, vkReturn},
        {"a key with no code of its own", Qt::Key_AltGr, Qt::NoModifier, 108, vkOther},
        {"no scan code and no meaning", 0x042B, Qt::NoModifier, 0, vkOther},
        {"no key at all", 0, Qt::NoModifier, 0, vkNone},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.modifiers, c.scanCode), c.vk) << c.name;
    EXPECT_EQ(ShiftFromQt(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier), ssCtrl | ssShift);
}

// Nothing but the program itself hands the keys back when a dialog or box closes: with no
// window manager the play field would be left deaf.
TEST_F(QtShellTest, EveryDialogAndBoxGivesTheKeysBackToThePlayField)
{
    TNewGameDialog newGame(window.get());
    TGameSetupDialog gameSetup(window.get());
    TAboutBox about(window.get());
    platform->newGameDialog = &newGame;
    platform->gameSetupDialog = &gameSetup;
    platform->aboutBox = &about;
    AnswerModalsWithReturn();
    const std::function<void()> opens[] = {
        [&] { platform->MessageBox("Remove...", "Level was removed\nResult: 0", mbIconNone, mbOK); },
        [&] { platform->MessageBox("Quarrendell", "Level was changed. Save?", mbIconQuestion, mbYesNo); },
        [&] { window->ActionFor("Gamesetup1")->trigger(); },
        [&] { window->ActionFor("N5")->trigger(); },
        [&] { window->ActionFor("Keys1")->trigger(); },
    };
    for (const auto& open : opens) {
        open();
        Settle();
        if (ProgramGivesTheKeys()) {
            EXPECT_EQ(QApplication::activeWindow(), window.get()) << shownTitles.back();
        }
        EXPECT_EQ(KeysWidget(), window->Canvas()) << shownTitles.back();
    }
    EXPECT_EQ(shownTitles, (std::vector<std::string>{"Remove...", "Quarrendell", "Game options", "About", "Keys"}));
    platform->newGameDialog = nullptr;
    platform->gameSetupDialog = nullptr;
    platform->aboutBox = nullptr;
}

// A lesson's note stays on the play field, at its size, when the window changes size and the
// field is centred and scaled anew (another window size, fullscreen).
TEST_F(QtShellTest, ALessonNoteFollowsThePlayFieldWhenTheWindowChangesSize)
{
    platform->ShowNote("Level 1: Walk", "Walk to the treasure.", {});
    QLabel* note = platform->Note();
    ASSERT_NE(note, nullptr);
    TCanvas* canvas = window->Canvas();
    const QRect before = canvas->FrameRect();
    EXPECT_EQ(note->x(), before.x() + before.width() / 10);
    EXPECT_EQ(note->font().pixelSize(), 13);
    // Fullscreen centres the field on the screen; back in the window it is at the corner again.
    for (const bool fullscreen : {true, false}) {
        window->Display().ToggleFullscreen();
        Settle();
        const QRect field = canvas->FrameRect();
        EXPECT_EQ(field != before, fullscreen);
        EXPECT_EQ(note->geometry().topLeft(), QPoint(field.x() + field.width() / 10, field.y() + field.height() / 5))
            << fullscreen;
        EXPECT_EQ(note->width(), field.width() * 4 / 5) << fullscreen;
        EXPECT_EQ(note->font().pixelSize(), 13 * field.width() / 480) << fullscreen;
        EXPECT_TRUE(field.contains(note->geometry())) << fullscreen;
    }
}

// Open, a lesson's note keeps off the rows that hold what the player must see: here a shelf in
// the upper third, so the note goes below it and stays on the field.
TEST_F(QtShellTest, ALessonNoteKeepsOffTheBusyRows)
{
    std::vector<int> weights(20, 0);
    for (int row = 3; row <= 7; ++row)
        weights[row] = 20;
    platform->ShowNote("Level 17: Ropes", "Walk off the ledge.", weights);
    QLabel* note = platform->Note();
    ASSERT_NE(note, nullptr);
    const QRect field = window->Canvas()->FrameRect();
    const int row = field.height() * 400 / 440 / 20; // the status line is under the level's rows
    EXPECT_GE(note->y(), field.y() + 8 * row);
    EXPECT_TRUE(field.contains(note->geometry()));
    // The same note over an empty field sits at the fifth row, where it always was.
    platform->ShowNote("Level 1: Walk", "Walk to the treasure.", std::vector<int>(20, 0));
    EXPECT_EQ(note->y(), field.y() + 4 * row);
}

// Esc closes an open menu; the arrows then go to the hero again, not through the menu bar.
TEST_F(QtShellTest, EscClosingAMenuGivesTheKeysBackToThePlayField)
{
    window->activateWindow();
    window->Canvas()->setFocus();
    Settle();
    QMenuBar* bar = window->menuBar();
    for (QAction* title : bar->actions()) {
        if (!title->menu())
            continue;
        bar->setActiveAction(title);
        Settle();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << title->text().toStdString();
        QTest::keyClick(popup, Qt::Key_Escape);
        Settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << title->text().toStdString();
        EXPECT_EQ(KeysWidget(), window->Canvas()) << title->text().toStdString();
    }
}

// Keys handed in the way the window system hands them, to the window rather than to a widget:
// offscreen, and on Wayland through the real window of the compositor.
TEST_F(QtShellTest, KeysThroughTheWindowSystemReachTheGame)
{
    TForm1& form = window->Form();
    QWindow* through = window->windowHandle();
    ASSERT_NE(through, nullptr);
    QTest::keyClick(through, Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_EQ(form.gameMode, gmEditor);
    const int row = form.editLevel.cursorRow;
    QTest::keyClick(through, Qt::Key_5);
    EXPECT_EQ(form.editLevel.GetCell(row, 0), tileBrick);
    const int col = form.editLevel.cursorCol;
    QTest::keyClick(through, Qt::Key_Right);
    ASSERT_EQ(form.editLevel.cursorCol, col + 1);
    QTest::keyClick(through, Qt::Key_3);
    EXPECT_EQ(form.editLevel.GetCell(row, col + 1), tileLadder);
}

TEST_F(QtShellTest, CtrlNReturnAndAnArrowStartPlayWithNoClick)
{
    std::filesystem::copy_file(std::filesystem::path(QUARRENDELL_DATA_DIR) / "delvex.lvl", "delvex.lvl");
    TNewGameDialog newGame(window.get());
    platform->newGameDialog = &newGame;
    TForm1& form = window->Form();
    AnswerModalsWithReturn();
    TypeKey(Qt::Key_N, Qt::ControlModifier);
    HoldTheLoop();
    Settle();
    EXPECT_EQ(shownTitles, std::vector<std::string>{"New game"});
    EXPECT_EQ(form.gameMode, gmReady);
    TypeKey(Qt::Key_Right);
    EXPECT_EQ(form.gameMode, gmPlaying);
    EXPECT_EQ(form.hero.dirFav, dirRight);
    platform->newGameDialog = nullptr;
}

TEST_F(QtShellTest, ThePresentLogGetsTheMillisecondAndDelayOfEveryPresent)
{
    const std::string log = dir + "/presents.log";
    setenv("QUARRENDELL_PRESENT_LOG", log.c_str(), 1);
    {
        TQtPlatform logging(std::make_unique<TRecordingSoundLib>());
        TMainWindow shown(logging);
        shown.Form().frameDelay = 31;
        logging.Present(shown.Form().frameBitmap);
        const TRect changed[] = {{0, 0, 16, 20}};
        logging.PresentChanges(shown.Form().frameBitmap, changed, 1);
    }
    unsetenv("QUARRENDELL_PRESENT_LOG");
    std::ifstream in(log);
    double first = -1, second = -1;
    int delay1 = 0, delay2 = 0;
    ASSERT_TRUE(in >> first >> delay1 >> second >> delay2);
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, first);
    EXPECT_EQ(delay1, 31);
    EXPECT_EQ(delay2, 31);
    std::string more;
    EXPECT_FALSE(in >> more) << "one line a present";
}

// Options > Keys... in the real window: a key pressed for Dig, a refused one with its reason,
// OK; then the new key digs, the old one no longer, and the choice is in quarrendell.cfg for
// the next start.
TEST_F(QtShellTest, TheKeysWindowRemapsAKeyForPlayAndTheNextStart)
{
    std::filesystem::copy_file(std::filesystem::path(QUARRENDELL_DATA_DIR) / "delvex.lvl", "delvex.lvl");
    std::vector<std::string> messages;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "KeysDialog" || !dialog->isVisible())
            return;
        answer.stop();
        auto* table = dialog->findChild<QTableWidget*>("KeysTable");
        auto* message = dialog->findChild<QLabel*>("KeysMessage");
        auto* change = dialog->findChild<QPushButton*>("ChangeBtn");
        auto* ok = dialog->findChild<QPushButton*>("OKBtn");
        ASSERT_TRUE(table && message && change && ok);
        EXPECT_EQ(table->rowCount(), actionCount);
        EXPECT_EQ(table->item(4, 0)->text(), "Dig");
        EXPECT_EQ(table->item(4, 1)->text(), "Space");
        // Esc, while the window waits, is a key like any other: it does not close the window.
        for (int key : {Qt::Key_Left, Qt::Key_Escape, Qt::Key_Z}) {
            table->setCurrentCell(4, 0);
            change->click();
            messages.push_back(message->text().toStdString());
            // To the widget of the window that has the keys, as the window system hands them.
            QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(focus, &press);
            messages.push_back(message->text().toStdString());
            EXPECT_TRUE(dialog->isVisible());
        }
        EXPECT_EQ(table->item(4, 1)->text(), "Z");
        ok->click();
    });
    answer.start();
    window->ActionFor("Keys1")->trigger();
    Settle();
    const std::vector<std::string> want = {"Press the new key for \"Dig\".",
        "Left arrow is already the key for \"Run left\".", "Press the new key for \"Dig\".",
        "Esc is already the key for \"Pause\".", "Press the new key for \"Dig\".",
        "The key for \"Dig\" is now Z."};
    EXPECT_EQ(messages, want);

    TForm1& form = window->Form();
    {
        TNewGameDialog newGame(window.get());
        platform->newGameDialog = &newGame;
        AnswerModalsWithReturn();
        TypeKey(Qt::Key_N, Qt::ControlModifier);
        HoldTheLoop();
        Settle();
        platform->newGameDialog = nullptr;
        answerer.reset();
    }
    ASSERT_EQ(form.gameMode, gmReady);
    Key(QEvent::KeyPress, Qt::Key_Right);
    Key(QEvent::KeyRelease, Qt::Key_Right);
    ASSERT_EQ(form.gameMode, gmPlaying);
    Key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_FALSE(form.command.dig);
    Key(QEvent::KeyPress, Qt::Key_Z);
    EXPECT_TRUE(form.command.dig);

    form.gameMode = gmIdle;
    window->close();
    std::ifstream cfg(TShellSettings::fileName);
    std::string text((std::istreambuf_iterator<char>(cfg)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("key.dig=Z\n"), std::string::npos) << text;
    window.reset();
    window = std::make_unique<TMainWindow>(*platform);
    EXPECT_EQ(window->Form().keyBindings.KeyOf(TGameAction::dig), vkZ);
}

// A refused key leaves the Keys window waiting: the key pressed next, with no second click on
// Change key, is the one taken; then Return is OK, not Change key again.
TEST_F(QtShellTest, AfterARefusedKeyTheKeysWindowTakesTheNextOne)
{
    std::vector<std::string> messages;
    QString dig;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "KeysDialog" || !dialog->isVisible())
            return;
        answer.stop();
        auto* table = dialog->findChild<QTableWidget*>("KeysTable");
        auto* message = dialog->findChild<QLabel*>("KeysMessage");
        auto* change = dialog->findChild<QPushButton*>("ChangeBtn");
        auto* ok = dialog->findChild<QPushButton*>("OKBtn");
        ASSERT_TRUE(table && message && change && ok);
        table->setCurrentCell(4, 0);
        change->setFocus(); // as a click of the mouse leaves it
        change->click();
        const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F7, Qt::NoModifier},
            {Qt::Key_N, Qt::ControlModifier}, {Qt::Key_B, Qt::AltModifier}, {Qt::Key_Escape, Qt::NoModifier},
            {Qt::Key_X, Qt::NoModifier}};
        for (const auto& [key, modifiers] : keys) {
            QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QCoreApplication::sendEvent(focus, &press);
            messages.push_back(message->text().toStdString());
            EXPECT_TRUE(dialog->isVisible());
        }
        dig = table->item(4, 1)->text();
        // Taken: the window waits no more, so Return is OK's again.
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        if (dialog->isVisible())
            ok->click();
    });
    answer.start();
    window->ActionFor("Keys1")->trigger();
    Settle();
    const std::vector<std::string> want = {"F7 is the shortcut of the menu item \"Load game\".",
        "A key pressed with Ctrl or Alt cannot be a game key: press it alone.",
        "A key pressed with Ctrl or Alt cannot be a game key: press it alone.",
        "Esc is already the key for \"Pause\".", "The key for \"Dig\" is now X."};
    EXPECT_EQ(messages, want);
    EXPECT_EQ(dig, "X");
    EXPECT_EQ(window->Form().keyBindings.KeyOf(TGameAction::dig), vkX);
}
