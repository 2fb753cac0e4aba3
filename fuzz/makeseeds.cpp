// Writes the fuzz targets' seed corpora: the shipped map files, and files of the other kinds
// as the game's own writers make them, each with a few damaged neighbours.
// Usage: makeseeds <game data folder> <corpus folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "platform/headless/THeadlessPlatform.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Seed(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

void MapSeeds(const fs::path& data, const fs::path& out)
{
    const fs::path folder = out / "mapfile";
    const std::string header(TLevel::mapHeader, TLevel::mapHeaderSize);
    std::string first;
    for (const char* name : {"delvex.lvl", "vorlum.lvl"}) {
        const std::string map = Read(data / name);
        Seed(folder, name, map);
        if (first.empty())
            first = map.substr(0, TLevel::mapHeaderSize + TLevel::mapRecordSize);
    }
    Seed(folder, "empty", "");
    Seed(folder, "header-only", header);
    Seed(folder, "one-level", first);
    Seed(folder, "cut-in-exit", first.substr(0, first.size() - 1));
    Seed(folder, "cut-in-cells", first.substr(0, first.size() - 3));
    Seed(folder, "short-header", header.substr(0, 20));
    std::string foreign = first;
    foreign[0] = 'X';
    Seed(folder, "foreign-header", foreign);
    std::string exitOff = first;
    exitOff[exitOff.size() - 2] = static_cast<char>(TLevel::rows);
    exitOff[exitOff.size() - 1] = static_cast<char>(0xFF);
    Seed(folder, "exit-off-grid", exitOff);
}

void ScoreSeeds(const fs::path& work, const fs::path& out)
{
    const fs::path folder = out / "scores";
    const std::string table = (work / "seed.top").string();
    TGameSK::CreateScoreFile(table);
    Seed(folder, "empty-table", Read(table));
    TGameSK game;
    const struct {
        int32_t score;
        int32_t level;
        const char* name;
    } results[] = {
        {120, 3, "Player"},
        {4500, 12, "A name as long as the field will hold it"},
        {999999999, 100, "\xC8\xE3\xF0\xEE\xEA"}, // a Russian name in the game's code page
        {1, 1, ""},
    };
    for (const auto& result : results) {
        game.Score = result.score;
        game.Level = result.level;
        game.EnterResult(result.name, "delvex.lvl", table);
    }
    const std::string full = Read(table);
    Seed(folder, "four-results", full);
    Seed(folder, "short-table", full.substr(0, 100));
    Seed(folder, "long-table", full + full.substr(0, 77));
    Seed(folder, "nothing", "");
}

void SaveSeeds(const fs::path& work, const fs::path& out)
{
    const fs::path folder = out / "savegame";
    const std::string saved = (work / "seed.sav").string();
    TGameSK game;
    const struct {
        int32_t score, level, lives;
        const char* name;
        const char* seed;
    } games[] = {
        {0, 1, 10, "Player", "new-game"},
        {99999, 99, 99, "Twenty-nine-characters-name..", "largest"},
        {370, 4, 1, "Zoe", "last-life"},
    };
    for (const auto& g : games) {
        game.Score = g.score;
        game.Level = g.level;
        game.Lives = g.lives;
        game.SaveGame(g.name, saved);
        Seed(folder, g.seed, Read(saved));
    }
    Seed(folder, "no-lives", "370\n4\n0\nZoe\n");
    Seed(folder, "level-too-far", "370\n100\n3\nZoe\n");
    Seed(folder, "negative-score", "-5\n4\n3\nZoe\n");
    Seed(folder, "no-name", "370\n4\n3\n");
    Seed(folder, "nothing", "");
}

void SettingsSeeds(const fs::path& work, const fs::path& out)
{
    const fs::path folder = out / "settings";
    const fs::path old = fs::current_path();
    fs::current_path(work);
    {
        THeadlessPlatform platform;
        TForm1 form(platform);
        form.FormCreate();
        form.FormClose();
    }
    const std::string defaults = Read(work / TForm1::settingsFileName);
    fs::current_path(old);
    Seed(folder, "defaults", defaults);
    Seed(folder, "every-option", "0\n41\n0\n300\n250\nvorlum.lvl\nZoe\n1\n1\n1\n2\n");
    Seed(folder, "name-of-words", "1\n76\n1\n20\n177\ndelvex.lvl\nAnna Maria\n0\n0\n0\n1\n");
    Seed(folder, "empty-name", "1\n76\n1\n20\n177\ndelvex.lvl\n\n0\n0\n0\n1\n");
    Seed(folder, "out-of-range", "7\n-3\n9\n-20\n99999\n../elsewhere.lvl\nP\n5\n-1\n2\n3\n");
    Seed(folder, "cut-short", defaults.substr(0, defaults.size() / 2));
    Seed(folder, "nothing", "");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeseeds <game data folder> <corpus folder>\n");
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    const fs::path work = out / "work";
    fs::remove_all(work);
    fs::create_directories(work);
    MapSeeds(data, out);
    ScoreSeeds(work, out);
    SaveSeeds(work, out);
    SettingsSeeds(work, out);
    fs::remove_all(work);
    return 0;
}
