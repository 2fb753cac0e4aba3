#pragma once
#include <cstdint>
#include <string>

#include "app/TGameSK.h"
#include "app/TMainMenu.h"
#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TPlayTick.h"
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

// Everything a run of the game holds, in one object.
struct TGameState {
    TLevel playLevel;
    TLevel editLevel;
    int32_t editLevelNumber = 0;
    int32_t editModified = 0;
    std::string mapFileName;
    std::string editMapFileName;
    std::string recordFileName;
    std::string playerName;
    THuman hero;
    THuman enemies[maxEnemies];
    int32_t enemyCount = 0;
    int32_t gameMode = gmIdle;
    int32_t soundOn = 0;
    int32_t language = 0;
    int32_t showToolPanel = 0;
    int32_t showDestroyedWalls = 0;
    int32_t enemiesCrossTreasure = 0;
    int32_t skin = 0;
    TGameSK gameSK;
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
    int32_t skinChanged = 1;

    TMainMenu menu;
    bool timerEnabled = true;

    // Strips of every skin and font, and the working strip of the chosen skin.
    TArtwork artwork;
    TSurface delvex_mask;
    // What the latest composed picture shows, for the next one to redraw only what changed.
    TComposedFrame composed;
};

// Index into sounds[].
enum TSoundIndex { sndDead = 0, sndDrop = 1, sndGold = 2, sndGood = 3, sndRise = 4, sndStep = 5 };
