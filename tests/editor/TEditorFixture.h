// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/TForm1.h"
#include "editor/TForm2.h"
#include "platform/headless/THeadlessPlatform.h"
#include "rules/TLevel.h"

// Level k of a test map file: concrete along the bottom, a treasure at column k - 1 of the top
// row (so that every level differs) and the exit at row 1, column k.
inline TLevel NumberedLevel(int k)
{
    TLevel level;
    for (int c = 0; c < TLevel::cols; ++c)
        level.SetCell(TLevel::rows - 1, c, tileConcrete);
    level.SetCell(0, (k - 1) % TLevel::cols, tileTreasure);
    level.SetExit(1, k % TLevel::cols);
    return level;
}

inline bool SameLevel(const TLevel& a, const TLevel& b)
{
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            if (a.grid[r][c] != b.grid[r][c])
                return false;
    return a.exitRow == b.exitRow && a.exitCol == b.exitCol;
}

// The levels of a map file, as the game reads them.
inline std::vector<TLevel> MapLevels(const std::string& name)
{
    std::vector<TLevel> levels;
    const int n = TLevel::CountLevels(name);
    for (int k = 1; k <= n; ++k) {
        TLevel level;
        level.ReadLevel(name, k);
        levels.push_back(level);
    }
    return levels;
}

// A fresh working folder holding delvex.lvl with `levels` numbered levels, the test platform,
// the main window's logic after FormCreate and the Edit Tools window's logic after its own.
class TEditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/quarrendell-editor-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        platform.keyUpHandler = [this](int key) { form.FormKeyUp(key, 0); };
        platform.sound.initializeResult = 0;
        WriteLevels(levelsAtStart);
        form.FormCreate();
        tools = std::make_unique<TForm2>(form);
        tools->FormCreate();
    }
    void TearDown() override
    {
        tools.reset();
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }

    static void WriteLevels(int n)
    {
        TLevel::CreateMapFile(mapName);
        for (int k = 1; k <= n; ++k)
            NumberedLevel(k).WriteLevel(mapName, k);
    }

    // Client pixel at the middle of a cell.
    static int X(int col) { return col * 16 + 8; }
    static int Y(int row) { return row * 20 + 10; }

    void Key(int key) { form.FormKeyDown(key, 0); }

    const THeadlessPlatform::TMessage& LastMessage()
    {
        static const THeadlessPlatform::TMessage none{};
        return platform.messages.empty() ? none : platform.messages.back();
    }

    static constexpr const char* mapName = "delvex.lvl";
    int levelsAtStart = 5;
    std::filesystem::path oldDir;
    std::string dir;
    THeadlessPlatform platform;
    TForm1 form{platform};
    std::unique_ptr<TForm2> tools;
};
