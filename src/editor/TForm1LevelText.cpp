// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TForm1.h"
#include "files/TLevelGrid.h"
#include "files/TLevelNames.h"
#include "view/TUiStrings.h"

// The editor's level on the clipboard as text, and a text from the clipboard on the canvas.

void TForm1::Copyleveltext1Click()
{
    std::string text;
    int row = 0, col = 0;
    TLevelNames names;
    names.Read(TLevelNames::FileNameFor(editMapFileName));
    // On failure row and col name the cell that has no sign in the text, and the method returns
    // before the clipboard is touched. The message takes the column first, then the row.
    if (!TLevelGrid::Write(editLevel, names.Name(editLevelNumber), text, row, col)) {
        platform.MessageBox(UiText(uiCopyLevelText, language), UiFill(uiGridUnknownCell, language, {col, row}),
            mbIconWarning, mbOK);
        return;
    }
    platform.SetClipboardText(text);
}

void TForm1::Pasteleveltext1Click()
{
    if (gameMode != gmEditor)
        return;
    // Taken before Read, which has editLevel as its target; afterwards the old level would be gone
    // and could not be recorded.
    const TEditHistory::TSnapshot before = TEditHistory::Take(editLevel);
    const TLevelGrid::TProblem problem = TLevelGrid::Read(platform.ClipboardText(), editLevel);
    if (problem.error != TLevelGrid::gridOk) {
        // Indexed by the error's value, so the order here must match the reader's error codes.
        static constexpr int rows[] = {0, uiGridNoLevel, uiGridNotARow, uiGridWidth, uiGridSign, uiGridShort,
            uiGridExits, uiGridMore};
        platform.MessageBox(UiText(uiPasteLevelText, language),
            UiFill(rows[problem.error], language, {problem.line, problem.value}), mbIconWarning, mbOK);
        return;
    }
    editHistory.Follow(editMapFileName, editLevelNumber);
    // Pasting a text equal to the level on the canvas adds no history entry and leaves
    // editModified as it was.
    if (!(TEditHistory::Take(editLevel) == before)) {
        editHistory.Record(before);
        editModified = 1;
    }
    DrawEditor();
}
