// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TProgramIcon.h"

#include <iterator>

namespace {

// Decodes a grid of letters through a table of inks into a small picture, then turns the key
// colour into clear pixels and makes the others opaque.
const char smallIconGrid[] =
#include "view/art/icon_16.inc"
    ;

} // namespace

// In the colours of the first skin.
TSurface ProgramIcon16(TArtwork& art)
{
    const uint32_t key = TArtwork::keyColour;
    constexpr TArtInk inks[] = {
        {'.', key},
        {'k', Rgb(28, 14, 18)},
        {'C', Rgb(255, 110, 90)},
        {'c', Rgb(214, 40, 36)},
        {'v', Rgb(132, 18, 26)},
        {'s', Rgb(246, 196, 150)},
        {'e', Rgb(30, 24, 48)},
        {'y', Rgb(232, 184, 48)},
        {'Y', Rgb(255, 236, 140)},
        {'p', Rgb(58, 68, 128)},
        {'B', Rgb(150, 96, 56)},
        {'b', Rgb(104, 60, 32)},
        {'R', Rgb(214, 112, 64)},
        {'r', Rgb(170, 74, 42)},
        {'m', Rgb(96, 44, 30)},
    };
    TSurface icon(16, 16, key);
    // Anything but exactly one decoded cell counts as failure.
    if (art.DecodeCells(icon, 0, smallIconGrid, inks, static_cast<int>(std::size(inks)), 16, 16, 1) != 1)
        return TSurface();
    // The top byte is left out of the comparison, so only the colour decides. An ink equal to the
    // key would turn clear as well.
    for (uint32_t& p : icon.pixels)
        p = (p & 0xFFFFFF) == key ? 0 : (p & 0xFFFFFF) | 0xFF000000u;
    return icon;
}

