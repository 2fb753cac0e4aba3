// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMainMenu.h"

#include <cstring>

namespace {

// Builds the main menu as a tree of items that are members of one TMainMenu object. The
// constructor fills in each item's name, caption, command and shortcut, then links items by
// address into the lists of their parents. Those lists, not the order of the calls, set the order
// in the menu, and both Find and the key router's shortcut search walk them. Since the lists point
// into the object itself, a copy would point at the items of the original, which is why copying is
// deleted.
void Set(TMenuItem& item, const char* name, const char* caption, int command = cmdNone, const char* shortcut = "")
{
    item.name = name;
    item.caption = caption;
    item.command = command;
    item.shortcut = shortcut;
}

// Sets no command or shortcut, but does set a name, so Find can return a separator too.
void Separator(TMenuItem& item, const char* name)
{
    item.name = name;
    item.caption = "-";
    item.separator = true;
}

// Sets only this item's mark. It does not clear the marks of its neighbours, so where one of
// several should be checked, the caller has to pass true for just that one.
void Checkable(TMenuItem& item, bool checked)
{
    item.checkable = true;
    item.checked = checked;
}

// Looks at an item before its submenu and stops at the first match, so a repeated name would hide
// the later item.
TMenuItem* FindIn(const std::vector<TMenuItem*>& items, const char* name)
{
    for (TMenuItem* item : items) {
        if (item->name == name)
            return item;
        if (TMenuItem* found = FindIn(item->items, name))
            return found;
    }
    return nullptr;
}

} // namespace

TMainMenu::TMainMenu()
{
    Set(File1, "File1", "&File");
    Set(Newgame1, "Newgame1", "New game", cmdNewgame1, "Ctrl+N");
    Set(Loadgame1, "Loadgame1", "Load game", cmdLoadgame1, "F7");
    Separator(N3, "N3");
    Set(Restartlevel1, "Restartlevel1", "Restart level", cmdRestartlevel1);
    Set(Back1, "Back1", "Return to game", cmdBack1, "Ctrl+G");
    Separator(N2, "N2");
    // The desktop's usual key for closing a program; the item itself is as it always was.
    Set(Exit1, "Exit1", "Exit", cmdExit1, "Ctrl+Q");
    Separator(N21, "N21");
    Set(Practicelevel1, "Practicelevel1", "Practice level...", cmdPracticelevel1);
    Separator(N31, "N31");
    Set(Replays1, "Replays1", "Replays...", cmdReplays1);
    // An item that is set up but left out of its parent's list cannot be found by Find, and its
    // shortcut does nothing. A new item therefore needs both its Set call and a place in a list.
    File1.items = {&Newgame1, &Loadgame1, &N3, &Restartlevel1, &Back1, &N2, &Exit1, &N21, &Practicelevel1, &N31,
        &Replays1};

    // A shortcut without a command: the router stops at this match and runs nothing, so plain O
    // does not reach the game, and the key bindings refuse it for an action.
    Set(Options1, "Options1", "&Options", cmdNone, "O");
    Set(Game1, "Game1", "Game speed");
    Set(Accelerate1, "Accelerate1", "Accelerate", cmdAccelerate1, "Ctrl+X");
    Set(SlowDown1, "SlowDown1", "Slow Down", cmdSlowDown1, "Ctrl+Z");
    Game1.items = {&Accelerate1, &SlowDown1};
    Set(EnableSound1, "EnableSound1", "Enable Sound", cmdEnableSound1, "Ctrl+S");
    Checkable(EnableSound1, true);
    Set(Language1, "Language1", "Language");
    Set(English1, "English1", "English", cmdEnglish1);
    Checkable(English1, true);
    Set(Russian1, "Russian1", "Russian", cmdRussian1);
    Checkable(Russian1, false);
    Language1.items = {&English1, &Russian1};
    Separator(N6, "N6");
    Set(Gamesetup1, "Gamesetup1", "Game setup...", cmdGamesetup1);
    Set(Skin1, "Skin1", "Skins");
    for (int i = 0; i < skinCount; ++i) {
        // The command carries the row: row 2 runs cmdSkin + 2, and taking cmdSkin away gives the
        // row back. A row added to the skin table, with skinCount raised to match, gets its item
        // here without further code.
        Set(SkinItems[i], skinTable[i].itemName, skinTable[i].caption, cmdSkin + i);
        Checkable(SkinItems[i], i == skinQuarrendell);
        // The array has a fixed size, so the stored addresses stay valid as long as the menu
        // exists.
        Skin1.items.push_back(&SkinItems[i]);
    }
    Separator(N7, "N7");
    Set(Resettodefaults1, "Resettodefaults1", "Reset to defaults", cmdResettodefaults1);
    Separator(N8, "N8");
    Set(Windowsize1, "Windowsize1", "Window size");
    for (int i = 0; i < 8; ++i) {
        static const char* const names[8] = {"Size1x1", "Size2x1", "Size3x1", "Size4x1", "Size5x1", "Size6x1",
            "Size7x1", "Size8x1"};
        static const char* const captions[8] = {"&1x", "&2x", "&3x", "&4x", "&5x", "&6x", "&7x", "&8x"};
        // Counts on the eight size commands being consecutive in TMenuCommand: i = 2 gives
        // Size3x1, the caption 3x and cmdSize3x1. A command inserted between them would shift the
        // sizes after it.
        Set(Sizes[i], names[i], captions[i], cmdSize1x1 + i);
        Checkable(Sizes[i], i == 0);
        Windowsize1.items.push_back(&Sizes[i]);
    }
    Set(Fullscreen1, "Fullscreen1", "Fullscreen", cmdFullscreen1, "F11");
    Checkable(Fullscreen1, false);
    Set(Pausewheninactive1, "Pausewheninactive1", "Pause when inactive", cmdPausewheninactive1);
    Checkable(Pausewheninactive1, true);
    Separator(N22, "N22");
    Set(Controls1, "Controls1", "Controls");
    Set(Keepgoing1, "Keepgoing1", "Keep going", cmdKeepgoing1);
    Checkable(Keepgoing1, true);
    Set(Holdtomove1, "Holdtomove1", "Hold to move", cmdHoldtomove1);
    Checkable(Holdtomove1, false);
    Controls1.items = {&Keepgoing1, &Holdtomove1};
    Set(Visibledeath1, "Visibledeath1", "A death you can see", cmdVisibledeath1);
    Checkable(Visibledeath1, false);
    Separator(N20, "N20");
    Set(Keys1, "Keys1", "Keys...", cmdKeys1);
    // Controls1 appears here as one entry; its two items are reached through its own list.
    Options1.items = {&Game1, &EnableSound1, &Language1, &N6, &Gamesetup1, &Skin1, &N7, &Resettodefaults1, &N8,
        &Windowsize1, &Fullscreen1, &Pausewheninactive1, &N22, &Controls1, &Visibledeath1, &N20, &Keys1};

    // Has a command and no list of its own, so it acts directly from the menu bar.
    Set(Score1, "Score1", "&Score", cmdScore1);

    Set(Edit1, "Edit1", "&Edit");
    Set(StartEditor1, "StartEditor1", "Start Editor", cmdStartEditor1, "Shift+F5");
    Set(Savelevel1, "Savelevel1", "Save level", cmdSavelevel1);
    Set(Savelevelappendtomapfile1, "Savelevelappendtomapfile1", "Save level (append to map file)",
        cmdSavelevelappendtomapfile1);
    Set(Deletelevel1, "Deletelevel1", "Delete level", cmdDeletelevel1);
    Separator(N1, "N1");
    Set(Showtoolpanel1, "Showtoolpanel1", "Show tool panel", cmdShowtoolpanel1);
    Checkable(Showtoolpanel1, false);
    Separator(N4, "N4");
    // F5 and Shift+F5 can belong to different items because shortcuts match only with equal
    // modifiers; F9 and Shift+F9 below work the same way.
    Set(Testcurrentlevel1, "Testcurrentlevel1", "Test current level", cmdTestcurrentlevel1, "F5");
    Separator(N9, "N9");
    Set(Checklevel1, "Checklevel1", "Check level", cmdChecklevel1, "F9");
    Separator(N10, "N10");
    // Plain Ctrl+Z already belongs to Slow Down, so Undo needs the added Shift to be told apart.
    Set(Undo1, "Undo1", "Undo", cmdUndo1, "Ctrl+Shift+Z");
    Set(Redo1, "Redo1", "Redo", cmdRedo1, "Ctrl+Shift+Y");
    Set(Copyleveltext1, "Copyleveltext1", "Copy level as text", cmdCopyleveltext1, "Ctrl+Shift+C");
    Set(Pasteleveltext1, "Pasteleveltext1", "Paste level as text", cmdPasteleveltext1, "Ctrl+Shift+V");
    Separator(N11, "N11");
    Set(Newlevel1, "Newlevel1", "New empty level", cmdNewlevel1);
    Set(Copylevelatend1, "Copylevelatend1", "Copy of level at the end", cmdCopylevelatend1);
    Set(Movelevelup1, "Movelevelup1", "Move level up", cmdMovelevelup1);
    Set(Moveleveldown1, "Moveleveldown1", "Move level down", cmdMoveleveldown1);
    Set(Copylevelto1, "Copylevelto1", "Copy level to another map file...", cmdCopylevelto1);
    Separator(N40, "N40");
    Set(Levelname1, "Levelname1", "Level name...", cmdLevelname1);
    Separator(N41, "N41");
    Set(Checkwithenemies1, "Checkwithenemies1", "Check with enemies", cmdCheckwithenemies1, "Shift+F9");
    Edit1.items = {&StartEditor1, &Savelevel1, &Savelevelappendtomapfile1, &Deletelevel1, &N1,
        &Showtoolpanel1, &N4, &Testcurrentlevel1, &N9, &Checklevel1, &N10, &Undo1, &Redo1,
        &Copyleveltext1, &Pasteleveltext1, &N11, &Newlevel1, &Copylevelatend1, &Movelevelup1, &Moveleveldown1,
        &Copylevelto1, &N40, &Levelname1, &N41, &Checkwithenemies1};

    // Named like the separators, but a real entry of the menu bar with a command.
    Set(N5, "N5", "&?", cmdN5);

    Set(Help1, "Help1", "&Help");
    Set(Howtoplay1, "Howtoplay1", "How to play", cmdHowtoplay1, "F1");
    Set(Hintforthislevel1, "Hintforthislevel1", "Hint for this level", cmdHintforthislevel1);
    Help1.items = {&Howtoplay1, &Hintforthislevel1};

    // Makes the tree reachable: until this list is filled, Find returns null for every name.
    items = {&File1, &Options1, &Score1, &Edit1, &N5, &Help1};
}

// Searches by item name, not caption, so a changed caption does not affect it. The result points
// into this menu and is valid only as long as the menu is; null means no listed item has the name.
TMenuItem* TMainMenu::Find(const char* name)
{
    return FindIn(items, name);
}
