// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TLanguage.h"

#include "app/TGameState.h"
#include "view/TUiStrings.h"

namespace {

// A menu item by its place: the top item, then the place within each submenu; -1 ends.
struct TCaptionPlace {
    // A place holds up to three steps down from the menu bar: {1, 2, 0} is the first entry in the
    // submenu of entry 2 under top item 1. Steps not needed are -1.
    int path[3];
    int row;
};

// Each row is looked up from the top on its own, so the order of the rows is free. The numbers are
// not: an item or separator put into the middle of a menu shifts all places after it.
constexpr TCaptionPlace captionPlaces[] = {
    {{0, -1, -1}, uiFile},
    {{0, 0, -1}, uiNewGame},
    {{0, 1, -1}, uiLoadGame},
    {{0, 3, -1}, uiRestartLevel},
    {{0, 4, -1}, uiReturnToGame},
    {{0, 6, -1}, uiExit},
    {{1, -1, -1}, uiOptions},
    {{1, 0, -1}, uiGameSpeed},
    {{1, 0, 0}, uiAccelerate},
    {{1, 0, 1}, uiSlowDown},
    {{1, 1, -1}, uiEnableSound},
    {{1, 2, -1}, uiLanguage},
    {{1, 2, 0}, uiEnglish},
    {{1, 2, 1}, uiRussian},
    {{1, 4, -1}, uiGameOptions},
    {{1, 5, -1}, uiSkins},
    {{1, 7, -1}, uiResetDefaults},
    {{2, -1, -1}, uiScoreMenu},
    {{3, -1, -1}, uiEdit},
    {{3, 0, -1}, uiStartEditor},
    {{3, 1, -1}, uiSaveLevel},
    {{3, 2, -1}, uiSaveLevelAppend},
    {{3, 3, -1}, uiDeleteLevel},
    {{3, 5, -1}, uiShowToolPanel},
    {{3, 7, -1}, uiTestLevel},
    {{3, 9, -1}, uiCheckLevel},
    {{1, 9, -1}, uiWindowSize},
    {{1, 10, -1}, uiFullscreen},
    {{1, 11, -1}, uiPauseWhenInactive},
    {{3, 11, -1}, uiUndo},
    {{3, 12, -1}, uiRedo},
    {{3, 13, -1}, uiCopyLevelText},
    {{3, 14, -1}, uiPasteLevelText},
    {{3, 16, -1}, uiNewLevel},
    {{3, 17, -1}, uiCopyLevelAtEnd},
    {{3, 18, -1}, uiMoveLevelUp},
    {{3, 19, -1}, uiMoveLevelDown},
    {{3, 20, -1}, uiCopyLevelTo},
    {{3, 22, -1}, uiLevelName},
    {{3, 24, -1}, uiCheckWithEnemies},
    {{5, -1, -1}, uiHelpMenu},
    {{5, 1, -1}, uiHintForLevel},
    {{0, 8, -1}, uiPracticeLevel},
    {{1, 13, -1}, uiControls},
    {{1, 13, 0}, uiKeepGoing},
    {{1, 13, 1}, uiHoldToMove},
    {{1, 14, -1}, uiVisibleDeath},
    {{1, 16, -1}, uiKeys},
    {{5, 0, -1}, uiHowToPlay},
    {{0, 10, -1}, uiReplays},
};

// Walks down one list per step and gives the item reached last. A path that starts with -1, or a
// step past the end of its list, gives nullptr.
TMenuItem* ItemAt(TMainMenu& menu, const int (&path)[3])
{
    // A pointer, so that each step can aim it at the next submenu without copying a list.
    const std::vector<TMenuItem*>* items = &menu.items;
    TMenuItem* item = nullptr;
    for (int place : path) {
        if (place < 0)
            break;
        // Negative places have left the loop above, so this one test makes the index valid. An
        // item without a submenu has an empty list and ends a longer path here.
        if (place >= static_cast<int>(items->size()))
            return nullptr;
        item = (*items)[place];
        items = &item->items;
    }
    return item;
}

} // namespace

void ApplyLanguage(TGameState& state, int language)
{
    for (const TCaptionPlace& place : captionPlaces) {
        // A place the menu does not have is passed over, and the other captions are still set.
        if (TMenuItem* item = ItemAt(state.menu, place.path))
            item->caption = UiText(place.row, language);
    }
}

void ApplyLanguage(TGameState& state)
{
    ApplyLanguage(state, state.language);
}

bool SelectLanguage(TGameState& state, int language)
{
    // Only 0 or 1 gets stored: 2 or -1 becomes 0.
    const int chosen = language == 1 ? 1 : 0;
    ApplyLanguage(state, chosen);
    state.language = chosen;
    return state.gameMode == gmScoreTable;
}
