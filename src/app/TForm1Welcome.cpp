#include <string>

#include "app/TForm1.h"
#include "view/TUiStrings.h"

// ? > How to play: what a new player must know before the first level, and the two choices
// that make the game kinder to one.

namespace {

struct TKeyLine {
    const char* key;
    int action;
};

// The game keys and pause, as the keys of play are bound.
constexpr TKeyLine keyLines[] = {
    {"Left", uiActionLeft}, {"Up", uiActionUp}, {"Right", uiActionRight}, {"Down", uiActionDown},
    {"Space", uiActionDig}, {"Backspace", uiActionGiveUp}, {"Esc", uiActionPause},
};

} // namespace

void TForm1::Howtoplay1Click()
{
    THowToPlayData data;
    data.caption = UiText(uiHowToPlay, language);
    data.goal = UiText(uiWelcomeGoal, language);
    data.keysHeading = UiText(uiWelcomeKeys, language);
    for (const TKeyLine& line : keyLines)
        data.keys.emplace_back(line.key, UiText(line.action, language));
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
