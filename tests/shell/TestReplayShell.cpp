// SPDX-License-Identifier: GPL-3.0-or-later
// A replay watched in the real window: its tool window stands beside the main window, never
// over the play field, and its Stop button brings back the screen there was.
#include <gtest/gtest.h>

#include <QPushButton>

#include "../app/TAsciiLevel.h"
#include "ShellFixture.h"
#include "files/TReplay.h"
#include "platform/qt/TReplayWindows.h"

namespace {

TEST_F(QtShellTest, AWatchedReplaysToolWindowStandsBesideThePlayFieldAndStops)
{
    WriteMapFile("delvex.lvl", {CorridorLevel("P  $")});
    // A game played on a headless window of its own, in the same folder, and kept.
    std::string keptName;
    {
        THeadlessPlatform headless;
        TForm1 game(headless);
        headless.keyUpHandler = [&game](int key) { game.FormKeyUp(key, 0); };
        game.FormCreate();
        game.Newgame1Click();
        game.FormKeyDown(vkRight, 0);
        game.FormKeyUp(vkRight, 0);
        for (int pass = 0; pass < 60 && game.gameSK.GameFlag == 1; ++pass) {
            if (pass >= 20)
                game.FormKeyDown(vkBack, 0);
            game.LoopPass(true);
        }
        ASSERT_EQ(game.gameSK.GameFlag, 0);
        keptName = game.keptReplayName;
    }
    TReplay replay;
    ASSERT_TRUE(replay.Read(keptName));
    TForm1& form = window->Form();
    ASSERT_TRUE(form.WatchReplay(replay));
    window->Sync();
    HoldTheLoop(); // the passes are the test's own
    QCoreApplication::processEvents();
    TReplayToolsWindow* tools = platform->ReplayTools();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());
    // A compositor places a client's windows itself.
    if (!OnWayland())
        EXPECT_FALSE(tools->frameGeometry().intersects(window->frameGeometry()))
            << "tools at " << tools->frameGeometry().x() << "," << tools->frameGeometry().y();
    for (int i = 0; i < 10; ++i)
        form.LoopPass(true);
    EXPECT_GT(form.replayWatch.cursor.Ticks(), 0u);

    auto* stop = tools->findChild<QPushButton*>("Stop");
    ASSERT_NE(stop, nullptr);
    stop->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.replayWatch.active);
    EXPECT_FALSE(tools->isVisible());
    EXPECT_EQ(form.gameMode, gmIdle);
}

} // namespace
