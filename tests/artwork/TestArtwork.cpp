// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "view/TArtwork.h"

namespace {

constexpr uint32_t key = TArtwork::keyColour;
constexpr uint32_t white = 0xFFFFFF;

class ArtworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        art = new TArtwork;
        art->Load();
    }
    static void TearDownTestSuite()
    {
        delete art;
        art = nullptr;
    }
    static TArtwork* art;

    struct TNamedStrip {
        const char* name;
        const TSurface* strip;
    };
    // The entries point into art, so a list is good only between SetUpTestSuite and
    // TearDownTestSuite.
    static std::vector<TNamedStrip> Skins()
    {
        return {{"default_mask", &art->default_mask}, {"vorlum_mask", &art->vorlum_mask},
                {"black_white", &art->black_white}};
    }
    static std::vector<TNamedStrip> Fonts()
    {
        return {{"lat_mj_up", &art->lat_mj_up},
                {"lat_mj_down", &art->lat_mj_down},
                {"rus_mj_up", &art->rus_mj_up},
                {"rus_mj_down", &art->rus_mj_down},
                {"special_glyphs", &art->special_glyphs}};
    }

    // The pixels of one cell, row by row.
    static std::vector<uint32_t> Cell(const TSurface& s, int cell, int w)
    {
        std::vector<uint32_t> out;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < w; ++x)
                out.push_back(s.At(cell * w + x, y));
        return out;
    }
    // Which pixels of a figure frame are see-through, optionally mirrored left to right.
    static std::vector<bool> KeyMask(const TSurface& s, int frame, bool mirrored)
    {
        std::vector<bool> out;
        // Mirrored, column 0 is read from column 15 and so on, which lets a frame facing right be
        // compared directly with one facing left. Only the outline counts; colours are ignored.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 16; ++x)
                out.push_back(s.At(frame * 16 + (mirrored ? 15 - x : x), y) == key);
        return out;
    }
};
TArtwork* ArtworkTest::art = nullptr;

TEST_F(ArtworkTest, EveryStripHasItsSizeAndDecodesCleanly)
{
    // The decoder counts faults and carries on, so a damaged drawing would go unnoticed without
    // this check.
    EXPECT_EQ(art->loadFaults, 0);
    struct TCase {
        const TSurface* strip;
        int width;
    };
    // The widths are whole numbers of cells: 400 is 25 * 16, 364 is 26 * 14, 462 is 33 * 14 and
    // 574 is 41 * 14.
    const TCase cases[] = {{&art->default_mask, 400}, {&art->vorlum_mask, 400}, {&art->black_white, 400},
                           {&art->lat_mj_up, 364},    {&art->lat_mj_down, 364}, {&art->rus_mj_up, 462},
                           {&art->rus_mj_down, 462},  {&art->special_glyphs, 574}};
    for (const TCase& c : cases) {
        EXPECT_EQ(c.strip->width, c.width);
        EXPECT_EQ(c.strip->height, 20);
        EXPECT_EQ(c.strip->pixels.size(), static_cast<std::size_t>(c.width) * 20);
    }
}

TEST_F(ArtworkTest, DecoderCountsWhatDoesNotFit)
{
    const TArtInk inks[] = {{'.', key}, {'#', white}};
    struct TCase {
        const char* grid;
        int painted;
        int faults;
    };
    const TCase cases[] = {
        {"--note\n#. .#\n.# #.\n", 2, 0},  // two cells side by side
        {"#.\n.#\n#.\n.#\n", 2, 0},        // two bands of one cell
        {"#?\n.#\n", 1, 1},                // an unknown character
        {"#.#\n.#\n", 0, 2},               // a line of the wrong width, then a band cut short
        {"#. .#\n.#\n", 2, 1},             // a band whose lines hold different numbers of cells
        {"#. .# #.\n.# #. .#\n", 2, 2},    // more cells than the strip holds
    };
    for (const TCase& c : cases) {
        TArtwork a;
        TSurface s(4, 2, 0);
        EXPECT_EQ(a.DecodeCells(s, 0, c.grid, inks, 2, 2, 2, 1), c.painted) << c.grid;
        EXPECT_EQ(a.loadFaults, c.faults) << c.grid;
    }

    // Scaled: each character becomes a 2 x 2 block.
    TArtwork a;
    TSurface s(4, 4, 0);
    EXPECT_EQ(a.DecodeCells(s, 0, "#.\n.#\n", inks, 2, 4, 4, 2), 1);
    EXPECT_EQ(a.loadFaults, 0);
    const TPixels expected = {white, white, key,   key,   white, white, key,   key,
                                  key,   key,   white, white, key,   key,   white, white};
    EXPECT_EQ(s.pixels, expected);
}

TEST_F(ArtworkTest, StatusCellIsBlackUnderALightGreyRuleInEverySkin)
{
    for (const TNamedStrip& s : Skins()) {
        // The black here is plain 0 and not the key, so the cell hides what it is drawn over.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(s.strip->At(24 * 16 + x, y), y == 0 ? 0xC8C8C8u : 0u) << s.name << " " << x << "," << y;
    }
}

TEST_F(ArtworkTest, KeyAppearsOnlyWhereSeeThroughOrBlackIsMeant)
{
    for (const TNamedStrip& s : Skins()) {
        for (int f = 0; f < 25; ++f) {
            int keys = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 16; ++x) {
                    const uint32_t p = s.strip->At(f * 16 + x, y);
                    // Key pixels are only counted; the colour checks below are for the others.
                    if (p == key) {
                        ++keys;
                        continue;
                    }
                    // A colour close to the key would look like a hole in one place and not in the next.
                    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                    EXPECT_FALSE(r > 200 && b > 200 && g < 64) << s.name << " frame " << f;
                    // The key is compared over all 32 bits, so a stray top byte would keep a pixel
                    // of the key's colour from being see-through.
                    EXPECT_EQ(p >> 24, 0u) << s.name << " frame " << f;
                }
            if (f == 22) {
                // 320 is every pixel of a 16 by 20 cell.
                EXPECT_EQ(keys, 320) << s.name << ": the empty cell is all key";
            } else {
                EXPECT_LT(keys, 320) << s.name << " frame " << f << " is empty";
            }
            if (f == 24) {
                EXPECT_EQ(keys, 0) << s.name << ": the status cell must cover what lies below";
            } else if (f < 16) {
                // Frames 0 to 15 are the figures; more than a quarter of the 320 pixels must let
                // the background through.
                EXPECT_GT(keys, 80) << s.name << " frame " << f << ": a figure needs see-through space";
            }
        }
    }
}

TEST_F(ArtworkTest, NostalgiaIsBlackAndWhite)
{
    // Stops before cell 24, whose light grey rule is neither black nor white.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24 * 16; ++x) {
            const uint32_t p = art->black_white.At(x, y);
            ASSERT_TRUE(p == 0 || p == white || p == key) << "frame " << x / 16 << " at " << x % 16 << "," << y;
        }
}

TEST_F(ArtworkTest, FiguresStandOnTheFloorAndRunInTheirStoredOrder)
{
    for (const TNamedStrip& s : Skins()) {
        // The skins hold two sets of eight figure frames, starting at 0 and 8 and laid out alike,
        // so the same offsets are checked in both.
        for (int block : {0, 8}) {
            for (int f = block; f < block + 8; ++f) {
                bool feet = false;
                // Row 19 is the lowest of the cell; a single pixel other than the key there counts
                // as standing.
                for (int x = 0; x < 16; ++x)
                    feet = feet || s.strip->At(f * 16 + x, 19) != key;
                EXPECT_TRUE(feet) << s.name << " frame " << f << " floats";
            }
            // Offsets 2, 3, 4 run left in phases 1, 2, 0; offsets 7, 6, 5 run right in the same phases.
            EXPECT_EQ(KeyMask(*s.strip, block + 2, false), KeyMask(*s.strip, block + 7, true)) << s.name;
            EXPECT_EQ(KeyMask(*s.strip, block + 3, false), KeyMask(*s.strip, block + 6, true)) << s.name;
            EXPECT_EQ(KeyMask(*s.strip, block + 4, false), KeyMask(*s.strip, block + 5, true)) << s.name;
            // Three different phases, each different from standing and climbing.
            std::set<std::vector<bool>> poses;
            // Frames 2, 3 and 4 are left out because they were just shown to mirror 7, 6 and 5.
            // The set keeps equal outlines once, so five entries mean that all five differ.
            for (int f : {0, 1, 5, 6, 7})
                poses.insert(KeyMask(*s.strip, block + f, false));
            EXPECT_EQ(poses.size(), 5u) << s.name << " block " << block;
        }
    }
}

TEST_F(ArtworkTest, GlyphCellsAreWhiteOnTheKeyAndKeepApart)
{
    for (const TNamedStrip& f : Fonts()) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < f.strip->width; ++x) {
                // x / 14 is the cell and x % 14 the column in it: x = 15 is column 1 of cell 1 and
                // has to be the key.
                const uint32_t p = f.strip->At(x, y);
                ASSERT_TRUE(p == white || p == key) << f.name << " at " << x << "," << y;
                // The two left columns stay free so that letters written without spacing do not touch.
                if (x % 14 < 2) {
                    ASSERT_EQ(p, key) << f.name << " cell " << x / 14 << " row " << y;
                }
            }
    }
}

TEST_F(ArtworkTest, EveryLetterCellHoldsItsOwnGlyph)
{
    for (const TNamedStrip& f : Fonts()) {
        // Started anew for each strip, so a Latin and a Russian letter may look the same, but two
        // cells of one strip may not.
        std::set<std::vector<uint32_t>> seen;
        const int cells = f.strip->width / 14;
        for (int c = 0; c < cells; ++c) {
            const std::vector<uint32_t> cell = Cell(*f.strip, c, 14);
            int ink = 0;
            for (uint32_t p : cell)
                ink += p == white;
            // Cell 8 of the special glyphs is the one cell allowed to be empty; a second would
            // also fail as a repeat.
            const bool blank = f.strip == &art->special_glyphs && c == 8;
            if (blank) {
                EXPECT_EQ(ink, 0) << "the blank";
            } else {
                EXPECT_GE(ink, 4) << f.name << " cell " << c << " is empty"; // the full stop is one 2 x 2 dot
            }
            // insert reports false in second when an equal cell is already in the set.
            EXPECT_TRUE(seen.insert(cell).second) << f.name << " cell " << c << " repeats an earlier cell";
        }
    }
}

TEST_F(ArtworkTest, LettersKeepToTheirRows)
{
    // Looks at one row of one cell and takes every pixel other than the key as ink.
    auto rowHasInk = [](const TSurface& s, int cell, int y) {
        for (int x = 0; x < 14; ++x)
            if (s.At(cell * 14 + x, y) != key)
                return true;
        return false;
    };
    // Latin capitals on rows 2 to 15.
    for (int c = 0; c < 26; ++c)
        for (int y : {0, 1, 16, 17, 18, 19})
            EXPECT_FALSE(rowHasInk(art->lat_mj_up, c, y)) << static_cast<char>('A' + c) << " row " << y;
    // The marks over Й and Ё reach the top row; no other capital does.
    for (int c = 0; c < 33; ++c)
        EXPECT_EQ(rowHasInk(art->rus_mj_up, c, 0), c == 9 || c == 32) << "capital cell " << c;
    // Descenders reach the bottom row: g j p q y, and д р у ф ц щ.
    for (char ch : std::string("gjpqy"))
        EXPECT_TRUE(rowHasInk(art->lat_mj_down, ch - 'a', 19) || rowHasInk(art->lat_mj_down, ch - 'a', 17)) << ch;
    // Cells follow the alphabet without Ё, which stands last at 32: д is 4, р 16, у 19, ф 20, ц 22
    // and щ 25.
    for (int c : {4, 16, 19, 20, 22, 25})
        EXPECT_TRUE(rowHasInk(art->rus_mj_down, c, 17)) << "small cell " << c;
}

} // namespace
