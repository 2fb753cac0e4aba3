// SPDX-License-Identifier: GPL-3.0-or-later
// The map file reader: what it reads is what the bytes say, a level written back or deleted
// changes exactly its own record, and a file that is not ours is never changed.
#include <algorithm>
#include <cstring>

#include "TFuzzFiles.h"
#include "rules/TLevel.h"

namespace {

constexpr const char* mapName = "fuzz.lvl";
constexpr int64_t header = TLevel::mapHeaderSize;
constexpr int64_t record = TLevel::mapRecordSize;
constexpr int cellBytes = TLevel::rows * TLevel::cols;
constexpr int32_t untouched = 0x5A5A5A5A; // no byte of a file reads as this

int64_t Offset(int number)
{
    return header + (static_cast<int64_t>(number) - 1) * record;
}

bool Untouched(const TLevel& level)
{
    for (const auto& row : level.grid)
        for (int32_t cell : row)
            if (cell != untouched)
                return false;
    return true;
}

TLevel Marked()
{
    TLevel level;
    for (auto& row : level.grid)
        std::fill(std::begin(row), std::end(row), untouched);
    return level;
}

// The record a level is written as.
std::string RecordOf(const TLevel& level)
{
    std::string bytes(record, '\0');
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            bytes[r * TLevel::cols + c] = static_cast<char>(level.grid[r][c] & 0xFF);
    bytes[cellBytes] = static_cast<char>(level.exitRow);
    bytes[cellBytes + 1] = static_cast<char>(level.exitCol);
    return bytes;
}

void CheckRead(const std::string& file, int number)
{
    TLevel level = Marked();
    const int result = level.ReadLevel(mapName, number);
    const int64_t at = Offset(number);
    const int64_t left = number >= 1 && at < static_cast<int64_t>(file.size()) ? file.size() - at : 0;
    if (left < cellBytes) {
        // Nothing of a record that is not there reaches the level.
        FUZZ_CHECK(result == -1);
        FUZZ_CHECK(Untouched(level));
        return;
    }
    FUZZ_CHECK(result == 1);
    const auto byte = [&](int64_t i) { return static_cast<unsigned char>(file[static_cast<std::size_t>(at + i)]); };
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            FUZZ_CHECK(level.grid[r][c] == byte(r * TLevel::cols + c));
    const int exitRow = left > cellBytes ? byte(cellBytes) : 0;
    const int exitCol = left > cellBytes + 1 ? byte(cellBytes + 1) : 0;
    FUZZ_CHECK(level.exitRow == (exitRow < TLevel::rows ? exitRow : 0));
    FUZZ_CHECK(level.exitCol == (exitCol < TLevel::cols ? exitCol : 0));
    FUZZ_CHECK(level.exitOpen == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    const std::string file = Bytes(data, size);
    WriteWhole(mapName, file);

    const int64_t whole = size > header ? (static_cast<int64_t>(size) - header) / record : 0;
    const int listed = static_cast<int>(std::min<int64_t>(whole, TLevel::mapMaxLevels));
    FUZZ_CHECK(TLevel::CountLevels(mapName) == listed);
    // One level the input picks, the first, the last, the cut-short tail, and none at all.
    const int picked = size > 0 ? 1 + data[size - 1] % std::max(listed, 1) : 1;
    for (int number : {picked, 1, listed, listed + 1, 0, -1})
        CheckRead(file, number);

    const bool ours = size >= header && std::memcmp(data, TLevel::mapHeader, header) == 0;
    TLevel level;
    level.Clear();
    if (size >= header && !ours) {
        // Somebody else's file: neither a save nor a delete touches it.
        FUZZ_CHECK(level.WriteLevel(mapName, 1) == 0);
        FUZZ_CHECK(level.WriteLevel(mapName, 0) == 0);
        FUZZ_CHECK(!level.RemoveLevel(mapName, 1));
        FUZZ_CHECK(ReadWhole(mapName) == file);
        return 0;
    }
    if (!ours) {
        // Shorter than a header: saving level 1 makes a new map file of that one level.
        FUZZ_CHECK(level.WriteLevel(mapName, 1) == 1);
        FUZZ_CHECK(ReadWhole(mapName) == std::string(TLevel::mapHeader, header) + RecordOf(level));
        return 0;
    }

    const std::string body = file.substr(0, static_cast<std::size_t>(header + whole * record));
    if (listed >= 1) {
        // A level saved in place as it was read changes its record's exit bytes at most.
        FUZZ_CHECK(level.ReadLevel(mapName, picked) == 1);
        FUZZ_CHECK(level.WriteLevel(mapName, picked) == 1);
        std::string expected = file;
        expected.replace(static_cast<std::size_t>(Offset(picked)), record, RecordOf(level));
        FUZZ_CHECK(ReadWhole(mapName) == expected);

        // Deleting it takes out exactly that record; levels past the listed ones and the tail stay.
        WriteWhole(mapName, file);
        FUZZ_CHECK(level.RemoveLevel(mapName, picked));
        expected = file;
        expected.erase(static_cast<std::size_t>(Offset(picked)), record);
        FUZZ_CHECK(ReadWhole(mapName) == expected);
        WriteWhole(mapName, file);
    }
    // A number past the listed levels deletes nothing and leaves the file as it was.
    FUZZ_CHECK(!level.RemoveLevel(mapName, listed + 1));
    FUZZ_CHECK(ReadWhole(mapName) == file);

    // Appending puts the level after the last whole record, over a cut-short tail.
    level.Clear();
    level.SetExit(size % TLevel::rows, size % TLevel::cols);
    FUZZ_CHECK(level.WriteLevel(mapName, 0) == 1);
    FUZZ_CHECK(ReadWhole(mapName) == body + RecordOf(level));
    return 0;
}
