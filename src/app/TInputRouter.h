// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

#include "app/TMainMenu.h"
#include "platform/TVirtualKey.h"

class TForm1;

// Where routed keys go: the main window's handlers, or a test's record.
class TKeySink {
public:
    virtual ~TKeySink() = default;
    virtual void KeyDown(int key, int shift) = 0;
    // The keyboard's automatic repeat of a key still held down.
    virtual void KeyRepeat(int key, int shift) { KeyDown(key, shift); }
    virtual void KeyUp(int key, int shift) = 0;
    virtual void KeyPress(char character) = 0;
    virtual void MenuCommand(int command) = 0;
    // Brings the menu's states up to date before a key is matched against its shortcuts.
    virtual void RefreshMenu() {}
    // A key of the keyboard as the game's handlers know it (the player's key bindings).
    virtual int GameKey(int key) { return key; }
};

// The main window's handlers: FormKeyDown, FormKeyUp, FormKeyPress and the menu's clicks.
class TFormKeySink : public TKeySink {
public:
    explicit TFormKeySink(TForm1& form) : form(form) {}
    void KeyDown(int key, int shift) override;
    // A key held since before a lesson's note does not close it: the player has not read it.
    void KeyRepeat(int key, int shift) override;
    void KeyUp(int key, int shift) override;
    void KeyPress(char character) override;
    void MenuCommand(int command) override;
    void RefreshMenu() override;
    // In play the player's keys become the actions' own keys; the editor keeps its keys.
    int GameKey(int key) override;

private:
    TForm1& form;
};

// The one path of keys from any source (window, posted release, gamepad, script) to the game.
// A key-down that is a menu item's shortcut never reaches the game: an enabled item's command
// runs, also on each automatic repeat, and a disabled item swallows it. Releases are not
// taken by the menu; the release of an automatic repeat is dropped, since only a real release
// means the player let go.
class TInputRouter {
public:
    TInputRouter(const TMainMenu& menu, TKeySink& sink) : menu(menu), sink(sink) {}

    // A key of the keyboard. character: what the key types in Windows-1251, or 0; handed on
    // after the key-down.
    void KeyDown(int key, int shift, bool repeat, char character = 0);
    void KeyUp(int key, int shift, bool repeat);
    // A key already in the game's own codes, not looked up in the player's bindings: the
    // releases the game posts, the gamepad's actions.
    void GameKeyDown(int key);
    void GameKeyUp(int key);

    // The item whose shortcut is key with exactly these modifiers, or null.
    const TMenuItem* ShortcutItem(int key, int shift) const;

private:
    const TMainMenu& menu;
    TKeySink& sink;
};

// "Ctrl+N", "Shift+F5", "F7", "O" as a key and its modifiers; false for an empty or unknown text.
bool ParseShortcut(std::string_view text, int& key, int& shift);
