#pragma once

struct TGameState;

// Skin numbers and the strips they draw from.
enum TSkin : int { skinQuarrendell = 0, skinNewVorlum = 1, skinBlackWhite = 2 };

// Copies the strip of the chosen skin into the working strip delvex_mask and moves the
// check mark to its menu item; another number changes neither. Clears skinChanged.
void ApplySkin(TGameState& state);

// What the three skin items do: the main loop applies the skin after its next frame while a
// game is on screen, anywhere else it is applied at once.
void SelectSkin(TGameState& state, int skin);
