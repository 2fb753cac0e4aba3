// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the editor's canvas: each kind of change and how many steps take it back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TEditorFixture.h"
#include "app/TInputRouter.h"

namespace {

using TEditHistoryTest = TEditorFixture;

// One kind of change, run against the real form by EveryChangeIsTakenBackAndPutAgain. The count in
// steps is exact: too few undos, or one too many, fails the test.
struct TEditCase {
    const char* name;
    std::function<void(TForm1&)> edit;
    int steps; // undo steps that take the level back to where it was
};

// The edits run after this function has returned, so those that need x and y capture them by
// value; a reference to these locals would dangle.
std::vector<TEditCase> EditCases()
{
    // Cell numbers become the pixel at the middle of a 16 by 20 cell: x(3) is 56 and y(4) is 90.
    auto x = [](int col) { return col * 16 + 8; };
    auto y = [](int row) { return row * 20 + 10; };
    return {
        {"a painted cell", [=](TForm1& f) {
             f.editLevel.paintCode = tileBrick;
             f.PaintBox1MouseDown(x(3), y(4));
             f.PaintBox1MouseUp(x(3), y(4));
         }, 1},
        {"a drag over four cells is one step", [=](TForm1& f) {
             f.editLevel.paintCode = tileLadder;
             // The press paints row 4 and the three moves paint rows 5 to 7, yet the step ends
             // only with the release, so one undo clears the four cells.
             f.PaintBox1MouseDown(x(3), y(4));
             for (int row : {5, 6, 7})
                 f.PaintBox1MouseMove(x(3), y(row));
             f.PaintBox1MouseUp(x(3), y(7));
         }, 1},
        {"a drag begun in the strip", [=](TForm1& f) {
             f.editLevel.paintCode = tileRope;
             // A y of 420 lies below the 20 rows, which end at 400, so the press paints nothing.
             // The step has to come from the moves that follow.
             f.PaintBox1MouseDown(x(3), 420);
             for (int col : {3, 4, 5})
                 f.PaintBox1MouseMove(x(col), y(2));
             f.PaintBox1MouseUp(x(5), y(2));
         }, 1},
        {"two drags are two steps", [=](TForm1& f) {
             f.editLevel.paintCode = tileBrick;
             // Each row has its own press and release, which is what separates the steps, not the
             // number of cells painted.
             for (int row : {2, 8}) {
                 f.PaintBox1MouseDown(x(1), y(row));
                 f.PaintBox1MouseMove(x(2), y(row));
                 f.PaintBox1MouseUp(x(2), y(row));
             }
         }, 2},
        {"the exit tool", [=](TForm1& f) {
             f.editLevel.paintCode = paintExit;
             f.PaintBox1MouseDown(x(9), y(9));
             f.PaintBox1MouseUp(x(9), y(9));
         }, 1},
        {"digits, each a step", [](TForm1& f) {
             // A 5 moves the cursor right and a 3 moves it down, so the repeated 5 lands on a
             // fresh cell and counts as a change of its own.
             for (int key : {int('5'), int('5'), int(vkNumpad3), int('7')})
                 f.FormKeyDown(key, 0);
         }, 4},
        {"End moves the exit", [](TForm1& f) {
             // Moving the cursor is no step; only the End that follows is counted.
             f.FormKeyDown(vkDown, 0);
             f.FormKeyDown(vkEnd, 0);
         }, 1},
        {"Delete empties the level", [](TForm1& f) { f.FormKeyDown(vkDelete, 0); }, 1},
        {"cursor keys change nothing", [](TForm1& f) {
             f.FormKeyDown(vkRight, 0);
             f.FormKeyDown(vkDown, 0);
         }, 0},
        {"a cell painted as it was changes nothing", [=](TForm1& f) {
             // The cell is expected to hold concrete already, so a press that writes the same code
             // must leave no empty step in the history.
             f.editLevel.paintCode = tileConcrete;
             f.PaintBox1MouseDown(x(4), y(19));
             f.PaintBox1MouseUp(x(4), y(19));
         }, 0},
    };
}

// The cases share one form, so each pass chooses level 2 afresh and must leave neither history nor
// unsaved changes to the next.
TEST_F(TEditHistoryTest, EveryChangeIsTakenBackAndPutAgain)
{
    for (const TEditCase& c : EditCases()) {
        SCOPED_TRACE(c.name);
        form.StartEditor1Click();
        tools->ComboBox1Change(1, "");
        const TLevel before = form.editLevel;
        c.edit(form);
        const TLevel after = form.editLevel;
        // Checking for a difference before each undo proves that fewer steps do not suffice. For
        // the two drags, the level still differs at i = 0 and i = 1 and matches only after the
        // second undo.
        for (int i = 0; i < c.steps; ++i) {
            EXPECT_FALSE(SameLevel(form.editLevel, before)) << "after " << i << " undo steps";
            UpdateMenuStates(form);
            EXPECT_TRUE(form.menu.Undo1.enabled);
            form.Undo1Click();
        }
        EXPECT_TRUE(SameLevel(form.editLevel, before));
        form.Undo1Click(); // nothing more to take back
        EXPECT_TRUE(SameLevel(form.editLevel, before));
        for (int i = 0; i < c.steps; ++i)
            form.Redo1Click();
        EXPECT_TRUE(SameLevel(form.editLevel, after));
        // With the redo steps used up, one more must leave the level alone.
        form.Redo1Click();
        EXPECT_TRUE(SameLevel(form.editLevel, after));
        // Back to a level of the file for the next case, with an empty history.
        form.editModified = 0;
        // The flag has to be cleared first, since choosing a level with unsaved changes asks
        // whether to save.
        tools->ComboBox1Change(0, "");
    }
}

// The digits are a 5 and a 1 in turn, with a 3 as each thirtieth to go down a row. A 1 leaves the
// cursor in place and the next 5 overwrites it, so the writes still change something once the
// cursor is stuck at the right border.
TEST_F(TEditHistoryTest, KeepsAtLeastAHundredSteps)
{
    form.StartEditor1Click();
    const TLevel before = form.editLevel;
    // 150 digits over five rows, each a change.
    for (int i = 0; i < 150; ++i)
        Key(i % 30 == 29 ? '3' : (i % 2 == 0 ? '5' : '1'));
    // The level matches only if the first digit is undone too, so a history that dropped its
    // oldest entries would fail here.
    for (int i = 0; i < 150; ++i)
        form.Undo1Click();
    EXPECT_TRUE(SameLevel(form.editLevel, before));
}

TEST_F(TEditHistoryTest, ANewChangeEndsTheRedo)
{
    form.StartEditor1Click();
    Key('5');
    const TLevel one = form.editLevel;
    Key('1');
    form.Undo1Click();
    EXPECT_TRUE(SameLevel(form.editLevel, one));
    // This change takes the place of the undone 1, so the redo below has nothing to bring back.
    Key('2');
    const TLevel other = form.editLevel;
    form.Redo1Click();
    EXPECT_TRUE(SameLevel(form.editLevel, other));
    EXPECT_EQ(form.editModified, 1);
}

TEST_F(TEditHistoryTest, EachLevelHasItsOwnHistory)
{
    form.StartEditor1Click();
    tools->ComboBox1Change(1, "");
    Key('5');
    // Saving clears the changed mark, so choosing another level asks nothing.
    form.Savelevel1Click();
    // Another level: what was done on level 2 cannot be undone on level 3, nor after coming back.
    tools->ComboBox1Change(2, "");
    form.Undo1Click();
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(3)));
    tools->ComboBox1Change(1, "");
    const TLevel saved = form.editLevel;
    form.Undo1Click();
    EXPECT_TRUE(SameLevel(form.editLevel, saved));
    // The saved brick is in the level read back, so the undo above did have something it could
    // wrongly have taken away.
    EXPECT_EQ(saved.GetCell(0, 0), tileBrick);
}

TEST_F(TEditHistoryTest, UndoWorksOnlyInTheEditorAndThroughItsShortcuts)
{
    TFormKeySink keys(form);
    TInputRouter router(form.menu, keys);
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.Undo1.enabled);
    form.StartEditor1Click();
    UpdateMenuStates(form);
    // Nothing to take back yet: neither is offered (and a disabled item swallows its shortcut).
    EXPECT_FALSE(form.menu.Undo1.enabled || form.menu.Redo1.enabled);
    router.KeyDown('5', ssNone, false);
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileBrick);
    // The key and shift are parsed from the menu item itself, so the test follows the shortcut if
    // it is changed.
    int key = 0, shift = 0;
    ASSERT_TRUE(ParseShortcut(form.menu.Undo1.shortcut, key, shift));
    router.KeyDown(key, shift, false);
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(1)));
    ASSERT_TRUE(ParseShortcut(form.menu.Redo1.shortcut, key, shift));
    router.KeyDown(key, shift, false);
    EXPECT_EQ(form.editLevel.GetCell(0, 0), tileBrick);
    form.Testcurrentlevel1Click();
    UpdateMenuStates(form);
    // The history held a change a moment ago; leaving the editor alone is enough to disable the
    // item.
    EXPECT_FALSE(form.menu.Undo1.enabled);
}

} // namespace

namespace {

// The editor's own items come after the Edit menu's others, behind a separator, each with a
// shortcut that no other item and no editor key has.
TEST_F(TEditHistoryTest, OwnItemsComeLastWithShortcutsOfTheirOwn)
{
    const std::vector<TMenuItem*>& items = form.menu.Edit1.items;
    const auto at = std::find(items.begin(), items.end(), &form.menu.Undo1);
    // This must stop the test when the item is missing, because the lines below index backwards
    // from the found place.
    ASSERT_NE(at, items.end());
    EXPECT_EQ(at[-1], &form.menu.N10);
    UpdateMenuStates(form);
    EXPECT_TRUE(form.menu.N10.separator);
    EXPECT_EQ(at[-2], &form.menu.Checklevel1);

    std::vector<std::pair<int, int>> keys;
    // A std::function rather than a plain lambda, because it calls itself to go down into
    // submenus. Items whose shortcut does not parse add nothing to the list.
    std::function<void(const std::vector<TMenuItem*>&)> collect = [&](const std::vector<TMenuItem*>& list) {
        for (const TMenuItem* item : list) {
            int key = 0, shift = 0;
            if (ParseShortcut(item->shortcut, key, shift))
                keys.emplace_back(key, shift);
            collect(item->items);
        }
    };
    collect(form.menu.items);
    for (const TMenuItem* item : {&form.menu.Undo1, &form.menu.Redo1}) {
        int key = 0, shift = 0;
        ASSERT_TRUE(ParseShortcut(item->shortcut, key, shift)) << item->name;
        // The item's own entry is in the list, so a count of 1 means unshared; 2 would mean
        // another item has the same keys.
        EXPECT_EQ(std::count(keys.begin(), keys.end(), std::make_pair(key, shift)), 1) << item->name;
        // The editor's keys are plain: a shortcut with Ctrl never is one.
        EXPECT_NE(shift & ssCtrl, 0) << item->name;
    }
}

} // namespace
