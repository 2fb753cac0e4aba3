// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every sprite and glyph strip to PNG (1x and 4x), a contact sheet of all strips and a
// small sample scene per skin, so that the artwork can be looked at outside the game.
// Usage: dumpart <folder>, or dumpart --icons <folder> for the program's icon at the desktop's sizes
#include <cstdint>
#include <cstdio>
#include <string>
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "app/TGameFrame.h"
#include "app/TGameState.h"
#include "view/TArtwork.h"
#include "view/TProgramIcon.h"
#include "view/TFrameComposer.h"
#include "view/TSkins.h"
#include "view/TPngWriter.h"
#include "view/TSpriteStrip.h"

namespace {

// Copies `src` into `dst` at (x, y); with `keyAsBlack` the key is shown as the game shows it.
void Paste(TSurface& dst, const TSurface& src, int x, int y, bool keyAsBlack)
{
    for (int r = 0; r < src.height; ++r)
        for (int c = 0; c < src.width; ++c) {
            // The pixel is copied to a local first, so blackening the key leaves the strip itself
            // unchanged.
            uint32_t p = src.At(c, r);
            if (keyAsBlack && p == TArtwork::keyColour)
                p = 0;
            // Only the right and bottom edges are clipped, so x and y must not be negative.
            if (x + c < dst.width && y + r < dst.height)
                dst.At(x + c, y + r) = p;
        }
}

// A blit of our own for the sample scene: tiles opaque with the key as black, figures see-through.
void Frame(TSurface& dst, const TSurface& strip, int x, int y, int frame)
{
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 16; ++c) {
            // Frames stand side by side in the strip, so frame 3 starts at column 48.
            const uint32_t p = strip.At(frame * 16 + c, r);
            // All four edges are clipped, so a figure may be placed partly outside the picture.
            if (x + c < 0 || y + r < 0 || x + c >= dst.width || y + r >= dst.height)
                continue;
            // A key pixel turns black only in frames 16 to 23. In the other frames it leaves dst
            // alone, which lets a ladder show through around the figure climbing it.
            if (p != TArtwork::keyColour)
                dst.At(x + c, y + r) = p;
            else if (frame >= 16 && frame <= 23)
                dst.At(x + c, y + r) = 0;
        }
}

// A little level that puts every tile beside its neighbours, with figures in several poses.
TSurface Scene(const TArtwork& art, const TSurface& strip)
{
    // Ten strings of 20 characters; the loops below index them by cols and lines, so the numbers
    // must change together with the drawing.
    static const char* const rows[] = {
        "....................",
        ".=====.....$....E...",
        ".H...H===H====H.....",
        ".H...H...H....H.....",
        ".H.$.H...H.$..H..$..",
        "##########..######H#",
        "....H..........%..H.",
        "..$.H....====.....H.",
        "#######%%#####XX###H",
        "XXXXXXXXXXXXXXXXXXXX",
    };
    const int cols = 20, lines = 10;
    // The 40 extra pixels hold two more rows below the level, filled at the end of the function.
    TSurface s(cols * 16, lines * 20 + 40, 0);
    for (int r = 0; r < lines; ++r)
        for (int c = 0; c < cols; ++c) {
            // A dot, or a letter without a case below, stays the blank tile, which Frame paints
            // black.
            int f = 22;
            switch (rows[r][c]) {
            case 'X': f = 16; break;
            case '$': f = 17; break;
            case 'H': f = 18; break;
            case '=': f = 19; break;
            case '#': f = 20; break;
            case '%': f = 21; break;
            case 'E': f = 23; break;
            default: break;
            }
            Frame(s, strip, c * 16, r * 20, f);
        }
    // Figures: hero standing, running, climbing, hanging; enemies chasing.
    Frame(s, strip, 2 * 16, 4 * 20, 0);
    Frame(s, strip, 7 * 16 + 5, 4 * 20, 7);
    Frame(s, strip, 9 * 16, 3 * 20 + 10, 1);
    Frame(s, strip, 4 * 16, 7 * 20, 1);
    Frame(s, strip, 12 * 16, 7 * 20, 3);
    // From here on the frames are written as 8 + pose, which picks the second set of eight figure
    // frames.
    Frame(s, strip, 6 * 16 + 5, 20, 8 + 1);
    Frame(s, strip, 12 * 16 + 10, 4 * 20, 8 + 2);
    Frame(s, strip, 16 * 16, 7 * 20, 8 + 0);
    Frame(s, strip, 8 * 16, 7 * 20, 8 + 6);
    Frame(s, strip, 18 * 16, 6 * 20 + 10, 8 + 1);
    // The row at y = 200 gets frame 24 across the whole width, the one at y = 220 the blank tile.
    for (int c = 0; c < cols; ++c) {
        Frame(s, strip, c * 16, lines * 20, 24);
        Frame(s, strip, c * 16, lines * 20 + 20, 22);
    }
    (void)art;
    return s;
}

// Finds the strip and cell of one character as the game's text writer would choose them; the
// text here is UTF-8, so that the samples can be written as they read.
const TSurface* GlyphFor(const TArtwork& art, char32_t ch, int& cell)
{
    // The order matters: a symbol's index in this array is its cell in special_glyphs.
    static const char32_t symbols[8] = {U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
    // Cell 8 is the space, 0x20 - 0x18. A character that matches nothing below keeps it and comes
    // out blank, so the caller gets a usable strip and cell for any input.
    cell = 8;
    if (ch >= U'A' && ch <= U'Z') { cell = static_cast<int>(ch - U'A'); return &art.lat_mj_up; }
    if (ch >= U'a' && ch <= U'z') { cell = static_cast<int>(ch - U'a'); return &art.lat_mj_down; }
    // Ё and ё lie outside the ranges А to Я and а to я in Unicode, so they need their own tests.
    // Their cell 32 follows the 32 letters in cells 0 to 31.
    if (ch == U'Ё') { cell = 32; return &art.rus_mj_up; }
    if (ch == U'ё') { cell = 32; return &art.rus_mj_down; }
    if (ch >= U'А' && ch <= U'Я') { cell = static_cast<int>(ch - U'А'); return &art.rus_mj_up; }
    if (ch >= U'а' && ch <= U'я') { cell = static_cast<int>(ch - U'а'); return &art.rus_mj_down; }
    // This sign sits in cell 12, the cell the code of the dollar would select.
    if (ch == U'¤') { cell = 0x24 - 0x18; return &art.special_glyphs; }
    for (int i = 0; i < 8; ++i)
        if (ch == symbols[i]) { cell = i; return &art.special_glyphs; }
    // The cell is the code less 0x18: '0' gives 24 and '@' gives 40. The dollar is left out
    // because its cell holds ¤, so it is drawn as a blank.
    if (ch >= 0x20 && ch <= 0x40 && ch != U'$') cell = static_cast<int>(ch - 0x18);
    return &art.special_glyphs;
}

// Turns UTF-8 into code points. The lead byte tells how many bytes follow and each of those adds
// six bits: D0 98 gives 0x10, then 0x10 << 6 | 0x18 = 0x418, the letter И. The bytes that follow
// are not checked for their form.
std::u32string Decode(const char* s)
{
    std::u32string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p != 0;) {
        char32_t c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more == 3 ? 0x07 : more == 2 ? 0x0F : more == 1 ? 0x1F : 0x7F;
        // The test for zero keeps a sequence cut short at the end of the string from running past
        // the terminator.
        while (more-- > 0 && *p != 0)
            c = (c << 6) | (*p++ & 0x3F);
        out.push_back(c);
    }
    return out;
}

// Writes UTF-8 text with the glyph strips, tinted, with one pixel between the cells.
void Text(TSurface& dst, const TArtwork& art, const char* utf8, int x, int y, uint32_t colour)
{
    for (char32_t ch : Decode(utf8)) {
        int cell = 0;
        const TSurface* strip = GlyphFor(art, ch, cell);
        // Every pixel that is not the key gets the one colour, so shades within a glyph are lost,
        // and key pixels leave the background as it was. Only the right and bottom edges are
        // clipped.
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 14; ++c)
                if (strip->At(cell * 14 + c, r) != TArtwork::keyColour && x + c < dst.width && y + r < dst.height)
                    dst.At(x + c, y + r) = colour;
        // 14 pixels of glyph and one of gap. From x = 2 a 31st character starts at 452 and still
        // fits into the 480 pixels of the sample.
        x += 15;
    }
}

TSurface TextSample(const TArtwork& art)
{
    struct TLine {
        const char* text;
        uint32_t colour;
    };
    const TLine lines[] = {
        {"SCORE 00120 LIVES 010 LEVEL 03", Rgb(13, 191, 0)},
        {"      GAME OVER     RECORD", Rgb(255, 198, 0)},
        {"     GAME PAUSED", Rgb(128, 198, 128)},
        {"THE QUICK BROWN FOX JUMPS OVER", 0xFFFFFF},
        {"the lazy dog; 0123456789 (ok)?", 0xFFFFFF},
        {"ЭХ, ЧУЖАК, ОБЩИЙ СЪЁМ ЦЕН ШЛЯП", 0xFFFFFF},
        {"(ЮФТЬ) - ВДРЫЗГ! Ёлка, йод.", 0xFFFFFF},
        {"Съешь же ещё этих мягких", Rgb(255, 198, 0)},
        {"французских булок, да выпей чаю", Rgb(255, 198, 0)},
        {"Таблица рекордов: Имя Счёт", Rgb(150, 150, 150)},
        {"↑↓→←∟↔▲▼ !\"#¤%&'()*+,-./:;<=>?@", 0xFFFFFF},
    };
    // Eleven lines of 20 pixels with a margin of 4 above and below. Another line in the table
    // needs a larger factor here, or it is clipped away.
    TSurface s(480, 20 * 11 + 8, 0);
    int y = 4;
    for (const TLine& l : lines) {
        Text(s, art, l.text, 2, y, l.colour);
        y += 20;
    }
    return s;
}

// A whole frame as the game composes it, from a level of our own with figures in several poses.
TSurface ComposedSample(int skin, int mode)
{
    // The drawing must keep to TLevel::rows strings of TLevel::cols characters, since the loop
    // below reads every cell of that grid.
    static const char* const rows[TLevel::rows] = {
        "..............................",
        ".....$..............$.........",
        "..H#####H....-------H####H....",
        "..H.....H...........H....H....",
        "..H..E..H....$...E..H..$.H....",
        "#####H#########H#####H####H###",
        ".....H.........H.....H....H...",
        ".....H...$.....H.....H....H...",
        ".$...H...########....H....H...",
        "####.H...#......#....H..####..",
        "...#.H----..E...#----H..#.....",
        "...#.H...####H###....H..#..$..",
        ".$.#.H.......H.......H..###H##",
        "XX##.H.......H....$..H.....H..",
        ".....H...-----------.......H..",
        ".....H.....................H..",
        "..P..H...$......E......$...H..",
        "####%%#######XX######H########",
        "XXXXXXXXXXXXXXXXXXXXXHXXXXXXXX",
        "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    };
    // The state is freed when the function returns; only the picture handed back outlives it. Each
    // sample therefore starts from a new state and takes nothing over from the one before.
    auto state = std::make_unique<TGameState>();
    TGameState& g = *state;
    g.artwork.Load();
    // The frame holds 30 by 20 cells of 16 x 20 pixels and 40 more lines below them. The two small
    // surfaces have the size of one tile and one glyph.
    g.frameBitmap = TSurface(480, 440);
    g.tileBitmap = TSurface(16, 20);
    g.glyphBitmap = TSurface(14, 20);
    // The skin goes in before ApplySkin, which is given nothing but the state to find the choice
    // in.
    g.skin = skin;
    ApplySkin(g);
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c) {
            int code = tileEmpty;
            switch (rows[r][c]) {
            case 'X': code = tileConcrete; break;
            case '$': code = tileTreasure; break;
            case 'H': code = tileLadder; break;
            case '-': code = tileRope; break;
            case '#': code = tileBrick; break;
            case '%': code = tileHole; break;
            case 'P': code = tileHero; break;
            case 'E': code = tileEnemy; break;
            default: break;
            }
            // P and E are stored as marks in the grid; no figure is placed by hand here.
            g.playLevel.grid[r][c] = code;
        }
    g.playLevel.exitRow = 1;
    g.playLevel.exitCol = 28;
    g.playLevel.exitOpen = 1;
    g.showDestroyedWalls = 1;
    g.gameSK.Score = 1230;
    g.gameSK.Lives = 7;
    g.gameSK.Level = 3;
    // The first frame is composed in playing mode even for the game over and paused samples. The
    // mode asked for is set only before the second ComposeFrame, when the figures are already in
    // place.
    g.gameMode = gmPlaying;
    ComposeFrame(g); // turns the marks into figures

    // Put the figures in motion: running both ways, climbing, hanging from a rope.
    g.hero.dir = dirRight;
    g.hero.ph = 1;
    g.hero.pixelX += 5;
    struct TMove {
        int dir, ph, dx, x, y; // x, y: a cell to move to first, or -1
    };
    // Entry i belongs to enemy i. The second entry moves its enemy to column 21, row 7, pixel
    // (336, 140), which is a ladder cell; the fourth goes to a rope cell at column 7, row 10.
    const TMove moves[] = {
        {dirLeft, 2, -10, -1, -1}, {dirUp, 1, 0, 21, 7}, {dirRight, 2, 10, -1, -1},
        {dirLeft, 1, -5, 7, 10},   {dirRight, 0, 0, -1, -1},
    };
    // Both limits are needed: the level may hold fewer enemies than there are moves, and the table
    // has only five entries.
    for (int i = 0; i < g.enemyCount && i < 5; ++i) {
        THuman& e = g.enemies[i];
        // The cell is set first and dx added afterwards, so the offset counts from the new cell: 7
        // * 16 - 5 = 107 for the fourth entry.
        if (moves[i].x >= 0) {
            e.pixelX = moves[i].x * 16;
            e.pixelY = moves[i].y * 20;
        }
        e.dir = moves[i].dir;
        e.ph = moves[i].ph;
        e.pixelX += moves[i].dx;
    }
    g.gameMode = mode;
    ComposeFrame(g);
    return g.frameBitmap;
}

} // namespace

// The program's icon: the hero beside a chest, standing on brick, 32 x 32 on a clear ground.
// The top byte of each pixel is its opacity.
TSurface Icon(const TArtwork& art)
{
    const uint32_t clear = 0x00FF00FF;
    TSurface icon(32, 32, clear);
    TSurface tile(16, 20);
    DrawSprite(icon, art.default_mask, 16, 2, frTreasure, TArtwork::keyColour, tile);
    // The chest's tile is black around it; only the chest and its sparkle belong to the icon.
    for (int y = 0; y < 22; ++y)
        for (int x = 16; x < 32; ++x)
            if (icon.At(x, y) == 0)
                icon.At(x, y) = clear;
    DrawSprite(icon, art.default_mask, 0, 22, frBrick, TArtwork::keyColour, tile);
    DrawSprite(icon, art.default_mask, 16, 22, frBrick, TArtwork::keyColour, tile);
    DrawSprite(icon, art.default_mask, 1, 2, frHero, TArtwork::keyColour, tile);
    for (uint32_t& p : icon.pixels)
        p = p == clear ? 0 : (p & 0xFFFFFF) | 0xFF000000u;
    return icon;
}

// The icon at any size: whole multiples stay crisp; other sizes average the area each pixel
// covers, with the colours weighted by their opacity.
TSurface IconAt(const TSurface& icon, int size)
{
    TSurface out(size, size, 0);
    const int n = icon.width;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint64_t a = 0, r = 0, g = 0, b = 0;
            // Output pixel (x, y) covers source [x*n/size, (x+1)*n/size); sample it in 1/size steps.
            for (int sy = y * n; sy < (y + 1) * n; ++sy)
                for (int sx = x * n; sx < (x + 1) * n; ++sx) {
                    const uint32_t p = icon.At(sx / size, sy / size);
                    const uint32_t alpha = p >> 24;
                    a += alpha;
                    r += alpha * ((p >> 16) & 0xFF);
                    g += alpha * ((p >> 8) & 0xFF);
                    b += alpha * (p & 0xFF);
                }
            const uint64_t count = static_cast<uint64_t>(n) * n;
            if (a == 0)
                continue;
            out.At(x, y) = static_cast<uint32_t>((a + count / 2) / count) << 24 |
                           static_cast<uint32_t>((r + a / 2) / a) << 16 | static_cast<uint32_t>((g + a / 2) / a) << 8 |
                           static_cast<uint32_t>((b + a / 2) / a);
        }
    return out;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--icons") {
        TArtwork art;
        art.Load();
        const TSurface icon = Icon(art);
        const TSurface small = ProgramIcon16(art);
        bool ok = small.width == 16 && art.loadFaults == 0;
        for (int size : {16, 32, 48, 64, 128, 256})
            ok = WritePng(std::string(argv[2]) + "/quarrendell-" + std::to_string(size) + ".png",
                     size == 16 ? small : IconAt(icon, size), 1, true) && ok;
        return ok ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder> | --icons <folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    TArtwork art;
    art.Load();
    if (art.loadFaults != 0)
        std::fprintf(stderr, "warning: %d faults while decoding the artwork\n", art.loadFaults);

    struct TNamed {
        const char* name;
        const TSurface* strip;
    };
    std::vector<TNamed> strips;
    for (const TSkinRow& skin : skinTable)
        strips.push_back({skin.stripName, &(art.*skin.strip)});
    const TNamed fonts[] = {
        {"lat_mj_up", &art.lat_mj_up},     {"lat_mj_down", &art.lat_mj_down},
        {"rus_mj_up", &art.rus_mj_up},     {"rus_mj_down", &art.rus_mj_down},
        {"special_glyphs", &art.special_glyphs},
    };
    strips.insert(strips.end(), std::begin(fonts), std::end(fonts));
    bool ok = true;
    for (const TNamed& s : strips) {
        ok = WritePng(dir + "/" + s.name + ".png", *s.strip, 1) && ok;
        ok = WritePng(dir + "/" + s.name + "_4x.png", *s.strip, 4) && ok;
    }

    // Contact sheets: the strips as stored, and as the game shows them (key as black).
    int width = 0, height = 0;
    for (const TNamed& s : strips) {
        width = std::max(width, s.strip->width);
        height += s.strip->height + 4;
    }
    for (bool asShown : {false, true}) {
        TSurface sheet(width + 8, height + 4, asShown ? 0x303030 : 0x808080);
        int y = 4;
        for (const TNamed& s : strips) {
            Paste(sheet, *s.strip, 4, y, asShown);
            y += s.strip->height + 4;
        }
        ok = WritePng(dir + (asShown ? "/contact_sheet_shown_4x.png" : "/contact_sheet_4x.png"), sheet, 4) && ok;
    }

    // Each skin's scene and a composed frame in play, then the banners over two of them.
    struct TComposed {
        std::string name;
        int skin, mode;
    };
    std::vector<TComposed> composed;
    for (int i = 0; i < skinCount; ++i) {
        const std::string name = std::string("scene_") + skinTable[i].sceneName;
        const TSurface scene = Scene(art, art.*skinTable[i].strip);
        ok = WritePng(dir + "/" + name + ".png", scene, 1) && ok;
        ok = WritePng(dir + "/" + name + "_4x.png", scene, 4) && ok;
        composed.push_back({std::string("frame_") + skinTable[i].sceneName, i, gmPlaying});
    }
    composed.push_back({"frame_quarrendell_game_over", skinQuarrendell, gmGameOver});
    composed.push_back({"frame_nostalgia_paused", skinBlackWhite, gmPaused});
    for (const TComposed& c : composed) {
        const TSurface frame = ComposedSample(c.skin, c.mode);
        ok = WritePng(dir + "/" + c.name + ".png", frame, 1) && ok;
        ok = WritePng(dir + "/" + c.name + "_4x.png", frame, 4) && ok;
    }

    const TSurface sample = TextSample(art);
    ok = WritePng(dir + "/text_sample.png", sample, 1) && ok;
    ok = WritePng(dir + "/text_sample_4x.png", sample, 4) && ok;

    if (!ok) {
        std::fprintf(stderr, "could not write all pictures into %s\n", dir.c_str());
        return 1;
    }
    return art.loadFaults == 0 ? 0 : 1;
}
