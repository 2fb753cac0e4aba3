// SPDX-License-Identifier: GPL-3.0-or-later
// The player's first hour on a desktop with a window manager: the real program's first and
// second start, and the game's window played with keys sent through the X server.
#include "TDesktop.h"

#include <QScreen>
#include <QWidget>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

#include "../app/TAsciiLevel.h"
#include "app/TReplayVerify.h"
#include "files/TLevelProgress.h"
#include "files/TReplay.h"
#include "files/TShellSettings.h"
#include "platform/headless/THeadlessPlatform.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TNewGameDialog.h"
#include "platform/qt/TQtPlatform.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const char* const dataFiles[] = {"delvex.lvl", "dead.wav", "drop.wav", "gold.wav", "good.wav", "rise.wav", "step.wav"};

std::string Bytes(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TFolder {
public:
    TFolder()
    {
        char pattern[] = "/tmp/quarrendell-desktop-XXXXXX";
        dir = ::mkdtemp(pattern);
        old = fs::current_path();
        fs::current_path(dir);
    }
    ~TFolder()
    {
        fs::current_path(old);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    fs::path dir, old;
};

// Waits up to a limit for a window of that title; its id, or 0.
unsigned long WaitForWindow(const std::string& title, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (const unsigned long id = TDesktop::WindowNamed(title))
            return id;
        std::this_thread::sleep_for(50ms);
    }
    return 0;
}

// "Geometry: 960x913" of xdotool's answer.
std::pair<int, int> WindowSize(unsigned long id)
{
    const std::string out = TDesktop::Run("xdotool getwindowgeometry " + std::to_string(id));
    const std::size_t at = out.find("Geometry: ");
    int w = 0, h = 0;
    if (at != std::string::npos)
        std::sscanf(out.c_str() + at, "Geometry: %dx%d", &w, &h);
    return {w, h};
}

// The real program in a folder of its own; it ends as the desktop closes it.
class TRealGame {
public:
    TRealGame()
    {
        pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::setenv("DISPLAY", TDesktop::Display().c_str(), 1);
            ::execl(QUARRENDELL_GAME, QUARRENDELL_GAME, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    // Ctrl+Q in the main window, as the player ends it; true when it ended within a few seconds.
    bool Quit(unsigned long window)
    {
        TDesktop::Run("xdotool windowactivate --sync " + std::to_string(window));
        TDesktop::Key("ctrl+q");
        for (int i = 0; i < 100; ++i) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    ~TRealGame()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    pid_t pid = -1;
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!TDesktop::Start(why))
            GTEST_SKIP() << why;
    }
};

TEST_F(DesktopTest, TheFirstStartWelcomesInAWindowOfTwiceTheSizeAndTheSecondDoesNot)
{
    TFolder folder;
    for (const char* name : dataFiles)
        fs::copy_file(fs::path(QUARRENDELL_DATA_DIR) / name, name);
    {
        TRealGame game;
        const unsigned long main = WaitForWindow("Quarrendell", 10s);
        ASSERT_NE(main, 0u);
        const unsigned long welcome = WaitForWindow("How to play", 5s);
        ASSERT_NE(welcome, 0u) << "no How to play on the first start";
        // 2x on 1920 x 1080: the play field 960 wide and 880 high under the menu bar.
        const auto [w, h] = WindowSize(main);
        EXPECT_EQ(w, 960);
        EXPECT_GE(h, 880 + 20);
        EXPECT_LE(h, TDesktop::height);
        TDesktop::Run("xdotool windowactivate --sync " + std::to_string(welcome));
        TDesktop::Key("Return");
        for (int i = 0; i < 40 && TDesktop::WindowNamed("How to play"); ++i)
            std::this_thread::sleep_for(50ms);
        EXPECT_EQ(TDesktop::WindowNamed("How to play"), 0u);
        ASSERT_TRUE(game.Quit(main));
    }
    const std::string cfg = Bytes(TShellSettings::fileName);
    EXPECT_NE(cfg.find("scale=2\n"), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("welcomed=1\n"), std::string::npos) << cfg;
    {
        TRealGame game;
        const unsigned long main = WaitForWindow("Quarrendell", 10s);
        ASSERT_NE(main, 0u);
        EXPECT_EQ(WaitForWindow("How to play", 2s), 0u) << "How to play again on a second start";
        EXPECT_EQ(WindowSize(main).first, 960); // the size kept
        ASSERT_TRUE(game.Quit(main));
    }
}

// The game's own window in this process, on the desktop: its state can be read while the keys
// come through the X server.
class DesktopGameTest : public DesktopTest {
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        if (!TDesktop::Start(why))
            return;
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "test_desktop";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        folder = std::make_unique<TFolder>();
        // Not a first start: the window at 1x, How to play seen.
        std::ofstream("quarrendell.cfg") << "scale=1\nwelcomed=1\n";
    }
    void Open()
    {
        platform = std::make_unique<TQtPlatform>(std::make_unique<TRecordingSoundLib>());
        window = std::make_unique<TMainWindow>(*platform);
        newGame = std::make_unique<TNewGameDialog>(window.get());
        platform->newGameDialog = newGame.get();
        window->show();
        // Until the window manager has framed the window and given it the keys: on a busy
        // machine that took longer than a fixed wait, and the first key went nowhere.
        const std::string id = std::to_string(window->winId());
        for (int i = 0; i < 500 && TDesktop::Run("xdotool getactivewindow") != id + "\n"; ++i) {
            if (i % 25 == 5)
                TDesktop::Run("xdotool windowactivate " + id);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    void TearDown() override
    {
        newGame.reset();
        window.reset();
        platform.reset();
        folder.reset();
    }
    TForm1& Form() { return window->Form(); }

    // One step of a script: at least `after` milliseconds after the step before, and once
    // `ready` holds (when given), `act` runs, in whatever loop runs then (the game's own once
    // play began, a dialog's while one is open).
    struct TStage {
        int after = 0;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    using TScript = std::vector<TStage>;

    // Runs the steps in order; after the last the game's loop is left, so that the test goes on.
    // Waiting for what a key answers, not for a fixed time, keeps it right on a busy machine.
    void Script(const TScript& stages)
    {
        bool done = false;
        bool timedOut = false;
        std::size_t next = 0;
        QElapsedTimer sinceLast;
        sinceLast.start();
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done)
                return;
            // A key the desktop lost can leave a dialog waiting in a loop of its own, where the
            // loop below never gets back: close it from here, so that the test fails, not hangs.
            if (waited.elapsed() >= 60000) {
                timedOut = done = true;
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                Form().gameMode = gmIdle;
                return;
            }
            if (next == stages.size()) {
                done = true;
                Form().gameMode = gmIdle;
                return;
            }
            const TStage& stage = stages[next];
            if (sinceLast.elapsed() < stage.after || (stage.ready && !stage.ready()))
                return;
            ++next; // before the step: a dialog it opens runs this timer again inside
            sinceLast.restart();
            if (stage.act)
                stage.act();
        });
        poll.start();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_FALSE(timedOut) << "the script stopped at step " << next;
    }
    // The keys of the desktop go to the main window.
    bool HasKeys() const { return QApplication::activeWindow() == window.get(); }
    // The play field as the X server shows it.
    QImage OnScreen()
    {
        QWidget* canvas = window->Canvas();
        const QPoint at = canvas->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), canvas->width(), canvas->height())
            .toImage();
    }
    static int PixelsOf(const QImage& image, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return count;
    }
    // New game, its name taken with Return once the box is up, and play started with Up (which
    // goes nowhere on a floor) once the level waits for it.
    TScript StartGame()
    {
        return {{0, nullptr, [] { TDesktop::Key("ctrl+n"); }},
            {0, [this] { return QApplication::activeModalWidget() == newGame.get() && newGame->isVisible(); },
                [this] {
                    // The window manager may not have given the box the keys yet.
                    TDesktop::Run("xdotool windowactivate --sync " + std::to_string(newGame->winId()));
                    TDesktop::Key("Return");
                }},
            // The key once the main window has the keys again: the window manager gives them
            // back a moment after the box is gone, and a key before that went nowhere.
            {0, [this] { return Form().gameMode == gmReady && !QApplication::activeModalWidget() && HasKeys(); },
                [] { TDesktop::Key("Up"); }},
            {0, [this] { return Form().gameMode == gmPlaying; }, nullptr}};
    }
    void Then(TScript& script, int after, std::function<void()> act, std::function<bool()> ready = nullptr)
    {
        script.push_back({after, std::move(ready), std::move(act)});
    }

    std::unique_ptr<TFolder> folder;
    std::unique_ptr<TQtPlatform> platform;
    std::unique_ptr<TMainWindow> window;
    std::unique_ptr<TNewGameDialog> newGame;
};

// Each choice of the two a test of its own, so that they run side by side.
class DesktopControlsTest : public DesktopGameTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Controls, DesktopControlsTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "HoldToMove" : "KeepGoing"; });

TEST_P(DesktopControlsTest, HoldToMoveStandsWhenTheArrowIsLetGo)
{
    const bool hold = GetParam();
    WriteMapFile("delvex.lvl", {CorridorLevel("P")});
    Open();
    Form().shell.holdToMove = hold;
    int heldTo = -1, later = -1, laterPh = -1;
    int mode = -1;
    TScript steps = StartGame();
    Then(steps, 400, [] { TDesktop::KeyDown("Right"); });
    Then(steps, 350, [] { TDesktop::KeyUp("Right"); });
    Then(steps, 850, [&] { heldTo = Form().hero.posX; });
    Then(steps, 800, [&] {
        later = Form().hero.posX;
        laterPh = Form().hero.ph;
        mode = Form().gameMode;
    });
    Script(steps);
    EXPECT_EQ(mode, gmPlaying);
    EXPECT_GE(heldTo, 1); // he walked while the arrow was down
    if (hold) {
        EXPECT_EQ(later, heldTo); // and stood once it was let go
        EXPECT_EQ(laterPh, 0);
    } else {
        EXPECT_GT(later, heldTo); // he keeps going
    }
}

TEST_F(DesktopGameTest, AnOpenMenuHoldsTheScore)
{
    WriteMapFile("delvex.lvl", {CorridorLevel("P$$$$$")});
    Open();
    Form().frameDelay = 6; // a point every 48 ticks: about every 0.3 s
    struct {
        int score = -1, time = -1, pixelX = -1;
    } opened, held, closed;
    TScript steps = StartGame();
    Then(steps, 100, [] { TDesktop::Key("Right"); });
    Then(steps, 800, [] { TDesktop::Key("alt+f"); });
    // Counted from the moment the menu is on screen.
    Then(
        steps, 0, [&] { opened = {Form().gameSK.Score, Form().gameSK.TimeCount, Form().hero.pixelX}; },
        [this] { return platform->MenuOpen(); });
    QElapsedTimer sinceClosed;
    Then(steps, 2000, [&] {
        held = {Form().gameSK.Score, Form().gameSK.TimeCount, Form().hero.pixelX};
        EXPECT_TRUE(platform->MenuOpen());
        TDesktop::Key("Escape");
    });
    Then(steps, 0, [&] { sinceClosed.start(); }, [this] { return !platform->MenuOpen(); });
    // Read once the clock took a point again, or two seconds after the menu closed.
    Then(steps, 0, [&] { closed = {Form().gameSK.Score, Form().gameSK.TimeCount, Form().hero.pixelX}; },
        [&] { return Form().gameSK.Score < held.score || sinceClosed.elapsed() >= 2000; });
    Script(steps);
    ASSERT_GT(opened.score, 5);
    // Two seconds with File open: not a tick.
    EXPECT_EQ(held.score, opened.score);
    EXPECT_EQ(held.time, opened.time);
    EXPECT_EQ(held.pixelX, opened.pixelX);
    // Two seconds after it closed: the clock took its points again.
    EXPECT_LT(closed.score, held.score);
}

class DesktopDeathTest : public DesktopGameTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Deaths, DesktopDeathTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "ADeathYouCanSee" : "AsDrawn"; });

TEST_P(DesktopDeathTest, ACaughtHeroStaysVisibleBeforeTheReadyFrame)
{
    const bool visible = GetParam();
    WriteMapFile("delvex.lvl", {CorridorLevel("P  E=")});
    Open();
    Form().shell.visibleDeath = visible;
    int ringAtOnce = -1, ringLater = -1, keyDuring = -1, modeDuring = -1, keyAfter = -1;
    QElapsedTimer sinceCatch;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (sinceCatch.isValid() || Form().gameSK.Lives != 9)
            return;
        sinceCatch.start();
        QTimer::singleShot(60, Qt::PreciseTimer, [&] {
            ringAtOnce = PixelsOf(OnScreen(), qRgb(255, 40, 40));
            TDesktop::Key("Right");
        });
        QTimer::singleShot(250, Qt::PreciseTimer, [&] {
            keyDuring = Form().startKeyState;
            modeDuring = Form().gameMode;
        });
        QTimer::singleShot(1000, Qt::PreciseTimer, [&] {
            ringLater = PixelsOf(OnScreen(), qRgb(255, 40, 40));
            TDesktop::KeyDown("Right");
        });
        QTimer::singleShot(1200, Qt::PreciseTimer, [&] {
            keyAfter = Form().startKeyState;
            TDesktop::KeyUp("Right");
        });
    });
    watch.start();
    TScript steps = StartGame();
    QElapsedTimer sinceRight;
    Then(steps, 300, [&] {
        TDesktop::Key("Right");
        sinceRight.start();
    });
    // Over once the last look after the catch is taken; a hero never caught ends it after a while.
    Then(steps, 0, nullptr, [&] { return keyAfter != -1 || sinceRight.elapsed() > 10000; });
    Script(steps);
    ASSERT_TRUE(sinceCatch.isValid()) << "the enemy never caught the hero";
    if (visible) {
        EXPECT_GT(ringAtOnce, 40); // the catch, the hero ringed
        EXPECT_EQ(keyDuring, 0);   // keys wait while it shows
        EXPECT_EQ(modeDuring, gmReady);
        EXPECT_EQ(keyAfter, 2); // and are taken once it is over
    } else {
        EXPECT_EQ(ringAtOnce, 0);         // the ready frame at once
        EXPECT_EQ(modeDuring, gmPlaying); // whose key starts the level again
    }
    EXPECT_EQ(ringLater, 0);
}

TEST_F(DesktopGameTest, PracticePlaysAReachedLevelWithNoHighScoreEntry)
{
    WriteMapFile("delvex.lvl", {CorridorLevel("P   X"), CorridorLevel("P  E="), CorridorLevel("P")});
    TLevelProgress reached;
    reached.Reach("delvex.lvl", 2);
    ASSERT_TRUE(reached.Write());
    Open();
    int mode = -1, testFlag = -1, level = -1, lives = -1, row = 0, modeAgain = -1;
    TScript steps;
    // File > Practice level..., the item before the menu's last (Replays...).
    Then(steps, 0, [] { TDesktop::Key("alt+f"); });
    Then(steps, 0, [] { TDesktop::Key("Up Up Return"); }, [this] { return platform->MenuOpen(); });
    // The list offers the latest level reached: Play.
    Then(steps, 0, [] {
        TDesktop::Run("xdotool windowactivate --sync " + std::to_string(QApplication::activeModalWidget()->winId()));
        TDesktop::Key("Return");
    }, [] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->objectName() == "Practice" && modal->isVisible();
    });
    Then(
        steps, 0,
        [&] {
            level = Form().gameSK.Level;
            lives = Form().gameSK.Lives;
            TDesktop::Key("Right");
        },
        [this] { return Form().gameMode == gmReady && !QApplication::activeModalWidget() && HasKeys(); });
    Then(
        steps, 300,
        [&] {
            mode = Form().gameMode;
            testFlag = Form().gameSK.TestFlag;
            row = Form().recordRow;
            TDesktop::Key("Right");
        },
        [this] { return Form().gameMode == gmGameOver; });
    Then(steps, 0, [&] { modeAgain = Form().gameMode; }, [this] { return Form().gameMode == gmReady; });
    Script(steps);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(lives, 1);
    EXPECT_EQ(mode, gmGameOver); // caught with its one life
    EXPECT_EQ(testFlag, 1);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(modeAgain, gmReady); // any key plays it again
    TGameSK::TScoreRecord record{};
    TGameSK::ReadScoreRow(record, 0, "delvex.top");
    std::string name;
    TGameSK::ScoreField(name, record, 0);
    EXPECT_EQ(name.find_first_not_of(' '), std::string::npos) << "an entry: " << name;
    EXPECT_FALSE(fs::exists("delvex.sav"));
}

// A game played with the keys through the X server, with a hole dug, a level won, the speed
// changed, a pause and a death, is kept as a replay that plays again to the same end and
// score, here and in quarrendell --verify-replay.
TEST_F(DesktopGameTest, AGamePlayedWithTheKeysIsKeptAsAReplayThatVerifies)
{
    TLevel first = CorridorLevel("P  $   X");
    first.SetCell(19, 0, tileBrick);
    WriteMapFile("delvex.lvl", {first, CorridorLevel("P    E")});
    Open();
    TScript steps = StartGame();
    Then(steps, 200, [] { TDesktop::Key("space"); });
    Then(steps, 300, [] { TDesktop::Key("Right"); }, [this] { return Form().playLevel.GetCell(19, 0) == tileHole; });
    Then(steps, 300, [] { TDesktop::Key("ctrl+x"); });
    // The second level waits for a key; Up starts it, then a pause, then on to the enemy.
    Then(steps, 0, [] { TDesktop::Key("Up"); }, [this] { return Form().gameSK.Level == 2 && Form().gameMode == gmReady; });
    Then(steps, 300, [] { TDesktop::Key("Escape"); }, [this] { return Form().gameMode == gmPlaying; });
    Then(steps, 600, [] { TDesktop::Key("Right"); }, [this] { return Form().gameMode == gmPaused; });
    Then(steps, 0, nullptr, [this] { return Form().gameSK.Lives == 9 && Form().gameMode == gmReady; });
    for (int i = 0; i < 6; ++i)
        Then(steps, 150, [] { TDesktop::Key("BackSpace"); });
    Then(steps, 0, nullptr, [this] { return Form().gameSK.GameFlag == 0; });
    Script(steps);
    ASSERT_EQ(Form().gameSK.GameFlag, 0);
    ASSERT_FALSE(Form().keptReplayName.empty());
    TReplay kept;
    ASSERT_TRUE(kept.Read(Form().keptReplayName));
    EXPECT_EQ(kept.outcome.level, 2);
    EXPECT_EQ(kept.outcome.score, Form().gameSK.Score);
    EXPECT_EQ(kept.outcome.digest, PlayDigest(Form().Play()));
    TReplayCursor cursor(kept.items);
    bool level = false, paused = false, speed = false, dig = false;
    while (!cursor.AtEnd()) {
        const TReplayItem item = cursor.Next();
        level |= item.kind == TReplayItem::level;
        paused |= item.kind == TReplayItem::waitPaused;
        speed |= item.kind == TReplayItem::speed;
        dig |= item.command.dig;
    }
    EXPECT_TRUE(level && paused && speed && dig) << level << paused << speed << dig;

    THeadlessPlatform quiet;
    const TReplayVerdict verdict = VerifyReplay(kept, quiet);
    EXPECT_TRUE(verdict.asRecorded) << verdict.departedAt;
    EXPECT_EQ(verdict.played.score, Form().gameSK.Score);
    const std::string game = (fs::path(QUARRENDELL_DATA_DIR).parent_path() / "quarrendell").string();
    const std::string out = TDesktop::Run(game + " --verify-replay " + Form().keptReplayName + "; echo status $?");
    EXPECT_NE(out.find("the game ends as recorded\nstatus 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("score: " + std::to_string(Form().gameSK.Score) + "\n"), std::string::npos) << out;
}

} // namespace
