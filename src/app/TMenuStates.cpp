// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TMenuStates.h"

#include "app/TGameState.h"

namespace {

// Keeps what the menu offers in two stages. NoteMenuEvent turns a command into changes of
// state.menuFlags and touches no menu item; UpdateMenuStates later works out the items' records
// from those flags, the mode, the edit history and the player's choices. The flags are the memory
// between the two, so a command that changes them shows in the records only after the next
// UpdateMenuStates. The soundLibrary, levelAbove and levelBelow flags are only read here.
bool GameOnScreen(int mode)
{
    return mode == gmPlaying || mode == gmReady || mode == gmPaused;
}

// Moves the four editor flags together. Commands that keep part of the editor on offer set the
// flags one by one instead.
void Editor(TMenuFlags& flags, bool on)
{
    flags.toolPanel = on;
    flags.editorFiles = on;
    flags.editorTests = on;
    flags.editorCanvas = on;
}

} // namespace

// A case writes only the flags its command changes and the rest carry over, so the result depends
// on the commands before. After startEditor, for example, testRun takes away the panel and the
// canvas items while editorFiles and editorTests stay true.
void NoteMenuEvent(TGameState& state, TMenuEvent event)
{
    TMenuFlags& flags = state.menuFlags;
    switch (event) {
    case TMenuEvent::startUp:
        Editor(flags, false);
        flags.restartLevel = false;
        flags.returnToGame = false;
        break;
    case TMenuEvent::newGame:
        Editor(flags, false);
        flags.restartLevel = true;
        break;
    case TMenuEvent::loadGame:
        // The editor's tests stay offered: only its files and its panel belong to it alone.
        flags.toolPanel = false;
        flags.editorFiles = false;
        flags.editorCanvas = false;
        flags.restartLevel = true;
        break;
    case TMenuEvent::score:
        Editor(flags, false);
        // With no game on screen the flag keeps its earlier value; it is not cleared here.
        if (GameOnScreen(state.gameMode))
            flags.returnToGame = true;
        break;
    case TMenuEvent::startEditor:
        Editor(flags, true);
        // Without a game under way the two flags are left as they were, so opening the editor
        // never withdraws an offer made earlier.
        if (state.gameSK.GameFlag == 1) {
            flags.returnToGame = true;
            flags.restartLevel = true;
        }
        break;
    case TMenuEvent::testRun:
        flags.toolPanel = false;
        flags.editorCanvas = false;
        flags.restartLevel = true;
        break;
    case TMenuEvent::returnToGame:
        flags.returnToGame = false;
        break;
    case TMenuEvent::gameShownOver:
        flags.restartLevel = false;
        break;
    }
}

// Works the states out afresh from the current values, so calling it twice in a row gives the same
// records, and a state written to one of these items elsewhere is lost at the next call.
void UpdateMenuStates(TGameState& state)
{
    TMainMenu& menu = state.menu;
    const TMenuFlags& flags = state.menuFlags;

    menu.Restartlevel1.enabled = flags.restartLevel;
    menu.Back1.enabled = flags.returnToGame;
    menu.EnableSound1.enabled = flags.soundLibrary;
    menu.EnableSound1.checked = state.soundOn != 0;
    // Any language number but 1 counts as English, so exactly one of the two items is marked.
    menu.English1.checked = state.language != 1;
    menu.Russian1.checked = state.language == 1;
    // The chosen skin is marked at once; a number outside the table leaves the mark on the
    // skin last drawn.
    const int marked = SkinRow(state.skin) ? state.skin : state.appliedSkin;
    for (int i = 0; i < skinCount; ++i)
        menu.SkinItems[i].checked = i == marked;

    menu.Showtoolpanel1.enabled = flags.toolPanel;
    menu.Showtoolpanel1.checked = state.showToolPanel == 1;
    menu.Savelevel1.enabled = flags.editorFiles;
    menu.Savelevelappendtomapfile1.enabled = flags.editorFiles;
    menu.Deletelevel1.enabled = flags.editorFiles;
    menu.Testcurrentlevel1.enabled = flags.editorTests;
    menu.Checklevel1.enabled = flags.editorTests;
    menu.Checkwithenemies1.enabled = flags.editorTests;
    for (TMenuItem* item : {&menu.Copyleveltext1, &menu.Pasteleveltext1, &menu.Newlevel1,
             &menu.Copylevelatend1, &menu.Copylevelto1, &menu.Levelname1})
        item->enabled = flags.editorCanvas;
    // Undo and Redo only where there is a step of the canvas's level to take.
    const bool ownSteps = state.editHistory.Follows(state.editMapFileName, state.editLevelNumber);
    menu.Undo1.enabled = flags.editorCanvas && ownSteps && state.editHistory.CanUndo();
    menu.Redo1.enabled = flags.editorCanvas && ownSteps && state.editHistory.CanRedo();
    // Moving a level asks for the editor mode itself and not a flag: levelAbove and levelBelow may
    // still be set when the mode is another.
    const bool editing = state.gameMode == gmEditor;
    menu.Movelevelup1.enabled = editing && flags.levelAbove;
    menu.Moveleveldown1.enabled = editing && flags.levelBelow;

    const TShellChoices& shell = state.shell;
    // Item i stands for scale i + 1. With sizesShown 3 and scale 2, items 0 to 2 are visible and
    // item 1 is marked.
    for (int i = 0; i < 8; ++i) {
        menu.Sizes[i].visible = i < shell.sizesShown;
        menu.Sizes[i].checked = i + 1 == shell.scale;
    }
    menu.Fullscreen1.checked = shell.fullscreen;
    menu.Pausewheninactive1.checked = shell.pauseWhenInactive;
    menu.Keepgoing1.checked = !shell.holdToMove;
    menu.Holdtomove1.checked = shell.holdToMove;
    menu.Visibledeath1.checked = shell.visibleDeath;
}
