// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game, loaded as the menu's Load game loads it: a damaged file is refused with the
// running game left as it was, an accepted one holds a game that can be played and saves back
// to a file that loads to the same game. Loading never changes the file.
#include <cctype>
#include <memory>

#include "TFuzzFiles.h"
#include "app/TForm1.h"
#include "platform/headless/THeadlessPlatform.h"

namespace {

struct TFixture {
    THeadlessPlatform platform;
    std::unique_ptr<TForm1> form;
};

// A window's logic over a small map file of its own, made once.
TFixture& Fixture()
{
    static TFixture fixture;
    if (!fixture.form) {
        TLevel level;
        level.Clear();
        for (int c = 0; c < TLevel::cols; ++c)
            level.SetCell(TLevel::rows - 1, c, tileConcrete);
        level.SetCell(TLevel::rows - 2, 3, tileHero);
        level.SetCell(TLevel::rows - 2, 20, tileEnemy);
        level.SetCell(TLevel::rows - 2, 10, tileTreasure);
        TLevel::CreateMapFile(TForm1::defaultMapFileName);
        for (int n = 0; n < 3; ++n)
            FUZZ_CHECK(level.WriteLevel(TForm1::defaultMapFileName, 0) == 1);
        fixture.form = std::make_unique<TForm1>(fixture.platform);
        fixture.form->FormCreate();
    }
    return fixture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    TFixture& fixture = Fixture();
    TForm1& form = *fixture.form;
    const std::string file = Bytes(data, size);
    WriteWhole(TForm1::savedGameName, file);

    form.gameMode = gmIdle;
    form.gameSK.Score = 4321;
    form.gameSK.Level = 7;
    form.gameSK.Lives = 2;
    form.playerName = "Before";
    fixture.platform.messages.clear();
    const int framesBefore = fixture.platform.frameCount;

    form.Loadgame1Click();
    FUZZ_CHECK(ReadWhole(TForm1::savedGameName) == file);
    if (!fixture.platform.messages.empty()) {
        // Refused: one message, and the game the player had goes on as it was.
        FUZZ_CHECK(fixture.platform.messages.size() == 1);
        FUZZ_CHECK(form.gameMode == gmIdle);
        FUZZ_CHECK(form.gameSK.Score == 4321 && form.gameSK.Level == 7 && form.gameSK.Lives == 2);
        FUZZ_CHECK(form.playerName == "Before");
        return 0;
    }
    FUZZ_CHECK(form.gameMode == gmReady);
    FUZZ_CHECK(fixture.platform.frameCount > framesBefore);
    const TGameSK loaded = form.gameSK;
    FUZZ_CHECK(loaded.Score >= 0 && loaded.Score <= TGameSK::maxSavedScore);
    FUZZ_CHECK(loaded.Level >= 1 && loaded.Level <= TGameSK::maxSavedLevel);
    FUZZ_CHECK(loaded.Lives >= 1 && loaded.Lives <= TGameSK::maxSavedLives);
    FUZZ_CHECK(loaded.GameFlag == 1 && loaded.TestFlag == 0);
    FUZZ_CHECK(form.playerName.size() <= static_cast<std::size_t>(TGameSK::maxNameLength));
    for (char c : form.playerName)
        FUZZ_CHECK(c != '\0' && !std::isspace(static_cast<unsigned char>(c)));

    // Saved again, the game loads as the same game, and saving that gives the same file.
    FUZZ_CHECK(loaded.SaveGame(form.playerName, "again.sav") == 0);
    TGameSK again;
    std::string name;
    FUZZ_CHECK(again.LoadGame(name, "again.sav") == 0);
    FUZZ_CHECK(again.Score == loaded.Score && again.Level == loaded.Level && again.Lives == loaded.Lives);
    FUZZ_CHECK(name == form.playerName);
    const std::string saved = ReadWhole("again.sav");
    FUZZ_CHECK(again.SaveGame(name, "again.sav") == 0);
    FUZZ_CHECK(ReadWhole("again.sav") == saved);
    return 0;
}
