// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TForm1.h"
#include "editor/TEnemyCheck.h"
#include "editor/TLevelCheck.h"
#include "view/TUiStrings.h"

// The editor's level check and the watched run of the route it found.

void TForm1::Checklevel1Click()
{
    // The level as the canvas shows it now, saved or not.
    TLevelCheck check(editLevel);
    TCheckDialogData data;
    data.caption = UiText(uiCheckLevel, language);
    data.working = UiText(uiChecking, language);
    data.cancel = UiText(uiCancel, language);
    data.watch = UiText(uiWatch, language);
    data.poll = [&](int& permille) {
        permille = check.Permille();
        return check.Done();
    };
    if (!platform.RunCheckProgress(data) || !check.Done())
        return; // the check stops as it goes out of scope
    const TSolverResult& result = check.Result();
    // The route shows on the canvas while the answer is read.
    if (result.Won())
        checkedRoute.Keep(check.Level(), result);
    else
        checkedRoute.Clear();
    if (gameMode == gmEditor)
        DrawEditor();
    // A level with enemies is offered the way played with them.
    if (result.enemies > 0)
        data.enemies = UiText(uiCheckWithEnemies, language);
    const int choice = platform.RunCheckAnswer(data, CheckAnswer(result, language), result.Won());
    if (choice == chkWatch && checkedRoute.Fits(editLevel))
        StartWatch();
    else if (choice == chkEnemies)
        Checkwithenemies1Click();
}

void TForm1::StartWatch()
{
    recordRow = -1;
    ShowEditToolsHidden();
    // The route was found with the hero alone.
    BeginWatch(checkedRoute.script, false, 0);
    EnableTimer1();
}

void TForm1::BeginWatch(const std::vector<TKeyPress>& script, bool withEnemies, uint32_t seed)
{
    practice.active = false;
    lastCatch = TCatch();
    StartTestRun();
    if (withEnemies)
        playLevel.random.Seed(seed);
    else
        FreeEnemySlots();
    ComposeFrame();
    StartRecord();
    watch = TWatchRun();
    watch.active = true;
    watch.script = script;
}

void TForm1::Checkwithenemies1Click()
{
    TCheckDialogData data;
    data.caption = UiText(uiCheckWithEnemies, language);
    data.working = UiText(uiCheckingEnemies, language);
    data.cancel = UiText(uiCancel, language);
    data.watch = UiText(uiWatch, language);
    if (!checkedRoute.Fits(editLevel)) {
        platform.MessageBox(data.caption, UiText(uiNoWayToPlay, language), mbIconInformation, mbOK);
        return;
    }
    TEnemyCheck check(editLevel, checkedRoute.script, checkedRoute.ticks);
    data.poll = [&](int& permille) {
        permille = check.Permille();
        return check.Done();
    };
    if (!platform.RunCheckProgress(data) || !check.Done())
        return; // the games stop as the check goes out of scope
    const TEnemyCheckResult& result = check.Result();
    const int choice = platform.RunCheckAnswer(data, EnemyCheckAnswer(result, language), result.lost);
    if (choice != chkWatch || !result.lost || !checkedRoute.Fits(editLevel))
        return;
    // The first loss, as it was played.
    recordRow = -1;
    ShowEditToolsHidden();
    BeginWatch(checkedRoute.script, true, result.firstLoss.seed);
    EnableTimer1();
}

void TForm1::EndWatch()
{
    watch = TWatchRun();
    StartEditor1Click();
}

void TForm1::WatchKeys()
{
    if (watch.won)
        return;
    // The route's first press starts the run, as a player's would.
    if (gameMode == gmReady && watch.tick == 0) {
        startKeyState = 0;
        gameMode = gmPlaying;
    }
    if (gameMode != gmPlaying)
        return;
    static const int keys[] = {0, vkUp, vkRight, vkDown, vkLeft, vkSpace};
    for (; watch.next < watch.script.size() && watch.script[watch.next].tick <= watch.tick; ++watch.next)
        GameKeyAction(keys[watch.script[watch.next].key]);
    ++watch.tick;
}
