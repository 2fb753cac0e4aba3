// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "ViewTestArt.h"
#include "app/TGameFrame.h"
#include "app/TGameState.h"
#include "view/TFrameComposer.h"
#include "view/TSkins.h"

using namespace viewtest;

namespace {

// Composes pictures from a TGameState and compares the pixels, together with what composing
// changes in the level and the figures. The fixture supplies test artwork and a bitmap full of a
// sentinel colour; a test lays out a level with Grid, sets single fields, calls ComposeFrame and
// checks cells with Shows or text with ReadText. State and bitmap live on between calls, so a
// leftover sentinel shows where nothing was painted, and a second call shows what the first one
// left behind. The skin tests follow a choice from state.skin and skinChanged through ApplySkin
// into the working strip that the sprites come from.
constexpr uint32_t sentinel = 0x123456;

class ComposeTest : public ::testing::Test {
protected:
    ComposeTest()
    {
        // The artwork has to be there before ApplySkin runs, because ApplySkin fills the working
        // strip delvex_mask from it.
        MakeArtwork(state.artwork);
        // 30 columns of 16 pixels make 480; 20 level rows of 20 pixels make 400, and two status
        // rows below bring the height to 440.
        state.frameBitmap = TSurface(480, 440, sentinel);
        state.skin = 0;
        ApplySkin(state);
        state.gameMode = gmPlaying;
        // The hero stands in the bottom-right cell unless a test moves him.
        state.hero.SetCol(29);
        state.hero.SetRow(19);
    }

    // Rows of the level from the top: '.' empty, '=' concrete, '$' treasure, 'H' ladder,
    // '-' rope, '#' brick, 'o' hole, 'P' hero mark, 'E' enemy mark. Missing cells are empty.
    void Grid(std::initializer_list<const char*> rows)
    {
        state.playLevel.Clear();
        int r = 0;
        for (const char* row : rows) {
            // A short row ends at its terminator and a long one is cut at TLevel::cols. The number
            // of rows is not checked, so a caller must not pass more than the level has.
            for (int c = 0; row[c] != 0 && c < TLevel::cols; ++c) {
                int code = tileEmpty;
                switch (row[c]) {
                case '=': code = tileConcrete; break;
                case '$': code = tileTreasure; break;
                case 'H': code = tileLadder; break;
                case '-': code = tileRope; break;
                case '#': code = tileBrick; break;
                case 'o': code = tileHole; break;
                case 'P': code = tileHero; break;
                case 'E': code = tileEnemy; break;
                default: break;
                }
                state.playLevel.grid[r][c] = code;
            }
            ++r;
        }
    }

    // Does the 16 x 20 block at (x, y) show the frame, drawn opaque or over black?
    bool Shows(int x, int y, int frame, int skin = 0) const
    {
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 16; ++c) {
                // Key pixels are expected as 0: a tile paints them black, and a figure lets the
                // black of the empty cell beneath it show. A figure can therefore be checked this
                // way only where black lies under it.
                const uint32_t want = IsTestKey(frame, c, r) ? 0u : TestFramePixel(skin, frame, c, r);
                if (state.frameBitmap.At(x + c, y + r) != want)
                    return false;
            }
        return true;
    }
    // Takes the row first, while Shows takes x first: CellShows(3, 5, f) looks at the block at
    // (80, 60).
    bool CellShows(int row, int col, int frame, int skin = 0) const { return Shows(col * 16, row * 20, frame, skin); }

    TGameState state;
};

// The marks are read row by row from the left, so the enemy in column 2 gets slot 0 and the one in
// column 7 slot 1. Values the hero kept from an earlier level must not survive the placing.
TEST_F(ComposeTest, StartMarksBecomeFiguresAndEmptyCells)
{
    Grid({"", "", "", ".....P", "", "", "", "", "", "", "..E....E", "########"});
    state.hero.dir = dirLeft; // left over from an earlier level
    state.hero.FlyFlag = 2;
    ComposeFrame(state);

    const THuman& hero = state.hero;
    EXPECT_EQ(hero.posX, 5);
    EXPECT_EQ(hero.posY, 3);
    // Pixel positions are the cell times the tile size: 5 * 16 = 80 and 3 * 20 = 60.
    EXPECT_EQ(hero.pixelX, 80);
    EXPECT_EQ(hero.pixelY, 60);
    EXPECT_EQ(hero.startX, 5);
    EXPECT_EQ(hero.startY, 3);
    EXPECT_EQ(hero.dir, dirNone);
    EXPECT_EQ(hero.bot, 0);
    ASSERT_EQ(state.enemyCount, 2);
    const int cols[2] = {2, 7};
    for (int i = 0; i < 2; ++i) {
        const THuman& e = state.enemies[i];
        EXPECT_EQ(e.bot, 1);
        EXPECT_EQ(e.posX, cols[i]);
        EXPECT_EQ(e.posY, 10);
        EXPECT_EQ(e.startX, cols[i]);
        EXPECT_EQ(e.startY, 10);
        EXPECT_EQ(e.pixelX, 16 * cols[i]);
        EXPECT_EQ(e.pixelY, 200);
        EXPECT_EQ(e.dirFav, dirRight);
        EXPECT_EQ(e.StopFlag, 0);
    }
    EXPECT_EQ(state.enemies[2].bot, 0);
    // Erasing the marks from the grid is what keeps the second ComposeFrame below from placing the
    // same figures again.
    EXPECT_EQ(state.playLevel.grid[3][5], tileEmpty);
    EXPECT_EQ(state.playLevel.grid[10][2], tileEmpty);
    EXPECT_EQ(state.playLevel.grid[10][7], tileEmpty);

    EXPECT_TRUE(CellShows(3, 5, frHero));
    EXPECT_TRUE(CellShows(10, 2, frEnemy));
    EXPECT_TRUE(CellShows(10, 7, frEnemy));
    EXPECT_TRUE(CellShows(11, 0, frBrick));
    EXPECT_TRUE(CellShows(0, 0, frEmpty));

    // Later pictures find no marks: nothing is placed twice.
    ComposeFrame(state);
    EXPECT_EQ(state.enemyCount, 2);
    EXPECT_TRUE(CellShows(10, 7, frEnemy));
}

TEST_F(ComposeTest, FiftyEnemiesAtMostTheLaterMarksVanish)
{
    const char* full = "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEE";
    Grid({full, "EEEEEEEEEEEEEEEEEEEEEEEEE"}); // 55 marks
    ComposeFrame(state);
    ASSERT_EQ(state.enemyCount, 50);
    EXPECT_EQ(state.enemies[29].posY, 0);
    EXPECT_EQ(state.enemies[29].posX, 29);
    // Row 0 fills slots 0 to 29 and row 1 fills slots 30 to 49 with its columns 0 to 19. The five
    // marks in columns 20 to 24 find no slot.
    EXPECT_EQ(state.enemies[49].posY, 1);
    EXPECT_EQ(state.enemies[49].posX, 19);
    // Marks without a slot are erased as well, otherwise they would be painted as standing enemies
    // in every later picture.
    for (int c = 0; c < 25; ++c)
        EXPECT_EQ(state.playLevel.grid[1][c], tileEmpty) << c;
    // The first picture shows the unplaced marks once; the next one no longer.
    for (int c = 20; c < 25; ++c)
        EXPECT_TRUE(CellShows(1, c, frEnemy)) << c;
    ComposeFrame(state);
    EXPECT_EQ(state.enemyCount, 50);
    for (int c = 20; c < 25; ++c)
        EXPECT_TRUE(CellShows(1, c, frEmpty)) << c;
    // Column 19 holds the last enemy that got a slot. Its mark is gone too, so this picture comes
    // from the figure.
    EXPECT_TRUE(CellShows(1, 19, frEnemy));
}

// Each hero mark overwrites the position set by the one before, so the last in reading order wins,
// here row 5, column 8. Both marks are erased.
TEST_F(ComposeTest, TheLaterOfTwoHeroMarksPlacesTheHero)
{
    Grid({"", "", "...P", "", "", "........P"});
    ComposeFrame(state);
    EXPECT_EQ(state.hero.posX, 8);
    EXPECT_EQ(state.hero.posY, 5);
    EXPECT_EQ(state.playLevel.grid[2][3], tileEmpty);
    EXPECT_EQ(state.playLevel.grid[5][8], tileEmpty);
    // The check waits for a second picture, which is composed from a grid that holds no marks any
    // more.
    ComposeFrame(state);
    EXPECT_TRUE(CellShows(2, 3, frEmpty));
    EXPECT_TRUE(CellShows(5, 8, frHero));
}

// A negative count (a damaged saved game) must not pick a slot before the table.
TEST_F(ComposeTest, EnemyCountOutOfRangePlacesNobody)
{
    Grid({"E"});
    state.enemyCount = -1;
    ComposeFrame(state);
    // The count is left as it was, not corrected to 0, and the mark is still erased from the grid.
    EXPECT_EQ(state.enemyCount, -1);
    EXPECT_EQ(state.playLevel.grid[0][0], tileEmpty);
}

TEST_F(ComposeTest, TilesByCode)
{
    Grid({"=$H-#.", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "##"});
    state.playLevel.grid[0][6] = 77;        // no tile: the last picture stays
    state.playLevel.grid[0][7] = paintExit; // the editor's code is no tile either
    ComposeFrame(state);
    // The expected frames stand in the order of the characters in the first Grid row: = $ H - #
    // and the dot.
    const int frames[6] = {frConcrete, frTreasure, frLadder, frRope, frBrick, frEmpty};
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(CellShows(0, c, frames[c])) << c;
    EXPECT_TRUE(CellShows(19, 1, frBrick));
    // x from 96 to 127 covers columns 6 and 7, the two codes without a picture. The sentinel can
    // survive there only because ComposeFrame does not clear the level area before drawing the
    // tiles.
    for (int x = 96; x < 128; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(state.frameBitmap.At(x, y), sentinel) << x << "," << y;
    EXPECT_EQ(state.playLevel.grid[0][6], 77);
}

// One hole in the level with the settings that decide its picture, and the frame expected for it.
struct THoleCase {
    int showDestroyedWalls;
    // Whether the cell also gets a record in playLevel.holes. If not, heroVisited is not used.
    bool slot;
    int heroVisited;
    int frame;
};

// ComposeTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ComposeHole : public ComposeTest, public ::testing::WithParamInterface<THoleCase> {};

// Rubble needs showDestroyedWalls on and a hole the hero has not visited. A hole without a record
// counts as not visited, as the last case shows.
TEST_P(ComposeHole, RubbleOnlyWithTheOptionUntilTheHeroStoodInIt)
{
    const THoleCase t = GetParam();
    Grid({"", "", "", "", "", "", "....o"});
    if (t.slot) {
        const int slot = state.playLevel.holes.AddHole(6, 4);
        // Stops the test before a negative result could be used as an index into slots.
        ASSERT_GE(slot, 0);
        state.playLevel.holes.slots[slot].heroVisited = t.heroVisited;
    }
    state.showDestroyedWalls = t.showDestroyedWalls;
    ComposeFrame(state);
    EXPECT_TRUE(CellShows(6, 4, t.frame));
    // Composing only chooses a picture for the hole; the code in the grid must stay.
    EXPECT_EQ(state.playLevel.grid[6][4], tileHole);
}

INSTANTIATE_TEST_SUITE_P(Options, ComposeHole,
    ::testing::Values(THoleCase{0, true, 0, frEmpty}, THoleCase{0, true, 1, frEmpty}, THoleCase{1, true, 0, frRubble},
        THoleCase{1, true, 1, frEmpty}, THoleCase{1, false, 0, frRubble}));

struct TExitCase {
    int mode;
    int exitOpen;
    bool shown;
};

class ComposeExit : public ComposeTest, public ::testing::WithParamInterface<TExitCase> {};

TEST_P(ComposeExit, OnlyWhileOpenAndPlaying)
{
    const TExitCase t = GetParam();
    Grid({"", "", "", "", "", "", "", ".........#"});
    // The exit lies on the brick in row 7, column 9, so a hidden exit is recognised by the brick
    // showing in its place.
    state.playLevel.SetExit(7, 9);
    state.playLevel.exitOpen = t.exitOpen;
    state.gameMode = t.mode;
    ComposeFrame(state);
    EXPECT_TRUE(CellShows(7, 9, t.shown ? frExit : frBrick));
}

// In three of the cases the exit is open but the mode is not gmPlaying, which shows that exitOpen
// alone is not enough.
INSTANTIATE_TEST_SUITE_P(Modes, ComposeExit,
    ::testing::Values(TExitCase{gmPlaying, 1, true}, TExitCase{gmPlaying, 0, false}, TExitCase{gmReady, 1, false},
        TExitCase{gmPaused, 1, false}, TExitCase{gmGameOver, 1, false}));

// A direction and phase with the expected frame, counted from the figure's first one. The same
// offset serves both kinds: offset 3 means frHero + 3 for the hero and frEnemy + 3 for an enemy.
struct TPoseCase {
    int dir;
    int ph;
    int frameOffset;
};

class ComposePose : public ComposeTest, public ::testing::WithParamInterface<TPoseCase> {};

// Hero and enemy take the picture of their pose, at their pixel position.
TEST_P(ComposePose, FigureFrameByPose)
{
    const TPoseCase t = GetParam();
    Grid({});
    state.hero.dir = t.dir;
    state.hero.ph = t.ph;
    // 85 is no multiple of 16, and the enemy's 250 below is no multiple of 20, so both figures
    // stand between cells. Drawing has to use pixelX and pixelY, not the cell position.
    state.hero.pixelX = 85;
    state.hero.pixelY = 100;
    // Slot 3 is used without setting enemyCount or the slots before it: a figure is drawn because
    // its bot is 1, not because of the count.
    THuman& enemy = state.enemies[3];
    enemy.bot = 1;
    enemy.dir = t.dir;
    enemy.ph = t.ph;
    enemy.pixelX = 200;
    enemy.pixelY = 250;
    ComposeFrame(state);
    EXPECT_TRUE(Shows(85, 100, frHero + t.frameOffset));
    EXPECT_TRUE(Shows(200, 250, frEnemy + t.frameOffset));
}

// Within a direction ph selects the step, and not in rising order: for dirLeft ph 1, 2, 0 give
// offsets 2, 3, 4, and for dirRight ph 0, 2, 1 give 5, 6, 7.
INSTANTIATE_TEST_SUITE_P(Poses, ComposePose,
    ::testing::Values(TPoseCase{dirNone, 0, 0}, TPoseCase{dirUp, 1, 1}, TPoseCase{dirLeft, 1, 2},
        TPoseCase{dirLeft, 2, 3}, TPoseCase{dirLeft, 0, 4}, TPoseCase{dirRight, 0, 5}, TPoseCase{dirRight, 2, 6},
        TPoseCase{dirRight, 1, 7}));

TEST_F(ComposeTest, EnemiesInSlotOrderOverTheHeroAndOnlySlotsInUse)
{
    Grid({});
    // All three figures share one spot, so the picture there tells which of them was drawn last.
    for (THuman* f : {&state.hero, &state.enemies[0], &state.enemies[1]}) {
        f->pixelX = 160;
        f->pixelY = 100;
    }
    state.enemies[0].bot = 1;
    state.enemies[0].dir = dirRight; // frame 8 + 5
    state.enemies[1].bot = 1;        // frame 8, drawn last
    state.enemies[2].bot = 0;        // a free slot is neither drawn nor asked for its pose
    state.enemies[2].dir = dirDown;
    state.enemies[2].ph = 1;
    state.enemies[2].FlyFlag = 2;
    state.hero.dir = dirDown; // falling: pose 7 once, which turns FlyFlag 2 into 1
    state.hero.ph = 1;
    state.hero.FlyFlag = 2;
    ComposeFrame(state);
    EXPECT_TRUE(Shows(160, 100, frEnemy));
    EXPECT_EQ(state.hero.FlyFlag, 1);
    // Slot 2 has the same dir, ph and FlyFlag as the hero. Its FlyFlag would have dropped to 1 as
    // well if its pose had been asked for.
    EXPECT_EQ(state.enemies[2].FlyFlag, 2);
    EXPECT_TRUE(CellShows(0, 0, frEmpty));

    // With slot 1 free, enemy 0 is on top and shows its own frame. The hero moves away so that he
    // can be seen too.
    state.enemies[1].bot = 0;
    state.hero.pixelX = 0;
    state.hero.pixelY = 0;
    // The first picture lowered the flag to 1, so it has to be set again to get the same falling
    // pose.
    state.hero.FlyFlag = 2;
    ComposeFrame(state);
    EXPECT_TRUE(Shows(160, 100, frEnemy + 5));
    EXPECT_TRUE(Shows(0, 0, frHero + 1));
}

// The upper status row is frame 24 over the last picture, the lower one black.
TEST_F(ComposeTest, StatusAreaAndLine)
{
    Grid({});
    state.gameSK.Score = 123;
    state.gameSK.Lives = 9;
    state.gameSK.Level = 7;
    ComposeFrame(state);
    for (int c = 0; c < 30; ++c)
        for (int r = 0; r < 20; ++r)
            for (int x = 0; x < 16; ++x) {
                // Key pixels of the rule frame leave the old pixel alone, hence the sentinel. The
                // last column checked is 16 * 29 + 15 = 479, so the rule spans the full width.
                const uint32_t p = TestFramePixel(0, frStatusRule, x, r);
                ASSERT_EQ(state.frameBitmap.At(16 * c + x, 400 + r), p == key ? sentinel : p);
            }
    const uint32_t ink = Ink(statusColour);
    EXPECT_EQ(ink, Rgb(12, 190, 0));
    // Reading starts at 1, one 15-pixel glyph before the text at 16, so the blanks at both ends
    // prove where it begins and stops. The score is padded to five digits, lives to three and the
    // level to two.
    EXPECT_EQ(ReadText(state.frameBitmap, 1, 420, 32, 15, ink), " SCORE 00123 LIVES 009 LEVEL 07 ");
    for (int x = 0; x < 16; ++x)
        for (int y = 420; y < 440; ++y)
            ASSERT_EQ(state.frameBitmap.At(x, y), 0u);
}

TEST_F(ComposeTest, SixDigitScoreReachesTheRightEdge)
{
    Grid({});
    state.gameSK.Score = 123456;
    state.gameSK.Lives = 10;
    state.gameSK.Level = 3;
    ComposeFrame(state);
    const uint32_t ink = Ink(statusColour);
    EXPECT_EQ(ReadText(state.frameBitmap, 16, 420, 31, 15, ink), "SCORE 123456 LIVES 010 LEVEL 03");
    // Six digits make 31 glyphs, and the last one starts at 16 + 30 * 15 = 466. x = 479 is its
    // column 13, the last that fits into the picture.
    EXPECT_EQ(state.frameBitmap.At(479, 439), ink); // the last glyph's right column is the edge

    state.gameSK.Score = 1234567; // one more glyph: wholly beyond the edge
    ComposeFrame(state);
    // A seventh digit pushes the rest to the right instead of being dropped. The 32nd glyph would
    // start at 16 + 31 * 15 = 481, so the level's final 3 is lost.
    EXPECT_EQ(ReadText(state.frameBitmap, 16, 420, 31, 15, ink), "SCORE 1234567 LIVES 010 LEVEL 0");
}

// Mode, record row and skin go in; the rest is the expected banner with its left edge and the
// nominal colours of banner and status line.
struct TBannerCase {
    int mode;
    int recordRow;
    int skin;
    const char* banner; // nullptr: none
    int x;
    uint32_t colour;
    uint32_t statusColour;
};

class ComposeBanner : public ComposeTest, public ::testing::WithParamInterface<TBannerCase> {};

TEST_P(ComposeBanner, ByModeAndSkin)
{
    const TBannerCase t = GetParam();
    Grid({});
    state.skin = t.skin;
    // The fixture built the working strip for skin 0, so it is rebuilt here before composing;
    // setting state.skin alone would leave the old sprites.
    ApplySkin(state);
    state.gameMode = t.mode;
    state.recordRow = t.recordRow;
    ComposeFrame(state);
    if (t.banner != nullptr) {
        const int n = static_cast<int>(std::strlen(t.banner));
        // The blank on either side, read from one glyph before t.x, makes sure the banner is
        // neither longer nor shifted.
        const std::string want = std::string(" ") + t.banner + " ";
        EXPECT_EQ(ReadText(state.frameBitmap, t.x - 15, 400, n + 2, 15, Ink(t.colour)), want);
    } else {
        // Without a banner none of the text colours, in the coloured or the grey set, may appear
        // in the upper status row.
        const uint32_t inks[6] = {Ink(gameOverColour), Ink(gameOverColourGrey), Ink(pausedColour),
            Ink(pausedColourGrey), Ink(statusColour), Ink(statusColourGrey)};
        for (int y = 400; y < 420; ++y)
            for (int x = 0; x < 480; ++x)
                for (uint32_t ink : inks)
                    ASSERT_NE(state.frameBitmap.At(x, y), ink) << x << "," << y;
    }
    EXPECT_EQ(ReadText(state.frameBitmap, 16, 420, 5, 15, Ink(t.statusColour)), "SCORE");
}

// Nominal colours; they pass through Ink before they are compared with pixels, where this green
// appears as 12, 190, 0.
constexpr uint32_t gold = Rgb(255, 198, 0);
constexpr uint32_t lightGrey = Rgb(210, 210, 210);
constexpr uint32_t green = Rgb(13, 191, 0);
constexpr uint32_t grey = Rgb(150, 150, 150);

// At game over, recordRow 0 gives RECORD, while 3, 19 and -1 give GAME OVER. Skins 0 and 1 share
// the coloured texts and skin 2 takes the grey ones.
INSTANTIATE_TEST_SUITE_P(Modes, ComposeBanner,
    ::testing::Values(TBannerCase{gmGameOver, 0, 0, "RECORD", 192, gold, green},
        TBannerCase{gmGameOver, 3, 1, "GAME OVER", 176, gold, green},
        TBannerCase{gmGameOver, -1, 0, "GAME OVER", 176, gold, green},
        TBannerCase{gmGameOver, 0, 2, "RECORD", 192, lightGrey, grey},
        TBannerCase{gmGameOver, 19, 2, "GAME OVER", 176, lightGrey, grey},
        TBannerCase{gmPaused, 0, 0, "GAME PAUSED", 160, Rgb(128, 198, 128), green},
        TBannerCase{gmPaused, -1, 2, "GAME PAUSED", 160, Rgb(128, 128, 128), grey},
        TBannerCase{gmPlaying, 0, 1, nullptr, 0, 0, green}, TBannerCase{gmReady, 0, 2, nullptr, 0, 0, grey}));

// The main loop's order: compose, tick, then rebuild the working strip if the skin changed.
void LoopPass(TGameState& state)
{
    // Composing first is what delays a new skin by one picture. With the two steps swapped, the
    // first pass would already show it.
    ComposeFrame(state);
    // ApplySkin sets skinChanged back to 0, so the strip is rebuilt once for each choice and not
    // on every pass.
    if (state.skinChanged == 1)
        ApplySkin(state);
}

struct TSkinCase {
    int mode;
    // True where SelectSkin itself brings the strip up to date and leaves skinChanged at 0; false
    // where it only sets the flag for the loop.
    bool atOnce;
};

class SkinChoice : public ComposeTest, public ::testing::WithParamInterface<TSkinCase> {};

TEST_P(SkinChoice, ShowsFromTheSecondFrameWhileAGameIsOnScreen)
{
    const TSkinCase t = GetParam();
    Grid({"#"});
    state.gameMode = t.mode;
    SelectSkin(state, skinBlackWhite);
    // The number changes at once in every mode; only the strip, and with it the picture, may lag
    // behind.
    EXPECT_EQ(state.skin, 2);
    EXPECT_EQ(state.skinChanged, t.atOnce ? 0 : 1);
    LoopPass(state);
    // In the delayed modes this pass still draws with skin 0 and then rebuilds the strip, so the
    // next pass draws with skin 2.
    EXPECT_TRUE(CellShows(0, 0, frBrick, t.atOnce ? 2 : 0));
    LoopPass(state);
    EXPECT_TRUE(CellShows(0, 0, frBrick, 2));
    UpdateMenuStates(state);
    EXPECT_FALSE(state.menu.Quarrendell1.checked);
    EXPECT_FALSE(state.menu.NewVorlum1.checked);
    EXPECT_TRUE(state.menu.BlackWhite1.checked);
}

INSTANTIATE_TEST_SUITE_P(Modes, SkinChoice,
    ::testing::Values(TSkinCase{gmPlaying, false}, TSkinCase{gmReady, false}, TSkinCase{gmPaused, false},
        TSkinCase{gmGameOver, true}, TSkinCase{gmScoreTable, true}, TSkinCase{gmIdle, true},
        TSkinCase{gmEditor, true}));

TEST(ApplySkin, FillsTheEmptyWorkingStripSoTheFirstFrameHasTheSkin)
{
    TGameState state;
    MakeArtwork(state.artwork);
    state.skin = 1;
    ASSERT_EQ(state.delvex_mask.width, 0);
    ApplySkin(state);
    EXPECT_EQ(state.skinChanged, 0);
    // 400 pixels are 25 frames of 16, numbered 0 to 24, the last being the status rule.
    EXPECT_EQ(state.delvex_mask.width, 400);
    EXPECT_EQ(state.delvex_mask.height, 20);
    EXPECT_EQ(state.delvex_mask.pixels, state.artwork.vorlum_mask.pixels); // the key survives the copy
    UpdateMenuStates(state);
    EXPECT_FALSE(state.menu.Quarrendell1.checked);
    EXPECT_TRUE(state.menu.NewVorlum1.checked);
    EXPECT_FALSE(state.menu.BlackWhite1.checked);
}

TEST(ApplySkin, UnknownNumberChangesNothingButTheFlag)
{
    TGameState state;
    MakeArtwork(state.artwork);
    state.skin = 0;
    ApplySkin(state);
    // The known skins are 0, 1 and 2, so these are the numbers just outside at both ends.
    for (int skin : {3, -1}) {
        state.skin = skin;
        state.skinChanged = 1;
        ApplySkin(state);
        // The flag is cleared even though nothing was copied, otherwise the main loop would call
        // ApplySkin again on every pass.
        EXPECT_EQ(state.skinChanged, 0);
        EXPECT_EQ(state.delvex_mask.pixels, state.artwork.default_mask.pixels);
        UpdateMenuStates(state);
        // The mark is expected on the skin whose strip is in use, although state.skin holds 3 or
        // -1.
        EXPECT_TRUE(state.menu.Quarrendell1.checked);
        EXPECT_FALSE(state.menu.NewVorlum1.checked);
        EXPECT_FALSE(state.menu.BlackWhite1.checked);
    }
}

} // namespace
