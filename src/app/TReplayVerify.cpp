// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TReplayVerify.h"

#include <memory>

#include "app/TForm1.h"

// Plays a recorded game again on an unseen form and reports whether it went as recorded. The
// cursor is shared with the form: ReplayNext takes the items, while the loop here watches for the
// end and for the form's replayDeparted. Whatever stopped the loop, the state reached is then
// copied into verdict.played.
TReplayVerdict VerifyReplay(const TReplay& replay, TPlatform& platform)
{
    TReplayVerdict verdict;
    auto form = TForm1::Unseen(platform);
    form->mapFileName = replay.start.mapFileName;
    form->playerName = replay.start.playerName;
    TReplayCursor cursor(replay.items);
    form->BeginReplay(replay, cursor);
    bool departed = false;
    while (!cursor.AtEnd()) {
        const TReplayItem item = form->ReplayNext();
        if (form->replayDeparted) {
            departed = true;
            verdict.departedAt = cursor.Ticks();
            break;
        }
        if (item.kind == TReplayItem::end)
            break;
    }
    verdict.played.ticks = cursor.Ticks();
    verdict.played.score = form->gameSK.Score;
    verdict.played.lives = form->gameSK.Lives;
    verdict.played.level = form->gameSK.Level;
    verdict.played.digest = PlayDigest(form->Play());
    // The kind of end is copied from the record, not worked out; sameEnd below checks it against
    // the game.
    verdict.played.end = replay.outcome.end;
    const TReplayOutcome& recorded = replay.outcome;
    const bool over = form->gameSK.GameFlag == 0;
    // A game that was left must still be running, with GameFlag not 0; any other end needs it to
    // be 0.
    const bool sameEnd = recorded.end == TReplayEnd::left ? !over : over;
    // Compared only when play kept to the record, so an earlier departure keeps its own tick.
    if (!departed && (verdict.played.score != recorded.score || verdict.played.lives != recorded.lives ||
                         verdict.played.level != recorded.level || verdict.played.digest != recorded.digest ||
                         !sameEnd)) {
        departed = true;
        verdict.departedAt = cursor.Ticks();
    }
    verdict.asRecorded = !departed;
    return verdict;
}
