// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "editor/TForm2.h"
#include "files/TLevelNames.h"
#include "files/TMapFileLevels.h"
#include "view/TUiStrings.h"

// The editor's commands that add levels to a map file and move them within it.

namespace {

// A row's text with the file name put in for %s; the name goes in last, so that a '%' in it
// is only text.
std::string WithFile(std::string text, const std::string& fileName)
{
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, fileName);
    return text;
}

// A menu item's caption as the title of the window it opens: without the "..." that says a
// window follows.
std::string Title(int row, int language)
{
    std::string text = UiText(row, language);
    if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0)
        text.resize(text.size() - 3);
    return text;
}

void ReportUnchanged(TForm1& f, const std::string& fileName, int captionRow)
{
    f.platform.MessageBox(Title(captionRow, f.language), WithFile(UiText(uiLevelsNotChanged, f.language), fileName),
        mbIconError, mbOK);
}

// Changes not saved are offered for saving first, as a change of level offers them; false
// when a save was asked for and failed, which ends the command.
bool SaveChangesFirst(TForm1& f)
{
    if (f.editModified != 1
        || f.platform.MessageBox(TForm2::caption, TForm2::levelChangedText, mbIconQuestion, mbYesNo) != mrYes)
        return true;
    const int result = f.WriteEditLevel();
    if (result == 1) {
        f.editModified = 0;
        return true;
    }
    f.ReportEditSave(result, f.language);
    return false;
}

// The editor now edits level `number` of its file, as the file holds it.
void GoTo(TForm1& f, int number)
{
    f.editLevel.ReadLevel(f.editMapFileName, number);
    f.editLevelNumber = number;
    f.editModified = 0;
    if (f.Form2 != nullptr)
        f.Form2->FillLevelList();
    f.DrawEditor();
}

void Move(TForm1& f, int by, int captionRow)
{
    if (f.gameMode != gmEditor)
        return;
    const int from = f.editLevelNumber;
    const int to = from + by;
    const int count = TLevel::CountLevels(f.editMapFileName);
    if (from < 1 || from > count || to < 1 || to > count)
        return;
    if (!TMapFileLevels::Swap(f.editMapFileName, from, to)) {
        ReportUnchanged(f, f.editMapFileName, captionRow);
        return;
    }
    // The canvas and its unsaved changes go with the level to its new place, and so does its
    // history.
    f.editLevelNumber = to;
    f.editHistory.Renumber(to);
    if (f.Form2 != nullptr)
        f.Form2->FillLevelList();
    f.DrawEditor();
}

} // namespace

void TForm1::NoteLevelPlace()
{
    const int count = Form2 != nullptr ? static_cast<int>(Form2->ComboBox1Items.size())
                                       : TLevel::CountLevels(editMapFileName);
    const bool inFile = editLevelNumber >= 1 && editLevelNumber <= count;
    menuFlags.levelAbove = inFile && editLevelNumber > 1;
    menuFlags.levelBelow = inFile && editLevelNumber < count;
}

void TForm1::Newlevel1Click()
{
    if (gameMode != gmEditor || !SaveChangesFirst(*this))
        return;
    TLevel empty;
    empty.Clear();
    const int number = TMapFileLevels::Append(editMapFileName, empty, std::string(), std::string());
    if (number == 0) {
        ReportUnchanged(*this, editMapFileName, uiNewLevel);
        return;
    }
    GoTo(*this, number);
}

void TForm1::Copylevelatend1Click()
{
    if (gameMode != gmEditor || !SaveChangesFirst(*this))
        return;
    // The level as the canvas shows it, under its name.
    TLevelNames names;
    names.Read(TLevelNames::FileNameFor(editMapFileName));
    const int number = TMapFileLevels::Append(editMapFileName, editLevel, names.Name(editLevelNumber),
        names.Hint(editLevelNumber));
    if (number == 0) {
        ReportUnchanged(*this, editMapFileName, uiCopyLevelAtEnd);
        return;
    }
    GoTo(*this, number);
}

void TForm1::Movelevelup1Click()
{
    Move(*this, -1, uiMoveLevelUp);
}

void TForm1::Moveleveldown1Click()
{
    Move(*this, 1, uiMoveLevelDown);
}

void TForm1::Copylevelto1Click()
{
    if (gameMode != gmEditor)
        return;
    TChoiceDialogData choice;
    choice.caption = Title(uiCopyLevelTo, language);
    choice.label = UiText(uiCopyLevelToLabel, language);
    choice.cancel = UiText(uiCancel, language);
    for (const std::string& name : MapFilesHere())
        if (name != editMapFileName)
            choice.items.push_back(name);
    if (choice.items.empty()) {
        platform.MessageBox(choice.caption, UiText(uiNoOtherMapFile, language), mbIconInformation, mbOK);
        return;
    }
    choice.selected = 0;
    if (!platform.RunChoiceDialog(choice) || choice.selected < 0
        || choice.selected >= static_cast<int>(choice.items.size()))
        return;
    const std::string target = choice.items[choice.selected];
    TLevelNames names;
    names.Read(TLevelNames::FileNameFor(editMapFileName));
    // The level as the canvas shows it, saved here or not; the editor stays where it is.
    const int number = TMapFileLevels::Append(target, editLevel, names.Name(editLevelNumber), names.Hint(editLevelNumber));
    if (number == 0) {
        ReportUnchanged(*this, target, uiCopyLevelTo);
        return;
    }
    platform.MessageBox(choice.caption, WithFile(UiFill(uiLevelCopiedTo, language, {number}), target), mbIconNone, mbOK);
}

void TForm1::Levelname1Click()
{
    if (gameMode != gmEditor)
        return;
    const int number = editLevelNumber;
    if (number < 1 || number > TLevel::CountLevels(editMapFileName)) {
        platform.MessageBox(Title(uiLevelName, language), UiFill(uiLevelNotInFile, language, {number}),
            mbIconInformation, mbOK);
        return;
    }
    const std::string namesFile = TLevelNames::FileNameFor(editMapFileName);
    TLevelNames names;
    names.Read(namesFile);
    TTextDialogData dialog;
    dialog.caption = Title(uiLevelName, language);
    dialog.label = UiFill(uiLevelNameLabel, language, {number});
    dialog.cancel = UiText(uiCancel, language);
    dialog.text = names.Name(number);
    dialog.maxLength = static_cast<int>(TLevelNames::maxNameLength);
    if (!platform.RunTextDialog(dialog) || dialog.text == names.Name(number))
        return;
    names.SetName(number, dialog.text);
    if (!names.Write(namesFile)) {
        platform.MessageBox(dialog.caption, WithFile(UiText(uiNamesNotWritten, language), namesFile), mbIconError, mbOK);
        return;
    }
    // A translated name was the old name's.
    const std::string translationFile = TLevelNames::TranslationFileNameFor(editMapFileName);
    TLevelNames translation;
    if (translation.Read(translationFile) && !translation.Name(number).empty()) {
        translation.SetName(number, std::string());
        translation.Write(translationFile);
    }
    if (Form2 != nullptr)
        Form2->FillLevelList();
}
