// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TInputRouter.h"

#include "app/TForm1.h"
#include "app/TMenuStates.h"

// Decides whether a key goes to the menu or to the game. KeyDown and GameKeyDown have the sink
// refresh the menu, then search its tree for the key's shortcut; a match ends the routing there,
// and otherwise the key goes on to the sink. The main window's sink forwards to the form's
// handlers and, outside the editor, translates keyboard keys through the player's bindings.
void TFormKeySink::KeyDown(int key, int shift) { form.FormKeyDown(key, shift); }
void TFormKeySink::KeyRepeat(int key, int shift)
{
    if (!form.noteShown)
        form.FormKeyDown(key, shift);
}
void TFormKeySink::KeyUp(int key, int shift) { form.FormKeyUp(key, shift); }
void TFormKeySink::KeyPress(char character) { form.FormKeyPress(character); }
void TFormKeySink::MenuCommand(int command) { form.MenuClick(command); }
void TFormKeySink::RefreshMenu() { UpdateMenuStates(form); }
int TFormKeySink::GameKey(int key) { return form.gameMode == gmEditor ? key : form.keyBindings.GameKey(key); }

namespace {

// Searches an item before its submenu, so the earlier of two items sharing a shortcut wins.
// Modifiers must be equal: Ctrl+Shift+Z does not match an item with Ctrl+Z.
const TMenuItem* FindShortcut(const std::vector<TMenuItem*>& items, int key, int shift)
{
    for (const TMenuItem* item : items) {
        int itemKey = 0;
        int itemShift = 0;
        if (ParseShortcut(item->shortcut, itemKey, itemShift) && itemKey == key && itemShift == shift)
            return item;
        if (const TMenuItem* found = FindShortcut(item->items, key, shift))
            return found;
    }
    return nullptr;
}

int KeyFromName(std::string_view name)
{
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z')
            return vkA + (c - 'A');
        if (c >= '0' && c <= '9')
            return vk0 + (c - '0');
        return 0;
    }
    // A lone F was already taken as a letter above. F12 gives n = 12 and so vkF1 + 11; F0 and F13
    // give 0.
    if (name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9')
                return 0;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 12 ? vkF1 + (n - 1) : 0;
    }
    return 0;
}

} // namespace

// Ctrl+Shift+Z sheds Ctrl, then Shift, and leaves Z as the key. On false, shift may still hold the
// modifiers read so far.
bool ParseShortcut(std::string_view text, int& key, int& shift)
{
    key = 0;
    shift = ssNone;
    while (!text.empty()) {
        const std::size_t plus = text.find('+');
        if (plus == std::string_view::npos)
            break;
        const std::string_view modifier = text.substr(0, plus);
        if (modifier == "Ctrl")
            shift |= ssCtrl;
        else if (modifier == "Shift")
            shift |= ssShift;
        else if (modifier == "Alt")
            shift |= ssAlt;
        else
            return false;
        text.remove_prefix(plus + 1);
    }
    key = KeyFromName(text);
    return key != 0;
}

const TMenuItem* TInputRouter::ShortcutItem(int key, int shift) const
{
    return FindShortcut(menu.items, key, shift);
}

void TInputRouter::KeyDown(int key, int shift, bool repeat, char character)
{
    if (key == vkNone)
        return;
    sink.RefreshMenu();
    if (const TMenuItem* item = ShortcutItem(key, shift)) {
        if (item->enabled && item->command != cmdNone)
            sink.MenuCommand(item->command);
        return;
    }
    if (repeat)
        sink.KeyRepeat(sink.GameKey(key), shift);
    else
        sink.KeyDown(sink.GameKey(key), shift);
    // Reached only when no shortcut matched, so a key the menu took types nothing.
    if (character != 0)
        sink.KeyPress(character);
}

void TInputRouter::KeyUp(int key, int shift, bool repeat)
{
    if (key == vkNone || repeat)
        return;
    // Translated as the press was, so the game sees the same key released.
    sink.KeyUp(sink.GameKey(key), shift);
}

void TInputRouter::GameKeyDown(int key)
{
    if (key == vkNone)
        return;
    sink.RefreshMenu();
    if (const TMenuItem* item = ShortcutItem(key, ssNone)) {
        if (item->enabled && item->command != cmdNone)
            sink.MenuCommand(item->command);
        return;
    }
    sink.KeyDown(key, ssNone);
}

void TInputRouter::GameKeyUp(int key)
{
    if (key != vkNone)
        sink.KeyUp(key, ssNone);
}
