// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// A menu item whose state the game decides; the shell mirrors it.
struct TMenuItem {
    std::string name;     // "Newgame1"
    std::string caption;  // Windows-1251; '&' marks the mnemonic
    std::string shortcut; // "Ctrl+N", "F7", "Shift+F5", or empty
    bool enabled = true;
    bool checked = false;
    bool checkable = false;
    bool visible = true;
    bool separator = false;
    int command = 0; // what a click runs; 0 for none
    std::vector<TMenuItem*> items;
};
