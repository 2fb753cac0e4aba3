// SPDX-License-Identifier: GPL-3.0-or-later
// The real Qt window on an offscreen screen of 2560 x 1600: whole-number sizes, placement on
// the screen, pausing when the focus goes, and one copy per folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "files/TShellSettings.h"
#include "platform/headless/THeadlessPlatform.h"
#include "platform/qt/TDisplayMode.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TQtPlatform.h"
#include "platform/qt/TSingleInstance.h"
#include "TWindowApp.h"

namespace {

// Opens the real main window in a temporary folder of its own and checks how it sizes, places,
// repaints and pauses itself, and how a second copy gives way. Open saves the wanted scale first
// and then builds the platform and the window, so that they start from that setting. The tests act
// through menu commands, the platform or the canvas, and call Settle to let Qt deliver the
// resulting events before they compare. Tests that run several cases reset the window and then the
// platform before they call Open again.
class WindowShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WindowApp(); }
    void SetUp() override
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/quarrendell-window-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        std::filesystem::copy_file(std::string(QUARRENDELL_DATA_DIR) + "/delvex.lvl", "delvex.lvl");
    }
    void TearDown() override
    {
        // The window holds on to the platform it was built with, so it is destroyed first. The old
        // folder becomes current again before the temporary one is removed.
        window.reset();
        platform.reset();
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }
    void Open(int scale)
    {
        TShellSettings settings;
        settings.scale = scale;
        ASSERT_TRUE(settings.Write());
        // This assignment destroys a previous platform before the next line replaces the window,
        // so a repeated Open needs both reset beforehand, the window first.
        platform = std::make_unique<TQtPlatform>(std::make_unique<TRecordingSoundLib>());
        window = std::make_unique<TMainWindow>(*platform);
        window->show();
        QCoreApplication::processEvents();
    }
    static void Settle()
    {
        // Handling one event can post another, such as a repaint after a resize, so several passes
        // are made.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    std::filesystem::path oldDir;
    std::string dir;
    std::unique_ptr<TQtPlatform> platform;
    std::unique_ptr<TMainWindow> window;
};

TEST_F(WindowShellTest, TheScreenIsTheOneConfigured)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, screenWidth, screenHeight));
}

TEST_F(WindowShellTest, TheSavedScaleSizesThePlayFieldAndTheLargestThatFitsWins)
{
    // 4 x 440 and the menu bar do not fit in 1600 pixels: the window opens at 3x.
    const struct {
        int saved;
        int shown;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {8, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        Open(c.saved);
        EXPECT_EQ(window->Display().Scale(), c.shown);
        EXPECT_EQ(window->Canvas()->size(), QSize(480 * c.shown, 440 * c.shown));
        EXPECT_EQ(window->Canvas()->FrameRect(), QRect(0, 0, 480 * c.shown, 440 * c.shown));
        // The size menu offers only what the screen holds, and marks the one in use.
        for (int i = 0; i < TShellSettings::maxScale; ++i) {
            // Sizes counts from 0 while scales count from 1: entries 0 to 2 are 1x to 3x, and with
            // 3x shown entry 2 carries the mark.
            EXPECT_EQ(window->Form().menu.Sizes[i].visible, i < 3) << i;
            EXPECT_EQ(window->Form().menu.Sizes[i].checked, i + 1 == c.shown) << i;
        }
        window.reset();
        platform.reset();
    }
}

TEST_F(WindowShellTest, ASizeChosenFromTheMenuIsKeptForTheNextStart)
{
    Open(1);
    // The size commands follow one another, so one past the 1x command is 2x: 480 x 440 becomes
    // 960 x 880.
    window->Form().MenuClick(cmdSize1x1 + 1);
    Settle();
    EXPECT_EQ(window->Canvas()->size(), QSize(960, 880));
    window->close();
    TShellSettings kept;
    ASSERT_TRUE(kept.Read());
    EXPECT_EQ(kept.scale, 2);
}

TEST_F(WindowShellTest, MousePointsAreTheFramesPixelsAtEveryScale)
{
    Open(3);
    EXPECT_EQ(window->Canvas()->ToFrame(QPoint(0, 0)), QPoint(0, 0));
    // At 3x a frame pixel covers three canvas pixels each way. 3 * 479 + 2 = 1439 is the last one
    // of column 479, and in the next check 48 falls in column 16 while 47 still falls in row 15.
    EXPECT_EQ(window->Canvas()->ToFrame(QPoint(3 * 479 + 2, 3 * 439 + 2)), QPoint(479, 439));
    EXPECT_EQ(window->Canvas()->ToFrame(QPoint(3 * 16, 3 * 16 - 1)), QPoint(16, 15));
}

TEST_F(WindowShellTest, ASavedPlaceOffTheScreenOpensTheWindowWhollyOnIt)
{
    Open(2);
    const QSize size = window->frameGeometry().size();
    const struct {
        // The second and third places lie wholly off the screen and must end up centred. The last
        // one starts on the screen, but a 2x canvas is 960 wide and 2400 + 960 passes 2560, so the
        // window has to move; only its being wholly visible is checked.
        int left, top;
        bool centred;
    } cases[] = {{100, 80, false}, {5000, 4000, true}, {-3000, 200, true}, {2400, 1500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        platform->SetWindowPos(c.left, c.top);
        Settle();
        // pos() is the corner of the window with its frame, so it is paired with the frame's size
        // and not with the size of the contents.
        const QRect placed(window->pos(), size);
        EXPECT_TRUE(QRect(0, 0, screenWidth, screenHeight).contains(placed)) << placed.x() << "," << placed.y();
        if (c.centred) {
            EXPECT_EQ(placed.center(), QRect(0, 0, screenWidth, screenHeight).center());
        } else if (c.left == 100) {
            EXPECT_EQ(window->pos(), QPoint(100, 80));
        }
    }
}

TEST_F(WindowShellTest, FullscreenTakesTheLargestWholeScaleCentredAndEndsAsItWas)
{
    Open(1);
    window->Form().MenuClick(cmdFullscreen1);
    Settle();
    EXPECT_TRUE(window->Display().Fullscreen());
    EXPECT_FALSE(window->menuBar()->isVisible());
    // 1600 / 440 gives 3: 1440 x 1320, centred on the screen.
    const QRect frame = window->Canvas()->FrameRect();
    EXPECT_EQ(frame.size(), QSize(1440, 1320));
    // FrameRect is in canvas coordinates, so its centre is mapped to the window, which in
    // fullscreen starts at the screen's corner.
    EXPECT_EQ(window->Canvas()->mapTo(window.get(), frame.center()), QRect(0, 0, screenWidth, screenHeight).center());
    // The same command switches back, and the canvas must return to the 1x it had before.
    window->Form().MenuClick(cmdFullscreen1);
    Settle();
    EXPECT_FALSE(window->Display().Fullscreen());
    EXPECT_TRUE(window->menuBar()->isVisible());
    EXPECT_EQ(window->Canvas()->size(), QSize(480, 440));
}

// Records the regions the canvas is asked to repaint.
class TPaintRegions : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // False lets the event go on to the canvas, which still paints itself.
        return false;
    }
    std::vector<QRegion> regions;
};

TEST_F(WindowShellTest, OnlyTheChangedRectanglesAreRepaintedAtEveryScaleAndFullscreen)
{
    for (int mode : {1, 2, 3, 0}) { // 0: fullscreen, the picture centred at 3x
        SCOPED_TRACE(mode);
        Open(mode == 0 ? 1 : mode);
        if (mode == 0)
            window->Form().MenuClick(cmdFullscreen1);
        TCanvas& canvas = *window->Canvas();
        TSurface& frame = window->Form().frameBitmap;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                frame.At(x, y) = Rgb(x, y, x ^ y);
        // Makes this the picture on show, so that the later changes can be drawn as parts of it.
        // Settling before the filter is installed keeps these first paints out of the record.
        platform->Present(frame);
        Settle();
        const QRect target = canvas.FrameRect();
        const int s = target.width() / 480;
        EXPECT_EQ(s, mode == 0 ? 3 : mode);

        TPaintRegions paints;
        canvas.installEventFilter(&paints);
        const TRect changed[] = {{16, 20, 32, 20}, {0, 420, 480, 20}};
        platform->PresentChanges(frame, changed, 2);
        Settle();
        QRegion expected;
        // The changes are in frame pixels and the region in canvas pixels. At 3x in a window,
        // where the picture starts at 0,0, the first rectangle becomes 48,60 with a size of 96 x
        // 60.
        for (const TRect& r : changed)
            expected += QRect(target.x() + r.x * s, target.y() + r.y * s, r.width * s, r.height * s);
        // Both rectangles must arrive in a single paint event, whose region is exactly their
        // union.
        ASSERT_EQ(paints.regions.size(), 1u);
        EXPECT_EQ(paints.regions[0], expected);

        // A whole present, or changes to a picture other than the one shown (the editor's was):
        // all of it again.
        const TSurface editor(480, 440, 0);
        for (bool whole : {true, false}) {
            // Each pass shows the other picture first, so the frame is no longer the one on show
            // when it is presented again.
            platform->Present(editor);
            Settle();
            paints.regions.clear();
            if (whole)
                platform->Present(frame);
            else
                platform->PresentChanges(frame, changed, 2);
            Settle();
            ASSERT_EQ(paints.regions.size(), 1u);
            EXPECT_EQ(paints.regions[0], QRegion(canvas.rect()));
        }
        canvas.removeEventFilter(&paints);

        // A part that is no whole number of squares still shows each frame pixel as its square.
        const QRect part(target.x() + 5 * s + 1, target.y() + 7 * s + 1, 10 * s - 1, 3 * s);
        QImage shot(canvas.size(), QImage::Format_RGB32);
        shot.fill(0x123456);
        // render puts the region's corner at the given offset, so passing the part's own corner
        // keeps image and canvas coordinates equal.
        canvas.render(&shot, part.topLeft(), QRegion(part));
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, frame.At((x - target.x()) / s, (y - target.y()) / s))
                    << x << "," << y;
        // The pixel just left of the part must keep the fill colour, which shows that the painting
        // stayed inside the region.
        EXPECT_EQ(shot.pixel(part.left() - 1, part.top()) & 0xFFFFFF, 0x123456u);
        window.reset();
        platform.reset();
    }
}

TEST_F(WindowShellTest, LosingTheFocusPausesPlayAndNothingElse)
{
    const struct {
        TGameMode before;
        bool option;
        TGameMode after;
    } cases[] = {
        {gmPlaying, true, gmPaused},
        {gmPlaying, false, gmPlaying},
        {gmIdle, true, gmIdle},
        {gmReady, true, gmReady},
        {gmPaused, true, gmPaused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        Open(1);
        TForm1& form = window->Form();
        // The option is expected to be on in a newly opened window, so the command is sent only
        // for the case that wants it off.
        if (!c.option)
            form.MenuClick(cmdPausewheninactive1);
        if (c.before != gmIdle) {
            form.Newgame1Click();
            // Armed, the 1 ms timer would start the game's loop inside Settle, never to return.
            form.timerEnabled = false;
            window->SetTimerEnabled(false);
            Settle();
        }
        // Newgame1Click has set a mode of its own, so the mode under test is written after it.
        form.gameMode = c.before;
        // The window must be active first, or there would be no focus to lose.
        window->activateWindow();
        Settle();
        // Another program takes the focus: no window of ours is active any more.
        QApplication::setActiveWindow(nullptr);
        Settle();
        EXPECT_EQ(form.gameMode, c.after);
        form.gameMode = gmIdle;
        window.reset();
        platform.reset();
    }
}

TEST_F(WindowShellTest, ASecondStartInTheFolderRaisesTheFirstAndStops)
{
    Open(1);
    TSingleInstance first;
    ASSERT_TRUE(first.Claim());
    first.Listen(window.get());

    // The second copy runs in another process, as it would; it must give way.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The exit code carries the result to the parent: 0 when the claim was refused and the
        // first copy signalled, 1 when the claim succeeded, 2 when it was refused without a
        // signal. _exit ends the child without running the exit handlers it inherited from the
        // test process.
        TSingleInstance second;
        const bool claimed = second.Claim();
        ::_exit(claimed ? 1 : second.Signalled() ? 0 : 2);
    }
    int status = -1;
    // The parent keeps handling events so that the request can reach its listener. It stops at the
    // first request, or after 200 rounds, which with 5 ms of sleep in each is at least a second.
    for (int i = 0; i < 200 && first.RaiseRequests() == 0; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ::usleep(5000);
    }
    // Waits for the child to end and collects its status.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(first.RaiseRequests(), 1);
}

} // namespace
