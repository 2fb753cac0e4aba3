// SPDX-License-Identifier: GPL-3.0-or-later
// The map files as built: every level is well formed, and the hero alone can win it in the
// real game.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "TLevelPicture.h"
#include "app/TForm1.h"
#include "files/TLevelNames.h"
#include "platform/headless/THeadlessPlatform.h"
#include "rules/TLevel.h"
#include "solver/TLevelSolver.h"
#include "view/TSkins.h"

namespace {

// The map files the game ships, with the skin each is shown in and the name its pictures
// begin with.
struct TMapFile {
    const char* name;
    int levelCount;
    int skin;
    const char* pictureName;
};

const TMapFile mapFiles[] = {
    {"delvex.lvl", 100, skinQuarrendell, "level"},
    {"vorlum.lvl", 30, skinNewVorlum, "vorlum"},
    {"lessons.lvl", 20, skinQuarrendell, "lesson"},
};

std::string MapPath(const TMapFile& map) { return std::string(QUARRENDELL_DATA_DIR) + "/" + map.name; }

std::string Stem(const TMapFile& map)
{
    const std::string name = map.name;
    return name.substr(0, name.find('.'));
}

TLevel ReadMapLevel(const TMapFile& map, int number)
{
    TLevel level;
    EXPECT_EQ(level.ReadLevel(MapPath(map), number), 1) << map.name << " level " << number;
    return level;
}

int CountCells(const TLevel& level, int code)
{
    int n = 0;
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            n += level.GetCell(r, c) == code;
    return n;
}

// The real game in a working folder of its own, playing one level in the given skin, by
// default with its enemies left out.
class TRealGame {
public:
    explicit TRealGame(const TLevel& level, bool withEnemies = false, int skin = skinQuarrendell)
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/quarrendell-levels-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        platform.keyUpHandler = [this](int key) { form.FormKeyUp(key, 0); };

        TLevel alone = level;
        for (int r = 0; r < TLevel::rows; ++r)
            for (int c = 0; c < TLevel::cols; ++c)
                if (alone.GetCell(r, c) == tileEnemy && !withEnemies)
                    alone.SetCell(r, c, tileEmpty);
        // A second level behind it, so that winning shows as the next level starting.
        alone.WriteLevel("delvex.lvl", 1);
        alone.WriteLevel("delvex.lvl", 2);
        form.FormCreate();
        SelectSkin(form, skin);
        form.Newgame1Click();
    }
    ~TRealGame()
    {
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }

    // Plays the script as key presses, one pass of the main loop a tick; the ticks until the
    // level was won, or -1.
    int Play(const std::vector<TKeyPress>& script, int maxTicks)
    {
        static const int keys[] = {0, vkUp, vkRight, vkDown, vkLeft, vkSpace};
        std::size_t next = 0;
        for (int tick = 0; tick < maxTicks; ++tick) {
            for (; next < script.size() && script[next].tick == tick; ++next) {
                form.FormKeyDown(keys[script[next].key], 0);
                form.FormKeyUp(keys[script[next].key], 0);
            }
            form.LoopPass(true);
            if (form.gameSK.Level == 2)
                return tick + 1;
        }
        return -1;
    }

    int Played(int soundIndex) const
    {
        return static_cast<int>(std::count(platform.sound.played.begin(), platform.sound.played.end(),
                                           form.sounds[soundIndex]));
    }

    std::filesystem::path oldDir;
    std::string dir;
    THeadlessPlatform platform;
    TForm1 form{platform};
};

void PrintTo(const TMapFile& map, std::ostream* out) { *out << map.name; }

class EveryMapFile : public testing::TestWithParam<TMapFile> {};

TEST_P(EveryMapFile, HoldsTheLevels)
{
    EXPECT_GE(TLevel::CountLevels(MapPath(GetParam())), GetParam().levelCount);
}

// Every level a player meets has a name and a hint beside it, and no line is left over.
TEST_P(EveryMapFile, NamesEveryLevelWithAHint)
{
    TLevelNames names;
    ASSERT_TRUE(names.Read(TLevelNames::FileNameFor(MapPath(GetParam()))));
    const int count = TLevel::CountLevels(MapPath(GetParam()));
    EXPECT_EQ(names.Count(), count);
    for (int n = 1; n <= count; ++n) {
        EXPECT_NE(names.Name(n), "") << "level " << n;
        EXPECT_GE(names.Hint(n).size(), 20u) << "level " << n << " (" << names.Name(n) << ")";
    }
}

// A Russian player reads every level's name and hint in Russian: the translation has a line a
// level, each in Cyrillic, none left in English.
TEST_P(EveryMapFile, TranslatesEveryNameAndHintIntoRussian)
{
    const auto cyrillic = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
    };
    TLevelNames translation;
    ASSERT_TRUE(translation.Read(TLevelNames::TranslationFileNameFor(MapPath(GetParam()))));
    const int count = TLevel::CountLevels(MapPath(GetParam()));
    EXPECT_EQ(translation.Count(), count);
    for (int n = 1; n <= count; ++n) {
        EXPECT_TRUE(cyrillic(translation.Name(n))) << "level " << n << " (" << translation.Name(n) << ")";
        EXPECT_GE(translation.Hint(n).size(), 20u) << "level " << n;
        EXPECT_TRUE(cyrillic(translation.Hint(n))) << "level " << n;
    }
}

// One level of one map file.
struct TLevelCase {
    const TMapFile* map;
    int number;
};

std::vector<TLevelCase> EveryLevelCase()
{
    std::vector<TLevelCase> cases;
    for (const TMapFile& map : mapFiles)
        for (int n = 1; n <= map.levelCount; ++n)
            cases.push_back({&map, n});
    return cases;
}

void PrintTo(const TLevelCase& level, std::ostream* out) { *out << level.map->name << " level " << level.number; }

class EveryLevel : public testing::TestWithParam<TLevelCase> {
protected:
    TLevel Read() const { return ReadMapLevel(*GetParam().map, GetParam().number); }
};

TEST_P(EveryLevel, IsWellFormed)
{
    const TLevel level = Read();
    // A start mark leaves an empty cell behind: under a ladder it would cut the climb. Over an
    // empty cell the figure would be drawn in mid-air and fall at once.
    for (int r = 1; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c) {
            const int code = level.GetCell(r, c);
            if (code == tileHero || code == tileEnemy) {
                EXPECT_NE(level.GetCell(r - 1, c), tileLadder) << "start mark under a ladder at " << r << "," << c;
                if (r + 1 < TLevel::rows) {
                    EXPECT_NE(level.GetCell(r + 1, c), tileEmpty) << "start mark in mid-air at " << r << "," << c;
                }
            }
        }
    EXPECT_EQ(CountCells(level, tileHero), 1);
    EXPECT_GE(CountCells(level, tileTreasure), 1);
    EXPECT_LE(CountCells(level, tileEnemy), 50);
    const int exitCell = level.GetCell(level.exitRow, level.exitCol);
    EXPECT_TRUE(exitCell == tileEmpty || exitCell == tileLadder) << "exit on code " << exitCell;
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c) {
            const int code = level.GetCell(r, c);
            EXPECT_TRUE(code == tileEmpty || code == tileConcrete || code == tileTreasure || code == tileLadder
                        || code == tileRope || code == tileBrick || code == tileHero || code == tileEnemy)
                << "cell " << r << "," << c << " holds " << code;
        }
}

// The proof: a search over the rules finds presses by which the hero alone takes every
// treasure and reaches the open exit, and the real game, given those presses, is won.
TEST_P(EveryLevel, IsWonAloneInTheRealGame)
{
    const TLevel level = Read();
    const auto begin = std::chrono::steady_clock::now();
    const TSolverResult found = TLevelSolver().Solve(level);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ASSERT_TRUE(found.Won()) << "no way found among " << found.states << " states; stuck at " << found.row << ","
                             << found.col;

    TRealGame game(level);
    EXPECT_EQ(game.Play(found.script, found.ticks + 100), found.ticks) << ScriptText(found.script);
    EXPECT_EQ(game.Played(sndGold), CountCells(level, tileTreasure));
    EXPECT_EQ(game.form.gameSK.Lives, 10 + CountCells(level, tileTreasure) / 10); // a life every tenth treasure
    std::printf("%s level %d: won in %d ticks with %zu presses, found among %zu states in %.2f s\n",
                GetParam().map->name, GetParam().number, found.ticks, found.script.size(), found.states, seconds);
}

INSTANTIATE_TEST_SUITE_P(MapFiles, EveryLevel, testing::ValuesIn(EveryLevelCase()),
                         [](const testing::TestParamInfo<TLevelCase>& info) {
                             return Stem(*info.param.map) + "_" + std::to_string(info.param.number);
                         });

// Pictures of every level to look at, next to the build's data: the plan with the exit
// marked, and the first frame of the real game in the map file's skin.
TEST_P(EveryMapFile, DrawsEveryLevel)
{
    const TMapFile& map = GetParam();
    const std::filesystem::path dir = std::filesystem::path(QUARRENDELL_DATA_DIR).parent_path() / "level_plans";
    std::filesystem::create_directories(dir);
    const int count = TLevel::CountLevels(MapPath(map));
    for (int n = 1; n <= count; ++n) {
        const TLevel level = ReadMapLevel(map, n);
        char plan[48], frame[48];
        std::snprintf(plan, sizeof plan, "%s%02d.png", map.pictureName, n);
        std::snprintf(frame, sizeof frame, "%s%02d_game.png", map.pictureName, n);
        EXPECT_TRUE(WritePng((dir / plan).string(), DrawLevelPlan(level))) << plan;
        TRealGame game(level, true, map.skin);
        EXPECT_EQ(game.form.enemyCount, CountCells(level, tileEnemy));
        EXPECT_TRUE(WritePng((dir / frame).string(), game.platform.lastFrame)) << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(MapFiles, EveryMapFile, testing::ValuesIn(mapFiles),
                         [](const testing::TestParamInfo<TMapFile>& info) { return Stem(info.param); });

} // namespace
