// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "app/TForm1.h"
#include "app/TGameSK.h"
#include "files/TShellSettings.h"
#include "platform/headless/THeadlessPlatform.h"
#include "rules/TLevel.h"

// Every write the game makes in its working folder, each with the state it finds there before
// (made by `prepare` through bare names in the current folder) and a reading of its file.
struct TFileOp {
    const char* name;
    const char* file;
    bool wholeFile;        // built beside its target and renamed over it
    void (*prepare)();     // the old state; may leave the file missing
    int (*run)();          // 1 reported success, 0 reported failure, -1 reports nothing
    bool (*read)();        // the game's reader of the file found something there
};

namespace fileops {

inline void Put(const char* name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

inline TLevel NumberedLevel(int n)
{
    TLevel level;
    for (int c = 0; c < TLevel::cols; ++c)
        level.grid[TLevel::rows - 1][c] = 1 + (n + c) % 3;
    level.exitRow = n % TLevel::rows;
    return level;
}

inline void MapOf(const char* name, int levels)
{
    TLevel::CreateMapFile(name);
    for (int n = 1; n <= levels; ++n)
        NumberedLevel(n).WriteLevel(name, 0);
}

// One main window for the settings, made once: the writes change only the fields it writes.
inline TForm1& SettingsForm()
{
    static THeadlessPlatform platform;
    static TForm1 form(platform);
    return form;
}

inline int WriteSettings()
{
    TForm1& form = SettingsForm();
    form.soundOn = 0;
    form.frameDelay = 140;
    form.showToolPanel = 0;
    form.mapFileName = "vorlum.lvl";
    form.playerName = "Ann Lee";
    form.language = 1;
    form.skin = 2;
    form.WriteSettings();
    return -1;
}

inline int SaveGame()
{
    TGameSK game;
    game.Score = 720;
    game.Level = 4;
    game.Lives = 6;
    return game.SaveGame("Ann", "delvex.sav") == 0 ? 1 : 0;
}

inline int EnterResult()
{
    TGameSK game;
    game.NewGame();
    game.Score = 950;
    return game.EnterResult("Ann", "delvex.lvl", "delvex.top") == 0 ? 1 : 0;
}

inline bool ReadSavedGame()
{
    TGameSK game;
    std::string name;
    return game.LoadGame(name, "delvex.sav") == 0;
}

inline bool ReadScores()
{
    TGameSK::TScoreRecord row{};
    TGameSK::ReadScoreRow(row, 0, "delvex.top");
    std::string score;
    TGameSK::ScoreField(score, row, 1);
    return !score.empty();
}

inline bool ReadMap(const char* name)
{
    TLevel level;
    return level.ReadLevel(name, 1) == 1;
}

inline const TFileOp ops[] = {
    {"save game", "delvex.sav", true, [] { Put("delvex.sav", "15\n2\n3\nOld\n"); }, SaveGame, ReadSavedGame},
    {"enter a result", "delvex.top", true, [] { TGameSK::CreateScoreFile("delvex.top"); }, EnterResult,
        ReadScores},
    {"new score table", "delvex.top", true, [] {}, [] { return TGameSK::CreateScoreFile("delvex.top"); },
        ReadScores},
    {"settings", "delvex.dat", true, [] { Put("delvex.dat", "1\n41\n1\n20\n177\ndelvex.lvl\nZoe\n0\n0\n0\n0\n"); },
        WriteSettings, [] {
            THeadlessPlatform platform;
            TForm1 form(platform);
            return form.ReadSettings() == 1;
        }},
    {"window settings", TShellSettings::fileName, true, [] { Put(TShellSettings::fileName, "scale=2\n"); },
        [] {
            TShellSettings settings;
            settings.scale = 3;
            settings.fullscreen = true;
            return settings.Write() ? 1 : 0;
        },
        [] { return TShellSettings().Read(); }},
    {"new map file", "x.lvl", true, [] { MapOf("x.lvl", 2); }, [] { return TLevel::CreateMapFile("x.lvl"); },
        [] { return ReadMap("x.lvl"); }},
    {"delete a level", "x.lvl", true, [] { MapOf("x.lvl", 3); },
        [] { return TLevel().RemoveLevel("x.lvl", 2) ? 1 : 0; }, [] { return ReadMap("x.lvl"); }},
    {"level into a new map file", "y.lvl", true, [] {}, [] { return NumberedLevel(9).WriteLevel("y.lvl", 2); },
        [] { return ReadMap("y.lvl"); }},
    // Six levels: the last page of the file has less room than a record needs.
    {"append a level", "x.lvl", false, [] { MapOf("x.lvl", 6); },
        [] { return NumberedLevel(9).WriteLevel("x.lvl", 0); }, [] { return ReadMap("x.lvl"); }},
};

} // namespace fileops
