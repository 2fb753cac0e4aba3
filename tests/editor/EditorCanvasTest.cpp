// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/TEditorArt.h"
#include "TEditorFixture.h"

namespace {

using TEditorCanvasTest = TEditorFixture;

// Compares one whole cell of the frame with a picture, pixel by pixel. The cell at row 19, column
// 5 starts at pixel (80, 380). One differing pixel is enough for false.
bool PictureAt(const TSurface& frame, const TSurface& picture, int row, int col, bool inverted)
{
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 16; ++x) {
            // The exclusive or flips the three colour bytes and leaves the top byte as it is, so
            // black 0x000000 is expected as white 0xFFFFFF under the cursor.
            const uint32_t want = inverted ? picture.At(x, y) ^ 0xFFFFFF : picture.At(x, y);
            if (frame.At(col * 16 + x, row * 20 + y) != want)
                return false;
        }
    return true;
}

TEST_F(TEditorCanvasTest, StartEditorSetsTheModeMenusAndToolWindow)
{
    form.StartEditor1Click();
    EXPECT_EQ(form.gameMode, gmEditor);
    EXPECT_TRUE(form.timerEnabled);
    // The enabled and checked marks are brought up to date by this call, so it has to come before
    // they are read.
    UpdateMenuStates(form);
    for (TMenuItem* item : {&form.menu.Showtoolpanel1, &form.menu.Savelevel1, &form.menu.Savelevelappendtomapfile1,
             &form.menu.Deletelevel1, &form.menu.Testcurrentlevel1})
        EXPECT_TRUE(item->enabled) << item->name;
    // No game is running, so there is none to return to.
    EXPECT_FALSE(form.menu.Back1.enabled);
    EXPECT_FALSE(form.menu.Restartlevel1.enabled);
    EXPECT_TRUE(platform.editToolsShown);
    EXPECT_TRUE(form.menu.Showtoolpanel1.checked);
    // The number is 0 until the tool window is first shown; starting the editor with the panel on
    // makes it 1.
    EXPECT_EQ(form.editLevelNumber, 1);
    EXPECT_EQ(tools->ComboBox1Items.size(), 5u);
    EXPECT_EQ(tools->ComboBox1ItemIndex, 0);
    EXPECT_EQ(tools->Label4, "(1,1)");
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(1)));
}

// The setting showToolPanel decides whether starting the editor shows the window. Each click then
// flips the setting and the window together, and the menu's check mark follows after
// UpdateMenuStates.
TEST_F(TEditorCanvasTest, StartEditorWithThePanelOffLeavesItHidden)
{
    form.showToolPanel = 0;
    form.menu.Showtoolpanel1.checked = false;
    form.StartEditor1Click();
    EXPECT_FALSE(platform.editToolsShown);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Showtoolpanel1.checked);
    form.Showtoolpanel1Click();
    EXPECT_TRUE(platform.editToolsShown);
    EXPECT_EQ(form.showToolPanel, 1);
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.Showtoolpanel1.checked);
    form.Showtoolpanel1Click();
    EXPECT_FALSE(platform.editToolsShown);
    EXPECT_EQ(form.showToolPanel, 0);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Showtoolpanel1.checked);
}

TEST_F(TEditorCanvasTest, CanvasShowsTheEditorsOwnPicturesAndAnInvertedCursor)
{
    form.Quarrendell1Click();
    form.StartEditor1Click();
    // A reference, so it follows later drawings. The comparison with the other skin therefore
    // needs the copy taken further down.
    const TSurface& frame = platform.lastFrame;
    // The width is 30 columns of 16 and the height 20 rows of 20 plus a strip of 40. These stop
    // the test on a wrong size before pixels are read by position.
    ASSERT_EQ(frame.width, 480);
    ASSERT_EQ(frame.height, 440);
    EXPECT_TRUE(PictureAt(frame, form.Image1, 19, 5, false));  // concrete
    EXPECT_TRUE(PictureAt(frame, form.Image2, 0, 0, true));    // treasure under the cursor at (0,0)
    EXPECT_TRUE(PictureAt(frame, form.Image6, 10, 10, false)); // empty
    // The exit (row 1, column 1) is not drawn: its cell shows only its own picture.
    EXPECT_TRUE(PictureAt(frame, form.Image6, 1, 1, false));
    // The strip: a light-grey top row, black below, and nothing on it.
    for (int y = 400; y < 440; ++y)
        for (int x = 0; x < 480; ++x)
            ASSERT_EQ(frame.At(x, y), y == 400 ? Rgb(200, 200, 200) : Rgb(0, 0, 0)) << x << "," << y;

    // The pictures do not follow the skin.
    const TSurface before = frame;
    // Another skin is chosen and applied before drawing again; the frame must still be equal in
    // each pixel.
    form.BlackWhite1Click();
    form.ApplySkin();
    form.DrawEditor();
    EXPECT_EQ(platform.lastFrame.pixels, before.pixels);
}

TEST_F(TEditorCanvasTest, EveryTileCodeHasItsPicture)
{
    // Pairs each code with the form's picture through a pointer to member, so the picture is
    // looked up on the fixture's own form. A hole shares the picture of empty space.
    const struct {
        int code;
        TSurface TForm1::*image;
    } cases[] = {
        {tileEmpty, &TForm1::Image6}, {tileConcrete, &TForm1::Image1}, {tileTreasure, &TForm1::Image2},
        {tileLadder, &TForm1::Image3}, {tileRope, &TForm1::Image4}, {tileBrick, &TForm1::Image5},
        {tileHole, &TForm1::Image6}, {tileHero, &TForm1::Man}, {tileEnemy, &TForm1::Enemy},
    };
    form.StartEditor1Click();
    for (const auto& c : cases) {
        // Cell (5,5) is away from the cursor at (0,0), so its picture is compared without
        // inversion.
        form.editLevel.SetCell(5, 5, c.code);
        form.DrawEditor();
        EXPECT_TRUE(PictureAt(platform.lastFrame, form.*c.image, 5, 5, false)) << c.code;
    }
    // A code outside the table (a foreign level's byte) draws nothing: the cell keeps the
    // picture drawn there before.
    for (int code : {1, 61, 99, 255}) {
        // A ladder is drawn first for each code, so the picture that must remain is known and does
        // not depend on the previous pass.
        form.editLevel.SetCell(5, 5, tileLadder);
        form.DrawEditor();
        form.editLevel.SetCell(5, 5, code);
        form.DrawEditor();
        EXPECT_TRUE(PictureAt(platform.lastFrame, form.Image3, 5, 5, false)) << code;
    }
}

TEST_F(TEditorCanvasTest, MousePaintsWithThePaintCode)
{
    form.StartEditor1Click();
    form.editLevel.paintCode = tileBrick;
    // The last pixel of the cell area: 479 / 16 is column 29 and 399 / 20 is row 19. One pixel
    // lower would be in the strip.
    form.PaintBox1MouseDown(479, 399);
    EXPECT_EQ(form.editLevel.GetCell(19, 29), tileBrick);
    EXPECT_EQ(form.editLevel.cursorRow, 19);
    EXPECT_EQ(form.editLevel.cursorCol, 29);
    EXPECT_EQ(form.editModified, 1);
    // The labels give the column first and then the row, the reverse of GetCell.
    EXPECT_EQ(tools->Label5, "(29,19)");
    form.PaintBox1MouseUp(479, 399);
    EXPECT_EQ(form.editMouseDown, 0);
    // Moving without a button held paints nothing.
    form.PaintBox1MouseMove(X(3), Y(3));
    EXPECT_EQ(form.editLevel.GetCell(3, 3), tileEmpty);
}

TEST_F(TEditorCanvasTest, PressInTheStripChangesNothingButADragIntoTheCellsPaints)
{
    form.StartEditor1Click();
    tools->SpeedButton8Click(); // the ladder
    // A cursor away from the corner and a cleared changed mark make it visible if a press in the
    // strip touches either.
    form.editLevel.SetCursor(3, 4);
    form.editModified = 0;
    const TLevel before = form.editLevel;
    // The frame count shows that a press in the strip does not even cause a redraw.
    const int frames = platform.frameCount;
    for (const auto& [x, y] : {std::pair{0, 400}, {20, 415}, {250, 420}, {470, 439}}) {
        form.PaintBox1MouseDown(x, y);
        // The button counts as held although nothing was painted; the drag further down depends on
        // this.
        EXPECT_EQ(form.editMouseDown, 1);
        EXPECT_TRUE(SameLevel(form.editLevel, before));
        EXPECT_EQ(form.editLevel.paintCode, tileLadder);
        EXPECT_EQ(form.editLevel.cursorRow, 3);
        EXPECT_EQ(form.editLevel.cursorCol, 4);
        EXPECT_EQ(form.editModified, 0);
        EXPECT_EQ(platform.frameCount, frames);
        form.PaintBox1MouseUp(x, y);
    }
    // The drag ends in row 19, the row next to the strip, and paints the cell it reaches.
    form.PaintBox1MouseDown(470, 400);
    form.PaintBox1MouseMove(X(5), Y(19));
    EXPECT_EQ(form.editLevel.GetCell(19, 5), tileLadder);
    // A change made by a drag alone is a change too.
    EXPECT_EQ(form.editModified, 1);
}

TEST_F(TEditorCanvasTest, DragPaintsOnlyTheCellsUnderThePointer)
{
    form.StartEditor1Click();
    form.editLevel.paintCode = tileRope;
    form.PaintBox1MouseDown(X(2), Y(6));
    // The pointer jumps from column 2 to column 12 in one move, as a fast drag would.
    form.PaintBox1MouseMove(X(12), Y(6));
    EXPECT_EQ(form.editLevel.GetCell(6, 2), tileRope);
    EXPECT_EQ(form.editLevel.GetCell(6, 12), tileRope);
    // The gap between the two positions is left as it was.
    for (int c = 3; c <= 11; ++c)
        EXPECT_EQ(form.editLevel.GetCell(6, c), tileEmpty) << c;
    EXPECT_EQ(tools->Label5, "(12,6)");
    // Leaving the window to the left lands in no cell, not in column 0.
    form.PaintBox1MouseMove(-5, Y(8));
    // In C++ -5 / 16 is 0, so a plain division would take this position for column 0. It must be
    // rejected before it becomes a cell.
    EXPECT_EQ(form.editLevel.GetCell(8, 0), tileEmpty);
    form.PaintBox1MouseMove(X(4), Y(9));
    EXPECT_EQ(form.editLevel.GetCell(9, 4), tileRope);
    EXPECT_EQ(form.editLevel.GetCell(7, 8), tileEmpty);
}

TEST_F(TEditorCanvasTest, ExitToolSetsTheExitOnPressAndOnlyMovesTheCursorOnDrag)
{
    form.StartEditor1Click();
    tools->SpeedButton9Click();
    EXPECT_EQ(form.editLevel.paintCode, paintExit);
    EXPECT_EQ(tools->DownButton(), 9);
    const TLevel before = form.editLevel;
    form.PaintBox1MouseDown(X(7), Y(4));
    EXPECT_EQ(form.editLevel.exitRow, 4);
    EXPECT_EQ(form.editLevel.exitCol, 7);
    EXPECT_EQ(form.editModified, 1);
    EXPECT_EQ(tools->Label4, "(7,4)");
    // The drag moves the cursor to row 6, column 9, while the exit stays where the press put it.
    form.PaintBox1MouseMove(X(9), Y(6));
    EXPECT_EQ(form.editLevel.exitRow, 4);
    EXPECT_EQ(form.editLevel.cursorRow, 6);
    EXPECT_EQ(form.editLevel.cursorCol, 9);
    // Building the expected level from the old one plus the exit shows that no cell was painted
    // with the exit's code.
    TLevel expected = before;
    expected.SetExit(4, 7);
    EXPECT_TRUE(SameLevel(form.editLevel, expected));
}

// The editor was not started here, so the press must neither paint nor count as a held button.
TEST_F(TEditorCanvasTest, MouseOutsideTheEditorDoesNothing)
{
    form.editLevel.paintCode = tileBrick;
    form.PaintBox1MouseDown(X(3), Y(3));
    EXPECT_EQ(form.editMouseDown, 0);
    EXPECT_EQ(form.editLevel.GetCell(3, 3), tileEmpty);
}

TEST_F(TEditorCanvasTest, DigitKeysSetCellsAndMoveTheCursor)
{
    // Each row gives a key, the cell it is pressed on, the code expected there and where the
    // cursor ends. 0 and 5 step right and 3 steps down, as far as the border; the others stay. The
    // keypad digits are 96 plus the digit, so 101 acts as 5.
    const struct {
        int key;
        int row, col;
        int code;
        int cursorRow, cursorCol;
    } cases[] = {
        {'0', 0, 0, tileEmpty, 0, 1},      {'1', 4, 4, tileConcrete, 4, 4}, {'2', 4, 4, tileTreasure, 4, 4},
        {'3', 4, 4, tileLadder, 5, 4},     {'4', 4, 4, tileRope, 4, 4},     {'5', 4, 4, tileBrick, 4, 5},
        {'6', 4, 4, tileHero, 4, 4},       {'7', 4, 4, tileEnemy, 4, 4},
        {'0', 3, 29, tileEmpty, 3, 29},    // the cursor stays at the border
        {'3', 19, 2, tileLadder, 19, 2},
        {'5', 2, 29, tileBrick, 2, 29},
        {96 + 5, 4, 4, tileBrick, 4, 5},  // the keypad
        {96 + 7, 4, 4, tileEnemy, 4, 4},
    };
    form.StartEditor1Click();
    for (const auto& c : cases) {
        // The cell is overwritten first so that the result does not depend on what the level had
        // there.
        form.editLevel.SetCell(c.row, c.col, 77);
        form.editLevel.SetCursor(c.row, c.col);
        form.editModified = 0;
        // The tool is set to something known, to show that a digit writes its own code and leaves
        // the chosen tool alone.
        form.editLevel.paintCode = tileRope;
        Key(c.key);
        EXPECT_EQ(form.editLevel.GetCell(c.row, c.col), c.code) << c.key;
        EXPECT_EQ(form.editLevel.cursorRow, c.cursorRow) << c.key;
        EXPECT_EQ(form.editLevel.cursorCol, c.cursorCol) << c.key;
        EXPECT_EQ(form.editModified, 1) << c.key;
        EXPECT_EQ(form.editLevel.paintCode, tileRope) << c.key;
    }
}

TEST_F(TEditorCanvasTest, ArrowsStopAtTheBorder)
{
    form.StartEditor1Click();
    Key(vkLeft);
    Key(vkUp);
    EXPECT_EQ(form.editLevel.cursorRow, 0);
    EXPECT_EQ(form.editLevel.cursorCol, 0);
    // Forty presses are more than the 29 columns or 19 rows there are to cross, so both directions
    // run into the border.
    for (int i = 0; i < 40; ++i) {
        Key(vkRight);
        Key(vkDown);
    }
    EXPECT_EQ(form.editLevel.cursorRow, 19);
    EXPECT_EQ(form.editLevel.cursorCol, 29);
    EXPECT_EQ(tools->Label5, "(29,19)");
    // Moving the cursor does not mark the level as changed.
    EXPECT_EQ(form.editModified, 0);
}

TEST_F(TEditorCanvasTest, EndMovesTheExitAndMarksTheLevelChanged)
{
    form.StartEditor1Click();
    form.editLevel.SetCursor(8, 3);
    Key(vkEnd);
    EXPECT_EQ(form.editLevel.exitRow, 8);
    EXPECT_EQ(form.editLevel.exitCol, 3);
    EXPECT_EQ(tools->Label4, "(3,8)");
    EXPECT_EQ(form.editModified, 1);
    // The exit already there: nothing changes.
    form.editModified = 0;
    // The cursor has not moved since the last End, so the exit would go to the place it already
    // has.
    Key(vkEnd);
    EXPECT_EQ(form.editModified, 0);
}

// A new place that shares the old exit's row or its column is still a move.
TEST_F(TEditorCanvasTest, EndMovesTheExitAlongItsRowOrColumn)
{
    form.StartEditor1Click();
    form.editLevel.SetExit(4, 2);
    // Each case moves on from the place the one before left the exit.
    struct TCase {
        const char* name;
        int row, col;
    };
    // The exit goes from (4,2) to (4,9), (12,9) and (12,2), one coordinate at a time. A check that
    // wanted both row and column to differ would miss each of these moves.
    for (const TCase& c : {TCase{"same row", 4, 9}, TCase{"same column", 12, 9}, TCase{"same row again", 12, 2}}) {
        SCOPED_TRACE(c.name);
        form.editModified = 0;
        form.editLevel.SetCursor(c.row, c.col);
        Key(vkEnd);
        EXPECT_EQ(form.editLevel.exitRow, c.row);
        EXPECT_EQ(form.editLevel.exitCol, c.col);
        EXPECT_EQ(form.editModified, 1);
    }
}

TEST_F(TEditorCanvasTest, DeleteClearsTheLevel)
{
    form.StartEditor1Click();
    Key(vkDelete);
    // The cleared level equals a newly made TLevel, whose exit is at (0,0), so the exit is reset
    // along with the cells.
    EXPECT_TRUE(SameLevel(form.editLevel, TLevel()));
    EXPECT_EQ(tools->Label4, "(0,0)");
    EXPECT_EQ(form.editModified, 1);
}

// Uses no fixture, since the pictures can be made without a form.
TEST(TEditorArtTest, PicturesDecodeWholeAndDiffer)
{
    // The decoder's own count of faults is checked before the pictures are looked at one by one.
    EXPECT_EQ(TEditorArt::Faults(), 0);
    for (int i = 0; i < TEditorArt::picCount; ++i) {
        const TSurface picture = TEditorArt::Picture(i);
        EXPECT_EQ(picture.width, 16);
        EXPECT_EQ(picture.height, 20);
        for (uint32_t pixel : picture.pixels)
            EXPECT_NE(pixel, TEditorArt::keyColour) << i;
        // Comparing only with the earlier pictures covers each pair once.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(picture.pixels, TEditorArt::Picture(j).pixels) << i << " " << j;
    }
    // Empty space is black.
    for (uint32_t pixel : TEditorArt::Picture(TEditorArt::picEmpty).pixels)
        EXPECT_EQ(pixel, 0u);
}

} // namespace
