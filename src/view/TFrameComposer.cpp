// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TFrameComposer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "app/TGameState.h"
#include "view/TBitmapText.h"
#include "view/TSkins.h"
#include "view/TSpriteStrip.h"

namespace {

// What one composition reads, and the picture and the record it writes.
struct TDrawing : TFrameView {
    TSurface& frameBitmap;
    TComposedFrame& composed;
};

constexpr int statusTop = TLevel::rows * spriteHeight; // 400
constexpr int frameWidth = TLevel::cols * spriteWidth;  // 480
constexpr int lineTop = statusTop + spriteHeight;          // 420
constexpr int frameHeight = lineTop + spriteHeight;       // 440
// The picture in bands of 20 rows: one per cell row, then the rule's and the status line's.
constexpr int ruleBand = TLevel::rows;
constexpr int lineBand = ruleBand + 1;
constexpr int bandCount = lineBand + 1;
constexpr int textSpacing = 1;

// The tile frames of the plain codes, -1 for the rest (a hole, a mark, an unknown code).
constexpr auto plainFrames = [] {
    std::array<int8_t, 64> frameOf{};
    frameOf.fill(-1);
    frameOf[tileEmpty] = frEmpty;
    frameOf[tileConcrete] = frConcrete;
    frameOf[tileTreasure] = frTreasure;
    frameOf[tileLadder] = frLadder;
    frameOf[tileRope] = frRope;
    frameOf[tileBrick] = frBrick;
    return frameOf;
}();

inline int PlainFrame(int32_t code)
{
    return static_cast<uint32_t>(code) < plainFrames.size() ? plainFrames[code] : -1;
}

// The tile frame a cell shows, or -1 for a code without a picture.
int TileFrame(const TDrawing& state, int r, int c)
{
    const int32_t code = state.playLevel.grid[r][c];
    if (code == tileHole)
        return state.showDestroyedWalls != 0 && state.playLevel.HoleHeroVisited(r, c) == 0 ? frRubble : frEmpty;
    return PlainFrame(code); // an unknown code: -1, it keeps the last picture's pixels
}

bool ExitShown(const TDrawing& state)
{
    return state.playLevel.exitOpen == 1 && state.gameMode == gmPlaying;
}

bool ExitInGrid(const TLevel& level)
{
    return level.exitRow >= 0 && level.exitRow < TLevel::rows && level.exitCol >= 0 && level.exitCol < TLevel::cols;
}

// What a cell shows, as the record keeps it: the frame drawn last over all of it, plus one.
int32_t CellKey(const TDrawing& state, int r, int c, bool exitShown)
{
    if (exitShown && r == state.playLevel.exitRow && c == state.playLevel.exitCol)
        return frExit + 1;
    return TileFrame(state, r, c) + 1;
}

const char* Banner(const TDrawing& state)
{
    if (state.gameMode == gmGameOver)
        return state.recordRow == 0 ? "RECORD" : "GAME OVER";
    if (state.gameMode == gmPaused)
        return "GAME PAUSED";
    return nullptr;
}

// The figure's picture in the strip, from the pose taken for this picture; -1 for none.
TComposedFrame::TFigure FigureOf(const THuman& figure, int pose, int block)
{
    const int offset = PoseFrameOffset(pose);
    return {offset < 0 ? -1 : block + offset, figure.pixelX, figure.pixelY};
}

// Takes every figure's picture for this composition, the hero first.
void TakeFigures(const TDrawing& state, TComposedFrame::TFigure (&figures)[TComposedFrame::figureCount])
{
    figures[0] = FigureOf(state.hero, state.prep.heroPose, frHero);
    for (int i = 0; i < maxEnemies; ++i)
        figures[1 + i] = state.enemies[i].bot == 1 ? FigureOf(state.enemies[i], state.prep.enemyPoses[i], frEnemy) : TComposedFrame::TFigure{};
}

void DrawFigures(const TDrawing& state, const TComposedFrame::TFigure (&figures)[TComposedFrame::figureCount])
{
    for (const TComposedFrame::TFigure& f : figures)
        if (f.frame >= 0)
            DrawSprite(state.frameBitmap, state.delvex_mask, f.x, f.y, f.frame, state.maskColor);
}

// Writes the status line into the record, from the numbers it then keeps.
void TakeStatusLine(const TDrawing& state, TComposedFrame& record)
{
    record.score = state.gameSK.Score;
    record.lives = state.gameSK.Lives;
    record.level = state.gameSK.Level;
    std::memset(record.statusLine, 0, sizeof record.statusLine);
    std::snprintf(record.statusLine, sizeof record.statusLine, "SCORE %05d LIVES %03d LEVEL %02d",
        static_cast<int>(record.score), static_cast<int>(record.lives), static_cast<int>(record.level));
}

bool GreyStatus(const TDrawing& state)
{
    const TSkinRow* row = SkinRow(state.skin);
    return row != nullptr && row->greyStatus;
}

uint32_t StatusColour(const TDrawing& state)
{
    return GreyStatus(state) ? statusColourGrey : statusColour;
}

void Write(const TDrawing& state, const char* text, int x, int y, uint32_t colour)
{
    WriteText(state.frameBitmap, state.artwork, text, x, y, colour, textSpacing, state.maskColor);
}

// The status area's upper band: the rule and the banner.
void DrawStatusRule(const TDrawing& state, const char* banner)
{
    for (int c = 0; c < TLevel::cols; ++c)
        DrawSprite(state.frameBitmap, state.delvex_mask, c * spriteWidth, statusTop, frStatusRule, state.maskColor);
    const bool grey = GreyStatus(state);
    if (state.gameMode == gmGameOver)
        Write(state, banner, state.recordRow == 0 ? 192 : 176, statusTop, grey ? gameOverColourGrey : gameOverColour);
    else if (state.gameMode == gmPaused)
        Write(state, banner, 160, statusTop, grey ? pausedColourGrey : pausedColour);
}

// The lower band: black, and the status line over it.
void DrawStatusLine(const TDrawing& state, const char* line)
{
    for (int c = 0; c < TLevel::cols; ++c)
        DrawSprite(state.frameBitmap, state.delvex_mask, c * spriteWidth, lineTop, frEmpty, state.maskColor);
    Write(state, line, 16, lineTop, StatusColour(state));
}

void Changed(TComposedFrame& record, int x, int y, int width, int height)
{
    if (record.changedCount < TComposedFrame::changedCapacity)
        record.changed[record.changedCount++] = {x, y, width, height};
}

// The whole picture in the plain order: every cell with its start mark, the exit, the
// figures, the status area. The record then describes it.
using TCellFrames = int8_t[TLevel::rows][TLevel::cols];
bool SplitStripReady(const TDrawing& state);
bool GlyphsReady(const TDrawing& state);
void DrawWholeLevel(const TDrawing& state, const TCellFrames& frames);
void DrawWholeFigures(const TDrawing& state);
void DrawWholeBands(const TDrawing& state, const TCellFrames& frames, bool exitShown);

void ComposeWhole(const TDrawing& state)
{
    const TStartMarks& marks = state.prep.marks;
    TComposedFrame& record = state.composed;
    const bool exitShown = ExitShown(state);
    const TLevel& level = state.playLevel;
    TCellFrames frames;
    for (int r = 0; r < TLevel::rows; ++r) {
        bool holes = false;
        for (int c = 0; c < TLevel::cols; ++c) {
            const int32_t code = level.grid[r][c];
            const int frame = PlainFrame(code);
            frames[r][c] = static_cast<int8_t>(frame);
            record.cells[r][c] = frame + 1;
            holes |= code == tileHole;
        }
        if (holes)
            for (int c = 0; c < TLevel::cols; ++c)
                if (level.grid[r][c] == tileHole) {
                    frames[r][c] = static_cast<int8_t>(TileFrame(state, r, c));
                    record.cells[r][c] = frames[r][c] + 1;
                }
    }
    if (exitShown && ExitInGrid(level))
        record.cells[level.exitRow][level.exitCol] = frExit + 1;
    TakeFigures(state, record.figures);
    TakeStatusLine(state, record);
    record.statusColour = StatusColour(state);
    record.banner = Banner(state);

    // With the strip and the fonts split for the redraw, the same pixels come from plain copies,
    // masks and ink bits, band by band; the keyed blits remain for a strip that is not (a skin not
    // yet applied to it) and for an exit off the grid, which only they draw where it lands.
    const bool split = SplitStripReady(state);
    if (split && GlyphsReady(state) && (!exitShown || ExitInGrid(level))) {
        DrawWholeBands(state, frames, exitShown);
    } else {
        if (split) {
            DrawWholeLevel(state, frames);
        } else {
            for (int r = 0; r < TLevel::rows; ++r)
                for (int c = 0; c < TLevel::cols; ++c)
                    if (frames[r][c] >= 0)
                        DrawSprite(state.frameBitmap, state.delvex_mask, c * spriteWidth, r * spriteHeight,
                            frames[r][c], state.maskColor);
        }
        // A start mark shows once as its figure over the cell it left empty (each within its cell,
        // so drawn after all the tiles it looks the same).
        if (marks.count > 0)
            for (int r = 0; r < TLevel::rows; ++r)
                for (int c = 0; c < TLevel::cols; ++c)
                    if (marks.code[r][c] != 0 && frames[r][c] >= 0)
                        DrawSprite(state.frameBitmap, state.delvex_mask, c * spriteWidth, r * spriteHeight,
                            marks.code[r][c] == tileHero ? frHero : frEnemy, state.maskColor);
        if (exitShown)
            DrawSprite(state.frameBitmap, state.delvex_mask, level.exitCol * spriteWidth,
                level.exitRow * spriteHeight, frExit, state.maskColor);
        if (split)
            DrawWholeFigures(state);
        else
            DrawFigures(state, record.figures);
        DrawStatusRule(state, record.banner);
        DrawStatusLine(state, record.statusLine);
    }

    // A start mark or an exit outside the grid is drawn only by this path, so the record
    // must not be trusted for the next picture.
    std::memcpy(record.grid, level.grid, sizeof record.grid);
    record.exitShown = exitShown;
    record.exitRow = level.exitRow;
    record.exitCol = level.exitCol;
    record.valid = marks.count == 0 && (!exitShown || ExitInGrid(level));
    record.pixels = state.frameBitmap.pixels.data();
    record.width = state.frameBitmap.width;
    record.height = state.frameBitmap.height;
    record.gameMode = state.gameMode;
    record.skin = state.skin;
    record.key = state.maskColor;
    record.changedCount = 0;
    Changed(record, 0, 0, state.frameBitmap.width, state.frameBitmap.height);
}

// Can the record's picture be brought up to date by redrawing what differs?
bool RecordHolds(const TDrawing& state)
{
    const TComposedFrame& record = state.composed;
    const TLevel& level = state.playLevel;
    return record.valid && record.tilesReady && record.tilesKey == state.maskColor && record.key == state.maskColor
        && record.pixels == state.frameBitmap.pixels.data() && record.width == frameWidth
        && record.height == frameHeight && state.frameBitmap.width == frameWidth
        && state.frameBitmap.height == frameHeight && record.gameMode == state.gameMode
        && record.skin == state.skin && record.banner == Banner(state) && (!ExitShown(state) || ExitInGrid(level));
}

// The bands a figure's picture reaches into, first and last; false when it draws nothing.
bool Bands(const TComposedFrame::TFigure& f, int& first, int& last)
{
    if (f.frame < 0 || f.x < 0 || f.y < 0 || f.x >= frameWidth || f.y >= frameHeight)
        return false;
    first = f.y / spriteHeight;
    last = std::min((f.y + spriteHeight - 1) / spriteHeight, bandCount - 1);
    return true;
}

// The changed cells of each cell row, one bit per column: cheaper to mark, clear and walk
// than a cell grid.
using TDirtyRows = uint32_t[TLevel::rows];
static_assert(TLevel::cols <= 31, "a cell row's bits and one to spare fit a word");

// Columns first..last of a row as bits.
constexpr uint32_t ColumnBits(int first, int last)
{
    return ((2u << last) - 1) & ~((1u << first) - 1);
}

// Marks the cells and status bands a figure's picture lies on.
void Cover(TDirtyRows& dirty, bool (&statusDirty)[2], const TComposedFrame::TFigure& f)
{
    int first = 0, last = 0;
    if (!Bands(f, first, last))
        return;
    const uint32_t columns = ColumnBits(f.x / spriteWidth, std::min((f.x + spriteWidth - 1) / spriteWidth, TLevel::cols - 1));
    for (int band = first; band <= last; ++band) {
        // The status line's band is drawn opaque over any figure: only the rule's shows one.
        if (band >= ruleBand) {
            statusDirty[0] |= band == ruleBand;
            continue;
        }
        dirty[band] |= columns;
    }
}

// Does a row of the level hold a cell to look at: one whose code changed or a hole? Written
// without branches, so that the common row, the same as before, costs a few vector steps.
bool RowToLook(const int32_t (&now)[TLevel::cols], const int32_t (&before)[TLevel::cols])
{
    int32_t differ = 0;
    int32_t holes = 0;
    for (int c = 0; c < TLevel::cols; ++c) {
        differ |= now[c] ^ before[c];
        holes |= static_cast<int32_t>(now[c] == tileHole);
    }
    return (differ | holes) != 0;
}

// Finds the cells whose picture changed since the record's: those whose code changed, the
// holes (a hole's look follows the hero), the exit's old and new cell. False when a changed
// cell holds a start mark, which only a whole picture shows: the recorded picture had none left.
bool FindChangedCells(const TDrawing& state, TDirtyRows& dirty)
{
    TComposedFrame& record = state.composed;
    const TLevel& level = state.playLevel;
    const bool exitShown = ExitShown(state);
    for (int r = 0; r < TLevel::rows; ++r) {
        dirty[r] = 0;
        if (!RowToLook(level.grid[r], record.grid[r]))
            continue;
        for (int c = 0; c < TLevel::cols; ++c) {
            const int32_t code = level.grid[r][c];
            if (code != record.grid[r][c] || code == tileHole) {
                if (code == tileHero || code == tileEnemy)
                    return false;
                record.grid[r][c] = code;
                const int32_t key = CellKey(state, r, c, exitShown);
                dirty[r] |= static_cast<uint32_t>(key != record.cells[r][c]) << c;
                record.cells[r][c] = key;
            }
        }
    }
    if (exitShown != record.exitShown || level.exitRow != record.exitRow || level.exitCol != record.exitCol) {
        const int rows[2] = {record.exitRow, level.exitRow};
        const int cols[2] = {record.exitCol, level.exitCol};
        for (int i = 0; i < 2; ++i) {
            if (!TLevel::InGrid(rows[i], cols[i]))
                continue;
            const int32_t key = CellKey(state, rows[i], cols[i], exitShown);
            dirty[rows[i]] |= static_cast<uint32_t>(key != record.cells[rows[i]][cols[i]]) << cols[i];
            record.cells[rows[i]][cols[i]] = key;
        }
        record.exitShown = exitShown;
        record.exitRow = level.exitRow;
        record.exitCol = level.exitCol;
    }
    return true;
}

// Compiled for the machine's wider vectors too where it has them: the redraw is copies and
// masks of 64 bytes a row (TWIDEST: AVX-512 as well, one step a row).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TWIDE __attribute__((target_clones("avx2", "default")))
#define TWIDEST __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define TWIDE
#define TWIDEST
#endif

// One row of a figure's 16 pixels over the picture: the mask keeps what shows through, the ink
// goes over it. A fixed width, so that the compiler makes it a few vector steps.
inline void BlendFigureRow(uint32_t* __restrict row, const uint32_t* __restrict ink, const uint32_t* __restrict seeThrough)
{
    for (int x = 0; x < spriteWidth; ++x)
        row[x] = (row[x] & seeThrough[x]) | ink[x];
}

// One figure's rows top..bottom-1 of the picture, from the split frames. The figure lies
// inside the picture (Bands says so), at most its right edge cut off.
inline void FigureRows(TSurface& picture, const TComposedFrame& record, const TComposedFrame::TFigure& f, int top,
    int bottom)
{
    const int first = std::max(top, f.y);
    const int last = std::min(bottom, f.y + spriteHeight);
    const int cols = std::min(spriteWidth, frameWidth - f.x);
    const uint32_t* ink = &record.figureInk[f.frame][first - f.y][0];
    const uint32_t* seeThrough = &record.figureSeeThrough[f.frame][first - f.y][0];
    uint32_t* row = picture.Row(first) + f.x;
    for (int y = first; y < last; ++y, row += frameWidth, ink += spriteWidth, seeThrough += spriteWidth) {
        if (cols == spriteWidth) {
            BlendFigureRow(row, ink, seeThrough);
            continue;
        }
        for (int x = 0; x < cols; ++x)
            row[x] = (row[x] & seeThrough[x]) | ink[x];
    }
}

TWIDEST void DrawFigureRows(TSurface& picture, const TComposedFrame& record, const TComposedFrame::TFigure& f, int top,
    int bottom)
{
    FigureRows(picture, record, f, top, bottom);
}

bool SplitStripReady(const TDrawing& state)
{
    const TComposedFrame& record = state.composed;
    return record.tilesReady && record.tilesKey == state.maskColor && state.frameBitmap.width == frameWidth
        && state.frameBitmap.height == frameHeight;
}

// A tile's row of 64 bytes in as few moves as the machine allows; a plain memcpy of that size is
// made of 16-byte moves, which made the whole level cost more than a copy of the whole frame.
#if defined(__GNUC__) || defined(__clang__)
using TTileRow = uint32_t __attribute__((vector_size(64), aligned(4)));
inline void CopyTileRow(uint32_t* __restrict to, const uint32_t* __restrict from)
{
    TTileRow a;
    std::memcpy(&a, from, sizeof a);
    std::memcpy(to, &a, sizeof a);
}
#else
inline void CopyTileRow(uint32_t* to, const uint32_t* from)
{
    std::memcpy(to, from, spriteWidth * sizeof(uint32_t));
}
#endif

// Every cell's tile, a picture row at a time: each tile row a plain copy. A cell without a
// tile keeps its pixels, as with the keyed blit.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void DrawWholeLevel(const TDrawing& state, const TCellFrames& frames)
{
    const TComposedFrame& record = state.composed;
    for (int r = 0; r < TLevel::rows; ++r) {
        const uint32_t* tiles[TLevel::cols];
        for (int c = 0; c < TLevel::cols; ++c) {
            const int frame = frames[r][c];
            tiles[c] = frame >= frConcrete && frame <= frExit ? &record.tiles[frame - frConcrete][0][0] : nullptr;
        }
        for (int y = 0; y < spriteHeight; ++y) {
            uint32_t* row = state.frameBitmap.Row(r * spriteHeight + y);
            for (int c = 0; c < TLevel::cols; ++c)
                if (tiles[c] != nullptr)
                    CopyTileRow(row + c * spriteWidth, tiles[c] + y * spriteWidth);
        }
    }
}

// The figures the record took, in slot order, from the split frames.
TWIDE void DrawWholeFigures(const TDrawing& state)
{
    const TComposedFrame& record = state.composed;
    for (const TComposedFrame::TFigure& f : record.figures) {
        int first = 0, last = 0;
        if (f.frame >= TComposedFrame::figureFrameCount || !Bands(f, first, last))
            continue;
        DrawFigureRows(state.frameBitmap, record, f, f.y, std::min(f.y + spriteHeight, frameHeight));
    }
}

bool GlyphsReady(const TDrawing& state)
{
    const TComposedFrame& record = state.composed;
    for (int s = 0; s < TComposedFrame::glyphStripCount; ++s) {
        const TSurface& strip = GlyphStrip(state.artwork, s);
        if (record.glyphPixels[s] != strip.pixels.data() || record.glyphWidths[s] != strip.width
            || record.glyphHeights[s] != strip.height)
            return false;
    }
    return true;
}

// The ink of a white glyph over the picture, a row of bits at a time. Each row is taken 16
// pixels wide, the two past the glyph's 14 kept as they are, so that it is one vector step.
#if defined(__GNUC__) || defined(__clang__)
using TLaneMasks = int32_t __attribute__((vector_size(64), aligned(4)));
TWIDEST void InkGlyph(uint32_t* __restrict to, const uint16_t* rows, uint32_t ink)
{
    // Each lane moves its pixel's bit to the top; the sign then spreads it over the lane.
    const TLaneMasks toTop = {31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16};
    const TTileRow inks = ink - TTileRow{};
    for (int r = 0; r < glyphHeight; ++r, to += frameWidth) {
        const TLaneMasks bits = static_cast<int32_t>(rows[r]) - TLaneMasks{};
        const TTileRow keep = reinterpret_cast<TTileRow>((bits << toTop) >> 31); // all ones where it inks
        TTileRow row;
        std::memcpy(&row, to, sizeof row);
        row = (inks & keep) | (row & ~keep);
        std::memcpy(to, &row, sizeof row);
    }
}
#else
void InkGlyph(uint32_t* to, const uint16_t* rows, uint32_t ink)
{
    for (int r = 0; r < glyphHeight; ++r, to += frameWidth)
        for (int x = 0; x < 16; ++x)
            if ((rows[r] >> x) & 1u)
                to[x] = ink;
}
#endif

// A text as Write draws it, each white glyph from its bits; any other glyph, and one the
// picture cuts, through the glyph blit.
void WriteFromBits(const TDrawing& state, const char* text, int x, int y, uint32_t colour)
{
    const TComposedFrame& record = state.composed;
    const uint32_t ink = TintGlyphPixel(0xFFFFFF, colour);
    const int advance = glyphWidth + textSpacing;
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        int strip = 0, cell = 0;
        ChooseGlyph(static_cast<unsigned char>(text[i]), strip, cell);
        const long long gx = x + static_cast<long long>(i) * advance;
        if (gx >= frameWidth)
            break; // the rest lies off the picture
        const TComposedFrame::TGlyphCell& glyph = record.glyphs[strip][cell];
        if (glyph.kind == TComposedFrame::glyphMissing)
            continue;
        if (glyph.kind == TComposedFrame::glyphWhite && gx >= 0 && gx + 16 <= frameWidth && y >= 0
            && y + glyphHeight <= frameHeight) {
            InkGlyph(state.frameBitmap.Row(y) + gx, glyph.rows, ink);
            continue;
        }
        DrawGlyph(state.frameBitmap, GlyphStrip(state.artwork, strip), static_cast<int>(gx), y, cell,
            state.maskColor, colour);
    }
}

// A cell row's tiles, a picture row at a time: each tile row a plain copy.
inline void DrawTileBand(uint32_t* __restrict band, const TComposedFrame& record, const int8_t (&frames)[TLevel::cols])
{
    // Where in a row of tile rows each cell's tile is; -1 for a cell without one, which keeps
    // its pixels as with the keyed blit.
    int offsets[TLevel::cols];
    for (int c = 0; c < TLevel::cols; ++c) {
        const int frame = frames[c];
        offsets[c] = frame >= frConcrete && frame <= frExit ? (frame - frConcrete) * spriteWidth : -1;
    }
    for (int y = 0; y < spriteHeight; ++y) {
        uint32_t* row = band + y * frameWidth;
        const uint32_t* tiles = &record.tileRows[y][0][0];
        for (int c = 0; c < TLevel::cols; ++c)
            if (offsets[c] >= 0)
                CopyTileRow(row + c * spriteWidth, tiles + offsets[c]);
    }
}

// The status rule over the band it heads: a copy where it is opaque, else a mask and an ink.
TWIDEST void DrawRuleBand(uint32_t* __restrict band, const TComposedFrame& record)
{
    for (int y = 0; y < spriteHeight; ++y) {
        uint32_t* row = band + y * frameWidth;
        for (int c = 0; c < TLevel::cols; ++c, row += spriteWidth) {
            if (record.ruleOpaque)
                CopyTileRow(row, record.ruleInk[y]);
            else
                BlendFigureRow(row, record.ruleInk[y], record.ruleSeeThrough[y]);
        }
    }
}

// The whole picture a band of 20 rows at a time, each band finished while it is still in the
// nearest cache: its tiles, its start marks and the exit, then the figures reaching into it in
// slot order; then the rule with the banner and the status line. Every pixel ends as in the
// plain order, since marks and the exit lie within their cells and figures come after them.
TWIDEST void DrawWholeBands(const TDrawing& state, const TCellFrames& frames, bool exitShown)
{
    const TComposedFrame& record = state.composed;
    const TStartMarks& marks = state.prep.marks;
    const TLevel& level = state.playLevel;
    TSurface& picture = state.frameBitmap;
    uint8_t inBand[bandCount][TComposedFrame::figureCount];
    int inBandCount[bandCount] = {};
    for (int i = 0; i < TComposedFrame::figureCount; ++i) {
        int first = 0, last = 0;
        if (record.figures[i].frame < TComposedFrame::figureFrameCount && Bands(record.figures[i], first, last))
            for (int band = first; band <= last; ++band)
                inBand[band][inBandCount[band]++] = static_cast<uint8_t>(i);
    }
    auto drawFigures = [&](int band) {
        const int top = band * spriteHeight;
        for (int k = 0; k < inBandCount[band]; ++k)
            FigureRows(picture, record, record.figures[inBand[band][k]], top, top + spriteHeight);
    };
    for (int r = 0; r < TLevel::rows; ++r) {
        const int top = r * spriteHeight;
        DrawTileBand(picture.Row(top), record, frames[r]);
        if (marks.count > 0)
            for (int c = 0; c < TLevel::cols; ++c)
                if (marks.code[r][c] != 0 && frames[r][c] >= 0)
                    FigureRows(picture, record,
                        {marks.code[r][c] == tileHero ? frHero : frEnemy, c * spriteWidth, top}, top,
                        top + spriteHeight);
        if (exitShown && level.exitRow == r) {
            const uint32_t* tile = &record.tiles[frExit - frConcrete][0][0];
            uint32_t* to = picture.Row(top) + level.exitCol * spriteWidth;
            for (int y = 0; y < spriteHeight; ++y)
                std::memcpy(to + y * frameWidth, tile + y * spriteWidth, spriteWidth * sizeof(uint32_t));
        }
        drawFigures(r);
    }

    // The rule's band: figures reaching into it, the rule over them, the banner.
    drawFigures(ruleBand);
    DrawRuleBand(picture.Row(statusTop), record);
    const bool grey = GreyStatus(state);
    if (state.gameMode == gmGameOver)
        WriteFromBits(state, record.banner, state.recordRow == 0 ? 192 : 176, statusTop,
            grey ? gameOverColourGrey : gameOverColour);
    else if (state.gameMode == gmPaused)
        WriteFromBits(state, record.banner, 160, statusTop, grey ? pausedColourGrey : pausedColour);

    // The status line's band is opaque black under the text: no figure shows in it.
    int8_t blank[TLevel::cols];
    std::fill(std::begin(blank), std::end(blank), static_cast<int8_t>(frEmpty));
    DrawTileBand(picture.Row(lineTop), record, blank);
    WriteFromBits(state, record.statusLine, 16, lineTop, record.statusColour);
}

// Brings the record's picture up to date band by band, each in the whole picture's order: the
// changed cells and those under a figure now or before, then the figures over them; the status
// bands when their text changed or a figure reaches into them.
TWIDE void ComposeChanges(const TDrawing& state, TDirtyRows& dirty)
{
    TComposedFrame& record = state.composed;
    record.changedCount = 0;

    TComposedFrame::TFigure figures[TComposedFrame::figureCount];
    TakeFigures(state, figures);
    bool statusDirty[2] = {false, false};
    // The figures reaching into each band, in slot order.
    uint8_t inBand[bandCount][TComposedFrame::figureCount];
    int inBandCount[bandCount] = {};
    for (int i = 0; i < TComposedFrame::figureCount; ++i) {
        // Where a figure was, its old picture goes; where it is, the cells are drawn afresh under
        // it. A figure drawn as before changes nothing (a paused game, an enemy waiting in a hole):
        // it is drawn again only over cells redrawn for another reason.
        const TComposedFrame::TFigure& was = record.figures[i];
        if (was.frame != figures[i].frame || was.x != figures[i].x || was.y != figures[i].y) {
            Cover(dirty, statusDirty, was);
            Cover(dirty, statusDirty, figures[i]);
        }
        record.figures[i] = figures[i];
        int first = 0, last = 0;
        if (Bands(figures[i], first, last))
            for (int band = first; band <= last; ++band)
                inBand[band][inBandCount[band]++] = static_cast<uint8_t>(i);
    }
    const uint32_t colour = StatusColour(state);
    if (state.gameSK.Score != record.score || state.gameSK.Lives != record.lives || state.gameSK.Level != record.level
        || colour != record.statusColour) {
        TakeStatusLine(state, record);
        record.statusColour = colour;
        statusDirty[1] = true;
    }

    TSurface& picture = state.frameBitmap;
    auto drawFigures = [&](int band) {
        const int top = band * spriteHeight;
        for (int k = 0; k < inBandCount[band]; ++k)
            DrawFigureRows(picture, record, figures[inBand[band][k]], top, top + spriteHeight);
    };
    auto drawTiles = [&](int r) {
        const uint32_t cells = dirty[r];
        // Runs of changed cells are what the window repaints.
        for (uint32_t rest = cells; rest != 0;) {
            const int first = std::countr_zero(rest);
            const int run = std::countr_one(rest >> first);
            Changed(record, first * spriteWidth, r * spriteHeight, run * spriteWidth, spriteHeight);
            rest &= ~ColumnBits(first, first + run - 1);
        }
        uint32_t* const band = picture.Row(r * spriteHeight);
        for (uint32_t rest = cells; rest != 0; rest &= rest - 1) {
            const int c = std::countr_zero(rest);
            const int frame = record.cells[r][c] - 1;
            if (frame < frConcrete)
                continue; // an unknown code: nothing is drawn, as in the whole picture
            const uint32_t* tile = &record.tiles[frame - frConcrete][0][0];
            uint32_t* row = band + c * spriteWidth;
            for (int y = 0; y < spriteHeight; ++y, row += frameWidth, tile += spriteWidth)
                std::memcpy(row, tile, spriteWidth * sizeof(uint32_t));
        }
    };
    drawTiles(0);
    for (int r = 0; r < TLevel::rows; ++r) {
        if (r + 1 < TLevel::rows)
            drawTiles(r + 1);
        drawFigures(r);
    }
    if (statusDirty[0]) {
        drawFigures(ruleBand);
        DrawStatusRule(state, record.banner);
        Changed(record, 0, statusTop, frameWidth, spriteHeight);
    }
    if (statusDirty[1]) {
        const uint32_t* empty = &record.tiles[frEmpty - frConcrete][0][0];
        for (int y = 0; y < spriteHeight; ++y) {
            uint32_t* row = picture.Row(lineTop + y);
            for (int c = 0; c < TLevel::cols; ++c)
                std::memcpy(row + c * spriteWidth, empty + y * spriteWidth, spriteWidth * sizeof(uint32_t));
        }
        if (GlyphsReady(state))
            WriteFromBits(state, record.statusLine, 16, lineTop, colour);
        else
            Write(state, record.statusLine, 16, lineTop, colour);
        Changed(record, 0, lineTop, frameWidth, spriteHeight);
    }
}

} // namespace

TFrameView FrameView(const TGameState& state, const TFramePrep& prep)
{
    return {state.playLevel, state.hero, state.enemies, state.gameSK, state.gameMode, state.recordRow, state.skin,
        state.showDestroyedWalls, state.maskColor, state.delvex_mask, state.artwork, prep};
}

void ComposeWholeFrame(const TFrameView& view, TSurface& frame, TComposedFrame& record)
{
    ComposeWhole(TDrawing{view, frame, record});
}

void ComposeFrame(const TFrameView& view, TSurface& frame, TComposedFrame& record)
{
    const TDrawing state{view, frame, record};
    TDirtyRows dirty;
    // Start marks show once, in a whole picture.
    if (view.prep.marks.count == 0 && RecordHolds(state) && FindChangedCells(state, dirty)) {
        ComposeChanges(state, dirty);
        return;
    }
    ComposeWhole(state);
}

void ForgetComposedFrame(TGameState& state)
{
    state.composed.valid = false;
}

void MakeOpaqueTiles(TGameState& state)
{
    TComposedFrame& record = state.composed;
    const TSurface& strip = state.delvex_mask;
    record.valid = false;
    record.tilesReady = strip.width >= spriteStripWidth && strip.height >= spriteHeight;
    record.tilesKey = state.maskColor;
    if (!record.tilesReady)
        return;
    for (int t = 0; t < TComposedFrame::tileCount; ++t)
        for (int y = 0; y < spriteHeight; ++y) {
            const uint32_t* src = strip.Row(y) + (frConcrete + t) * spriteWidth;
            for (int x = 0; x < spriteWidth; ++x)
                record.tiles[t][y][x] = record.tileRows[y][t][x] = src[x] == state.maskColor ? 0u : src[x];
        }
    for (int f = 0; f < TComposedFrame::figureFrameCount; ++f)
        for (int y = 0; y < spriteHeight; ++y) {
            const uint32_t* src = strip.Row(y) + f * spriteWidth;
            for (int x = 0; x < spriteWidth; ++x) {
                const bool key = src[x] == state.maskColor;
                record.figureInk[f][y][x] = key ? 0u : src[x];
                record.figureSeeThrough[f][y][x] = key ? ~0u : 0u;
            }
        }
    record.ruleOpaque = true;
    for (int y = 0; y < spriteHeight; ++y) {
        const uint32_t* src = strip.Row(y) + frStatusRule * spriteWidth;
        for (int x = 0; x < spriteWidth; ++x) {
            const bool key = src[x] == state.maskColor;
            record.ruleInk[y][x] = key ? 0u : src[x];
            record.ruleSeeThrough[y][x] = key ? ~0u : 0u;
            record.ruleOpaque = record.ruleOpaque && !key;
        }
    }

    // The glyphs, as the glyph blit tells them apart: white where every pixel is white or the
    // key (a cell the strip does not hold whole is missing, drawn as nothing).
    for (int s = 0; s < TComposedFrame::glyphStripCount; ++s) {
        const TSurface& glyphs = GlyphStrip(state.artwork, s);
        record.glyphPixels[s] = glyphs.pixels.data();
        record.glyphWidths[s] = glyphs.width;
        record.glyphHeights[s] = glyphs.height;
        for (int cell = 0; cell < TComposedFrame::glyphCellCapacity; ++cell) {
            TComposedFrame::TGlyphCell& glyph = record.glyphs[s][cell];
            glyph = {};
            if (glyphs.width < (cell + 1) * glyphWidth || glyphs.height < glyphHeight)
                continue;
            glyph.kind = TComposedFrame::glyphWhite;
            for (int y = 0; y < glyphHeight; ++y) {
                const uint32_t* src = glyphs.Row(y) + cell * glyphWidth;
                for (int x = 0; x < glyphWidth; ++x) {
                    if (src[x] == state.maskColor)
                        continue;
                    glyph.rows[y] |= static_cast<uint16_t>(1u << x);
                    if (src[x] != 0xFFFFFFu)
                        glyph.kind = TComposedFrame::glyphOther;
                }
            }
        }
    }
}
