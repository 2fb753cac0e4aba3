// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TKeyBindings.h"

#include <cstdio>

#include "app/TInputRouter.h"
#include "app/TMainMenu.h"
#include "files/TShellSettings.h"
#include "view/TUiStrings.h"

// Translates the player's keys into the fixed keys the game's handlers know, and keeps the chosen
// keys in the settings. This table ties an action to its game key, settings name and captions; a
// TKeyBindings object holds one player key per action under the same index. Key choices pass
// through Check, whether they come from Bind or from Read, and GameKey then does the translation
// for key events. Keys are stored by the names KeyFileName gives, so those names have to stay
// readable by KeyOfFileName.
const TActionRow actionTable[actionCount] = {
    {TGameAction::left, vkLeft, TPadControl::DpadLeft, "key.left", uiKeysActionLeft, uiPadLeft},
    {TGameAction::up, vkUp, TPadControl::DpadUp, "key.up", uiKeysActionUp, uiPadUp},
    {TGameAction::right, vkRight, TPadControl::DpadRight, "key.right", uiKeysActionRight, uiPadRight},
    {TGameAction::down, vkDown, TPadControl::DpadDown, "key.down", uiKeysActionDown, uiPadDown},
    {TGameAction::dig, vkSpace, TPadControl::South, "key.dig", uiKeysActionDig, uiPadSouth},
    {TGameAction::giveUp, vkBack, TPadControl::Back, "key.give_up", uiKeysActionGiveUp, uiPadBack},
    {TGameAction::pause, vkEscape, TPadControl::Start, "key.pause", uiKeysActionPause, uiPadStart},
};

namespace {

// A name here is also the spelling in the settings file. If one is changed, a file with the old
// spelling no longer reads, and Read falls back to the defaults.
struct TKeyWord {
    int key;
    const char* name;
};

// Keys named by a word; letters, digits, F1-F12 and the number pad are spelled out in KeyFileName.
constexpr TKeyWord keyWords[] = {
    {vkBack, "Backspace"}, {vkTab, "Tab"}, {vkReturn, "Enter"}, {vkPause, "Pause"}, {vkEscape, "Esc"},
    {vkSpace, "Space"}, {vkPrior, "PageUp"}, {vkNext, "PageDown"}, {vkEnd, "End"}, {vkHome, "Home"},
    {vkLeft, "Left"}, {vkUp, "Up"}, {vkRight, "Right"}, {vkDown, "Down"}, {vkInsert, "Insert"},
    {vkDelete, "Delete"}, {vkOem1, ";"}, {vkOemPlus, "="}, {vkOemComma, ","}, {vkOemMinus, "-"},
    {vkOemPeriod, "."}, {vkOem2, "/"}, {vkOem3, "`"}, {vkOem4, "["}, {vkOem5, "\\"}, {vkOem6, "]"},
    {vkOem7, "'"},
};

// Keys the game cannot take as an action's: modifiers and keys without a code of their own.
bool Unusable(int key)
{
    // Bindings are saved by name, so a key without one could not be read back.
    return KeyFileName(key).empty();
}

// The caption of the item whose shortcut is the plain key, without its mnemonic mark.
const TMenuItem* PlainShortcut(const std::vector<TMenuItem*>& items, int key)
{
    for (const TMenuItem* item : items) {
        int itemKey = 0;
        int itemShift = 0;
        // Only a shortcut without modifiers blocks a key: "O" rules out O, while "Ctrl+Z" leaves
        // plain Z free, because the router compares modifiers exactly.
        if (ParseShortcut(item->shortcut, itemKey, itemShift) && itemKey == key && itemShift == ssNone)
            return item;
        if (const TMenuItem* found = PlainShortcut(item->items, key))
            return found;
    }
    return nullptr;
}

std::string Caption(const std::string& caption)
{
    std::string text;
    for (char c : caption)
        if (c != '&')
            text += c;
    return text;
}

// A row's text with each %s replaced by the next word.
std::string Fill(int row, int language, std::initializer_list<std::string> words)
{
    std::string text = UiText(row, language);
    std::size_t from = 0;
    for (const std::string& word : words) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, word);
        // The search goes on after the inserted word, so a %s inside that word is not filled in by
        // the next one.
        from = at + word.size();
    }
    return text;
}

} // namespace

const TActionRow& ActionRow(TGameAction action)
{
    // The action's value is the row index, so the table must keep the order of TGameAction: dig is
    // 4 and must be row 4. The keys array relies on the same order.
    return actionTable[static_cast<int>(action)];
}

const TActionRow* ActionOfGameKey(int gameKey)
{
    for (const TActionRow& row : actionTable)
        if (row.gameKey == gameKey)
            return &row;
    return nullptr;
}

std::string KeyFileName(int key)
{
    // Letter and digit key codes equal their character codes, which makes the cast enough.
    if ((key >= vkA && key <= vkZ) || (key >= vk0 && key <= vk9))
        return std::string(1, static_cast<char>(key));
    if (key >= vkF1 && key <= vkF12)
        return "F" + std::to_string(key - vkF1 + 1);
    // The Num prefix keeps number pad 5 ("Num5") apart from the digit key ("5") when the name is
    // read back.
    if (key >= vkNumpad0 && key <= vkNumpad9)
        return "Num" + std::to_string(key - vkNumpad0);
    for (const TKeyWord& word : keyWords)
        if (word.key == key)
            return word.name;
    return "";
}

// Only the arrows and Space have names by language; other keys show their settings spelling. Write
// uses KeyFileName instead, so a saved file does not depend on the language.
std::string KeyName(int key, int language)
{
    switch (key) {
    case vkLeft: return UiText(uiKeyLeft, language);
    case vkUp: return UiText(uiKeyUp, language);
    case vkRight: return UiText(uiKeyRight, language);
    case vkDown: return UiText(uiKeyDown, language);
    case vkSpace: return UiText(uiKeySpace, language);
    default: return KeyFileName(key);
    }
}

// The match is exact, including case. An empty name has to be ruled out, since it would equal the
// result for the first nameless key.
int KeyOfFileName(const std::string& name)
{
    // Every key that has a name: the codes are few enough to ask each.
    for (int key = 1; key < vkOther; ++key)
        if (!name.empty() && KeyFileName(key) == name)
            return key;
    return vkNone;
}

std::string PressPrompt(TGameAction action, int language)
{
    return Fill(uiKeysPress, language, {UiText(ActionRow(action).captionRow, language)});
}

void TKeyBindings::Defaults()
{
    for (int i = 0; i < actionCount; ++i)
        keys[i] = actionTable[i].gameKey;
}

// The first reason that applies is returned, and holder is written only for menuShortcut and
// otherAction. The action's own current key is accepted, so binding it again is no conflict.
TKeyRefusal TKeyBindings::Check(TGameAction action, int key, const TMainMenu& menu, std::string* holder,
    int language) const
{
    if (Unusable(key))
        return TKeyRefusal::unusable;
    if (const TMenuItem* item = PlainShortcut(menu.items, key)) {
        if (holder)
            *holder = Caption(item->caption);
        return TKeyRefusal::menuShortcut;
    }
    for (int i = 0; i < actionCount; ++i)
        if (keys[i] == key && i != static_cast<int>(action)) {
            if (holder)
                *holder = UiText(actionTable[i].captionRow, language);
            return TKeyRefusal::otherAction;
        }
    return TKeyRefusal::none;
}

// A refused key leaves the action's old key in place.
TKeyRefusal TKeyBindings::Bind(TGameAction action, int key, const TMainMenu& menu)
{
    const TKeyRefusal refusal = Check(action, key, menu);
    if (refusal == TKeyRefusal::none)
        keys[static_cast<int>(action)] = key;
    return refusal;
}

// Changes nothing. Because Check accepts a key its action already has, the answer is the same
// before and after a Bind with the same arguments.
std::string TKeyBindings::Reason(TGameAction action, int key, const TMainMenu& menu, int language) const
{
    std::string holder;
    const std::string name = KeyName(key, language);
    switch (Check(action, key, menu, &holder, language)) {
    case TKeyRefusal::none:
        return Fill(uiKeysTaken, language, {UiText(ActionRow(action).captionRow, language), name});
    case TKeyRefusal::unusable:
        return Fill(uiKeysUnusable, language, {name.empty() ? std::string("?") : name});
    case TKeyRefusal::menuShortcut:
        return Fill(uiKeysIsShortcut, language, {name, holder});
    case TKeyRefusal::otherAction:
        return Fill(uiKeysIsBound, language, {name, holder});
    }
    return "";
}

// The player's keys are tried first, so swapped keys translate properly. With dig moved from Space
// to A, A becomes vkSpace, Space becomes vkOther and an unbound B stays B.
int TKeyBindings::GameKey(int key) const
{
    for (int i = 0; i < actionCount; ++i)
        if (keys[i] == key)
            return actionTable[i].gameKey;
    if (ActionOfGameKey(key) != nullptr)
        return vkOther;
    return key;
}

void TKeyBindings::Read(const TShellSettings& settings, const TMainMenu& menu)
{
    TKeyBindings read;
    // Each action's own key is let go first, so that a set that swaps two keys reads back.
    for (int& key : read.keys)
        key = vkNone;
    for (int i = 0; i < actionCount; ++i) {
        int key = actionTable[i].gameKey;
        std::string name;
        if (settings.Find(actionTable[i].settingsKey, name))
            key = KeyOfFileName(name);
        // An action missing from the settings asks for its default key, which an earlier action
        // may hold: with only key.left=Space stored, dig then fails on Space and the whole set
        // returns to the defaults.
        if (read.Bind(actionTable[i].action, key, menu) != TKeyRefusal::none) {
            Defaults();
            return;
        }
    }
    *this = read;
}

// Bound keys have names, since Check refuses the others, so what is written here can be read back.
void TKeyBindings::Write(TShellSettings& settings) const
{
    for (int i = 0; i < actionCount; ++i)
        settings.Set(actionTable[i].settingsKey, KeyFileName(keys[i]));
}
