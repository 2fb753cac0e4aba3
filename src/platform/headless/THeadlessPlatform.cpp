// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/THeadlessPlatform.h"

#include <algorithm>
#include <chrono>
#include <thread>

// Simulates a window system without a screen: a clock that stands still unless a wait or its owner
// moves it, an event list run against it, and dialogs answered from scripted queues. At, Post and
// PostKeyUp fill the event list; WaitForEvents picks the next clock value and hands over to
// ProcessMessages, which runs due events one by one through RunDue. The dialog methods take their
// answer from the front of a queue, or use a default when it is empty. For a level check,
// RunCheckProgress adds the record that RunCheckAnswer completes.
void THeadlessPlatform::At(uint32_t atMs, std::function<void()> action)
{
    events.push_back({atMs, nextOrder++, std::move(action)});
}

void THeadlessPlatform::Post(std::function<void()> action)
{
    At(now, std::move(action));
}

bool THeadlessPlatform::RunDue()
{
    // Earliest due event first; equal times in the order they were scheduled.
    auto best = events.end();
    for (auto it = events.begin(); it != events.end(); ++it) {
        // The signed difference keeps the order right when the 32-bit clock wraps: at 0xFFFFFFF0
        // with now 5 gives -21, so the event is due. This holds only for times less than 2^31 ms
        // apart.
        if (static_cast<int32_t>(it->at - now) > 0)
            continue;
        if (best == events.end() || static_cast<int32_t>(it->at - best->at) < 0
            || (it->at == best->at && it->order < best->order))
            best = it;
    }
    if (best == events.end())
        return false;
    // Taken out and erased before it runs, because the action may schedule events itself, which
    // can reallocate the vector and invalidate best.
    std::function<void()> action = std::move(best->action);
    events.erase(best);
    action();
    return true;
}

void THeadlessPlatform::ProcessMessages()
{
    // Events posted while pumping wait for the next pump, as in a real queue.
    const uint64_t limit = nextOrder;
    for (;;) {
        auto it = std::find_if(events.begin(), events.end(), [&](const TEvent& e) {
            return e.order < limit && static_cast<int32_t>(e.at - now) <= 0;
        });
        if (it == events.end())
            break;
        (void)RunDue();
    }
}

void THeadlessPlatform::WaitForEvents(uint32_t timeoutMs)
{
    ++waits;
    if (timeoutMs == waitForever) {
        // Only an event ends it: the clock goes on to the first one scheduled.
        ++waitsForever;
        // With nothing scheduled the clock stays put and the call still returns, rather than
        // blocking.
        bool any = false;
        uint32_t wake = now;
        for (const TEvent& e : events)
            if (!any || static_cast<int32_t>(e.at - wake) < 0) {
                wake = e.at;
                any = true;
            }
        if (any && static_cast<int32_t>(wake - now) > 0)
            now = wake;
        ProcessMessages();
        return;
    }
    const uint32_t deadline = now + timeoutMs;
    uint32_t wake = deadline;
    // Stops at the first event before the deadline, but never turns the clock back: with now 100
    // and timeout 50, an event at 120 gives wake 120, and one at 90 gives 100.
    for (const TEvent& e : events)
        if (static_cast<int32_t>(e.at - wake) < 0)
            wake = static_cast<int32_t>(e.at - now) < 0 ? now : e.at;
    now = wake;
    ProcessMessages();
}

void THeadlessPlatform::Present(const TSurface& frame)
{
    ++frameCount;
    lastFrame = frame;
    frameTimes.push_back(now);
    if (keepFrames)
        frames.push_back(frame);
    // Called last, so the callback already sees this frame in the counters and lists.
    if (onPresent)
        onPresent();
}

void THeadlessPlatform::PostKeyUp(int key)
{
    Post([this, key] {
        // The handler is looked up when the event runs, not when the key is posted.
        if (keyUpHandler)
            keyUpHandler(key);
    });
}

int THeadlessPlatform::MessageBox(const std::string& caption, const std::string& text, TMsgIcon icon, TMsgButtons buttons)
{
    messages.push_back({caption, text, icon, buttons});
    if (!messageAnswers.empty()) {
        int answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    // Any button set other than mbOK gets mrYes.
    return buttons == mbOK ? mrOK : mrYes;
}

bool THeadlessPlatform::RunNewGameDialog(TNewGameDialogData& data)
{
    // Copied before the answer edits data, so the record holds what was offered.
    newGameShown.push_back(data);
    if (newGameAnswers.empty())
        return true;
    // Removed from the queue before it is called, so an answer that opens this dialog again meets
    // the next one.
    auto answer = std::move(newGameAnswers.front());
    newGameAnswers.pop_front();
    return answer(data);
}

bool THeadlessPlatform::RunGameSetupDialog(TGameSetupDialogData& data)
{
    gameSetupShown.push_back(data);
    if (gameSetupAnswers.empty())
        return true;
    auto answer = std::move(gameSetupAnswers.front());
    gameSetupAnswers.pop_front();
    return answer(data);
}

bool THeadlessPlatform::RunChoiceDialog(TChoiceDialogData& data)
{
    choiceShown.push_back(data);
    if (choiceAnswers.empty())
        return false;
    auto answer = std::move(choiceAnswers.front());
    choiceAnswers.pop_front();
    return answer(data);
}

bool THeadlessPlatform::RunTextDialog(TTextDialogData& data)
{
    textShown.push_back(data);
    if (textAnswers.empty())
        return false;
    auto answer = std::move(textAnswers.front());
    textAnswers.pop_front();
    return answer(data);
}

bool THeadlessPlatform::RunKeysDialog(TKeysDialogData& data)
{
    // An empty queue counts as not confirmed, and the data stays untouched.
    if (keysAnswers.empty())
        return false;
    auto answer = std::move(keysAnswers.front());
    keysAnswers.pop_front();
    return answer(data);
}

void THeadlessPlatform::RunAboutDialog(const TAboutDialogData& data)
{
    aboutShown.push_back(data);
}

bool THeadlessPlatform::RunCheckProgress(const TCheckDialogData& data)
{
    // Only a cancel is consumed here; any other answer stays queued for RunCheckAnswer.
    const bool cancel = !checkAnswers.empty() && checkAnswers.front() == chkCancelled;
    if (cancel)
        checkAnswers.pop_front();
    TCheckShown shown;
    shown.caption = data.caption;
    int permille = 0;
    bool done = false;
    do {
        // Sleeps real time between polls, as the simulated clock does not move here. Without a
        // cancel the loop ends only when poll returns true.
        if (shown.polls > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        done = data.poll(permille);
        ++shown.polls;
    } while (!done && !cancel);
    checksShown.push_back(shown);
    return !cancel;
}

int THeadlessPlatform::RunCheckAnswer(const TCheckDialogData& data, const std::string& answer, bool canWatch)
{
    int choice = chkClosed;
    if (!checkAnswers.empty()) {
        choice = checkAnswers.front();
        checkAnswers.pop_front();
    }
    // Completes the record RunCheckProgress added last, so it must run first.
    if (!checksShown.empty()) {
        checksShown.back().answer = answer;
        checksShown.back().canWatch = canWatch;
    }
    // An answer that is not on offer becomes chkClosed, yet is used up: chkEnemies with an empty
    // enemies list closes the box.
    if (choice == chkEnemies && canWatch && !data.enemies.empty())
        return chkEnemies;
    return choice == chkWatch && canWatch ? chkWatch : chkClosed;
}

void THeadlessPlatform::RunReplaysDialog(TReplaysDialogData& data)
{
    replaysShown.push_back(data);
    // Set after the record is taken and before the answer runs, so an answer that leaves choice
    // alone also closes.
    data.choice = rpClose;
    if (replaysAnswers.empty())
        return;
    auto answer = std::move(replaysAnswers.front());
    replaysAnswers.pop_front();
    answer(data);
}

bool THeadlessPlatform::RunPracticeDialog(TPracticeDialogData& data)
{
    practiceShown.push_back(data);
    if (practiceAnswers.empty())
        return true;
    auto answer = std::move(practiceAnswers.front());
    practiceAnswers.pop_front();
    return answer(data);
}

bool THeadlessPlatform::RunHowToPlay(THowToPlayData& data)
{
    howToPlayShown.push_back(data);
    if (howToPlayAnswers.empty())
        return true;
    auto answer = std::move(howToPlayAnswers.front());
    howToPlayAnswers.pop_front();
    return answer(data);
}
