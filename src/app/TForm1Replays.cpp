// SPDX-License-Identifier: GPL-3.0-or-later
#include <ctime>
#include <utility>

#include "app/TForm1.h"
#include "files/TReplayShelf.h"
#include "view/TFrameComposer.h"
#include "view/TUiStrings.h"

// Watching kept replays: the list of File > Replays..., and a replay played in the play field
// with a tool window of its own.

namespace {

// Lists the kept replays and plays a chosen one in the play field. Replays1Click shows its list
// again after each choice until a replay is handed to WatchReplay or the list is closed.
// WatchReplay keeps the player's own state in replayWatch and EndReplayWatch puts it back. In
// between, ReplayWatchPass settles how many frames are due and ReplayWatchFrame takes items until
// one fills a frame. Buttons and keys meet in ReplayToolsClick, which sets the pause, speed and
// step that the next pass reads.
std::string DateText(int64_t date)
{
    // The date counts seconds and is shown in the computer's local time zone.
    const std::time_t t = static_cast<std::time_t>(date);
    std::tm parts {};
    ::localtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
    return text;
}

// Part seconds are dropped, and hours appear only from 3600 seconds on: 65,900 ms gives 1:05 and
// 3,725,000 ms gives 1:02:05.
std::string LengthText(uint64_t milliseconds)
{
    const uint64_t seconds = milliseconds / 1000;
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%u:%02u:%02u", static_cast<unsigned>(seconds / 3600),
            static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    else
        std::snprintf(text, sizeof text, "%u:%02u", static_cast<unsigned>(seconds / 60), static_cast<unsigned>(seconds % 60));
    return text;
}

} // namespace

void TForm1::ReportReplayFault(TReplayFault fault)
{
    // Faults without a text of their own, none among them, keep this general one.
    int row = uiReplayUnreadable;
    switch (fault) {
    case TReplayFault::foreign: row = uiReplayForeign; break;
    case TReplayFault::newer: row = uiReplayNewer; break;
    case TReplayFault::truncated: row = uiReplayTruncated; break;
    case TReplayFault::damaged: row = uiReplayDamaged; break;
    case TReplayFault::unreadable:
    case TReplayFault::none: break;
    }
    platform.MessageBox("Quarrendell", UiText(row, language), mbIconError, mbOK);
}

void TForm1::Replays1Click()
{
    // The list would hold the player while the enemies run on.
    HoldPlay();
    // Kept outside the loop so that the list opens again on the row the player left.
    int selected = 0;
    for (;;) {
        // Read anew each round, since a deletion changes the shelf; row numbers hold only for this
        // round's entries.
        const std::vector<TReplayShelf::TEntry> entries = TReplayShelf::List();
        TReplaysDialogData dialog;
        dialog.caption = UiText(uiReplaysCaption, language);
        const int headings[TReplaysDialogData::columns] = {uiReplayDate, uiReplayMap, uiReplayPlayer, uiReplayLevels,
            uiReplayScore, uiReplayLength};
        for (int i = 0; i < TReplaysDialogData::columns; ++i)
            dialog.headings[i] = UiText(headings[i], language);
        dialog.best = UiText(uiReplayBest, language);
        for (const TReplayShelf::TEntry& entry : entries) {
            TReplaysDialogData::TRow row;
            row.cells[0] = DateText(entry.start.date);
            row.cells[1] = entry.start.mapFileName;
            row.cells[2] = entry.start.playerName;
            row.cells[3] = std::to_string(entry.outcome.level);
            row.cells[4] = std::to_string(entry.outcome.score);
            row.cells[5] = LengthText(entry.milliseconds);
            row.best = entry.best;
            row.fileName = entry.fileName;
            dialog.rows.push_back(std::move(row));
        }
        dialog.watch = UiText(uiWatch, language);
        dialog.remove = UiText(uiReplayDelete, language);
        dialog.saveAs = UiText(uiReplaySaveAs, language);
        dialog.open = UiText(uiReplayOpen, language);
        dialog.close = UiText(uiReplayClose, language);
        // A game in progress is not ended by watching: it is not offered meanwhile.
        dialog.canWatch = gameSK.GameFlag != 1;
        dialog.noWatch = UiText(uiReplayNoWatchInGame, language);
        dialog.selected = selected;
        platform.RunReplaysDialog(dialog);
        selected = dialog.selected;
        // Guards every use of entries[dialog.selected] below: with no row chosen or an empty list,
        // delete, save and watch do nothing.
        const bool onRow = dialog.selected >= 0 && dialog.selected < static_cast<int>(entries.size());
        TReplay replay;
        TReplayFault fault = TReplayFault::none;
        switch (dialog.choice) {
        case rpDelete:
            if (onRow)
                TReplayShelf::Remove(entries[dialog.selected].fileName);
            continue;
        case rpSaveAs:
            if (!onRow || dialog.fileName.empty())
                continue;
            // The replay is read and written out again rather than copied as a file, so one that
            // can't be read is reported and nothing is written.
            if (!replay.Read(entries[dialog.selected].fileName, &fault))
                ReportReplayFault(fault);
            else if (!replay.Write(dialog.fileName))
                platform.MessageBox("Quarrendell", UiText(uiReplaySaveFailed, language), mbIconError, mbOK);
            continue;
        case rpWatch:
        case rpOpen: {
            if (dialog.choice == rpWatch && !onRow)
                continue;
            const std::string file = dialog.choice == rpWatch ? entries[dialog.selected].fileName : dialog.fileName;
            if (file.empty())
                continue;
            if (!replay.Read(file, &fault)) {
                ReportReplayFault(fault);
                continue;
            }
            // Checked after reading, so a faulty file is reported as such even while a game is in
            // progress.
            if (!dialog.canWatch) {
                platform.MessageBox("Quarrendell", dialog.noWatch, mbIconInformation, mbOK);
                continue;
            }
            WatchReplay(std::move(replay));
            return;
        }
        default:
            return;
        }
    }
}

// Returns false and changes nothing when a game is in progress or another replay is being watched.
// Otherwise it takes over the play field until EndReplayWatch.
bool TForm1::WatchReplay(TReplay source)
{
    if (gameSK.GameFlag == 1 || replayWatch.active)
        return false;
    if (watch.active)
        watch = TWatchRun();
    TReplayWatch& w = replayWatch;
    // Clears what the last watching left behind, such as its speed, pause and ended flags, before
    // the state to put back is stored.
    w = TReplayWatch();
    w.playBefore = Play();
    w.modeBefore = gameMode;
    w.frameDelayBefore = frameDelay;
    w.recordRowBefore = recordRow;
    w.editToolsBefore = platform.EditToolsShown();
    ShowEditToolsHidden();
    w.replay = std::move(source);
    // The cursor is made from the items in w.replay, so the replay must have been moved there
    // first.
    w.cursor = TReplayCursor(w.replay.items);
    w.active = true;
    BeginReplay(w.replay, w.cursor);
    ComposeFrame();
    ShowReplayTools();
    EnableTimer1();
    return true;
}

// Does nothing when no replay is being watched, so a second call can't put back old state over the
// player's own.
void TForm1::EndReplayWatch()
{
    TReplayWatch& w = replayWatch;
    if (!w.active)
        return;
    w.active = false;
    EndReplaySource();
    Play() = w.playBefore;
    frameDelay = w.frameDelayBefore;
    recordRow = w.recordRowBefore;
    command = TPlayCommand();
    startKeyState = 0;
    platform.ShowReplayTools(TReplayToolsData());
    // The mode from before decides what is drawn next. The score table also needs recordRow, which
    // is already back by now.
    gameMode = w.modeBefore;
    ForgetComposedFrame(*this);
    if (gameMode == gmScoreTable) {
        ShowScoreTable(recordRow + 1);
    } else if (gameMode == gmEditor) {
        DrawEditor();
        if (w.editToolsBefore)
            platform.ShowEditTools(true);
    } else {
        // Other modes have no picture to return to here, so the field goes blank and idle.
        gameMode = gmIdle;
        frameBitmap.Fill(0);
        platform.Present(frameBitmap);
    }
    // Dropped last, after EndReplaySource has finished with it.
    w.replay = TReplay();
}

void TForm1::ReplayToolsClick(int button)
{
    TReplayWatch& w = replayWatch;
    if (!w.active)
        return;
    switch (button) {
    case rtPause: w.paused = !w.paused; break;
    // Speed stays within -1 to 2, the range that ShowReplayTools relies on for its table of speed
    // names.
    case rtSlower: if (w.speed > -1) --w.speed; break;
    case rtFaster: if (w.speed < 2) ++w.speed; break;
    case rtStep:
        if (w.paused)
            w.step = true;
        break;
    // Returns instead of going on to ShowReplayTools, as EndReplayWatch has already sent the tool
    // window its empty data.
    case rtStop: EndReplayWatch(); return;
    default: break;
    }
    ShowReplayTools();
}

// Keys pass through ReplayToolsClick, so the same limits hold for them as for the buttons.
void TForm1::ReplayWatchKey(int key)
{
    switch (key) {
    case vkEscape: ReplayToolsClick(rtPause); break;
    case 'F': ReplayToolsClick(rtFaster); break;
    case 'S': ReplayToolsClick(rtSlower); break;
    case vkSpace: ReplayToolsClick(rtStep); break;
    case 'Q': ReplayToolsClick(rtStop); break;
    default: break;
    }
}

void TForm1::ShowReplayTools()
{
    const TReplayWatch& w = replayWatch;
    TReplayToolsData tools;
    tools.shown = w.active;
    tools.caption = std::string(UiText(uiReplayTools, language)) + ": " + w.replay.start.playerName + ", " +
                    w.replay.start.mapFileName;
    const uint32_t total = w.replay.outcome.ticks;
    tools.position = UiFill(uiReplayTick, language, {static_cast<int>(w.cursor.Ticks()), static_cast<int>(total)});
    static const char* const speeds[] = {"1/2x", "1x", "2x", "4x"};
    tools.speed = std::string(UiText(uiReplaySpeed, language)) + ": " + speeds[w.speed + 1];
    // The order matters: a departed replay is marked ended as well, and would show as merely ended
    // if that were asked first.
    tools.state = UiText(w.departed ? uiReplayDeparted : w.ended ? uiReplayEnded : w.paused ? uiReplayPaused
                                                                                            : uiReplayPlaying, language);
    tools.keys = UiText(uiReplayKeys, language);
    // A replay of no ticks counts as complete, which also avoids dividing by zero. The product is
    // made in 64 bits because a long replay's ticks times 1000 could pass 32 bits. 150 of 600
    // ticks gives 250.
    tools.permille = total == 0 ? 1000 : static_cast<int>(static_cast<uint64_t>(w.cursor.Ticks()) * 1000 / total);
    tools.pause = UiText(uiReplayPause, language);
    tools.slower = UiText(uiReplaySlower, language);
    tools.faster = UiText(uiReplayFaster, language);
    tools.step = UiText(uiReplayStep, language);
    tools.stop = UiText(uiReplayStop, language);
    platform.ShowReplayTools(tools);
}

void TForm1::ReplayWatchPass()
{
    TReplayWatch& w = replayWatch;
    if (!w.ended && (!w.paused || w.step)) {
        // Speed 1 plays 2 frames a pass and speed 2 plays 4; speeds 0 and -1 start from one.
        int frames = w.speed > 0 ? 1 << w.speed : 1;
        bool due = true;
        if (w.speed < 0 && !w.step) {
            // At half speed the flag flips each pass, and a frame is due only when it flips back
            // to false, so every second pass plays one.
            w.halfFrame = !w.halfFrame;
            due = !w.halfFrame;
        }
        // A step is one frame at any speed, and clearing the flag below makes each press count
        // once.
        if (w.step)
            frames = 1;
        w.step = false;
        for (int i = 0; due && i < frames && !w.ended; ++i)
            ReplayWatchFrame();
    }
    ShowReplayTools();
}

// Uses up one frame: either one left of a wait, or items taken up to the next tick, wait or end.
// Items of other kinds are passed over within the same frame.
void TForm1::ReplayWatchFrame()
{
    TReplayWatch& w = replayWatch;
    if (w.waitLeft > 0) {
        --w.waitLeft;
        return;
    }
    for (;;) {
        const TReplayItem item = ReplayNext();
        // Asked before the item is looked at, so nothing is played from a replay that has
        // departed.
        if (replayDeparted) {
            w.ended = true;
            w.departed = true;
            return;
        }
        switch (item.kind) {
        case TReplayItem::tick:
            return;
        case TReplayItem::waitReady:
        case TReplayItem::waitPaused:
            // The frames the game showed without a tick, as it showed them.
            if (gameMode == gmPlaying || gameMode == gmPaused || gameMode == gmReady)
                gameMode = item.kind == TReplayItem::waitPaused ? gmPaused : gmReady;
            // This frame is the first of the wait: a value of 5 leaves 4 more for later calls.
            w.waitLeft = item.value - 1;
            return;
        case TReplayItem::end:
            w.ended = true;
            return;
        default:
            break; // no frame of its own
        }
    }
}
