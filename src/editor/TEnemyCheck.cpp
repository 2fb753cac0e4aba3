// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/TEnemyCheck.h"

#include <memory>

#include "app/TForm1.h"
#include "editor/TSilentPlatform.h"
#include "view/TUiStrings.h"

// Plays a found route against the level's enemies on a worker thread, one game per seed, and puts
// the outcome into words. The constructor copies the level and route, then starts the thread,
// which alone fills the result. Progress, completion and cancelling pass through atomics, and the
// result may be read only once Done is true.
TEnemyCheck::TEnemyCheck(const TLevel& source, const std::vector<TKeyPress>& route, int routeTicks)
    : level(source), script(route), maxTicks(routeTicks + extraTicks)
{
    thread = std::thread([this] { Run(); });
}

TEnemyCheck::~TEnemyCheck()
{
    // The flag is looked at only between games, so the join can last until the current game ends.
    Cancel();
    thread.join();
}

void TEnemyCheck::Run()
{
    TSilentPlatform platform;
    auto form = TForm1::Unseen(platform);
    TEnemyCheckResult done;
    for (int game = 1; game <= games && !cancelled.load(std::memory_order_relaxed); ++game) {
        const TEnemyRun run = PlayOne(*form, level, script, static_cast<uint32_t>(game), maxTicks);
        ++done.games;
        if (run.won)
            ++done.wins;
        else if (!done.lost) {
            done.lost = true;
            done.firstLoss = run;
        }
        played.store(game, std::memory_order_relaxed);
    }
    result = done;
    // Stored after the result: the release pairs with the acquire in Done, so whoever sees true
    // also sees the finished result.
    this->done.store(true, std::memory_order_release);
}

TEnemyRun TEnemyCheck::PlayOne(TForm1& form, const TLevel& level, const std::vector<TKeyPress>& script, uint32_t seed,
    int maxTicks)
{
    TEnemyRun run;
    run.seed = seed;
    form.editLevel.Assign(level);
    form.BeginWatch(script, true, seed);
    // The main loop's own pass, a frame due every time: the picture, the presses, the tick.
    while (static_cast<int>(form.tickCount) < maxTicks) {
        form.LoopPass(true);
        if (form.watch.won) {
            run.won = true;
            break;
        }
        if (form.lastCatch.tick > 0) {
            run.caught = true;
            run.tick = form.lastCatch.tick;
            run.row = form.lastCatch.row;
            run.col = form.lastCatch.col;
            return run;
        }
    }
    run.tick = static_cast<int>(form.tickCount);
    run.row = form.hero.posY;
    run.col = form.hero.posX;
    // Reached after a win or when the ticks run out; a catch has returned earlier, and the next
    // BeginWatch replaces its watch.
    form.watch = TWatchRun();
    return run;
}

std::string EnemyCheckAnswer(const TEnemyCheckResult& result, int language)
{
    std::string text = UiFill(uiEnemyCheckWins, language, {result.wins, result.games});
    if (!result.lost)
        return text;
    const TEnemyRun& loss = result.firstLoss;
    const int row = loss.caught ? uiEnemyCheckCaught : uiEnemyCheckNotWon;
    return text + "\n" + UiFill(row, language, {static_cast<int>(loss.seed), loss.tick, loss.col, loss.row});
}
