// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The virtual-key codes keys cross the seam as, whatever their source (keyboard, a posted
// release, a script). Letters and digits are their character's code.
enum TVirtualKey : int {
    vkNone = 0,
    vkBack = 8,
    vkTab = 9,
    vkReturn = 13,
    vkShift = 16,
    vkControl = 17,
    vkMenu = 18, // Alt
    vkPause = 19,
    vkCapital = 20,
    vkEscape = 27,
    vkSpace = 32,
    vkPrior = 33, // Page Up
    vkNext = 34,  // Page Down
    vkEnd = 35,
    vkHome = 36,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkInsert = 45,
    vkDelete = 46,
    vk0 = '0', vk1, vk2, vk3, vk4, vk5, vk6, vk7, vk8, vk9,
    vkA = 'A', vkB, vkC, vkD, vkE, vkF, vkG, vkH, vkI, vkJ, vkK, vkL, vkM,
    vkN, vkO, vkP, vkQ, vkR, vkS, vkT, vkU, vkV, vkW, vkX, vkY, vkZ,
    vkLWin = 91,
    vkNumpad0 = 96, vkNumpad1, vkNumpad2, vkNumpad3, vkNumpad4, vkNumpad5, vkNumpad6, vkNumpad7,
    vkNumpad8, vkNumpad9,
    vkF1 = 112, vkF2, vkF3, vkF4, vkF5, vkF6, vkF7, vkF8, vkF9, vkF10, vkF11, vkF12,
    vkOem1 = 186,      // ;
    vkOemPlus = 187,   // =
    vkOemComma = 188,  // ,
    vkOemMinus = 189,  // -
    vkOemPeriod = 190, // .
    vkOem2 = 191,      // /
    vkOem3 = 192,      // `
    vkOem4 = 219,      // [
    vkOem5 = 220,      // backslash
    vkOem6 = 221,      // ]
    vkOem7 = 222,      // '
    // A key without a code of its own: still "any key" to the game.
    vkOther = 255,
};

// The modifiers held with a key, as a set of bits.
enum TShiftState : int {
    ssNone = 0,
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssMeta = 8,
};
