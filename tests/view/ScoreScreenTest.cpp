// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "ViewTestArt.h"
#include "app/TGameState.h"
#include "view/TCp1251.h"
#include "view/TScoreScreen.h"

using namespace viewtest;

namespace {

// Paints the score table from a record file and reads the picture back. Each test works in a
// temporary directory of its own: WriteTable puts t.top there, then DrawScoreTable finds it
// through state.recordFileName and fills state.frameBitmap with a header row and twenty places.
// Its second argument is the place to highlight. The file name is relative, so both steps depend
// on the directory SetUp has entered, and the table must be written before it is drawn.
constexpr uint32_t sentinel = 0x123456;
constexpr uint32_t headerBack = Rgb(128, 128, 128);
constexpr uint32_t highlightBack = Rgb(100, 100, 100);

struct TRow {
    const char* score;
    const char* name;
    const char* level;
};

class ScoreScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir = std::filesystem::current_path();
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quarrendell-score-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        MakeArtwork(state.artwork);
        // The working strip differs from default_mask: the table must not take it.
        state.delvex_mask = state.artwork.black_white;
        state.frameBitmap = TSurface(480, 440, sentinel);
        state.recordFileName = "t.top";
    }
    void TearDown() override
    {
        // The current directory belongs to the whole process, so it is put back for later tests,
        // and before the directory it pointed to is removed.
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }
    // A table whose first rows are given; the others are empty rows.
    void WriteTable(std::initializer_list<TRow> rows)
    {
        FILE* f = std::fopen("t.top", "wb");
        auto row = rows.begin();
        for (int i = 0; i < 20; ++i) {
            // A record has 63 bytes: score from 0, name from 10, level from 40 and a dot at 43.
            // The texts are copied without a terminator and the zeroed buffer supplies the
            // padding, so each must fit into its field.
            char record[63] = {};
            const TRow r = row != rows.end() ? *row++ : TRow{".", ".", "."};
            std::memcpy(record, r.score, std::strlen(r.score));
            std::memcpy(record + 10, r.name, std::strlen(r.name));
            std::memcpy(record + 40, r.level, std::strlen(r.level));
            record[43] = '.';
            std::fwrite(record, 1, sizeof record, f);
        }
        std::fclose(f);
    }
    std::string Read(int x, int y, int count, uint32_t colour) const
    {
        // Glyphs of the table are 14 pixels apart, against 15 in the status line of the game.
        return ReadText(state.frameBitmap, x, y, count, 14, Ink(colour));
    }
    // Rows of the picture (20 pixels each) where the highlight's grey shows.
    std::vector<int> HighlightedRows() const
    {
        // The probe at x = 475 lies near the right edge, halfway down each row. Row 0 is the
        // header, so a result of 2 means place 2.
        std::vector<int> rows;
        for (int r = 0; r < 22; ++r)
            if (state.frameBitmap.At(475, 20 * r + 10) == highlightBack)
                rows.push_back(r);
        return rows;
    }

    std::filesystem::path oldDir;
    std::string dir;
    TGameState state;
};

} // namespace

TEST_F(ScoreScreenTest, FreshTableShowsPlacesDotsAndZeros)
{
    WriteTable({});
    DrawScoreTable(state, 0);
    // Ruled background from default_mask all over, the header bar across the whole top row.
    const uint32_t rule = TestFramePixel(0, frStatusRule, 1, 0);
    // This is the last cell of the picture, in the row below place 20, whose own row starts at y =
    // 400.
    EXPECT_EQ(state.frameBitmap.At(16 * 29 + 1, 20 * 21), rule);
    for (int x : {0, 200, 479})
        EXPECT_EQ(state.frameBitmap.At(x, 19), headerBack) << x;
    const uint32_t header = Rgb(20, 20, 20);
    EXPECT_EQ(Read(0, 0, 3, header), "No.");
    EXPECT_EQ(Read(80, 0, 4, header), "Name");
    EXPECT_EQ(Read(288, 0, 5, header), "Score");
    EXPECT_EQ(Read(384, 0, 6, header), "Levels");
    for (int i : {0, 9, 19}) {
        SCOPED_TRACE(i);
        const int y = 20 * (i + 1);
        char place[16];
        std::snprintf(place, sizeof place, "%2d.", i + 1);
        EXPECT_EQ(Read(0, y, 3, Rgb(230, 230, 230)), place);
        EXPECT_EQ(Read(80, y, 2, Rgb(220, 250, 20)), ". ");
        // The file holds a dot as the score, which is shown as 0, set to the right in five
        // columns.
        EXPECT_EQ(Read(272, y, 5, Rgb(20, 250, 220)), "    0");
        EXPECT_EQ(Read(400, y, 3, Rgb(200, 200, 200)), "  0");
    }
    EXPECT_TRUE(HighlightedRows().empty());
}

TEST_F(ScoreScreenTest, HighlightStandsUnderItsRowsTexts)
{
    WriteTable({{"900", "Ann", "7"}, {"500", "Bob", "12"}});
    const struct {
        int count;
        std::vector<int> rows;
    } cases[] = {{0, {}}, {1, {1}}, {2, {2}}, {20, {20}}, {21, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Every case draws over the picture of the case before, so an exact match also proves that
        // the old bar is gone. 0 and 21 lie outside the twenty places and highlight nothing.
        DrawScoreTable(state, c.count);
        EXPECT_EQ(HighlightedRows(), c.rows);
    }
    DrawScoreTable(state, 2);
    EXPECT_EQ(Read(0, 40, 3, Rgb(230, 230, 230)), " 2.");
    EXPECT_EQ(Read(80, 40, 4, Rgb(220, 250, 20)), "Bob ");
    EXPECT_EQ(Read(272, 40, 5, Rgb(20, 250, 220)), "  500");
    EXPECT_EQ(Read(400, 40, 3, Rgb(200, 200, 200)), " 12");
    // Between the letters the bar's grey shows.
    EXPECT_EQ(state.frameBitmap.At(0, 40), highlightBack);
}

TEST_F(ScoreScreenTest, LongNamesAndScoresRunOnAndLaterTextsCoverThem)
{
    WriteTable({{"123456", "ABCDEFGHIJKLMNOPQRSTUVWXYZabc", "99"}});
    DrawScoreTable(state, 0);
    // The name runs from 80 to the right edge; score and level digits are drawn over it.
    EXPECT_EQ(Read(80, 20, 13, Rgb(220, 250, 20)), "ABCDEFGHIJKLM");
    EXPECT_EQ(Read(272, 20, 6, Rgb(20, 250, 220)), "123456");
    EXPECT_EQ(Read(400, 20, 3, Rgb(200, 200, 200)), " 99");
}

TEST_F(ScoreScreenTest, RussianHeadings)
{
    WriteTable({});
    state.language = 1;
    DrawScoreTable(state, 0);
    const uint32_t header = Rgb(20, 20, 20);
    // The heading of the first column is the same in both languages.
    EXPECT_EQ(Read(0, 0, 3, header), "No.");
    EXPECT_EQ(Read(80, 0, 3, header), TCp1251::FromUtf8("Имя"));
    EXPECT_EQ(Read(288, 0, 4, header), TCp1251::FromUtf8("Счёт"));
    EXPECT_EQ(Read(384, 0, 6, header), TCp1251::FromUtf8("Уровни"));
}
