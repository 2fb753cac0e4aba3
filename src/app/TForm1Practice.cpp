// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>

#include "app/TForm1.h"
#include "files/TLevelNames.h"
#include "view/TLevelPreview.h"
#include "view/TUiStrings.h"

// Play any level once reached: the practice list and the record of how far each map file was played.

void TForm1::NoteLevelReached()
{
    // A test run reaches nothing: only a game's own levels count.
    if (gameSK.TestFlag == 1)
        return;
    if (progress.Reach(mapFileName, gameSK.Level))
        progress.Write();
}

void TForm1::Practicelevel1Click()
{
    const int count = TLevel::CountLevels(mapFileName);
    if (count < 1) {
        TLevel scratch;
        ReportMissingMap(scratch.ReadLevel(mapFileName, 1));
        return;
    }
    // The first level is open to everyone; the rest as far as a game got.
    const int reached = std::clamp(progress.Reached(mapFileName), 1, count);
    TLevelNames names;
    names.ReadFor(mapFileName, language);

    TPracticeDialogData dialog;
    dialog.caption = std::string(UiText(uiPracticeCaption, language)) + " - " + mapFileName;
    dialog.play = UiText(uiPlay, language);
    dialog.cancel = UiText(uiCancel, language);
    for (int k = 1; k <= reached; ++k) {
        TLevel level;
        level.ReadLevel(mapFileName, k);
        TPracticeDialogData::TItem item;
        item.text = std::string(UiText(uiLevel, language)) + " " + std::to_string(k);
        const std::string name = names.Name(k);
        if (!name.empty())
            item.text += ": " + name;
        item.picture = DrawLevelPreview(level, delvex_mask, maskColor, practicePreviewScale);
        dialog.items.push_back(std::move(item));
    }
    dialog.selected = reached - 1;
    if (!platform.RunPracticeDialog(dialog) || dialog.selected < 0 || dialog.selected >= reached)
        return;

    const int number = dialog.selected + 1;
    TLevel level;
    const int read = level.ReadLevel(mapFileName, number);
    if (read != 1) {
        ReportMissingMap(read);
        return;
    }
    recordRow = -1;
    practice.active = true;
    practice.level = level;
    practice.number = number;
    ShowEditToolsHidden();
    StartTestRun();
}
