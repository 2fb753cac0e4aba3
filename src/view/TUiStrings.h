#pragma once

// Rows of the UI string table: every caption and message that changes with the language.
enum TUiRow : int {
    uiFile = 0,
    uiNewGame = 1,
    uiLoadGame = 2,
    uiRestartLevel = 3,
    uiReturnToGame = 4,
    uiExit = 5,
    uiOptions = 6,
    uiGameSpeed = 7,
    uiAccelerate = 8,
    uiSlowDown = 9,
    uiEnableSound = 10,
    uiLanguage = 11,
    uiEnglish = 12,
    uiRussian = 13,
    uiScoreMenu = 14,
    uiEdit = 15,
    uiStartEditor = 16,
    uiSaveLevel = 17,
    uiSaving = 18,
    uiSaveLevelAppend = 19,
    uiShowToolPanel = 20,
    uiTestLevel = 21,
    uiEnterName = 22,
    uiAbout = 23,
    uiAuthorLine = 24,
    uiCommentLine = 25,
    uiLevelChanged = 26,
    uiName = 27,
    uiScore = 28,
    uiLevels = 29,
    uiFileDamaged = 30,
    uiGameOptions = 31,
    uiMapFile = 32,
    uiShowDestroyedWalls = 33,
    uiEnemiesOnTreasure = 34,
    uiSkins = 35,
    uiResetDefaults = 36,
    uiDeleteLevel = 37,
    uiFromFile = 38,
    uiConfirmRemove = 39,
    uiLevelRemoved = 40,
    uiRemoving = 41,
    uiResult = 42,
    uiLevel = 43,
    uiWasSaved = 44,
};

constexpr int uiRowCount = 45;

// The text of a row in Windows-1251: language 1 is Russian, any other value English.
// A row outside the table gives an empty text.
const char* UiText(int row, int language);
