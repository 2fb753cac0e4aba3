// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ViewTestArt.h"
#include "app/TGameState.h"
#include "view/TFrameComposer.h"
#include "view/TSkins.h"

using namespace viewtest;

// A whole picture drawn from what the skin split (opaque tiles, figures and the rule as ink and
// mask, glyphs as bits) must be the picture of the keyed blits and the glyph blit, pixel for
// pixel: every skin, the game's own artwork and the tests' (whose rule and tiles are partly
// key), levels with start marks, holes, an open exit and an unknown code, figures cut by the
// edges and reaching into the status area, every banner, status lines short and long.
namespace {

// '.' empty, '=' concrete, '$' treasure, 'H' ladder, '-' rope, '#' brick, 'o' hole, 'P' hero
// mark, 'E' enemy mark, '?' a code without a picture. Missing cells are empty.
void Grid(TLevel& level, const std::vector<std::string>& rows)
{
    level.Clear();
    for (int r = 0; r < static_cast<int>(rows.size()) && r < TLevel::rows; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()) && c < TLevel::cols; ++c) {
            const char symbols[] = ".=$H-#oPE?";
            const int32_t codes[] = {tileEmpty, tileConcrete, tileTreasure, tileLadder, tileRope, tileBrick, tileHole,
                tileHero, tileEnemy, 77};
            const char* at = std::find(std::begin(symbols), std::end(symbols) - 1, rows[r][c]);
            level.grid[r][c] = at == std::end(symbols) - 1 ? tileEmpty : codes[at - symbols];
        }
    level.GridWritten();
}

struct TLevelCase {
    const char* name;
    std::vector<std::string> rows;
    int exitRow, exitCol;
};

const TLevelCase levels[] = {
    {"every tile, a hole, an unknown code, no marks",
        {"=$H-#o?.", "########H#####", "..$...H..-----", "==============================", "", "", "", "", "", "",
            "", "", "", "", "", "", "", "", "", "#############o################"},
        0, 29},
    {"start marks of the hero and enemies, one under the exit",
        {"P....E.....E", "#####H#####H#", ".....H.....H", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
            "", "E.......$", "=============================="},
        18, 0},
    {"the exit off the grid, below the last row", {"....$", "#####"}, TLevel::rows, 3},
};

struct TStatusCase {
    int32_t score, lives, level;
};

const TStatusCase statuses[] = {
    {0, 5, 1},          // the usual line
    {123456, 10, 3},    // its last glyph ends at the picture's right edge
    {1234567, 999, 99}, // glyphs cut by the edge and wholly beyond it
    {-42, 0, 100},      // a sign and a wider level number
};

struct TModeCase {
    int mode;
    int recordRow;
};

const TModeCase modes[] = {{gmPlaying, -1}, {gmPaused, -1}, {gmGameOver, 0}, {gmGameOver, 3}, {gmReady, -1}};

class WholeFrameTest : public ::testing::Test {
protected:
    // Figures everywhere: in the grid, cut by the right edge, half in the rule's band, in the
    // status line's, off the picture to the left.
    void PlaceFigures()
    {
        state.hero.SetCol(14);
        state.hero.SetRow(10);
        state.hero.dir = dirLeft;
        state.enemyCount = 0;
        for (int i = 0; i < maxEnemies; ++i)
            state.enemies[i] = THuman{};
        const int places[][2] = {{0, 0}, {470, 100}, {464, 19}, {200, 395}, {300, 425}, {-8, 60}, {100, 390},
            {101, 391}, {3, 7}};
        for (int i = 0; i < static_cast<int>(std::size(places)); ++i) {
            THuman& e = state.enemies[i];
            e.bot = 1;
            e.dir = 1 + i % 4;
            e.ph = i % 3;
            e.pixelX = places[i][0];
            e.pixelY = places[i][1];
            ++state.enemyCount;
        }
    }

    // The picture this state shows, drawn whole both ways over the same old picture.
    void ExpectSplitEqualsKeyed(const std::string& what)
    {
        SCOPED_TRACE(what);
        TLevel level = state.playLevel;
        THuman hero = state.hero;
        THuman enemies[maxEnemies];
        std::copy(std::begin(state.enemies), std::end(state.enemies), enemies);
        int32_t enemyCount = state.enemyCount;
        TFramePrep prep;
        PrepareFrame(level, hero, enemies, enemyCount, prep);
        const TFrameView view{level, hero, enemies, state.gameSK, state.gameMode, state.recordRow, state.skin,
            state.showDestroyedWalls, state.maskColor, state.delvex_mask, state.artwork, prep};
        // Where the pictures keep pixels (the rule's key, an unknown code) they keep these.
        TSurface split(480, 440);
        for (std::size_t i = 0; i < split.pixels.size(); ++i)
            split.pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
        TSurface keyed = split;
        auto splitRecord = std::make_unique<TComposedFrame>(state.composed);
        auto keyedRecord = std::make_unique<TComposedFrame>(state.composed);
        keyedRecord->tilesReady = false;
        ComposeWholeFrame(view, split, *splitRecord);
        ComposeWholeFrame(view, keyed, *keyedRecord);
        ASSERT_TRUE(splitRecord->tilesReady);
        if (split.pixels != keyed.pixels) {
            const auto at = std::mismatch(split.pixels.begin(), split.pixels.end(), keyed.pixels.begin()).first;
            const int p = static_cast<int>(at - split.pixels.begin());
            FAIL() << "pixel " << p % 480 << "," << p / 480 << ": " << std::hex << split.pixels[p] << " drawn, "
                   << keyed.pixels[p] << " by the keyed blits";
        }
        EXPECT_EQ(std::string(splitRecord->statusLine), std::string(keyedRecord->statusLine));
    }

    // Every level, status and mode in the state's skin and artwork.
    void EveryCase(const std::string& art)
    {
        for (const TLevelCase& l : levels)
            for (const TStatusCase& s : statuses)
                for (const TModeCase& m : modes)
                    for (int walls = 0; walls < 2; ++walls) {
                        Grid(state.playLevel, l.rows);
                        state.playLevel.exitRow = l.exitRow; // set by hand: SetExit keeps to the grid
                        state.playLevel.exitCol = l.exitCol;
                        state.playLevel.exitOpen = 1;
                        state.showDestroyedWalls = walls;
                        PlaceFigures();
                        state.gameSK.Score = s.score;
                        state.gameSK.Lives = s.lives;
                        state.gameSK.Level = s.level;
                        state.gameMode = m.mode;
                        state.recordRow = m.recordRow;
                        ExpectSplitEqualsKeyed(art + ", skin " + std::to_string(state.skin) + ", " + l.name
                            + ", score " + std::to_string(s.score) + ", mode " + std::to_string(m.mode) + "/"
                            + std::to_string(m.recordRow) + ", rubble " + std::to_string(walls));
                        if (HasFatalFailure())
                            return;
                    }
    }

    TGameState state;
};

TEST_F(WholeFrameTest, EverySkinLevelStatusAndBannerAsTheKeyedBlitsDrawThem)
{
    for (int artwork = 0; artwork < 2; ++artwork) {
        if (artwork == 0)
            MakeArtwork(state.artwork);
        else
            state.artwork.Load();
        ASSERT_EQ(state.artwork.loadFaults, 0);
        for (int skin = 0; skin < skinCount; ++skin) {
            state.skin = skin;
            ApplySkin(state);
            EveryCase(artwork == 0 ? "the tests' artwork" : "the game's artwork");
            if (HasFatalFailure())
                return;
        }
    }
}

// Glyphs that are not white on the key (a grey edge, a strip without the cell) and fonts that
// change after the skin was applied are drawn as the glyph blit draws them.
TEST_F(WholeFrameTest, GlyphsOtherThanWhiteAndFontsChangedSinceTheSkin)
{
    MakeArtwork(state.artwork);
    // 'S' with a grey pixel, 'L' with a pixel of the key's colour but one: neither is white.
    state.artwork.lat_mj_up.At(('S' - 'A') * glyphWidth + 5, 10) = 0x808080;
    state.artwork.lat_mj_up.At(('L' - 'A') * glyphWidth + 6, 11) = key - 1;
    // The symbols' strip ends before '6': the digits 6 to 9 are missing and draw nothing.
    state.artwork.special_glyphs = MakeGlyphStrip(gsSpecial, 30);
    state.skin = 0;
    ApplySkin(state);
    EveryCase("glyphs not all white");
    if (HasFatalFailure())
        return;

    // New fonts without a new skin: the split glyphs are the old ones and must not be used.
    MakeFonts(state.artwork);
    state.artwork.lat_mj_up.At(('E' - 'A') * glyphWidth + 7, 12) = white;
    EveryCase("fonts changed after the skin");
}

} // namespace
