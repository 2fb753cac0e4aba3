// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TAsciiLevel.h"
#include "TFormFixture.h"
#include "app/TGameFrame.h"
#include "view/TFrameComposer.h"
#include "view/TSkins.h"

// The composer redraws only what changed since the picture before. Two copies of one game run
// side by side with the same seed and the same keys: one composes as the game does, the other
// draws every picture whole; every picture must be the same, pixel for pixel.
namespace {

// Fifty enemies over brick floors, ladders and ropes, treasure everywhere; the hero digs.
const std::vector<std::string> crowdedLevel = {
    "E E E E E E E E E E E E E E E ",
    "##H######H#######H#######H####",
    " $H E E  H E E $ H E E   H E $",
    "##H####H###--------###H##H####",
    "  H E  H E   E  E  E  H  H E  ",
    "####H####H#####H######H####H##",
    " E  H $  H E E H E  $ H E  H E",
    "##H####H#######H###H#######H##",
    "  H  E H  E  $ H E H  E  E H  ",
    "#####H####H---------H####H####",
    " $ E H E  H  E    E H    H E  ",
    "##H###H######H###H####H####H##",
    "  H E H  E   H E H  $ H    H  ",
    "####H#####H#####H####H####H###",
    "  $ H  E  H  E  H E  H  $ H   ",
    "##H####H#####H####H######H####",
    "  H  $ H   P H    H   $  H    ",
    "#####H##########H#############",
    "  $  H $      $ H    $     $  ",
    "==============================",
};

class ChangedCompositionTest : public TFormFixture {
protected:
    void SetUp() override
    {
        TFormFixture::SetUp();
        WriteMapFile("delvex.lvl", {AsciiLevel(crowdedLevel)});
        for (TForm1* form : {&changes, &whole}) {
            form->FormCreate();
            form->soundOn = 0;
            form->showDestroyedWalls = 1; // holes show rubble until the hero has stood in them
            form->playLevel.random.Seed(777);
            form->Newgame1Click();
            form->gameSK.Lives = 500; // deaths restart the level; the game never ends here
        }
        platformB.keyUpHandler = [this](int key) { whole.FormKeyUp(key, 0); };
        whole.composeWhole = true;
    }

    // The same key to both games.
    void Key(int key)
    {
        for (TForm1* form : {&changes, &whole}) {
            form->FormKeyDown(key, 0);
            form->FormKeyUp(key, 0);
        }
    }
    // One pass of the main loop in each game; the second draws whole whatever happens inside.
    void Pass()
    {
        changes.LoopPass(true);
        whole.LoopPass(true);
    }

    // The fixture's game composes as the game does; its twin draws every picture whole.
    TForm1& changes = form;
    THeadlessPlatform platformB;
    TForm1 whole{platformB};
};

int HolesOpen(const TLevel& level)
{
    int holes = 0;
    for (const auto& row : level.grid)
        for (int32_t cell : row)
            holes += cell == tileHole;
    return holes;
}

TEST_F(ChangedCompositionTest, SixHundredFramesOfACrowdedGameMatchTheWholePicture)
{
    ASSERT_EQ(changes.gameMode, gmReady);
    const int arrows[] = {vkLeft, vkUp, vkRight, vkDown, vkRight, vkLeft, vkUp, vkLeft};
    int digs = 0, refills = 0, scoreChanges = 0, deaths = 0, pauses = 0, partial = 0;
    int holes = 0;
    bool looked = false;
    int score = changes.gameSK.Score;
    int lives = changes.gameSK.Lives;
    for (int frame = 0; frame < 600; ++frame) {
        // Paused twice for twenty frames: the banner comes and goes.
        const bool paused = (frame >= 150 && frame < 170) || (frame >= 420 && frame < 440);
        if (frame == 150 || frame == 420)
            Key(vkEscape);
        if (frame % 7 == 0 && !paused)
            Key(arrows[(frame / 7) % 8]);
        if (frame % 11 == 5 && !paused)
            Key(vkSpace);
        if (frame == 250) // holes shown empty from now on
            changes.showDestroyedWalls = whole.showDestroyedWalls = 0;
        if (frame == 300) { // the skin changes while the game runs, from the next picture on
            changes.NewVorlum1Click();
            whole.NewVorlum1Click();
        }
        if (frame == 430) { // and again during a pause: the banner takes the new skin's look
            changes.BlackWhite1Click();
            whole.BlackWhite1Click();
        }
        // A look at the high scores, which paint over the picture, and straight back to play.
        if (frame >= 500 && !looked && changes.gameMode == gmPlaying && changes.composed.gameMode == gmPlaying) {
            looked = true;
            for (TForm1* form : {&changes, &whole}) {
                form->Score1Click();
                form->Back1Click();
            }
            ASSERT_EQ(changes.gameMode, gmPlaying);
        }
        pauses += changes.gameMode == gmPaused;

        const TPixels before = changes.frameBitmap.pixels;
        Pass();
        ASSERT_EQ(changes.frameBitmap.pixels, whole.frameBitmap.pixels) << "frame " << frame;
        ASSERT_EQ(changes.hero.pixelX, whole.hero.pixelX) << "the games went apart at frame " << frame;

        // Outside the rectangles said to have changed, the picture is what it was.
        std::vector<bool> inside(480 * 440, false);
        int area = 0;
        for (int i = 0; i < changes.composed.changedCount; ++i) {
            const TRect& r = changes.composed.changed[i];
            area += r.width * r.height;
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x)
                    inside[y * 480 + x] = true;
        }
        for (int p = 0; p < 480 * 440; ++p)
            ASSERT_TRUE(inside[p] || changes.frameBitmap.pixels[p] == before[p])
                << "frame " << frame << " pixel " << p % 480 << "," << p / 480;
        partial += area < 480 * 440;

        const int nowHoles = HolesOpen(changes.playLevel);
        digs += nowHoles > holes;
        refills += nowHoles < holes;
        holes = nowHoles;
        scoreChanges += changes.gameSK.Score != score;
        score = changes.gameSK.Score;
        deaths += changes.gameSK.Lives < lives;
        lives = changes.gameSK.Lives;
    }
    // The game did move in every way that changes the picture.
    EXPECT_GE(digs, 5);
    EXPECT_GE(refills, 3);
    EXPECT_GE(scoreChanges, 5);
    EXPECT_GE(deaths, 3);
    EXPECT_GE(pauses, 30);
    EXPECT_EQ(changes.skin, skinBlackWhite);
    EXPECT_TRUE(looked);
    // And most pictures were brought up to date, not drawn whole.
    EXPECT_GE(partial, 500);
}

// A whole picture is drawn from the strip split for the redraw (opaque tiles, figures as ink
// and mask) where it can be; it must be the picture of the keyed blits, pixel for pixel, in
// every skin, with start marks, holes, the banner and the figures everywhere.
TEST_F(ChangedCompositionTest, TheWholePictureFromTheSplitStripIsThatOfTheKeyedBlits)
{
    const int arrows[] = {vkLeft, vkUp, vkRight, vkDown, vkRight, vkLeft, vkUp, vkLeft};
    int compared = 0;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame == 60 || frame == 70)
            changes.FormKeyDown(vkEscape, 0);
        if (frame % 7 == 0) {
            changes.FormKeyDown(arrows[(frame / 7) % 8], 0);
            changes.FormKeyUp(arrows[(frame / 7) % 8], 0);
        }
        if (frame % 11 == 5)
            changes.FormKeyDown(vkSpace, 0);
        if (frame == 100)
            changes.NewVorlum1Click();
        if (frame == 200)
            changes.BlackWhite1Click();
        if (frame == 150)
            changes.showDestroyedWalls = 0;

        // The picture this pass will draw, made ready on copies so that the game is untouched.
        TLevel level = changes.playLevel;
        THuman hero = changes.hero;
        THuman enemies[maxEnemies];
        std::copy(std::begin(changes.enemies), std::end(changes.enemies), enemies);
        int32_t enemyCount = changes.enemyCount;
        TFramePrep prep;
        PrepareFrame(level, hero, enemies, enemyCount, prep);
        const TFrameView view{level, hero, enemies, changes.gameSK, changes.gameMode, changes.recordRow, changes.skin,
                              changes.showDestroyedWalls, changes.maskColor, changes.delvex_mask, changes.artwork, prep};
        if (changes.composed.tilesReady && changes.composed.tilesKey == changes.maskColor) {
            TSurface split = changes.frameBitmap;
            TSurface keyed = changes.frameBitmap;
            auto splitRecord = std::make_unique<TComposedFrame>(changes.composed);
            auto keyedRecord = std::make_unique<TComposedFrame>(changes.composed);
            keyedRecord->tilesReady = false;
            ComposeWholeFrame(view, split, *splitRecord);
            ComposeWholeFrame(view, keyed, *keyedRecord);
            ASSERT_EQ(split.pixels, keyed.pixels) << "frame " << frame << ", skin " << changes.skin;
            ++compared;
        }
        changes.LoopPass(true);
    }
    EXPECT_GE(compared, 290);
    EXPECT_EQ(changes.skin, skinBlackWhite);
}

// The exit appears in the frame after the last treasure is taken, with no figure on its cell
// to force the redraw: the changed-cell picture must show it as the whole one does.
TEST_F(ChangedCompositionTest, TheExitIsDrawnInTheFrameItOpens)
{
    WriteMapFile("delvex.lvl", {CorridorLevel("X  P $"), CorridorLevel("P")});
    for (TForm1* form : {&changes, &whole})
        form->Newgame1Click();
    Key(vkRight);
    int openedAt = -1;
    for (int frame = 0; frame < 60 && changes.gameMode != gmReady; ++frame) {
        if (changes.playLevel.GetCell(18, 5) == tileEmpty && changes.hero.posX == 5 && changes.hero.ph == 0)
            Key(vkLeft);
        Pass();
        ASSERT_EQ(changes.frameBitmap.pixels, whole.frameBitmap.pixels) << "frame " << frame;
        if (openedAt < 0 && changes.playLevel.exitOpen == 1)
            openedAt = frame;
    }
    EXPECT_GE(openedAt, 0);
    EXPECT_EQ(changes.gameSK.Level, 2); // the hero walked back out through it
}

} // namespace
