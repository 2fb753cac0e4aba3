// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's own choices that its menu items show: told by the shell, read by the game.
struct TShellChoices {
    int sizesShown = 8;            // the window sizes the screens can hold
    int scale = 1;                 // the window size chosen, 1 to 8
    bool fullscreen = false;
    bool pauseWhenInactive = true; // play pauses when the window loses the focus

    // The player's own choices of play, kept in the same file by the shell and changed by the
    // game's commands.
    bool holdToMove = false;   // the hero moves only while an arrow is held
    bool visibleDeath = false; // the catch stays on screen before the ready frame
    bool welcomed = false;     // How to play has opened by itself once
};
