// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/TForm2.h"

#include <cstdio>

#include "app/TForm1.h"
#include "editor/TEditorArt.h"
#include "files/TLevelNames.h"

namespace {

struct TButton {
    int paintCode;
    const char* hint;
    int picture;
};

// In the order of SpeedButton1 to SpeedButton9: two columns, left first, then the exit. An
// empty hint: the button has none.
constexpr TButton buttons[TForm2::buttonCount] = {
    {tileEmpty, "Space", TEditorArt::picEmpty},
    {tileConcrete, "", TEditorArt::picConcrete},
    {tileBrick, "Wall", TEditorArt::picBrick},
    {tileRope, "", TEditorArt::picRope},
    {tileEnemy, "", TEditorArt::picEnemy},
    {tileHero, "", TEditorArt::picMan},
    {tileTreasure, "Treasure", TEditorArt::picTreasure},
    {tileLadder, "", TEditorArt::picLadder},
    {paintExit, "Exit", TEditorArt::picExitSign},
};

std::string Position(int col, int row)
{
    // Large enough for any two ints: 11 characters each at most, three for the brackets and comma,
    // and the closing zero make 26.
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d)", col, row);
    return text;
}

std::string LevelItem(int number)
{
    return "Level " + std::to_string(number);
}

} // namespace

TForm2::TForm2(TForm1& f) : form1(f) {}

TForm2::~TForm2()
{
    // Another window may have registered itself since; its pointer must not be cleared by this
    // one.
    if (form1.Form2 == this)
        form1.Form2 = nullptr;
}

int TForm2::ButtonPaintCode(int button)
{
    // Buttons count from 1 and the table from 0, so button 9 reads entry 8. The -1 for any other
    // number is what SpeedButtonClick tests to ignore the click.
    return button >= 1 && button <= buttonCount ? buttons[button - 1].paintCode : -1;
}

const char* TForm2::ButtonHint(int button)
{
    return button >= 1 && button <= buttonCount ? buttons[button - 1].hint : "";
}

int TForm2::ButtonPicture(int button)
{
    return button >= 1 && button <= buttonCount ? buttons[button - 1].picture : TEditorArt::picEmpty;
}

int TForm2::DownButton() const
{
    // The reverse of ButtonPaintCode: the first entry with the level's paint code wins, and its
    // index plus 1 is returned, which leaves 0 free for no match.
    for (int i = 0; i < buttonCount; ++i)
        if (buttons[i].paintCode == form1.editLevel.paintCode)
            return i + 1;
    return 0;
}

void TForm2::FormCreate()
{
    form1.Form2 = this;
    const int n = TLevel::CountLevels(form1.editMapFileName);
    if (n > 0)
        form1.editLevel.ReadLevel(form1.editMapFileName, 1);
    else
        form1.editLevel.Clear();
    // The first item is selected while editLevelNumber stays 0 until the window is shown.
    FillLevelList();
    // Has to follow FillLevelList, which for level number 0 sets the index to -1 and empties the
    // text.
    if (n > 0) {
        ComboBox1ItemIndex = 0;
        ComboBox1Text = LevelItem(1);
    }
}

void TForm2::FormShow()
{
    RefreshLevelList();
}

void TForm2::RefreshLevelList()
{
    const std::string& name = form1.editMapFileName;
    const int n = TLevel::CountLevels(name);
    // A reference, so the assignment below changes the editor's own level number.
    int& number = form1.editLevelNumber;
    // Changes not saved yet are kept rather than dropped without a question.
    if (form1.editModified != 1) {
        // Number 0 means that no level has been chosen yet: level 1 is read, and the number is
        // raised to 1 below to agree with it.
        if (n > 0)
            form1.editLevel.ReadLevel(name, number != 0 ? number : 1);
        else
            form1.editLevel.Clear();
    }
    if (number == 0)
        number = 1;
    FillLevelList();
}

void TForm2::FillLevelList()
{
    const std::string& name = form1.editMapFileName;
    const int n = TLevel::CountLevels(name);
    ComboBox1Items.clear();
    for (int k = 1; k <= n; ++k)
        ComboBox1Items.push_back(LevelItem(k));
    const int number = form1.editLevelNumber;
    // With five levels, number 3 selects index 2, while 0 or 6 gives -1 and an empty text.
    ComboBox1ItemIndex = number >= 1 && number <= n ? number - 1 : -1;
    ComboBox1Text = ComboBox1ItemIndex >= 0 ? LevelItem(number) : std::string();
    // FollowMapFile compares against this name, so every refill has to store it, or each later
    // call would refresh again.
    listedMapFileName = name;
    TLevelNames names;
    names.Read(TLevelNames::FileNameFor(name));
    LevelName = names.Name(number);
    Label4 = Position(form1.editLevel.exitCol, form1.editLevel.exitRow);
    Label5 = Position(form1.editLevel.cursorCol, form1.editLevel.cursorRow);
}

void TForm2::FollowMapFile()
{
    // Does nothing while the name is unchanged, so it can be called often without reading the
    // level again.
    if (listedMapFileName != form1.editMapFileName)
        RefreshLevelList();
}

void TForm2::SpeedButtonClick(int button)
{
    const int code = ButtonPaintCode(button);
    if (code < 0)
        return;
    // The paint code is kept in the level itself; DownButton finds the pressed button from it, so
    // no separate button state needs updating.
    form1.editLevel.paintCode = code;
    if (form1.gameMode == gmEditor)
        form1.DrawEditor();
}

void TForm2::ComboBox1Change(int itemIndex, const std::string& text)
{
    // The question is asked only when there are changes. Any answer but Yes goes on below, where
    // the changes are dropped.
    if (form1.editModified == 1
        && form1.platform.MessageBox(caption, levelChangedText, mbIconQuestion, mbYesNo) == mrYes) {
        const int result = form1.WriteEditLevel();
        if (result != 1) {
            // A failed save keeps the changes, and so the level, instead of reading over them.
            form1.ReportEditSave(result, form1.language);
            // Puts the index and text back to the level still being edited, since the choice was
            // not carried out.
            FillLevelList();
            return;
        }
    }
    form1.editModified = 0;
    // A typed text is no item: k is -1, and reading level 0 fails, leaving the level as it was.
    const int k = itemIndex;
    form1.editLevel.ReadLevel(form1.editMapFileName, k + 1);
    // Index 2 gives level 3; a typed text gives 0, which FillLevelList shows as nothing selected.
    form1.editLevelNumber = k + 1;
    FillLevelList();
    // FillLevelList has just emptied the text, so what was typed is put back after it.
    if (k < 0)
        ComboBox1Text = text;
    if (form1.gameMode == gmEditor)
        form1.DrawEditor();
}

void TForm2::FormKeyDown(int key)
{
    if (key != vkEscape)
        return;
    // The flag is cleared along with hiding the window, because it is the value WriteSettings
    // stores.
    form1.showToolPanel = 0;
    form1.platform.ShowEditTools(false);
}
