#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/TForm1.h"
#include "editor/TEditorArt.h"
#include "editor/TEditorCanvas.h"
#include "editor/TForm2.h"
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
    f.ExitMark = TEditorArt::ExitMark();
    f.EditBottom = TEditorCanvas::StripBackground();
    f.DrawBox = TSurface(TEditorCanvas::width, TEditorCanvas::height, 0);
}

const TSurface& ImageFor(const TForm1& f, int code)
{
    switch (code) {
    case tileConcrete: return f.Image1;
    case tileTreasure: return f.Image2;
    case tileLadder: return f.Image3;
    case tileRope: return f.Image4;
    case tileBrick: return f.Image5;
    case tileHero: return f.Man;
    case tileEnemy: return f.Enemy;
    // Empty space, a hole, and any code the editor does not know show as black, so that no
    // cell keeps the pixels of an earlier drawing.
    default: return f.Image6;
    }
}

void DrawStrip(TForm1& f)
{
    TSurface& box = f.DrawBox;
    TEditorCanvas::CopyPicture(box, f.EditBottom, 0, TEditorCanvas::stripTop, false);
    const int tool = TEditorCanvas::ToolOfCode(f.editLevel.paintCode);
    if (tool >= 0)
        TEditorCanvas::Overlay(box, TEditorArt::Slot(true), TEditorCanvas::SlotX(tool), TEditorCanvas::slotTop,
            TEditorArt::keyColour);

    // Which level of the file this is, a star while it has unsaved changes, and the cursor.
    const std::string level = "N " + std::to_string(f.editLevelNumber) + (f.editModified == 1 ? "*" : "");
    WriteText(box, f.artwork, level.c_str(), TEditorCanvas::textLeft, TEditorCanvas::slotTop + 2, Rgb(176, 178, 186),
        0, f.maskColor);
    const std::string cursor = Position(f.editLevel.cursorCol, f.editLevel.cursorRow);
    const int cursorX = TEditorCanvas::width - 6 - static_cast<int>(cursor.size()) * glyphWidth;
    WriteText(box, f.artwork, cursor.c_str(), cursorX, TEditorCanvas::slotTop + 2, Rgb(255, 232, 64), 0,
        f.maskColor);
}

void Redraw(TForm1& f)
{
    if (f.gameMode == gmEditor)
        f.DrawEditor();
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

void SaveInPlace(TForm1& f)
{
    const int result = f.WriteEditLevel();
    f.ReportEditSave(result);
    if (result != 1)
        return;
    // The canvas shows what the file now holds.
    f.editLevel.ReadLevel(f.editMapFileName, f.editLevelNumber);
    f.editModified = 0;
    ListLevels(f);
}

std::uintmax_t FileSize(const std::string& name)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    return error ? static_cast<std::uintmax_t>(-1) : size;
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
    if (gameSK.GameFlag == 1) {
        menu.Back1.enabled = true;
        menu.Restartlevel1.enabled = true;
    }
    gameMode = gmEditor;
    EnableTimer1();
    menu.Showtoolpanel1.enabled = true;
    menu.Savelevel1.enabled = true;
    menu.Savelevelappendtomapfile1.enabled = true;
    menu.Deletelevel1.enabled = true;
    menu.Testcurrentlevel1.enabled = true;
    if (showToolPanel == 1) {
        menu.Showtoolpanel1.checked = true;
        ShowTools(*this);
    }
    // editModified is left as it is: a level changed before a test run or a return to the
    // game is still unsaved.
    editMouseDown = 0;
    editDragRow = -1;
    editDragCol = -1;
    DrawEditor();
}

void TForm1::DrawEditor()
{
    if (DrawBox.pixels.empty())
        LoadEditorImages(*this);
    if (Form2 != nullptr) {
        Form2->FollowMapFile();
        Form2->Label4 = Position(editLevel.exitCol, editLevel.exitRow);
        Form2->Label5 = Position(editLevel.cursorCol, editLevel.cursorRow);
    }
    DrawStrip(*this);
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c) {
            const bool cursor = r == editLevel.cursorRow && c == editLevel.cursorCol;
            TEditorCanvas::CopyPicture(DrawBox, ImageFor(*this, editLevel.grid[r][c]), c * TEditorCanvas::cellWidth,
                r * TEditorCanvas::cellHeight, cursor);
        }
    // The exit is only a position, not a cell: corner marks show where it lies.
    TEditorCanvas::Overlay(DrawBox, ExitMark, editLevel.exitCol * TEditorCanvas::cellWidth,
        editLevel.exitRow * TEditorCanvas::cellHeight, TEditorArt::keyColour);
    platform.Present(DrawBox);
}

void TForm1::EditorKeyDown(int key)
{
    EnableTimer1();
    TLevel& level = editLevel;
    const int row = level.cursorRow;
    const int col = level.cursorCol;
    int digit = -1;
    if (key >= '0' && key <= '9')
        digit = key - '0';
    else if (key >= 96 && key <= 105) // the numeric keypad
        digit = key - 96;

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
        case 35: // End
            // Moving the exit is a change like any other.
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
        case 'D': Deletelevel1Click(); break;
        case 'S': SaveInPlace(*this); break;
        default: break;
        }
        break;
    }
    DrawEditor();
}

void TForm1::PaintBox1MouseDown(int x, int y)
{
    if (gameMode != gmEditor)
        return;
    editMouseDown = 1;
    editDragRow = -1;
    editDragCol = -1;
    int row = 0, col = 0;
    if (!TEditorCanvas::CellAt(x, y, row, col)) {
        // The strip's slots choose the tool, as the Edit Tools window's buttons do.
        const int tool = TEditorCanvas::ToolAt(x, y);
        if (tool >= 0) {
            editLevel.paintCode = TEditorCanvas::ToolCode(tool);
            DrawEditor();
        }
        return;
    }
    editLevel.SetCursor(row, col);
    if (editLevel.paintCode == paintExit)
        editLevel.SetExit(row, col);
    else
        editLevel.SetCell(row, col, editLevel.paintCode);
    editModified = 1;
    editDragRow = row;
    editDragCol = col;
    DrawEditor();
}

void TForm1::PaintBox1MouseMove(int x, int y)
{
    if (gameMode != gmEditor || editMouseDown != 1)
        return;
    int row = 0, col = 0;
    if (!TEditorCanvas::CellAt(x, y, row, col)) {
        editDragRow = -1;
        editDragCol = -1;
        return;
    }
    if (row == editDragRow && col == editDragCol)
        return;
    const int code = editLevel.paintCode;
    // A drag paints every cell it crosses, however fast the mouse moves; the exit tool moves
    // only the cursor.
    if (code != paintExit) {
        if (editDragRow >= 0) {
            int cells[TLevel::rows + TLevel::cols][2];
            const int n = TEditorCanvas::LineCells(editDragRow, editDragCol, row, col, cells,
                TLevel::rows + TLevel::cols);
            for (int i = 0; i < n; ++i)
                editLevel.SetCell(cells[i][0], cells[i][1], code);
        }
        editLevel.SetCell(row, col, code);
        editModified = 1;
    }
    editLevel.SetCursor(row, col);
    editDragRow = row;
    editDragCol = col;
    DrawEditor();
}

void TForm1::PaintBox1MouseUp(int, int)
{
    editMouseDown = 0;
    editDragRow = -1;
    editDragCol = -1;
}

int TForm1::WriteEditLevel()
{
    const int count = TLevel::CountLevels(editMapFileName);
    int number = editLevelNumber;
    // A level the file does not hold yet becomes its next one, never one beyond a gap.
    if (number < 1 || number > count + 1)
        number = count + 1;
    const int result = editLevel.WriteLevel(editMapFileName, number);
    if (result == 1)
        editLevelNumber = number;
    return result;
}

void TForm1::ReportEditSave(int result)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s N %d %s %s\n%s: %d", UiText(uiLevel, language), editLevelNumber,
        UiText(uiWasSaved, language), editMapFileName.c_str(), UiText(uiResult, language), result);
    platform.MessageBox(UiText(uiSaving, language), text, result == 1 ? mbIconInformation : mbIconError, mbOK);
}

void TForm1::Savelevel1Click()
{
    const int result = WriteEditLevel();
    ReportEditSave(result);
    // A failed write leaves the changes marked as unsaved.
    if (result == 1) {
        editModified = 0;
        ListLevels(*this);
    }
    Redraw(*this);
}

void TForm1::Savelevelappendtomapfile1Click()
{
    const int result = editLevel.WriteLevel(editMapFileName, -1);
    if (result == 1) {
        // The editor goes on with the copy it has just added, which is what the canvas shows.
        editLevelNumber = TLevel::CountLevels(editMapFileName);
        editModified = 0;
        ListLevels(*this);
    }
    ReportEditSave(result);
    Redraw(*this);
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
    if (platform.MessageBox(UiText(uiRemoving, language), question, mbIconQuestion, mbNoYes) != mrYes)
        return;

    // The delete runs on a scratch level, so that a failure leaves the editor's level alone.
    const std::uintmax_t before = FileSize(editMapFileName);
    TLevel scratch;
    scratch.DeleteLevel(editMapFileName, editLevelNumber);
    const std::uintmax_t after = FileSize(editMapFileName);
    const bool removed = before != static_cast<std::uintmax_t>(-1) && after != static_cast<std::uintmax_t>(-1)
        && after + TLevel::mapRecordSize == before;

    if (removed) {
        // The editor shows the level that took the deleted one's place, or the new last one.
        const int left = TLevel::CountLevels(editMapFileName);
        if (editLevelNumber > left)
            editLevelNumber = left > 0 ? left : 1;
        if (left > 0)
            editLevel.ReadLevel(editMapFileName, editLevelNumber);
        else
            editLevel.Clear();
        editModified = 0;
        ListLevels(*this);
    }

    char report[512];
    if (removed)
        std::snprintf(report, sizeof report, "%s\n%s: %d", UiText(uiLevelRemoved, language), UiText(uiResult, language),
            1);
    else
        std::snprintf(report, sizeof report, "%s\n%s: %d", UiText(uiFileDamaged, language), UiText(uiResult, language),
            0);
    platform.MessageBox(UiText(uiRemoving, language), report, removed ? mbIconInformation : mbIconError, mbOK);
    Redraw(*this);
}

void TForm1::Showtoolpanel1Click()
{
    const int shown = showToolPanel != 1 ? 1 : 0;
    if (shown == 1)
        ShowTools(*this);
    else
        HideTools(*this);
    showToolPanel = shown;
    menu.Showtoolpanel1.checked = shown == 1;
}

void TForm1::Testcurrentlevel1Click()
{
    recordRow = -1;
    if (editModified == 1) {
        const int answer =
            platform.MessageBox(questionCaption, UiText(uiLevelChanged, language), mbIconQuestion, mbYesNoCancel);
        if (answer != mrYes && answer != mrNo)
            return;
        if (answer == mrYes) {
            const int result = WriteEditLevel();
            if (result == 1) {
                editModified = 0;
                ListLevels(*this);
            } else {
                // The test still plays the changed level, which stays marked as unsaved.
                ReportEditSave(result);
            }
        }
    }
    HideTools(*this);
    StartTestRun();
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
        ReportEditSave(result);
}
