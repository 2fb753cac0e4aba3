// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "app/TPadKeys.h"
#include "platform/TVirtualKey.h"

class TMainMenu;
struct TShellSettings;

// What the player can do with a key in play. The game's handlers speak in each action's own
// key (gameKey), the key the rules of the keys name; the player's keys are translated to it.
enum class TGameAction { left, up, right, down, dig, giveUp, pause };

// One action: its key in the game's rules (also its key until the player changes it), the
// pad control that gives it, its name in the settings file and its captions.
struct TActionRow {
    TGameAction action;
    int gameKey;
    TPadControl pad;
    const char* settingsKey; // "key.dig"
    int captionRow;          // the action's name, a row of the UI string table
    int padRow;              // the pad control's name
};

inline constexpr int actionCount = 7;
extern const TActionRow actionTable[actionCount];

// The row of an action, and of the action whose game key this is (null for none).
const TActionRow& ActionRow(TGameAction action);
const TActionRow* ActionOfGameKey(int gameKey);

// A key's name: as the settings file spells it ("Left", "Space", "A", "F5", "Num5"), and as the
// player reads it in a language. Empty for a key without a name.
std::string KeyFileName(int key);
std::string KeyName(int key, int language);
// The key of a name as the settings file spells it; vkNone for none.
int KeyOfFileName(const std::string& name);

// What the Keys window asks while it waits for an action's new key.
std::string PressPrompt(TGameAction action, int language);

// Why a key cannot be an action's key.
enum class TKeyRefusal { none, unusable, menuShortcut, otherAction };

// The player's keys for the actions. The editor keeps its own keys and is never translated.
class TKeyBindings {
public:
    TKeyBindings() { Defaults(); }

    void Defaults();
    int KeyOf(TGameAction action) const { return keys[static_cast<int>(action)]; }

    // Whether key may become the action's key: not a modifier or nameless key, not the plain
    // key of a menu item's shortcut (the menu takes it first), not another action's key. The
    // holder is the menu item's caption or the other action, for the reason shown.
    TKeyRefusal Check(TGameAction action, int key, const TMainMenu& menu, std::string* holder = nullptr,
        int language = 0) const;
    // Binds when Check allows; returns what Check said.
    TKeyRefusal Bind(TGameAction action, int key, const TMainMenu& menu);
    // The refusal in words, or the acceptance, for the Keys window.
    std::string Reason(TGameAction action, int key, const TMainMenu& menu, int language) const;

    // A key from the keyboard in play as the game's rules know it: an action's key becomes that
    // action's game key; a game key that no longer belongs to its action becomes vkOther (still
    // "any key"); every other key stays as it is.
    int GameKey(int key) const;

    // The lines "key.left=Left" ... in the shell's settings: read where they make a whole set the
    // menu allows (else the defaults), written over what was there.
    void Read(const TShellSettings& settings, const TMainMenu& menu);
    void Write(TShellSettings& settings) const;

    bool operator==(const TKeyBindings&) const = default;

private:
    int keys[actionCount];
};
