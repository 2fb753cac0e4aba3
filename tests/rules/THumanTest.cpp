// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "TPlayFixture.h"

namespace {

// Pins down how a figure moves, first on a bare THuman and then through whole ticks of a small
// board. The early tests set fields by hand and call one method at a time, so a table row depends
// on nothing but its own inputs. The later ones draw a board as text, set a wanted direction or a
// dig request, run a number of ticks and compare cell, pixel, phase and facing. The digging tests
// also depend on the hole slots, whose timers and flags decide whether the hero stays above a
// hole, drops in or is lifted out.
TEST(THumanSetters, RejectPositionsOutsideTheGrid)
{
    THuman h;
    // The column comes first and is checked first, so 30 is refused before anything is stored.
    EXPECT_EQ(h.SetStart(30, 5), -1);
    EXPECT_EQ(h.startX, 0);
    EXPECT_EQ(h.startY, 0);
    // The column is stored before the row is checked, so a refused call can still leave half of
    // the start changed.
    EXPECT_EQ(h.SetStart(3, 25), -1);
    EXPECT_EQ(h.startX, 3); // the column is kept
    EXPECT_EQ(h.startY, 0);
    EXPECT_EQ(h.SetStart(29, 19), 0);
    EXPECT_EQ(h.SetStart(-1, 0), -1);

    // Placing a figure on a cell also sets its pixel position. A cell is 16 pixels wide and 20
    // high: column 7 gives 112, row 19 gives 380.
    EXPECT_EQ(h.SetCol(7), 7);
    EXPECT_EQ(h.pixelX, 112);
    EXPECT_EQ(h.SetCol(30), -1);
    EXPECT_EQ(h.SetCol(-1), -1);
    EXPECT_EQ(h.posX, 7);
    EXPECT_EQ(h.SetRow(19), 19);
    EXPECT_EQ(h.pixelY, 380);
    EXPECT_EQ(h.SetRow(20), -1);
    EXPECT_EQ(h.posY, 19);

    EXPECT_EQ(h.SetTreasureWalk(1), 1);
    // Only 0 and 1 are taken; a refusal leaves the earlier value in place.
    EXPECT_EQ(h.SetTreasureWalk(2), -1);
    EXPECT_EQ(h.TreasureWalkFlag, 1);
    EXPECT_EQ(h.SetDirFav(77), 77); // stored unchecked
}

TEST(THumanReset, ModeZeroClearsPlaceModeOneReturnsToStart)
{
    // The fields get values other than zero so that one forgotten by Reset would show up below.
    THuman h;
    h.bot = 1;
    h.SetStart(4, 6);
    h.SetCol(9);
    h.SetRow(2);
    h.dir = dirLeft;
    h.dirFav = dirUp;
    h.ph = 2;
    h.pixelX = 150;
    h.FlyFlag = 2;
    h.StopFlag = 1;
    h.RiseFlag = 1;
    h.TreasureWalkFlag = 1;

    // A copy takes mode 1, so mode 0 further down still starts from the same filled state.
    THuman back = h;
    back.Reset(1);
    EXPECT_EQ(back.bot, 1);
    EXPECT_EQ(back.posX, 4);
    EXPECT_EQ(back.posY, 6);
    // The pixels are worked out again from the start cell, 4 * 16 and 6 * 20, so the half-finished
    // step at pixel 150 is gone.
    EXPECT_EQ(back.pixelX, 64);
    EXPECT_EQ(back.pixelY, 120);
    // The OR is zero only if every one of these fields is zero.
    EXPECT_EQ(back.dir | back.dirFav | back.ph | back.FlyFlag | back.StopFlag | back.RiseFlag, 0);
    EXPECT_EQ(back.TreasureWalkFlag, 1);

    h.Reset(0);
    EXPECT_EQ(h.bot | h.posX | h.posY | h.startX | h.startY | h.pixelX | h.pixelY, 0);
    EXPECT_EQ(h.dir | h.dirFav | h.ph | h.FlyFlag | h.StopFlag | h.RiseFlag, 0);
    // The treasure flag outlives both modes; whoever needs it cleared has to do so separately.
    EXPECT_EQ(h.TreasureWalkFlag, 1);
}

TEST(THumanAdvance, PixelStepsByDirectionAndPhase)
{
    // A sideways step takes three phases: 5 pixels, 5 pixels, then onto the next cell, as in 80,
    // 85, 90, 96. An up or down step takes two phases of 10 pixels. The cell changes in the last
    // phase only, when ph returns to 0. With no direction or an unknown one, nothing moves and ph
    // stays as it was.
    struct Case {
        int dir, ph, pixelX, pixelY, posX, posY, ph2;
    };
    // From cell (row 10, column 5), pixels (80, 200) when on the cell.
    const Case cases[] = {
        {dirRight, 0, 85, 200, 5, 10, 1},
        {dirRight, 1, 85, 200, 5, 10, 2}, // from 80 as given
        {dirRight, 2, 96, 200, 6, 10, 0},
        {dirLeft, 0, 75, 200, 5, 10, 1},
        {dirLeft, 2, 64, 200, 4, 10, 0},
        {dirUp, 0, 80, 190, 5, 10, 1},
        {dirUp, 1, 80, 180, 5, 9, 0},
        {dirDown, 0, 80, 210, 5, 10, 1},
        {dirDown, 1, 80, 220, 5, 11, 0},
        {dirNone, 1, 80, 200, 5, 10, 1},
        {9, 0, 80, 200, 5, 10, 0},
    };
    for (const Case& c : cases) {
        THuman h;
        h.SetCol(5);
        h.SetRow(10);
        h.dir = c.dir;
        // Setting ph by hand does not move the pixels, so a phase 1 row still starts from 80 and
        // ends at 85, not at 90.
        h.ph = c.ph;
        EXPECT_EQ(h.Advance(), c.ph2) << c.dir << "/" << c.ph;
        EXPECT_EQ(h.pixelX, c.pixelX) << c.dir << "/" << c.ph;
        EXPECT_EQ(h.pixelY, c.pixelY) << c.dir << "/" << c.ph;
        EXPECT_EQ(h.posX, c.posX) << c.dir << "/" << c.ph;
        EXPECT_EQ(h.posY, c.posY) << c.dir << "/" << c.ph;
    }
}

TEST(THumanPose, TableOfDirectionPhaseAndFall)
{
    // Sideways, the pose depends on direction and phase: 3, 1, 2 to the right and 6, 4, 5 to the
    // left for phases 0, 1, 2. Up and down show 7 in phase 1 and 0 on the cell, except that a
    // FlyFlag other than 0 or 2 gives 0 on the way down.
    struct Case {
        int dir, ph, fly, pose, flyAfter;
    };
    const Case cases[] = {
        {dirNone, 1, 2, 0, 2},  {dirUp, 0, 0, 0, 0},    {dirUp, 1, 0, 7, 0},    {dirRight, 0, 0, 3, 0},
        {dirRight, 1, 0, 1, 0}, {dirRight, 2, 0, 2, 0}, {dirLeft, 0, 0, 6, 0},  {dirLeft, 1, 0, 4, 0},
        {dirLeft, 2, 0, 5, 0},  {dirDown, 0, 2, 0, 2},  {dirDown, 1, 0, 7, 0},  {dirDown, 1, 2, 7, 1},
        {dirDown, 1, 1, 0, 1},  {dirDown, 1, 5, 0, 5},  {6, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        THuman h;
        h.dir = c.dir;
        h.ph = c.ph;
        h.FlyFlag = c.fly;
        EXPECT_EQ(h.GetPose(), c.pose) << c.dir << "/" << c.ph << "/" << c.fly;
        // GetPose is not a pure read: going down in phase 1 with FlyFlag 2, it returns 7 and
        // lowers the flag to 1.
        EXPECT_EQ(h.FlyFlag, c.flyAfter) << c.dir << "/" << c.ph << "/" << c.fly;
    }
    // The falling picture alternates.
    THuman h;
    h.dir = dirDown;
    h.ph = 1;
    h.FlyFlag = 2;
    // The first call turns FlyFlag from 2 to 1, and that 1 makes the second call answer 0. Asking
    // twice for one picture therefore gives two different ones.
    EXPECT_EQ(h.GetPose(), 7);
    EXPECT_EQ(h.GetPose(), 0);
}

TEST(THumanCanTurn, OpenCellsPerDirection)
{
    // The drawing starts at row 2, so its middle line is row 3.
    TPlay play({
        "=H  #",
        "=p$-=",
        "=H- =",
    }, 2);
    THuman& hero = play.hero; // (3,1) on a ladder, ladder above and below
    EXPECT_TRUE(hero.CanTurn(play.level, dirUp));
    // A granted turn is also carried out: CanTurn writes the new direction into dir, so it cannot
    // be used as a mere question.
    EXPECT_EQ(hero.dir, dirUp);
    EXPECT_TRUE(hero.CanTurn(play.level, dirDown));
    EXPECT_TRUE(hero.CanTurn(play.level, dirRight)); // treasure
    EXPECT_FALSE(hero.CanTurn(play.level, dirLeft)); // concrete
    EXPECT_FALSE(hero.CanTurn(play.level, dirNone));
    EXPECT_FALSE(hero.CanTurn(play.level, 5));
    EXPECT_EQ(hero.dir, dirRight); // unchanged by a refusal

    hero.SetCol(2); // treasure cell: rope to the right, rope below
    EXPECT_TRUE(hero.CanTurn(play.level, dirRight));
    EXPECT_TRUE(hero.CanTurn(play.level, dirDown)); // the hero drops through a rope
    EXPECT_FALSE(hero.CanTurn(play.level, dirUp));  // climbing needs a ladder here and above

    // The copy stands on the same cell above the same rope, so only bot can make the answer differ
    // from the hero's.
    THuman enemy = hero;
    enemy.bot = 1;
    EXPECT_FALSE(enemy.CanTurn(play.level, dirDown)); // enemies never do
    enemy.FlyFlag = 1;
    EXPECT_FALSE(enemy.CanTurn(play.level, dirRight)); // nor turn while falling

    // The hole replaces concrete at column 4. Seen from the side, a hole is open to walk into.
    hero.SetCol(3); // rope: empty below, a hole to the right
    play.level.SetCell(3, 4, tileHole);
    EXPECT_TRUE(hero.CanTurn(play.level, dirRight));
    EXPECT_TRUE(hero.CanTurn(play.level, dirDown));

    // The edges of the grid are closed.
    TPlay edge({"P"}, 19, ' ');
    // The board around him is filled with empty cells, so it is the limits of the grid that refuse
    // here, not a wall.
    EXPECT_FALSE(edge.hero.CanTurn(edge.level, dirLeft));
    EXPECT_FALSE(edge.hero.CanTurn(edge.level, dirDown));
    // Going up needs a ladder both in his own cell and in the one above, so both are set.
    edge.level.SetCell(18, 0, tileLadder);
    edge.level.SetCell(19, 0, tileLadder);
    EXPECT_TRUE(edge.hero.CanTurn(edge.level, dirUp));
}

// One expected state, reached after that many ticks counted from the start of the ExpectTrack
// call.
struct TTrackRow {
    int tick, posX, posY, pixelX, pixelY, ph, pose;
};

void ExpectTrack(TPlay& play, const std::vector<TTrackRow>& rows)
{
    int tick = 0;
    for (const TTrackRow& row : rows) {
        // Rows must be in rising order of tick. Ticks between two rows are played but not checked,
        // and a later call counts from 0 again.
        while (tick < row.tick) {
            play.Tick();
            ++tick;
        }
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        EXPECT_EQ(play.hero.posX, row.posX);
        EXPECT_EQ(play.hero.posY, row.posY);
        EXPECT_EQ(play.hero.pixelX, row.pixelX);
        EXPECT_EQ(play.hero.pixelY, row.pixelY);
        EXPECT_EQ(play.hero.ph, row.ph);
        // Reading the pose can lower FlyFlag from 2 to 1, so a row taken in the middle of a fall
        // would change the state being tracked.
        EXPECT_EQ(play.hero.GetPose(), row.pose);
    }
}

TEST(HeroMoves, WalksInThreePixelPhasesAndStopsAtTheWall)
{
    // Cells beyond the drawn text are concrete by default, which makes the wall at column 9. Three
    // cells at three ticks each bring him from column 5 to 8 in tick 9.
    TPlay play({
        "     P   ",
        "#########",
    }, 10);
    play.hero.SetDirFav(dirRight);
    ExpectTrack(play, {
        {1, 5, 10, 85, 200, 1, 1},
        {2, 5, 10, 90, 200, 2, 2},
        {3, 6, 10, 96, 200, 0, 3},
        {9, 8, 10, 128, 200, 0, 3},
        {12, 8, 10, 128, 200, 0, 3}, // concrete at column 9: stays, still facing right
    });
    EXPECT_EQ(play.hero.dir, dirRight);

    play.hero.SetDirFav(dirLeft);
    ExpectTrack(play, {
        {1, 8, 10, 123, 200, 1, 4},
        {2, 8, 10, 118, 200, 2, 5},
        {3, 7, 10, 112, 200, 0, 6},
    });
}

TEST(HeroMoves, StaysAtTheRightEdge)
{
    // The row fills all 30 columns, so no wall cell stands to his right and only the end of the
    // grid can stop him.
    const std::string row = std::string(29, ' ') + "P";
    const std::string floor(30, '#');
    TPlay play({row.c_str(), floor.c_str()}, 10);
    play.hero.SetDirFav(dirRight);
    play.hero.dir = dirRight;
    play.Run(3);
    EXPECT_EQ(play.hero.posX, 29);
    EXPECT_EQ(play.hero.ph, 0);
    EXPECT_EQ(play.hero.dir, dirRight);
    EXPECT_EQ(play.hero.GetPose(), 3);
}

TEST(HeroMoves, ClimbsTheLadderAndStopsAtItsTop)
{
    // The ladder covers rows 8 to 10. At two ticks a row he is at row 9 after tick 2 and at row 8
    // after tick 4, where the empty cell above ends the climb.
    TPlay play({
        "   ",
        " H ",
        " H ",
        " p ",
        "###",
    }, 7);
    play.hero.SetDirFav(dirUp);
    ExpectTrack(play, {
        {1, 1, 10, 16, 190, 1, 7},
        {2, 1, 9, 16, 180, 0, 0},
        {4, 1, 8, 16, 160, 0, 0},
        {8, 1, 8, 16, 160, 0, 0}, // no ladder above row 8
    });
    EXPECT_FALSE(play.hero.CanTurn(play.level, dirUp));

    // Down again, then off the ladder's foot onto the floor.
    play.hero.SetDirFav(dirDown);
    ExpectTrack(play, {
        {2, 1, 9, 16, 180, 0, 0},
        {4, 1, 10, 16, 200, 0, 0},
        {6, 1, 10, 16, 200, 0, 0},
    });
    EXPECT_EQ(play.hero.dir, dirNone); // brick below and down wanted
}

TEST(HeroMoves, FallsOutOfALadderOverEmptySpace)
{
    TPlay play({
        "=p=",
        "= =",
        "###",
    });
    // Two ticks make one row. What to do on the brick below is decided in the tick after arrival,
    // so he still faces down here.
    play.Run(2);
    EXPECT_EQ(play.hero.posY, 1);
    EXPECT_EQ(play.hero.dir, dirDown);
}

// Falling from row 0 onto what lies below, with a wanted direction.
TEST(HeroMoves, LandsByWhatLiesBelowAndTheWantedDirection)
{
    // The fall to row 1 takes ticks 1 and 2, so tick 3 is the first to look at what lies below.
    // Rope and ladder tops stop him unless down is wanted on the rope; treasure does not hold him.
    struct Case {
        const char* name;
        std::vector<const char*> grid;
        int dirFav, ticks;
        int posX, posY, dir, fly, ph;
    };
    const Case cases[] = {
        {"rope", {"=P=", "= =", "=-=", "###"}, dirNone, 4, 1, 1, dirNone, 0, 0},
        {"rope, left wanted", {"=P=", "= =", "=-=", "###"}, dirLeft, 4, 1, 1, dirNone, 0, 0},
        {"through the rope", {"=P=", "= =", "=-=", "###"}, dirDown, 6, 1, 2, dirNone, 2, 0},
        {"through the rope and on", {"=P=", "= =", "=-=", "= =", "###"}, dirDown, 8, 1, 3, dirNone, 2, 0},
        {"ladder top", {"=P=", "= =", "=H=", "=H="}, dirNone, 4, 1, 1, dirNone, 0, 0},
        {"ladder top, down wanted", {"=P=", "= =", "=H=", "=H="}, dirDown, 3, 1, 1, dirNone, 0, 0},
        {"brick, up wanted", {"=P=", "= =", "###"}, dirUp, 4, 1, 1, dirNone, 2, 0},
        {"brick, down wanted", {"=P=", "= =", "###"}, dirDown, 4, 1, 1, dirNone, 2, 0},
        {"brick, right wanted, side closed", {"=P=", "= =", "###"}, dirRight, 4, 1, 1, dirDown, 2, 0},
        {"brick, right wanted, side open", {"=P==", "=  =", "####"}, dirRight, 3, 1, 1, dirRight, 0, 1},
        {"concrete, left wanted, side open", {"==P=", "=  =", "===="}, dirLeft, 3, 2, 1, dirLeft, 0, 1},
        {"treasure below", {"=P=", "= =", "=$=", "###"}, dirNone, 4, 1, 2, dirDown, 2, 0},
        {"bottom row", {"P"}, dirNone, 3, 0, 19, dirNone, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name selects the set-up, so renaming this case would put its hero in row 0
        // among concrete.
        const bool bottom = std::string(c.name) == "bottom row";
        TPlay play({}, 0, bottom ? ' ' : '=');
        int row = bottom ? 19 : 0;
        for (const char* line : c.grid) {
            // Each line is written from column 0; cells it does not reach keep the fill.
            for (int col = 0; line[col] != '\0'; ++col)
                play.Put(row, col, line[col]);
            ++row;
        }
        play.hero.SetDirFav(c.dirFav);
        play.Run(c.ticks);
        EXPECT_EQ(play.hero.posX, c.posX);
        EXPECT_EQ(play.hero.posY, c.posY);
        EXPECT_EQ(play.hero.dir, c.dir);
        // After landing on brick FlyFlag stays 2 until he walks off sideways, while a rope or
        // ladder top sets it to 0.
        EXPECT_EQ(play.hero.FlyFlag, c.fly);
        EXPECT_EQ(play.hero.ph, c.ph);
    }
}

TEST(HeroMoves, TurnsOffTheLandingBrickAtTheNextTick)
{
    TPlay play({"=P=", "= =", "#  ", "###"});
    play.hero.SetDirFav(dirRight);
    // Two rows at two ticks each. In row 1 both sides are concrete, so the wanted right has to
    // wait for row 2, where column 2 is open.
    play.Run(4);
    EXPECT_EQ(play.hero.posY, 2);
    EXPECT_EQ(play.hero.dir, dirDown); // just landed, still facing down
    play.Run(1);
    EXPECT_EQ(play.hero.dir, dirRight);
    EXPECT_EQ(play.hero.FlyFlag, 0);
}

TEST(HeroMoves, BlockedMidStepSnapsBack)
{
    TPlay play({
        " P  ",
        "####",
    }, 5);
    play.hero.SetDirFav(dirRight);
    play.Run(1);
    ASSERT_EQ(play.hero.ph, 1);
    play.level.SetCell(5, 2, tileBrick); // the way closes under his feet
    // He was at pixel 21, 5 past the cell. The closed way puts him back on 16 with phase 0, but he
    // keeps facing right.
    play.Run(1);
    EXPECT_EQ(play.hero.ph, 0);
    EXPECT_EQ(play.hero.pixelX, 16);
    EXPECT_EQ(play.hero.dir, dirRight);
    play.level.SetCell(5, 2, tileEmpty);
    // The step starts over from phase 0, so it needs the full three ticks.
    play.Run(3);
    EXPECT_EQ(play.hero.posX, 2); // resumes as soon as the way opens
}

TEST(HeroMoves, WantedDirectionWaitsUntilHeStandsOnACell)
{
    TPlay play({
        " H  ",
        " P  ",
        "####",
    }, 4);
    play.level.SetCell(5, 1, tileLadder);
    play.hero.SetDirFav(dirRight);
    play.Run(1); // ph 1 on the way right
    play.hero.SetDirFav(dirLeft);
    // In the middle of a step the new wish is only remembered. Tick 3 ends the step on column 2,
    // and tick 4 is the first that can turn him.
    play.Run(1);
    EXPECT_EQ(play.hero.dir, dirRight);
    play.Run(1);
    EXPECT_EQ(play.hero.posX, 2);
    play.Run(1);
    EXPECT_EQ(play.hero.dir, dirLeft);
}

// Up under the foot of a ladder that ends above his head: he cannot climb from an empty cell,
// so he walks on as before.
TEST(HeroMoves, UpUnderALadderThatEndsAboveHisHeadKeepsHimWalking)
{
    TPlay play({
        "  H   ",
        "  H   ",
        "P     ",
        "######",
    }, 8);
    play.hero.SetDirFav(dirRight);
    play.Run(6);
    ASSERT_EQ(play.hero.posX, 2);
    ASSERT_EQ(play.hero.ph, 0);
    play.hero.SetDirFav(dirUp);
    // Up is refused because his own cell has no ladder, and a refusal leaves dir alone, so the
    // walk to the right goes on from pixel 32 to 37 and then 48.
    ExpectTrack(play, {
        {1, 2, 10, 37, 200, 1, 1},
        {3, 3, 10, 48, 200, 0, 3},
    });
    EXPECT_EQ(play.hero.dir, dirRight);
}

// A dig asked for between two cells waits for the first tick in which he stands on one, then
// digs below that cell.
TEST(HeroDigs, ADigAskedMidStepWaitsUntilHeStandsOnACell)
{
    TPlay play({
        "=P     =",
        "=######=",
    });
    play.hero.SetDirFav(dirRight);
    play.Run(1);
    ASSERT_NE(play.hero.ph, 0);
    play.level.SetDigRequest(1);
    int waited = 0;
    TTickEvents events = play.Tick();
    // After tick 2 the phase is 2 and the request still waits; tick 3 brings him onto column 2 and
    // digs in that same tick. The limit of 10 keeps a hero who never arrives from looping forever.
    for (; play.hero.ph != 0 && waited < 10; ++waited) {
        EXPECT_FALSE(events.Has(TTickEventKind::dug)) << "tick " << play.ticks;
        EXPECT_EQ(play.level.digRequest, 1) << "tick " << play.ticks;
        events = play.Tick();
    }
    // Without this the test could pass without ever having seen the request wait.
    EXPECT_GT(waited, 0);
    EXPECT_TRUE(events.Has(TTickEventKind::dug));
    EXPECT_EQ(play.level.digRequest, 0);
    for (int c = 1; c < 7; ++c)
        EXPECT_EQ(play.level.GetCell(1, c), c == play.hero.posX ? tileHole : tileBrick) << "column " << c;
}

// The hero digs at (0,3), the hole is (1,3), dug in tick 1.
TEST(HeroDigs, DoesNotFallIntoAFreshHoleHoweverLongHeStays)
{
    TPlay play({
        "=  P  =",
        "=#####=",
    });
    play.level.SetDigRequest(1);
    play.Run(1);
    ASSERT_EQ(play.level.GetCell(1, 3), tileHole);
    EXPECT_EQ(play.level.digRequest, 0);
    // The fresh flag holds him up. It is cleared for holes diagonally below him, not for the one
    // straight below, so it lasts as long as he does not move.
    for (int tick = 2; tick <= 60; ++tick) {
        play.Tick();
        ASSERT_EQ(play.hero.posY, 0) << tick;
    }
    play.Tick(); // tick 61: the brick is back
    EXPECT_EQ(play.level.GetCell(1, 3), tileBrick);
    EXPECT_EQ(play.hero.posY, 0);
}

TEST(HeroDigs, FallsInAfterSteppingAwayAndBackThenIsLiftedOut)
{
    TPlay play({
        "=  P  =",
        "=#####=",
    });
    play.level.SetDigRequest(1);
    play.Run(1);
    play.hero.SetDirFav(dirRight);
    play.Run(3); // ticks 2..4: to column 4
    ASSERT_EQ(play.hero.posX, 4);
    play.hero.SetDirFav(dirLeft);
    play.Run(3); // ticks 5..7: back to column 3, the fresh flag went in tick 5
    ASSERT_EQ(play.hero.posX, 3);
    // From column 4 this hole lay diagonally below him, which is what took its flag away.
    EXPECT_EQ(play.level.HoleFresh(1, 3), 0);
    EXPECT_EQ(play.hero.posY, 0);
    play.Run(2); // ticks 8, 9: down into the hole (timer 53)
    EXPECT_EQ(play.hero.posY, 1);
    play.Run(1);
    EXPECT_EQ(play.level.HoleHeroVisited(1, 3), 1);
    // Ten ticks are played so far, and 51 more reach tick 61, sixty after the dig.
    play.Run(51); // tick 61: refilled around him
    EXPECT_EQ(play.level.GetCell(1, 3), tileBrick);
    EXPECT_EQ(play.hero.posY, 1);
    // The lift out of the closed brick takes one tick, and RiseFlag is already back to 0 after it.
    play.Tick();
    EXPECT_EQ(play.hero.posY, 0);
    EXPECT_EQ(play.hero.RiseFlag, 0);
}

TEST(HeroDigs, DoesNotFallInBeforeTheTimerReachesFiftySeven)
{
    // Back above the hole in tick 2 already: not fresh any more, but the timer is 59 and 58.
    TPlay play({
        "=  P  =",
        "=#####=",
    });
    play.level.Dig(0, 3); // as in tick 0's dig
    // With the flag cleared by hand, the timer is the only thing left that can hold him up.
    play.level.SetHoleFresh(1, 3, 0);
    struct Row {
        int tick, timerBefore;
        bool falls;
    };
    play.level.holes.TickHoles(); // end of tick 0: 59
    for (const Row& row : {Row{1, 59, false}, Row{2, 58, false}, Row{3, 57, true}}) {
        EXPECT_EQ(play.level.HoleTimer(1, 3), row.timerBefore);
        play.Tick();
        EXPECT_EQ(play.hero.dir == dirDown, row.falls) << row.tick;
    }
}

// A level read after a won level keeps the holes still open in the level before. One of
// them at the cell the hero now digs must not lend the new hole its time or flags.
TEST(HeroDigs, HoleLeftOpenFromTheLevelBeforeDoesNotShadowANewDigThere)
{
    struct Case {
        int occupied, heroVisited;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "occupied " << c.occupied << " visited " << c.heroVisited);
        TPlay play({
            "=  P  =",
            "=#####=",
        });
        // The old slot still has time left although its cell is brick again. It sits in slot 0,
        // where a search from the front meets it before a newer one.
        play.level.holes.slots[0] = THoleSlot{1, 3, 0, c.heroVisited, c.occupied, 20};
        play.level.SetDigRequest(1);
        play.Run(1);
        ASSERT_EQ(play.level.GetCell(1, 3), tileHole);
        // The dig sets 60 and the end of the same tick takes one off; the old slot would answer
        // 19.
        EXPECT_EQ(play.level.HoleTimer(1, 3), 59);
        EXPECT_EQ(play.level.HoleFresh(1, 3), 1);
        EXPECT_EQ(play.level.HoleOccupied(1, 3), 0);
        EXPECT_EQ(play.level.HoleHeroVisited(1, 3), 0);
        // The old slot would run out in tick 21, forty ticks early, so the whole span is watched.
        for (int tick = 2; tick <= 60; ++tick) {
            play.Tick();
            ASSERT_EQ(play.hero.posY, 0) << tick;
            ASSERT_EQ(play.level.GetCell(1, 3), tileHole) << tick;
        }
        play.Tick();
        EXPECT_EQ(play.level.GetCell(1, 3), tileBrick); // 60 ticks after the dig, not sooner
    }
}

TEST(HeroDigs, DigsAgainFromInsideAHoleAndStaysPut)
{
    TPlay play({
        "=  P  =",
        "=#####=",
        "=#####=",
    });
    play.level.Dig(0, 3);
    play.level.SetHoleFresh(1, 3, 0);
    // A timer of 57 or less lets him drop at once, so two ticks are enough to bring him into the
    // hole.
    play.level.holes.slots[0].timer = 50;
    play.Run(2);
    ASSERT_EQ(play.hero.posY, 1);
    play.level.SetDigRequest(1);
    play.Run(1);
    EXPECT_EQ(play.level.GetCell(2, 3), tileHole);
    // The new hole is fresh and straight below, so he does not drop further. The upper one has 50
    // - 13 = 37 left, so he is not walled in meanwhile.
    play.Run(10);
    EXPECT_EQ(play.hero.posY, 1);
}

} // namespace
