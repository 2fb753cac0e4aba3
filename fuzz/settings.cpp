// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: whatever it holds, the game starts with values inside their bounds, and
// what it writes at close reads back as the same settings, written the same way again.
#include <memory>
#include <tuple>

#include "TFuzzFiles.h"
#include "app/TForm1.h"
#include "platform/headless/THeadlessPlatform.h"

namespace {

struct TFixture {
    THeadlessPlatform platform;
    std::unique_ptr<TForm1> form;
};

TFixture& Fixture()
{
    static TFixture fixture;
    if (!fixture.form) {
        fixture.form = std::make_unique<TForm1>(fixture.platform);
        fixture.form->FormCreate();
    }
    return fixture;
}

auto Values(const TFixture& fixture)
{
    const TForm1& f = *fixture.form;
    return std::make_tuple(f.soundOn, f.frameDelay, f.showToolPanel, fixture.platform.windowTop,
        fixture.platform.windowLeft, f.mapFileName, f.playerName, f.language, f.showDestroyedWalls,
        f.enemiesCrossTreasure, f.skin);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    TFixture& fixture = Fixture();
    TForm1& form = *fixture.form;
    const std::string file = Bytes(data, size);
    WriteWhole(TForm1::settingsFileName, file);

    form.SetDefaults(0);
    FUZZ_CHECK(form.ReadSettings() == 1);
    FUZZ_CHECK(ReadWhole(TForm1::settingsFileName) == file);
    FUZZ_CHECK(form.frameDelay >= 6 && form.frameDelay <= 401);
    FUZZ_CHECK(form.language == 0 || form.language == 1);
    FUZZ_CHECK(form.showDestroyedWalls == 0 || form.showDestroyedWalls == 1);
    FUZZ_CHECK(form.enemiesCrossTreasure == 0 || form.enemiesCrossTreasure == 1);
    FUZZ_CHECK(form.skin >= 0 && form.skin <= 2);
    // The map file is a bare name in the working folder, never a path elsewhere.
    FUZZ_CHECK(!form.mapFileName.empty() && form.mapFileName != "." && form.mapFileName != "..");
    FUZZ_CHECK(form.mapFileName.find('/') == std::string::npos);
    FUZZ_CHECK(form.mapFileName.find('\0') == std::string::npos);
    FUZZ_CHECK(form.playerName.size() <= static_cast<std::size_t>(TGameSK::maxNameLength));
    FUZZ_CHECK(form.playerName.find('\n') == std::string::npos);

    const auto read = Values(fixture);
    form.WriteSettings();
    const std::string written = ReadWhole(TForm1::settingsFileName);
    form.SetDefaults(0);
    FUZZ_CHECK(form.ReadSettings() == 1);
    FUZZ_CHECK(Values(fixture) == read);
    form.WriteSettings();
    FUZZ_CHECK(ReadWhole(TForm1::settingsFileName) == written);
    return 0;
}
