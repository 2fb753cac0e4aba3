// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "app/TForm1.h"
#include "app/TKeyBindings.h"
#include "view/TUiStrings.h"

// Help > How to play: what a new player must know before the first level, and the two choices
// that make the game kinder to one.

namespace {

// What each action does, in the order of the actions' table.
constexpr int actionHelp[actionCount] = {
    uiActionLeft, uiActionUp, uiActionRight, uiActionDown, uiActionDig, uiActionGiveUp, uiActionPause,
};

} // namespace

void TForm1::Howtoplay1Click()
{
    THowToPlayData data;
    data.caption = UiText(uiHowToPlay, language);
    data.goal = UiText(uiWelcomeGoal, language);
    data.keysHeading = UiText(uiWelcomeKeys, language);
    // The game keys and pause, as the player has bound them now.
    for (int i = 0; i < actionCount; ++i)
        data.keys.emplace_back(KeyName(keyBindings.KeyOf(actionTable[i].action), language), UiText(actionHelp[i], language));
    data.rules = UiText(uiWelcomeRules, language);
    data.choicesHeading = UiText(uiWelcomeChoices, language);
    data.controls = UiText(uiControls, language);
    data.keepGoing = UiText(uiKeepGoing, language);
    data.keepGoingHelp = UiText(uiKeepGoingHelp, language);
    data.holdToMove = UiText(uiHoldToMove, language);
    data.holdToMoveHelp = UiText(uiHoldToMoveHelp, language);
    data.visibleDeath = UiText(uiVisibleDeath, language);
    data.visibleDeathHelp = UiText(uiVisibleDeathHelp, language);
    data.holdToMoveChosen = shell.holdToMove;
    data.visibleDeathChosen = shell.visibleDeath;
    // Read during play, it leaves the game paused, as the hint does: the player goes on when
    // ready instead of at once as the window closes.
    HoldPlay();
    // Once seen, it never opens by itself again.
    shell.welcomed = true;
    welcomeDue = false;
    if (!platform.RunHowToPlay(data))
        return;
    shell.holdToMove = data.holdToMoveChosen;
    shell.visibleDeath = data.visibleDeathChosen;
}

void TForm1::ShowWelcomeIfDue()
{
    if (welcomeDue)
        Howtoplay1Click();
}
