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

// Brings frameBitmap to the picture of a game from the working strip: level, exit, hero,
// enemies, status area, banner and status line. It first turns a fresh level's start marks
// into figures (PlaceStartMarks) and shows the marks once; the drawing itself changes no cell
// and no figure beyond what GetPose does. Presenting is the caller's job.
// Only what differs from the picture before is redrawn (state.composed keeps what that one
// shows, and receives the rectangles changed); the result is pixel for pixel that of
// ComposeWholeFrame. The whole picture is drawn after a skin change, at a level start and when
// the mode or the banner changes. Allocates nothing once the surfaces exist.
void ComposeFrame(TGameState& state);

// The same picture, every cell, figure and text of it drawn anew.
void ComposeWholeFrame(TGameState& state);

// Anyone who draws into frameBitmap but the composer says so: the next picture is drawn whole.
void ForgetComposedFrame(TGameState& state);

// Takes the working strip's tiles as opaque copies and its figures as ink and see-through
// masks for the composer; the skin's job, once each time it is applied.
void MakeOpaqueTiles(TGameState& state);
