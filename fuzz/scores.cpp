// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score file and its screen: rows read as the bytes stand, the screen shows what the
// fields say and nothing else, and a result goes in at its rank with every other row kept.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "TFuzzFiles.h"
#include "app/TForm1.h"
#include "platform/headless/THeadlessPlatform.h"
#include "view/TScoreScreen.h"

namespace {

constexpr const char* tableName = "fuzz.top";
constexpr std::size_t rowSize = TGameSK::scoreRecordSize;
constexpr std::size_t tableSize = TGameSK::scoreFileSize;

// A window's logic with its artwork, made once: the screen is drawn with it.
TForm1& Form()
{
    static THeadlessPlatform platform;
    static std::unique_ptr<TForm1> form = [] {
        auto made = std::make_unique<TForm1>(platform);
        made->FormCreate();
        return made;
    }();
    return *form;
}

// The table the screen shows: each field's text packed at its start, zeros after it.
std::string Canonical(const std::string& table)
{
    std::string canonical(tableSize, '\0');
    std::string text;
    for (int row = 0; row < TGameSK::scoreRows; ++row) {
        TGameSK::TScoreRecord record{};
        std::memcpy(record.data(), table.data() + row * rowSize, rowSize);
        for (int field = 1; field <= 4; ++field) {
            TGameSK::ScoreField(text, record, field);
            FUZZ_CHECK(text.size() < static_cast<std::size_t>(TGameSK::fieldWidth[field]));
            FUZZ_CHECK(text.find('\0') == std::string::npos);
            canonical.replace(row * rowSize + TGameSK::fieldOffset[field], text.size(), text);
        }
    }
    return canonical;
}

// The screen is a function of the fields' texts alone: drawn from the file and from its
// canonical form, it is the same. Drawing costs ten times the rest of a run, so a fuzzing run
// draws on one input in 32 (a replay on every one), picked by a hash of the whole input: a
// byte the fuzzer could set would have it draw on most inputs, as drawing shows the most paths.
void CheckScreen(TForm1& form, const std::string& file, const std::string& table, int highlight)
{
    static TPixels shown;
    DrawScoreTable(form, highlight);
    shown = form.frameBitmap.pixels;
    FUZZ_CHECK(ReadWhole(tableName) == file);
    WriteWhole(tableName, Canonical(table));
    DrawScoreTable(form, highlight);
    FUZZ_CHECK(form.frameBitmap.pixels == shown);
    WriteWhole(tableName, file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    TForm1& form = Form();
    const std::string file = Bytes(data, size);
    WriteWhole(tableName, file);
    // Rows past the end of a short file read as zeros; bytes past the last row are never read.
    std::string table = file.substr(0, std::min(size, tableSize));
    table.resize(tableSize, '\0');

    for (int row = 0; row < TGameSK::scoreRows; ++row) {
        TGameSK::TScoreRecord record;
        record.fill('x');
        TGameSK::ReadScoreRow(record, row, tableName);
        FUZZ_CHECK(std::memcmp(record.data(), table.data() + row * rowSize, rowSize) == 0);
    }

    form.language = size > 1 ? data[1] & 1 : 0;
    form.recordFileName = tableName;
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    if (EveryCheck() || hash % 32 == 0)
        CheckScreen(form, file, table, size > 0 ? data[0] % (TGameSK::scoreRows + 1) : 0);

    // A result just above the row the input picks, or below them all.
    std::string text;
    const auto score = [&](int row) {
        TGameSK::TScoreRecord record{};
        std::memcpy(record.data(), table.data() + row * rowSize, rowSize);
        TGameSK::ScoreField(text, record, 1);
        return TGameSK::ParseNumber(text);
    };
    const int target = size > 2 ? data[2] % (TGameSK::scoreRows + 1) : TGameSK::scoreRows;
    const int64_t wanted = target < TGameSK::scoreRows ? int64_t{score(target)} + 1 : 1;
    TGameSK game;
    game.Score = static_cast<int32_t>(std::clamp<int64_t>(wanted, 1, TGameSK::maxStoredScore));
    game.Level = size > 3 ? data[3] : 1;
    int rank = -1;
    for (int row = 0; row < TGameSK::scoreRows && rank < 0; ++row)
        if (score(row) < game.Score)
            rank = row;
    const std::string player = size > 4 ? file.substr(4, std::min<std::size_t>(data[4] % 40, size - 4)) : "";
    FUZZ_CHECK(game.EnterResult(player, "fuzz.lvl", tableName) == rank);
    const std::string after = ReadWhole(tableName);
    if (rank < 0) {
        FUZZ_CHECK(after == file);
        return 0;
    }
    FUZZ_CHECK(after.size() == tableSize);
    FUZZ_CHECK(after.compare(0, rank * rowSize, table, 0, rank * rowSize) == 0);
    FUZZ_CHECK(after.compare((rank + 1) * rowSize, tableSize - (rank + 1) * rowSize, table, rank * rowSize,
                   tableSize - (rank + 1) * rowSize) == 0);
    TGameSK::TScoreRecord entry{};
    std::memcpy(entry.data(), after.data() + rank * rowSize, rowSize);
    TGameSK::ScoreField(text, entry, 1);
    FUZZ_CHECK(TGameSK::ParseNumber(text) == game.Score);
    TGameSK::ScoreField(text, entry, 2);
    const std::string stored = player.substr(0, std::min<std::size_t>(player.find('\0'), TGameSK::fieldWidth[2] - 1));
    FUZZ_CHECK(text == stored);
    TGameSK::ScoreField(text, entry, 4);
    FUZZ_CHECK(text == "fuzz.lvl");
    return 0;
}
