// SPDX-License-Identifier: GPL-3.0-or-later
// A level as text: written and read back in the levels' grid format, every kind of wrong text
// named by its line, and the editor's copy and paste through the clipboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TEditorFixture.h"
#include "files/TLevelGrid.h"
#include "view/TUiStrings.h"

namespace {

using TLevelTextTest = TEditorFixture;

// 20 rows of 30 cells: `top` first, empty rows below; each row framed as the text wants it.
std::string Grid(const std::vector<std::string>& top, const std::string& head = "level 1 A name\n")
{
    std::string text = head;
    for (int r = 0; r < TLevel::rows; ++r) {
        // Rows past the end of `top` start out as empty strings, so a caller gives only the rows
        // that matter and the text still has all its rows.
        std::string row = r < static_cast<int>(top.size()) ? top[r] : std::string();
        // Pads a short row with spaces to the full width, but also cuts a longer one without a
        // word: a row that is too wide has to be made by editing the finished text.
        row.resize(TLevel::cols, ' ');
        text += "|" + row + "|\n";
    }
    return text;
}

const std::vector<std::string> small = {"P  $ H  X", "#####H=-=E"};

TEST(LevelGrid, WritesTheSourcesFormatAndReadsItBack)
{
    TLevel level;
    TLevelGrid::Read(Grid(small), level);
    EXPECT_EQ(level.GetCell(0, 0), tileHero);
    EXPECT_EQ(level.GetCell(0, 3), tileTreasure);
    EXPECT_EQ(level.GetCell(1, 6), tileConcrete);
    EXPECT_EQ(level.GetCell(1, 7), tileRope);
    EXPECT_EQ(level.GetCell(1, 9), tileEnemy);
    EXPECT_EQ(level.exitRow, 0);
    EXPECT_EQ(level.exitCol, 8);
    std::string text;
    int row = -1, col = -1;
    ASSERT_TRUE(TLevelGrid::Write(level, "A name", text, row, col));
    // The text must match to the last character, header included: the name passed to Write comes
    // back in the line "level 1 A name" that Grid puts first by default.
    EXPECT_EQ(text, Grid(small));

    // On a ladder the exit is '^'; on a cell with no exit sign it follows the rows.
    for (const auto& [r, c, sign] : {std::tuple{0, 5, std::string("^")}, {1, 0, "# exit (0,1)"}}) {
        // Cell (0,5) is the ladder of the first row, and (1,0) is brick. The line after the rows
        // names the column first, so row 1, column 0 is written as "(0,1)".
        level.SetExit(r, c);
        ASSERT_TRUE(TLevelGrid::Write(level, "", text, row, col));
        EXPECT_NE(text.find(sign), std::string::npos) << text;
        TLevel back;
        EXPECT_EQ(TLevelGrid::Read(text, back).error, TLevelGrid::gridOk) << text;
        EXPECT_TRUE(SameLevel(back, level)) << text;
    }

    // A code the legend has no sign for is not written.
    level.SetCell(3, 7, tileHole);
    // Write fails and hands back the cell through row and col; 3 and 7 differ, so swapped
    // coordinates would show.
    EXPECT_FALSE(TLevelGrid::Write(level, "", text, row, col));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 7);
}

TEST(LevelGrid, ReadsATextAsAMessageOrAnEditorLeavesIt)
{
    std::string indented;
    // An empty head leaves out the "level" line, so this also shows that the rows alone are enough
    // to be read.
    const std::string plain = Grid(small, "");
    // Takes one line at a time without its newline, then adds an indent, trailing spaces and a
    // CRLF ending. It needs the final newline of `plain`, or the last row would be dropped.
    for (std::size_t at = 0, end; (end = plain.find('\n', at)) != std::string::npos; at = end + 1)
        indented += "    " + plain.substr(at, end - at) + "  \r\n";
    for (const std::string& text : {plain, indented, "# a comment\n\nlevel 7 Elsewhere\n" + plain + "\n# done\n",
             plain.substr(0, plain.size() - 1)}) {
        TLevel level;
        EXPECT_EQ(TLevelGrid::Read(text, level).error, TLevelGrid::gridOk) << text;
        EXPECT_EQ(level.GetCell(1, 9), tileEnemy) << text;
    }
}

// What `value` holds depends on the error: the cells counted for a wrong width, the column of an
// unknown sign, the exits found, or the rows read before the level ended.
struct TBadCase {
    const char* name;
    std::string text;
    TLevelGrid::TError error;
    int line;
    int value;
    const char* message; // in English
};

std::vector<TBadCase> BadCases()
{
    std::string noFrame = Grid(small);
    noFrame.replace(noFrame.find("|#####"), 1, "");
    std::string wide = Grid(small);
    wide.insert(wide.find("|#####") + 1, "##");
    std::string sign = Grid(small);
    sign[sign.find("#####") + 2] = 'x';
    std::string twoExits = Grid({"P  $ X  X"});
    std::string cut = Grid(small);
    // The search starts just past the row's left frame, so it finds the closing one; adding 2
    // keeps that frame and its newline, leaving the header and two whole rows.
    cut.resize(cut.find("|\n", cut.find("|#####") + 1) + 2);
    std::string gap = Grid(small);
    gap.insert(gap.find("|#####"), "\n");
    return {
        {"an empty clipboard", "", TLevelGrid::gridNoLevel, 0, 0, "The text holds no level"},
        {"a sentence", "hello\n", TLevelGrid::gridNotARow, 1, 0, "Line 1 is not a row of the level"},
        {"a row without its frame", noFrame, TLevelGrid::gridNotARow, 3, 0, "Line 3 is not a row of the level"},
        {"a row too wide", wide, TLevelGrid::gridWidth, 3, 32, "Line 3: the row has 32 cells, 30 are needed."},
        {"a sign not in the legend", sign, TLevelGrid::gridSign, 3, 2,
         "Line 3: the cell in column 2 holds a character that is not in the legend."},
        {"two exits", twoExits, TLevelGrid::gridExits, 21, 2, "Line 21: a level needs exactly one exit"},
        {"no exit", Grid({"P  $"}), TLevelGrid::gridExits, 21, 0, "Line 21: a level needs exactly one exit"},
        {"two rows only", cut, TLevelGrid::gridShort, 3, 2, "Line 3: the level ends after 2 of its 20 rows."},
        {"a blank line among the rows", gap, TLevelGrid::gridShort, 3, 1, "Line 3: the level ends after 1 of its 20 rows."},
        {"two levels", Grid(small) + Grid(small, "level 2\n"), TLevelGrid::gridMore, 22, 0,
         "Line 22: only one level can be pasted"},
    };
}

TEST_F(TLevelTextTest, AWrongTextIsNamedByItsLineAndLeavesTheCanvas)
{
    form.StartEditor1Click();
    for (const TBadCase& c : BadCases()) {
        SCOPED_TRACE(c.name);
        // Starts from a level with known content, so a Read that fails after storing some cells
        // would be noticed.
        TLevel level = NumberedLevel(4);
        const TLevelGrid::TProblem problem = TLevelGrid::Read(c.text, level);
        EXPECT_EQ(problem.error, c.error);
        EXPECT_EQ(problem.line, c.line);
        EXPECT_EQ(problem.value, c.value);
        EXPECT_TRUE(SameLevel(level, NumberedLevel(4)));

        platform.clipboard = c.text;
        const std::size_t shown = platform.messages.size();
        form.Pasteleveltext1Click();
        ASSERT_EQ(platform.messages.size(), shown + 1);
        EXPECT_EQ(LastMessage().caption, "Paste level as text");
        EXPECT_EQ(LastMessage().text.rfind(c.message, 0), 0u) << LastMessage().text;
        // The editor opened on level 1, and a refused paste must neither change that canvas nor
        // mark it as modified.
        EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(1)));
        EXPECT_EQ(form.editModified, 0);
    }
    // In Russian too, with the line in it.
    form.Russian1Click();
    form.Pasteleveltext1Click();
    EXPECT_EQ(LastMessage().text, UiFill(uiGridMore, 1, {22}));
}

TEST_F(TLevelTextTest, CopyAndPasteGoThroughTheClipboardAndUndoTakesAPasteBack)
{
    form.StartEditor1Click();
    tools->ComboBox1Change(2, "");
    form.Copyleveltext1Click();
    TLevel copied;
    ASSERT_EQ(TLevelGrid::Read(platform.clipboard, copied).error, TLevelGrid::gridOk) << platform.clipboard;
    EXPECT_TRUE(SameLevel(copied, NumberedLevel(3)));

    // Goes back to level 1 first, so that pasting level 3 makes a visible change for undo and redo
    // to work on.
    tools->ComboBox1Change(0, "");
    form.Pasteleveltext1Click();
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(3)));
    EXPECT_EQ(form.editModified, 1);
    form.Undo1Click();
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(1)));
    form.Redo1Click();
    EXPECT_TRUE(SameLevel(form.editLevel, NumberedLevel(3)));

    // A level holding a code with no sign stays off the clipboard, and says where the code is.
    form.editLevel.SetCell(5, 6, 77);
    // A marker text: if the refused copy cleared or partly filled the clipboard, it would be gone.
    platform.clipboard = "kept";
    form.Copyleveltext1Click();
    EXPECT_EQ(platform.clipboard, "kept");
    EXPECT_EQ(LastMessage().text.rfind("The level was not copied: the cell at column 6, row 5", 0), 0u);
}

} // namespace
