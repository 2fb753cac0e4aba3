#pragma once
#include <cstdint>

#include "view/TSurface.h"

struct TGameState;

// Colours of the play field's texts.
constexpr uint32_t statusColour = Rgb(13, 191, 0);
constexpr uint32_t statusColourGrey = Rgb(150, 150, 150);
constexpr uint32_t gameOverColour = Rgb(255, 198, 0);
constexpr uint32_t gameOverColourGrey = Rgb(210, 210, 210);
constexpr uint32_t pausedColour = Rgb(128, 198, 128);
constexpr uint32_t pausedColourGrey = Rgb(128, 128, 128);

// Paints the whole picture of a game into frameBitmap from the working strip: level, exit,
// hero, enemies, status area, banner and status line. It first turns a fresh level's start
// marks into figures (PlaceStartMarks) and shows the marks once; the drawing itself changes
// no cell and no figure beyond what GetPose does. Presenting is the caller's job.
// Allocates nothing once the surfaces exist.
void ComposeFrame(TGameState& state);
