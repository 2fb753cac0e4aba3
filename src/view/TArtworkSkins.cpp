// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TArtwork.h"

// The three skins' sprite strips. Every strip is put together from the same parts: the hero
// (frames 0-7), the enemies (8-15), the tiles and the exit (16-23) and the status cell (24).
// The hero's shapes are shared by all three skins and differ only in their inks.

namespace {

constexpr uint32_t key = TArtwork::keyColour;

const char heroGrid[] =
#include "view/art/figures_hero.inc"
    ;
const char goblinGrid[] =
#include "view/art/figures_goblin.inc"
    ;
const char monkeyGrid[] =
#include "view/art/figures_monkey.inc"
    ;
const char goblinBwGrid[] =
#include "view/art/figures_goblin_bw.inc"
    ;
const char tilesQuarrendellGrid[] =
#include "view/art/tiles_quarrendell.inc"
    ;
const char tilesNewVorlumGrid[] =
#include "view/art/tiles_new_vorlum.inc"
    ;
const char tilesNostalgiaGrid[] =
#include "view/art/tiles_nostalgia.inc"
    ;
const char statusGrid[] =
#include "view/art/status_rule.inc"
    ;

// Hero in red: cap, shirt and a belt buckle in red and gold, blue trousers.
constexpr TArtInk heroQuarrendell[] = {
    {'.', key},
    {'k', Rgb(28, 14, 18)},
    {'C', Rgb(255, 110, 90)},
    {'c', Rgb(214, 40, 36)},
    {'v', Rgb(132, 18, 26)},
    {'h', Rgb(96, 54, 26)},
    {'s', Rgb(246, 196, 150)},
    {'S', Rgb(200, 138, 100)},
    {'e', Rgb(30, 24, 48)},
    {'R', Rgb(255, 96, 76)},
    {'r', Rgb(206, 34, 30)},
    {'d', Rgb(128, 16, 22)},
    {'y', Rgb(232, 184, 48)},
    {'P', Rgb(96, 112, 176)},
    {'p', Rgb(58, 68, 128)},
    {'q', Rgb(34, 38, 84)},
    {'B', Rgb(150, 96, 56)},
    {'b', Rgb(104, 60, 32)},
    {'V', Rgb(132, 18, 26)},
};

// Hero in blue with a khaki sun hat.
constexpr TArtInk heroNewVorlum[] = {
    {'.', key},
    {'k', Rgb(18, 16, 32)},
    {'C', Rgb(238, 222, 170)},
    {'c', Rgb(206, 184, 124)},
    {'v', Rgb(140, 118, 70)},
    {'h', Rgb(120, 64, 28)},
    {'s', Rgb(246, 196, 150)},
    {'S', Rgb(200, 138, 100)},
    {'e', Rgb(30, 24, 48)},
    {'R', Rgb(130, 180, 255)},
    {'r', Rgb(60, 124, 238)},
    {'d', Rgb(32, 70, 170)},
    {'y', Rgb(120, 80, 40)},
    {'P', Rgb(96, 136, 224)},
    {'p', Rgb(52, 86, 184)},
    {'q', Rgb(30, 50, 130)},
    {'B', Rgb(150, 96, 56)},
    {'b', Rgb(104, 60, 32)},
    {'V', Rgb(140, 118, 70)},
};

// Hero in white with black details.
constexpr TArtInk heroNostalgia[] = {
    {'.', key},
    {'k', Rgb(0, 0, 0)},
    {'C', Rgb(255, 255, 255)},
    {'c', Rgb(255, 255, 255)},
    {'v', Rgb(255, 255, 255)},
    {'h', Rgb(255, 255, 255)},
    {'s', Rgb(255, 255, 255)},
    {'S', Rgb(255, 255, 255)},
    {'e', Rgb(0, 0, 0)},
    {'R', Rgb(255, 255, 255)},
    {'r', Rgb(255, 255, 255)},
    {'d', Rgb(255, 255, 255)},
    {'y', Rgb(0, 0, 0)},
    {'P', Rgb(255, 255, 255)},
    {'p', Rgb(255, 255, 255)},
    {'q', Rgb(255, 255, 255)},
    {'B', Rgb(255, 255, 255)},
    {'b', Rgb(255, 255, 255)},
    {'V', Rgb(0, 0, 0)},
};

// Green goblins in brown jerkins.
constexpr TArtInk goblinQuarrendell[] = {
    {'.', key},
    {'k', Rgb(20, 28, 16)},
    {'G', Rgb(156, 232, 96)},
    {'g', Rgb(72, 176, 56)},
    {'D', Rgb(28, 104, 40)},
    {'w', Rgb(250, 250, 236)},
    {'e', Rgb(24, 12, 12)},
    {'m', Rgb(96, 16, 28)},
    {'t', Rgb(250, 246, 224)},
    {'O', Rgb(168, 116, 64)},
    {'o', Rgb(116, 74, 40)},
    {'x', Rgb(70, 42, 24)},
};

// Ochre monkeys with a pale face and belly.
constexpr TArtInk monkeyNewVorlum[] = {
    {'.', key},
    {'k', Rgb(36, 20, 8)},
    {'O', Rgb(236, 186, 84)},
    {'o', Rgb(204, 140, 40)},
    {'x', Rgb(138, 84, 22)},
    {'f', Rgb(246, 214, 160)},
    {'e', Rgb(28, 16, 10)},
    {'n', Rgb(92, 48, 24)},
    {'m', Rgb(120, 56, 36)},
};

// White goblins, black details.
constexpr TArtInk goblinNostalgia[] = {
    {'.', key},
    {'k', Rgb(0, 0, 0)},
    {'W', Rgb(255, 255, 255)},
};

// Grey block, wooden chest with gold, wooden ladder and rope, red bricks, red-and-yellow exit sign.
constexpr TArtInk tilesQuarrendell[] = {
    {'.', key},
    {'H', Rgb(198, 198, 194)},
    {'L', Rgb(166, 166, 162)},
    {'M', Rgb(134, 134, 132)},
    {'n', Rgb(112, 112, 110)},
    {'D', Rgb(90, 90, 90)},
    {'X', Rgb(52, 52, 54)},
    {'k', Rgb(40, 20, 12)},
    {'W', Rgb(196, 136, 72)},
    {'w', Rgb(150, 94, 44)},
    {'x', Rgb(96, 56, 26)},
    {'Y', Rgb(248, 204, 60)},
    {'y', Rgb(180, 130, 30)},
    {'Z', Rgb(255, 250, 200)},
    {'z', Rgb(255, 255, 255)},
    {'F', Rgb(214, 150, 82)},
    {'f', Rgb(168, 104, 48)},
    {'g', Rgb(104, 60, 26)},
    {'R', Rgb(236, 96, 64)},
    {'r', Rgb(190, 50, 36)},
    {'d', Rgb(122, 28, 24)},
    {'t', Rgb(214, 72, 48)},
    {'m', Rgb(92, 70, 64)},
    {'e', Rgb(214, 30, 30)},
};

// Bark block, bananas, creeper ladder, vine rope, dark green wall, banana bunch as exit.
constexpr TArtInk tilesNewVorlum[] = {
    {'.', key},
    {'A', Rgb(176, 124, 72)},
    {'a', Rgb(132, 88, 46)},
    {'q', Rgb(78, 48, 22)},
    {'x', Rgb(96, 60, 30)},
    {'Q', Rgb(46, 28, 12)},
    {'Y', Rgb(250, 222, 70)},
    {'y', Rgb(212, 164, 32)},
    {'O', Rgb(255, 246, 160)},
    {'n', Rgb(84, 54, 18)},
    {'G', Rgb(124, 206, 72)},
    {'g', Rgb(62, 150, 42)},
    {'v', Rgb(22, 88, 30)},
    {'f', Rgb(150, 96, 44)},
    {'F', Rgb(200, 140, 72)},
    {'J', Rgb(74, 136, 70)},
    {'j', Rgb(42, 98, 50)},
    {'K', Rgb(92, 156, 84)},
    {'i', Rgb(26, 66, 34)},
    {'u', Rgb(12, 34, 18)},
    {'h', Rgb(96, 58, 24)},
};

// Black and white.
constexpr TArtInk tilesNostalgia[] = {
    {'.', key},
    {'W', Rgb(255, 255, 255)},
};

// Frame 24 has no key: it is drawn see-through, and must cover what lies below it.
constexpr TArtInk statusInks[] = {
    {'S', Rgb(200, 200, 200)},
    {'0', Rgb(0, 0, 0)},
};

template <std::size_t N>
constexpr int Count(const TArtInk (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

void TArtwork::LoadSkins()
{
    struct TSkinParts {
        TSurface* strip;
        const TArtInk* heroInks;
        int heroCount;
        const char* enemyGrid;
        const TArtInk* enemyInks;
        int enemyCount;
        const char* tileGrid;
        const TArtInk* tileInks;
        int tileCount;
    };
    const TSkinParts skins[] = {
        {&default_mask, heroQuarrendell, Count(heroQuarrendell), goblinGrid, goblinQuarrendell,
         Count(goblinQuarrendell), tilesQuarrendellGrid, tilesQuarrendell, Count(tilesQuarrendell)},
        {&vorlum_mask, heroNewVorlum, Count(heroNewVorlum), monkeyGrid, monkeyNewVorlum, Count(monkeyNewVorlum),
         tilesNewVorlumGrid, tilesNewVorlum, Count(tilesNewVorlum)},
        {&black_white, heroNostalgia, Count(heroNostalgia), goblinBwGrid, goblinNostalgia, Count(goblinNostalgia),
         tilesNostalgiaGrid, tilesNostalgia, Count(tilesNostalgia)},
    };
    for (const TSkinParts& s : skins) {
        const int heroes = DecodeCells(*s.strip, 0, heroGrid, s.heroInks, s.heroCount, frameWidth, frameHeight, 1);
        const int enemies =
            DecodeCells(*s.strip, 8, s.enemyGrid, s.enemyInks, s.enemyCount, frameWidth, frameHeight, 1);
        const int tiles = DecodeCells(*s.strip, 16, s.tileGrid, s.tileInks, s.tileCount, frameWidth, frameHeight, 1);
        const int status =
            DecodeCells(*s.strip, 24, statusGrid, statusInks, Count(statusInks), frameWidth, frameHeight, 1);
        if (heroes != 8 || enemies != 8 || tiles != 8 || status != 1)
            ++loadFaults;
    }
}
