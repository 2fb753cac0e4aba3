// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "rules/TPlayTick.h"
#include "view/TSurface.h"

struct TArtwork;
struct TComposedFrame;
struct TGameSK;
struct TGameState;

// Colours of the play field's texts.
constexpr uint32_t statusColour = Rgb(13, 191, 0);
constexpr uint32_t statusColourGrey = Rgb(150, 150, 150);
constexpr uint32_t gameOverColour = Rgb(255, 198, 0);
constexpr uint32_t gameOverColourGrey = Rgb(210, 210, 210);
constexpr uint32_t pausedColour = Rgb(128, 198, 128);
constexpr uint32_t pausedColourGrey = Rgb(128, 128, 128);

// What a picture of the game is drawn from. The composer only reads it: play is made ready
// for the picture beforehand (PrepareFrame: start marks, poses).
struct TFrameView {
    const TLevel& playLevel;
    const THuman& hero;
    const THuman* enemies; // maxEnemies of them
    const TGameSK& gameSK;
    int32_t gameMode;
    int32_t recordRow;
    int32_t skin;
    int32_t showDestroyedWalls;
    uint32_t maskColor;
    const TSurface& delvex_mask; // the working strip
    const TArtwork& artwork;     // the fonts
    const TFramePrep& prep;      // the start marks to show once, the figures' poses
};

// The view of the game state's play and looks.
TFrameView FrameView(const TGameState& state, const TFramePrep& prep);

// Brings frame to the picture of a game from the working strip: level, start marks, exit,
// hero, enemies, status area, banner and status line. Presenting is the caller's job.
// Only what differs from the picture before is redrawn (record keeps what that one shows, and
// receives the rectangles changed); the result is pixel for pixel that of ComposeWholeFrame.
// The whole picture is drawn after a skin change, at a level start (start marks to show) and
// when the mode or the banner changes. Allocates nothing once the surfaces exist.
void ComposeFrame(const TFrameView& view, TSurface& frame, TComposedFrame& record);

// The same picture, every cell, figure and text of it drawn anew.
void ComposeWholeFrame(const TFrameView& view, TSurface& frame, TComposedFrame& record);

// Anyone who draws into frameBitmap but the composer says so: the next picture is drawn whole.
void ForgetComposedFrame(TGameState& state);

// Takes the working strip's tiles as opaque copies and its figures as ink and see-through
// masks for the composer; the skin's job, once each time it is applied.
void MakeOpaqueTiles(TGameState& state);
