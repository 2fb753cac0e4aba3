// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct TGameState;

// Sets the main menu's captions from the UI string table; a language other than 1 counts as
// English. Items are found by their place in their menu, separators counted.
void ApplyLanguage(TGameState& state, int language);
void ApplyLanguage(TGameState& state); // with state.language

// What English1 and Russian1 do: captions, check marks and language. True when the window
// must be repainted (the high-score screen shows headings of the language).
bool SelectLanguage(TGameState& state, int language);
