// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzz targets' seed corpora: the shipped map files, and files of the other kinds
// as the game's own writers make them, each with a few damaged neighbours.
// Usage: makeseeds <game data folder> <corpus folder>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/TForm1.h"
#include "files/TShellSettings.h"
#include "files/TReplay.h"
#include "platform/headless/THeadlessPlatform.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, with no error raised. Binary mode keeps
// every byte as it stands, which matters on systems that translate line ends.
std::string Read(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder is made on demand, so callers need no set-up of their own. A seed of the same name is
// overwritten, and the temporary stream is closed by the end of its statement, so the bytes are on
// file when this returns.
void Seed(const fs::path& folder, const std::string& name, const std::string& bytes)
{
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

void MapSeeds(const fs::path& data, const fs::path& out)
{
    const fs::path folder = out / "mapfile";
    const std::string header(TLevel::mapHeader, TLevel::mapHeaderSize);
    // The header and first record of the first map that is not empty; the one-level seed and the
    // damaged ones below are all cut from it.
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
    // A record ends with the exit's row and then its column. One byte less leaves a row without a
    // column; the next seed, three bytes less, loses both and the last cell too.
    Seed(folder, "cut-in-exit", first.substr(0, first.size() - 1));
    Seed(folder, "cut-in-cells", first.substr(0, first.size() - 3));
    Seed(folder, "short-header", header.substr(0, 20));
    std::string foreign = first;
    // One wrong header byte is enough to make the file somebody else's, which neither a save nor a
    // delete may change.
    foreign[0] = 'X';
    Seed(folder, "foreign-header", foreign);
    std::string exitOff = first;
    // Rows count from 0, so TLevel::rows is the first number past the grid. The column becomes
    // 255, and the map target expects both to read back as 0.
    exitOff[exitOff.size() - 2] = static_cast<char>(TLevel::rows);
    exitOff[exitOff.size() - 1] = static_cast<char>(0xFF);
    Seed(folder, "exit-off-grid", exitOff);
}

void ScoreSeeds(const fs::path& work, const fs::path& out)
{
    const fs::path folder = out / "scores";
    const std::string table = (work / "seed.top").string();
    TGameSK::CreateScoreFile(table);
    // The table has to be read here, before the loop below enters results into the same file.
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
    // All four results go into one table, so it is read only after the loop.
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
        // Every game is saved under the same path, so each file is taken before the next round
        // writes there.
        Seed(folder, g.seed, Read(saved));
    }
    // Written by hand, one value a line: score, level, lives, name. Each of the next seeds spoils
    // one of them, as here with 0 lives, or leaves the name out.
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
    // The form keeps its settings under a bare file name, so the process moves into the work
    // folder to have them written there, and moves back once they are read.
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

void ShellSettingsSeeds(const fs::path& out)
{
    const fs::path folder = out / "shellsettings";
    TShellSettings chosen;
    // Taken before any field is changed, so this is the text of a freshly made object.
    Seed(folder, "defaults", chosen.Text());
    chosen.scale = TShellSettings::maxScale;
    chosen.fullscreen = true;
    chosen.pauseWhenInactive = false;
    Seed(folder, "every-option", chosen.Text());
    Seed(folder, "windows-lines", "scale=2\r\nfullscreen=1\r\n");
    Seed(folder, "bad-values", "scale=0\nscale=99\nfullscreen=yes\npause_when_inactive=-1\nscale=+3\n");
    Seed(folder, "other-keys", "colour=red\nscale=3\nkey_left=37\n");
    Seed(folder, "nothing", "");
}

// Four numbers each: the saved left and top, the window's size, then screens.
void PlacementSeeds(const fs::path& out)
{
    const fs::path folder = out / "placement";
    const auto numbers = [](std::initializer_list<int32_t> values) {
        std::string bytes;
        // Each number goes in as its four raw bytes, in the byte order of the machine that makes
        // the seeds.
        for (int32_t v : values)
            bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
        return bytes;
    };
    Seed(folder, "designed-place", numbers({177, 20, 480, 459, 0, 0, 1920, 1080}));
    // The window spans 1800 to 2760 across, so it straddles the edge at 1920 where the second
    // screen begins.
    Seed(folder, "two-screens", numbers({1800, 0, 960, 918, 0, 0, 1920, 1080, 1920, 0, 1280, 1024}));
    Seed(folder, "off-every-screen", numbers({-5000, 9000, 480, 459, 0, 0, 1024, 768}));
    // Left plus width, 2147483647 + 480, does not fit in 32 bits, so this seed reaches any sum
    // done without a wider type.
    Seed(folder, "end-of-int", numbers({2147483647, 2147483647, 480, 459, 0, 0, 1920, 1080}));
    Seed(folder, "larger-than-the-screen", numbers({10, 10, 3840, 2160, 0, 0, 1920, 1080}));
    Seed(folder, "no-screen", numbers({177, 20, 480, 459}));
}

// The first byte is the fuzz target's own: 1 makes the file huge and sparse.
void SoundSeeds(const fs::path& data, const fs::path& out)
{
    const fs::path folder = out / "sound";
    for (const char* name : {"step.wav", "drop.wav", "gold.wav"})
        Seed(folder, name, std::string(1, '\0') + Read(data / name));
    Seed(folder, "huge", std::string(1, '\1') + Read(data / "step.wav"));
    // The lowest n bytes of v, least significant first, as WAV stores its numbers: le(1000, 4)
    // gives E8 03 00 00.
    const auto le = [](uint32_t v, int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        return bytes;
    };
    // 8-bit mono at a low rate: a few bytes that play for long.
    const std::string samples(2000, '\x80');
    // The RIFF size counts what follows its own field: 36 bytes of headers and 2000 samples make
    // 2036. At 1000 bytes a second the sound lasts two seconds.
    const std::string slow = "RIFF" + le(36 + samples.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
        le(1000, 4) + le(1000, 4) + le(1, 2) + le(8, 2) + "data" + le(samples.size(), 4) + samples;
    Seed(folder, "slow", std::string(1, '\0') + slow);
    // Thirty bytes end inside the fmt chunk, halfway through the byte rate, which takes up bytes
    // 28 to 31.
    Seed(folder, "cut-header", std::string(1, '\0') + slow.substr(0, 30));
    Seed(folder, "nothing", std::string(1, '\0'));
}

// Games played on the shipped first level: one given up at once, one that wins the level
// (so that a level read is among its items) and then gives up.
void ReplaySeeds(const fs::path& data, const fs::path& work, const fs::path& out)
{
    const fs::path folder = out / "replayfile";
    const fs::path old = fs::current_path();
    const fs::path place = work / "replays-made";
    fs::create_directories(place);
    // The game opens its map by bare name, so it needs a copy in the folder it runs in. copy_file
    // throws if the target exists; main clears the work folder beforehand.
    fs::copy_file(data / "delvex.lvl", place / "delvex.lvl");
    fs::current_path(place);
    const struct {
        const char* seed;
        const char* keys; // key and pass, as "R@0"; B gives up, + digs, E pauses
        // Must exceed the last key's pass: 80 leaves ten more passes after B@69.
        int passes;
    } games[] = {
        {"given-up", "R@0 +@20 E@30 R@40 B@60 B@61 B@62 B@63 B@64 B@65 B@66 B@67 B@68 B@69", 80},
        {"level-won", "R@0 U@3 L@42 U@45 D@51 U@53 R@61 L@64 U@67 D@76 U@78 L@86 U@89 R@92 U@95 +@125 "
                      "L@131 U@134 L@144 U@147 R@192 U@195 L@295 U@298 L@318 U@321 D@330 U@333 R@381 U@384 "
                      "D@390 U@392 +@398 R@400 L@403 U@406 R@416 U@419 B@530 B@531 B@532 B@533 B@534 B@535 "
                      "B@536 B@537 B@538 B@539",
            560},
    };
    std::vector<std::string> made;
    for (const auto& game : games) {
        THeadlessPlatform platform;
        TForm1 form(platform);
        platform.keyUpHandler = [&form](int key) { form.FormKeyUp(key, 0); };
        form.FormCreate();
        // The keys are timed to single passes, so the random numbers must be the same on every run
        // for the game to unfold as scripted.
        form.playLevel.random.Seed(20240611);
        form.Newgame1Click();
        std::vector<std::pair<int, int>> presses;
        // For "R@40 B@60" the name is R, and atoi reads from two characters on and stops at the
        // space, giving 40. Any letter not listed, E among them, becomes Escape.
        for (const char* k = game.keys; *k;) {
            const char name = *k;
            const int pass = std::atoi(k + 2);
            const int key = name == 'R' ? vkRight : name == 'L' ? vkLeft : name == 'U' ? vkUp : name == 'D' ? vkDown
                : name == '+' ? vkSpace : name == 'B' ? vkBack : vkEscape;
            presses.push_back({pass, key});
            while (*k && *k != ' ')
                ++k;
            while (*k == ' ')
                ++k;
        }
        std::size_t next = 0;
        for (int pass = 0; pass < game.passes; ++pass) {
            // The script must be in rising order of pass: next only moves forward, so a key whose
            // pass has gone by would hold back itself and all keys after it.
            for (; next < presses.size() && presses[next].first == pass; ++next) {
                form.FormKeyDown(presses[next].second, 0);
                form.FormKeyUp(presses[next].second, 0);
            }
            form.LoopPass(true);
        }
        // The name belongs to the form, so the replay is read before this round ends and the form
        // is destroyed.
        const std::string replay = Read(form.keptReplayName);
        Seed(folder, game.seed, replay);
        made.push_back(replay);
    }
    fs::current_path(old);
    const std::string& first = made[0];
    Seed(folder, "cut-short", first.substr(0, first.size() / 2));
    std::string flipped = first;
    // Flips a single bit a third of the way in and leaves the length alone.
    flipped[flipped.size() / 3] = static_cast<char>(flipped[flipped.size() / 3] ^ 0x10);
    Seed(folder, "a-byte-changed", flipped);
    Seed(folder, "magic-only", first.substr(0, 8));
    // A whole, well-formed file whose first arrow was changed: its game departs.
    TReplay departs;
    // The low three bits of an item hold the direction. The seed is made only if the first item is
    // a turn to the right; otherwise it is left out without a message.
    if (departs.Parse(reinterpret_cast<const uint8_t*>(first.data()), first.size()) && !departs.items.empty() &&
        (departs.items[0] & 0x07) == dirRight) {
        // Only the direction bits change; the upper five stay. Bytes() then writes the whole file
        // anew from the items, unlike the raw flip above.
        departs.items[0] = static_cast<uint8_t>((departs.items[0] & ~0x07) | dirLeft);
        const std::vector<uint8_t> bytes = departs.Bytes();
        Seed(folder, "departs", std::string(bytes.begin(), bytes.end()));
    }
    Seed(folder, "nothing", "");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeseeds <game data folder> <corpus folder>\n");
        return 2;
    }
    // Made absolute at once, since the settings and replay seeds change the current folder and
    // relative paths would then point elsewhere.
    const fs::path data = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    const fs::path work = out / "work";
    // Clears what an interrupted run may have left. Only the work folder is emptied; seeds already
    // in the corpus stay unless one of the same name is written.
    fs::remove_all(work);
    fs::create_directories(work);
    MapSeeds(data, out);
    ScoreSeeds(work, out);
    SaveSeeds(work, out);
    SettingsSeeds(work, out);
    ShellSettingsSeeds(out);
    PlacementSeeds(out);
    SoundSeeds(data, out);
    ReplaySeeds(data, work, out);
    fs::remove_all(work);
    return 0;
}
