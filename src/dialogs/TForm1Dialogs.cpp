// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/TForm1.h"
#include "files/TSafeFile.h"
#include "view/TSkins.h"
#include "view/TUiStrings.h"

// What the Game setup dialog shows and changes.

namespace {

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

} // namespace

std::vector<std::string> TForm1::MapFilesHere()
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() < 4 || !EqualNoCase(name.substr(name.size() - 4), ".lvl"))
            continue;
        // Only what the game could open: a folder, a pipe, a device or a broken link of that
        // name is no map file. A link to one is the player's and is listed.
        std::error_code statError;
        if (!it->is_regular_file(statError))
            continue;
        names.push_back(name);
    }
    // Sorted as a file list is read, without regard to case.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
            [](char x, char y) { return Lower(x) < Lower(y); });
    });
    return names;
}

void TForm1::Gamesetup1Click()
{
    TGameSetupDialogData dialog;
    dialog.caption = UiText(uiGameOptions, language);
    dialog.mapLabel = UiText(uiMapFile, language);
    dialog.wallsCaption = UiText(uiShowDestroyedWalls, language);
    dialog.treasureCaption = UiText(uiEnemiesOnTreasure, language);
    dialog.mapText = mapFileName;
    dialog.mapFiles = MapFilesHere();
    dialog.selected = -1;
    dialog.showDestroyedWalls = showDestroyedWalls == 1;
    dialog.enemiesCrossTreasure = enemiesCrossTreasure == 1;
    if (!platform.RunGameSetupDialog(dialog))
        return;

    const bool selected = dialog.selected >= 0 && dialog.selected < static_cast<int>(dialog.mapFiles.size());
    const std::string sel = selected ? dialog.mapFiles[dialog.selected] : std::string();
    if (!selected || TLevel::CountLevels(sel) == 0) {
        if (selected)
            platform.MessageBox("Quarrendell", UiText(uiFileDamaged, language), mbIconError, mbOK);
    } else {
        if (sel != mapFileName) {
            // The saved game belongs to the old map file.
            TSafeFile::Remove(savedGameName);
            if (gameMode == gmPlaying || gameMode == gmReady || gameMode == gmPaused)
                EndGameInProgress(mapFileName, recordFileName);
        }
        mapFileName = sel;
        // A map file drawn for a skin of its own brings it.
        for (int i = 0; i < skinCount; ++i)
            if (*skinTable[i].mapFile != '\0' && mapFileName == skinTable[i].mapFile) {
                skin = i;
                skinChanged = 1;
            }
        // The editor's unsaved level would be dropped by the reload: offer to save it first.
        EditorCloseQuery();
        editMapFileName = mapFileName;
        editLevelNumber = 1;
        editLevel.ReadLevel(editMapFileName, 1);
        editModified = 0;
        platform.Invalidate();
        TGameSK::ReplaceExtension(mapFileName, recordFileName, ".top");
    }
    const int32_t walls = showDestroyedWalls;
    const int32_t treasure = enemiesCrossTreasure;
    showDestroyedWalls = dialog.showDestroyedWalls ? 1 : 0;
    enemiesCrossTreasure = dialog.enemiesCrossTreasure ? 1 : 0;
    for (THuman& enemy : enemies)
        enemy.SetTreasureWalk(enemiesCrossTreasure);
    // The game goes on with the new options: its record says from when.
    if (walls != showDestroyedWalls || treasure != enemiesCrossTreasure)
        recorder.Options(showDestroyedWalls, enemiesCrossTreasure);
}
