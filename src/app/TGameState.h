// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

#include "app/TKeyBindings.h"
#include "app/TMainMenu.h"
#include "app/TMenuStates.h"
#include "app/TPlayState.h"
#include "app/TShellChoices.h"
#include "editor/TEditHistory.h"
#include "view/TArtwork.h"
#include "view/TComposedFrame.h"
#include "view/TSurface.h"

enum TGameMode : int32_t {
    gmIdle = 0,
    gmPlaying = 1,
    gmEditor = 2,
    gmScoreTable = 3,
    gmReady = 4,
    gmGameOver = 6,
    gmClosing = 7,
    gmPaused = 8,
};

// Everything a run of the game holds, in one object. Play itself is the TPlayState part, so
// that its fields keep their names here and the whole of it copies as one value.
struct TGameState : TPlayState {
    TLevel editLevel;
    int32_t editLevelNumber = 0;
    int32_t editModified = 0;
    std::string mapFileName;
    std::string editMapFileName;
    std::string recordFileName;
    std::string playerName;
    int32_t gameMode = gmIdle;
    int32_t soundOn = 0;
    int32_t language = 0;
    int32_t showToolPanel = 0;
    int32_t skin = 0;
    int32_t editMouseDown = 0;
    int32_t recordRow = -1;
    uint32_t maskColor = 0xFF00FF;
    TSurface frameBitmap;
    TSurface tileBitmap;
    TSurface glyphBitmap;
    uint32_t nowTicks = 0;
    uint32_t lastFrameTicks = 0;
    int32_t frameDelay = 76;
    int32_t sounds[6] = {0, 0, 0, 0, 0, 0};
    int32_t startKeyState = 0;
    // Filled by the key handlers after the rules of the keys, taken by the next tick.
    TPlayCommand command;
    int32_t skinChanged = 1;
    // The skin whose strip the working strip holds; -1 before the first.
    int32_t appliedSkin = -1;

    TMainMenu menu;
    // The editor's undo and redo for the level on its canvas; Undo and Redo are offered from it.
    TEditHistory editHistory;
    TMenuFlags menuFlags;
    TShellChoices shell;
    // The player's keys for the actions in play.
    TKeyBindings keyBindings;
    bool timerEnabled = true;

    // Strips of every skin and font, and the working strip of the chosen skin.
    TArtwork artwork;
    TSurface delvex_mask;
    // What the latest composed picture shows, for the next one to redraw only what changed.
    TComposedFrame composed;
};

// Index into sounds[].
enum TSoundIndex { sndDead = 0, sndDrop = 1, sndGold = 2, sndGood = 3, sndRise = 4, sndStep = 5 };
