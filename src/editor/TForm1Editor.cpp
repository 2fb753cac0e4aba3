// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>
#include <system_error>

#include "app/TForm1.h"
#include "editor/TEditorArt.h"
#include "editor/TEditorCanvas.h"
#include "editor/TForm2.h"
#include "files/TMapFileLevels.h"
#include "view/TBitmapText.h"
#include "view/TCp1251.h"
#include "view/TUiStrings.h"

// The level editor's handlers of the main window.

namespace {

constexpr const char* questionCaption = "Quarrendell";

std::string Position(int col, int row)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d)", col, row);
    return text;
}

void LoadEditorImages(TForm1& f)
{
    f.Image1 = TEditorArt::Picture(TEditorArt::picConcrete);
    f.Image2 = TEditorArt::Picture(TEditorArt::picTreasure);
    f.Image3 = TEditorArt::Picture(TEditorArt::picLadder);
    f.Image4 = TEditorArt::Picture(TEditorArt::picRope);
    f.Image5 = TEditorArt::Picture(TEditorArt::picBrick);
    f.Image6 = TEditorArt::Picture(TEditorArt::picEmpty);
    f.Man = TEditorArt::Picture(TEditorArt::picMan);
    f.Enemy = TEditorArt::Picture(TEditorArt::picEnemy);
    f.EditBottom = TEditorCanvas::StripBackground();
    f.DrawBox = TSurface(TEditorCanvas::width, TEditorCanvas::height, 0);
}

const TSurface* ImageFor(const TForm1& f, int code)
{
    switch (code) {
    case tileEmpty: return &f.Image6;
    case tileConcrete: return &f.Image1;
    case tileTreasure: return &f.Image2;
    case tileLadder: return &f.Image3;
    case tileRope: return &f.Image4;
    case tileBrick: return &f.Image5;
    case tileHole: return &f.Image6;
    case tileHero: return &f.Man;
    case tileEnemy: return &f.Enemy;
    // Any other code (a foreign level's byte) draws nothing: the cell keeps its pixels.
    default: return nullptr;
    }
}

// The route of the last check that won, while the level is as it was checked: the cells the
// hero passes through framed in green, the cells he digs in a thicker orange frame.
void DrawCheckedRoute(TForm1& f)
{
    if (!f.checkedRoute.Fits(f.editLevel))
        return;
    for (const auto& [row, col] : f.checkedRoute.route)
        TEditorCanvas::OutlineCell(f.DrawBox, row, col, 1, Rgb(64, 240, 96));
    for (const auto& [row, col] : f.checkedRoute.dug)
        TEditorCanvas::OutlineCell(f.DrawBox, row, col, 2, Rgb(255, 140, 0));
}

// Shows the Edit Tools window with the editor; showing it lists the levels again.
void ShowTools(TForm1& f)
{
    if (f.Form2 == nullptr || f.gameMode != gmEditor || f.platform.EditToolsShown())
        return;
    f.Form2->FormShow();
    f.platform.ShowEditTools(true);
}

void HideTools(TForm1& f)
{
    if (f.platform.EditToolsShown())
        f.platform.ShowEditTools(false);
}

void ListLevels(TForm1& f)
{
    if (f.Form2 != nullptr)
        f.Form2->FillLevelList();
}

// Marks a cell painted by the mouse or a key; the canvas shows it at the next drawing.
void Paint(TForm1& f, int row, int col, int code)
{
    f.editLevel.SetCell(row, col, code);
    f.editModified = 1;
}

// The S key: in Russian whatever the language, and the canvas then shows what the file holds.
void SaveInPlace(TForm1& f)
{
    const int result = f.WriteEditLevel();
    f.ReportEditSave(result, 1);
    // A failed write keeps the changes instead of reading the old level back over them.
    if (result != 1)
        return;
    f.editLevel.ReadLevel(f.editMapFileName, f.editLevelNumber);
    f.editModified = 0;
    ListLevels(f);
}

// After a change: a step of the history when the level is no longer as it was before it.
void Remember(TForm1& f, const TEditHistory::TSnapshot& before)
{
    f.editHistory.Follow(f.editMapFileName, f.editLevelNumber);
    if (!(TEditHistory::Take(f.editLevel) == before))
        f.editHistory.Record(before);
}

// A press and the moves of its drag make one step, taken at the first cell they change.
void RememberDrag(TForm1& f)
{
    if (f.dragRecorded || TEditHistory::Take(f.editLevel) == f.dragBefore)
        return;
    f.editHistory.Follow(f.editMapFileName, f.editLevelNumber);
    f.editHistory.Record(f.dragBefore);
    f.dragRecorded = true;
}

void ReportNotInFile(TForm1& f)
{
    char text[256];
    if (f.language == 1)
        std::snprintf(text, sizeof text, TCp1251::FromUtf8("Уровня N %d нет в файле \"%s\".").c_str(),
            f.editLevelNumber, f.editMapFileName.c_str());
    else
        std::snprintf(text, sizeof text, "Level N %d is not in file \"%s\".", f.editLevelNumber,
            f.editMapFileName.c_str());
    f.platform.MessageBox(UiText(uiRemoving, f.language), text, mbIconInformation, mbOK);
}

} // namespace

void TForm1::StartEditor1Click()
{
    recordRow = -1;
    NoteMenuEvent(*this, TMenuEvent::startEditor);
    gameMode = gmEditor;
    EnableTimer1();
    if (showToolPanel == 1)
        ShowTools(*this);
    // editModified is left as it is: a level changed before a test run or a return to the
    // game is still unsaved.
    editMouseDown = 0;
    DrawEditor();
}

void TForm1::DrawEditor()
{
    if (DrawBox.pixels.empty())
        LoadEditorImages(*this);
    if (Form2 != nullptr)
        Form2->FollowMapFile();
    // Another level, or another map file, begins a history of its own.
    editHistory.Follow(editMapFileName, editLevelNumber);
    if (Form2 != nullptr) {
        Form2->Label4 = Position(editLevel.exitCol, editLevel.exitRow);
        Form2->Label5 = Position(editLevel.cursorCol, editLevel.cursorRow);
    }
    TEditorCanvas::CopyPicture(DrawBox, EditBottom, 0, TEditorCanvas::stripTop, false);
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c) {
            const bool cursor = r == editLevel.cursorRow && c == editLevel.cursorCol;
            if (const TSurface* image = ImageFor(*this, editLevel.grid[r][c]))
                TEditorCanvas::CopyPicture(DrawBox, *image, c * TEditorCanvas::cellWidth, r * TEditorCanvas::cellHeight,
                    cursor);
        }
    DrawCheckedRoute(*this);
    NoteLevelPlace();
    platform.Present(DrawBox);
}

void TForm1::EditorKeyDown(int key)
{
    EnableTimer1();
    TLevel& level = editLevel;
    const TEditHistory::TSnapshot before = TEditHistory::Take(level);
    const int row = level.cursorRow;
    const int col = level.cursorCol;
    int digit = -1;
    if (key >= vk0 && key <= vk9)
        digit = key - vk0;
    else if (key >= vkNumpad0 && key <= vkNumpad9)
        digit = key - vkNumpad0;

    switch (digit) {
    case 0:
        Paint(*this, row, col, tileEmpty);
        level.SetCursor(row, col + 1);
        break;
    case 1: Paint(*this, row, col, tileConcrete); break;
    case 2: Paint(*this, row, col, tileTreasure); break;
    case 3:
        Paint(*this, row, col, tileLadder);
        level.SetCursor(row + 1, col);
        break;
    case 4: Paint(*this, row, col, tileRope); break;
    case 5:
        Paint(*this, row, col, tileBrick);
        level.SetCursor(row, col + 1);
        break;
    case 6: Paint(*this, row, col, tileHero); break;
    case 7: Paint(*this, row, col, tileEnemy); break;
    default:
        switch (key) {
        case vkEnd:
            // A moved exit is a change like any other, or choosing another level would drop it
            // without a question.
            if (level.exitRow != row || level.exitCol != col) {
                level.SetExit(row, col);
                editModified = 1;
            }
            break;
        case vkLeft: level.SetCursor(row, col - 1); break;
        case vkUp: level.SetCursor(row - 1, col); break;
        case vkRight: level.SetCursor(row, col + 1); break;
        case vkDown: level.SetCursor(row + 1, col); break;
        case vkDelete:
            level.Clear();
            editModified = 1;
            break;
        case vkD: Deletelevel1Click(); break;
        case vkS: SaveInPlace(*this); break;
        default: break;
        }
        break;
    }
    if (key != vkD && key != vkS)
        Remember(*this, before);
    DrawEditor();
}

void TForm1::PaintBox1MouseDown(int x, int y)
{
    if (gameMode != gmEditor)
        return;
    editMouseDown = 1;
    dragBefore = TEditHistory::Take(editLevel);
    dragRecorded = false;
    int row = 0, col = 0;
    if (!TEditorCanvas::CellAt(x, y, row, col))
        return;
    if (Form2 != nullptr)
        Form2->Label5 = Position(col, row);
    editLevel.SetCursor(row, col);
    if (editLevel.paintCode == paintExit)
        editLevel.SetExit(row, col);
    else
        editLevel.SetCell(row, col, editLevel.paintCode);
    RememberDrag(*this);
    editModified = 1;
    DrawEditor();
}

void TForm1::PaintBox1MouseMove(int x, int y)
{
    if (gameMode != gmEditor || editMouseDown != 1)
        return;
    int row = 0, col = 0;
    if (!TEditorCanvas::CellAt(x, y, row, col))
        return;
    if (Form2 != nullptr)
        Form2->Label5 = Position(col, row);
    editLevel.SetCursor(row, col);
    // Only the cell under the pointer: cells between two positions are not filled in. The exit
    // tool changes no cell and so moves only the cursor.
    editLevel.SetCell(row, col, editLevel.paintCode);
    // A drag begun in the strip paints without a press on a cell; it is a change all the same.
    if (editLevel.paintCode != paintExit)
        editModified = 1;
    RememberDrag(*this);
    DrawEditor();
}

void TForm1::PaintBox1MouseUp(int, int)
{
    editMouseDown = 0;
}

int TForm1::WriteEditLevel()
{
    // A number of 0 or less appends.
    return editLevel.WriteLevel(editMapFileName, editLevelNumber);
}

void TForm1::ReportEditSave(int result, int lang)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s N %d %s %s\n%s: %d", UiText(uiLevel, lang), editLevelNumber,
        UiText(uiWasSaved, lang), editMapFileName.c_str(), UiText(uiResult, lang), result);
    platform.MessageBox(UiText(uiSaving, lang), text, result == 1 ? mbIconNone : mbIconError, mbOK);
}

void TForm1::Savelevel1Click()
{
    const int result = WriteEditLevel();
    ReportEditSave(result, language);
    // A failed write leaves the changes marked as unsaved.
    if (result == 1)
        editModified = 0;
}

void TForm1::Savelevelappendtomapfile1Click()
{
    const int result = editLevel.WriteLevel(editMapFileName, -1);
    if (result != 1) {
        // A failed append must not pass silently; the changes stay marked.
        ReportEditSave(result, language);
        return;
    }
    // The changes are in the file now, so the list's refresh may read the edited level again
    // from its own place (the appended copy is not the one edited).
    editModified = 0;
    if (platform.EditToolsShown() && Form2 != nullptr)
        Form2->RefreshLevelList();
    editModified = 0;
    // The canvas shows the level the editor now holds, not the copy that went into the file:
    // further painting changes that level.
    if (gameMode == gmEditor)
        DrawEditor();
}

void TForm1::Deletelevel1Click()
{
    const int count = TLevel::CountLevels(editMapFileName);
    if (editLevelNumber < 1 || editLevelNumber > count) {
        ReportNotInFile(*this);
        return;
    }
    char question[512];
    std::snprintf(question, sizeof question, "%s N %d %s \"%s\" ?", UiText(uiConfirmRemove, language),
        editLevelNumber, UiText(uiFromFile, language), editMapFileName.c_str());
    // Enter alone must not delete a level: No is the default answer.
    if (platform.MessageBox(UiText(uiRemoving, language), question, mbIconNone, mbNoYes) != mrYes)
        return;

    // The delete runs on a scratch level, so that a failure leaves the editor's level alone.
    TLevel scratch;
    const bool removed = scratch.RemoveLevel(editMapFileName, editLevelNumber);

    if (removed) {
        editHistory.Clear();
        // The names of the levels that move up a place go with them.
        TMapFileLevels::NamesAfterRemoval(editMapFileName, editLevelNumber);
        // Like the delete's own copy buffer, the editor's level now holds the file's old last level.
        editLevel.Assign(scratch);
        editModified = 0;
        if (platform.EditToolsShown() && Form2 != nullptr) {
            Form2->RefreshLevelList();
        } else if (editLevelNumber <= count - 1) {
            // With the window hidden nothing reads the level back, and a later save would write
            // the old last level over the one that took the deleted one's place: read it here.
            editLevel.ReadLevel(editMapFileName, editLevelNumber);
        }
    }

    char report[512];
    if (removed)
        std::snprintf(report, sizeof report, "%s\n%s: %d", UiText(uiLevelRemoved, language), UiText(uiResult, language),
            1);
    else
        std::snprintf(report, sizeof report, "%s\n%s: %d", UiText(uiFileDamaged, language), UiText(uiResult, language),
            0);
    platform.MessageBox(UiText(uiRemoving, language), report, removed ? mbIconNone : mbIconError, mbOK);
}

void TForm1::Undo1Click()
{
    if (gameMode != gmEditor)
        return;
    // A step taken back in the middle of a drag ends the drag.
    editMouseDown = 0;
    editHistory.Follow(editMapFileName, editLevelNumber);
    if (editHistory.Undo(editLevel))
        editModified = 1;
    DrawEditor();
}

void TForm1::Redo1Click()
{
    if (gameMode != gmEditor)
        return;
    editMouseDown = 0;
    editHistory.Follow(editMapFileName, editLevelNumber);
    if (editHistory.Redo(editLevel))
        editModified = 1;
    DrawEditor();
}

void TForm1::Showtoolpanel1Click()
{
    const int shown = showToolPanel != 1 ? 1 : 0;
    if (shown == 1)
        ShowTools(*this);
    else
        HideTools(*this);
    showToolPanel = shown;
}

void TForm1::Testcurrentlevel1Click()
{
    HideTools(*this);
    recordRow = -1;
    practice.active = false;
    if (editModified == 1
        && platform.MessageBox(questionCaption, UiText(uiLevelChanged, language), mbIconQuestion, mbYesNo) == mrYes) {
        const int result = WriteEditLevel();
        if (result == 1)
            editModified = 0;
        else
            ReportEditSave(result, language); // the test still plays the changed level, still unsaved
    }
    StartTestRun();
}

// Before the program closes with the editor's level unsaved: Yes saves it, No drops it, Cancel
// keeps the window. A save that fails keeps the window too, so the changes are not lost with it.
bool TForm1::FormCloseQuery()
{
    if (editModified != 1)
        return true;
    const int answer =
        platform.MessageBox(questionCaption, UiText(uiLevelChanged, language), mbIconQuestion, mbYesNoCancel);
    if (answer == mrNo)
        return true;
    if (answer != mrYes)
        return false;
    const int result = WriteEditLevel();
    if (result == 1) {
        editModified = 0;
        return true;
    }
    ReportEditSave(result, language);
    return false;
}

void TForm1::EditorCloseQuery()
{
    if (editModified != 1)
        return;
    if (platform.MessageBox(questionCaption, UiText(uiLevelChanged, language), mbIconQuestion, mbYesNo) != mrYes)
        return;
    const int result = WriteEditLevel();
    if (result == 1)
        editModified = 0;
    else
        ReportEditSave(result, language);
}
