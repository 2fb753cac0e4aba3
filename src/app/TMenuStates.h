// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/TShellChoices.h"

struct TGameState;

// What the commands so far left the menu offering, where the mode alone does not tell: the
// level flow and the editor offer items on their way in and take them back on their way out,
// each command its own set (see NoteMenuEvent).
struct TMenuFlags {
    bool soundLibrary = false; // the sound library started: sound can be switched on
    bool restartLevel = false;
    bool returnToGame = false;
    bool toolPanel = false;   // Show tool panel
    bool editorFiles = false; // Save level, Save level (append to map file), Delete level
    bool editorTests = false; // Test current level, Check level
    bool editorCanvas = false; // the items that work on the canvas and its map file only
    bool levelAbove = false;   // the editor's level has one above it in its file (and below)
    bool levelBelow = false;
};

// The commands that change what the menu offers.
enum class TMenuEvent {
    startUp,      // the end of start-up
    newGame,      // a new game begins
    loadGame,     // a saved game begins
    score,        // the Score menu
    startEditor,  // the editor begins
    testRun,      // a test run of the editor's level (re)starts
    returnToGame, // Return to game
    gameShownOver // a finished game's high-score table is shown
};

// Moves the flags as the command does; the mode and GameFlag are read as they are before it.
void NoteMenuEvent(TGameState& state, TMenuEvent event);

// Every menu item's enabled state and check mark, from the mode, the game's choices (sound,
// language, skin, tool panel), the window's choices and the flags. The shell calls it before
// it mirrors the records and the key router before it looks at a shortcut, so that no handler
// writes an item's state itself. A new item's states go here.
void UpdateMenuStates(TGameState& state);
