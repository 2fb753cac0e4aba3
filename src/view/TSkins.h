// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <iterator>

#include "view/TArtwork.h"

struct TGameState;

// Skin numbers, as the settings file stores them: the rows of skinTable.
enum TSkin : int { skinQuarrendell = 0, skinNewVorlum = 1, skinBlackWhite = 2 };

// One skin: all that the menu, the settings, Game setup, the composer and the art tool know of
// it. A new skin is a new row here, a strip in TArtwork and its pictures in TArtworkSkins.cpp.
struct TSkinRow {
    const char* itemName;      // its item in the Skins menu
    const char* caption;       // the item's caption, the same in both languages
    TSurface TArtwork::*strip; // its 25 frames
    const char* stripName;     // the strip's picture file, written by the art tool
    const char* sceneName;     // the art tool's sample pictures of the skin
    const char* mapFile;       // the map file that brings the skin when chosen in Game setup, or ""
    bool greyStatus;           // the status texts in grey
};

inline constexpr TSkinRow skinTable[] = {
    {"Quarrendell1", "Quarrendell", &TArtwork::default_mask, "default_mask", "quarrendell", "", false},
    {"NewVorlum1", "New Vorlum", &TArtwork::vorlum_mask, "vorlum_mask", "new_vorlum", "vorlum.lvl", false},
    {"BlackWhite1", "Nostalgia", &TArtwork::black_white, "black_white", "nostalgia", "", true},
};
inline constexpr int skinCount = static_cast<int>(std::size(skinTable));

// The row of a skin number; null for a number outside the table.
inline const TSkinRow* SkinRow(int skin)
{
    return skin >= 0 && skin < skinCount ? &skinTable[skin] : nullptr;
}

// Copies the strip of the chosen skin into the working strip delvex_mask and notes it in
// appliedSkin; a number outside the table changes neither. Clears skinChanged.
void ApplySkin(TGameState& state);

// What the skin items do: the main loop applies the skin after its next frame while a game
// is on screen, anywhere else it is applied at once.
void SelectSkin(TGameState& state, int skin);
