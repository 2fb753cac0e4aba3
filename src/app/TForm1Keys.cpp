// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TForm1.h"
#include "app/TKeyBindings.h"
#include "view/TUiStrings.h"

// Lets the player change the game keys in a dialog that works on a copy of the bindings. The
// dialog calls back into the lambdas here, which change that copy and refill the rows it shows.
// The lambdas hold references to this function's locals, so they are good only until it returns.
void TForm1::Keys1Click()
{
    // Keys changed during play: the game waits, paused, for the player to go on with them.
    HoldPlay();
    const int lang = language;
    TKeyBindings work = keyBindings;
    TKeysDialogData data;
    data.caption = UiText(uiKeysCaption, lang);
    data.actionHeader = UiText(uiKeysAction, lang);
    data.keyHeader = UiText(uiKeysKey, lang);
    data.padHeader = UiText(uiKeysPad, lang);
    data.change = UiText(uiKeysChange, lang);
    data.defaults = UiText(uiKeysDefaults, lang);
    data.ok = "OK";
    data.cancel = UiText(uiCancel, lang);
    data.chordRefused = UiText(uiKeysChord, lang);
    const auto fill = [&] {
        data.rows.clear();
        for (const TActionRow& row : actionTable)
            data.rows.push_back({UiText(row.captionRow, lang), KeyName(work.KeyOf(row.action), lang),
                UiText(row.padRow, lang)});
    };
    fill();
    data.prompt = [&](int row) {
        return row >= 0 && row < actionCount ? PressPrompt(actionTable[row].action, lang) : std::string();
    };
    data.press = [&](int row, int key) {
        if (row < 0 || row >= actionCount)
            return false;
        const TGameAction action = actionTable[row].action;
        // The reason is asked for before Bind, while the copy still holds the bindings that the
        // key is judged against.
        data.message = work.Reason(action, key, menu, lang);
        const bool taken = work.Bind(action, key, menu) == TKeyRefusal::none;
        fill();
        return taken;
    };
    data.reset = [&] {
        work.Defaults();
        data.message.clear();
        fill();
    };
    // Cancelling drops the copy, so keyBindings stays as it was.
    if (platform.RunKeysDialog(data))
        keyBindings = work;
}
