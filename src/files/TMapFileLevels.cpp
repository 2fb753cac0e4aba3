// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TMapFileLevels.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/TLevelNames.h"
#include "files/TSafeFile.h"

namespace {

using TRecord = std::vector<unsigned char>;

// A map file of ours as bytes: its header, its whole records and what follows them.
struct TMapBytes {
    // Records in file order: level n sits at index n - 1 and takes TLevel::mapRecordSize bytes.
    std::vector<TRecord> records;
    // Bytes after the last whole record, fewer than one record. Swap writes them back unchanged;
    // Append refuses a file that has them.
    std::vector<unsigned char> tail;
};

// The two failures are kept apart because Append may start a new file on missing, while refused
// stands for something that exists but must not be overwritten.
enum class TRead { ok, missing, refused };

TRead ReadMap(const std::string& name, TMapBytes& map)
{
    struct stat info;
    // Just ENOENT counts as missing. Any other stat error goes on to the open, whose failure gives
    // refused, so an unreachable file is not taken for an absent one.
    if (::stat(name.c_str(), &info) != 0 && errno == ENOENT)
        return TRead::missing;
    FILE* file = TSafeFile::OpenRegular(name, false);
    if (!file)
        return TRead::refused;
    std::vector<unsigned char> bytes;
    unsigned char buffer[8192];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    // fread returns 0 both at the end and on an error, so the error flag has to be asked for
    // before the file is closed. A half-read map written back would lose its last levels.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // Somebody else's file, or one cut short in its header, is not ours to rebuild.
    if (failed || bytes.size() < TLevel::mapHeaderSize
        || std::memcmp(bytes.data(), TLevel::mapHeader, TLevel::mapHeaderSize) != 0)
        return TRead::refused;
    // Record k, from 0, starts at mapHeaderSize + k * mapRecordSize. The loop stops at the first
    // place where a whole record no longer fits, and the rest becomes the tail.
    std::size_t at = TLevel::mapHeaderSize;
    for (; at + TLevel::mapRecordSize <= bytes.size(); at += TLevel::mapRecordSize)
        map.records.emplace_back(bytes.begin() + at, bytes.begin() + at + TLevel::mapRecordSize);
    map.tail.assign(bytes.begin() + at, bytes.end());
    return TRead::ok;
}

// Writes header, records and tail in the order ReadMap takes them apart. The constant header loses
// nothing, as ReadMap accepts no other.
bool WriteMap(const std::string& name, const TMapBytes& map, bool isNew)
{
    if (!isNew && !TSafeFile::MayReplace(name))
        return false;
    TSafeFile file(name);
    bool ok = file.IsOpen() && file.Write(TLevel::mapHeader, TLevel::mapHeaderSize);
    for (const TRecord& record : map.records)
        ok = ok && file.Write(record.data(), record.size());
    if (!map.tail.empty())
        ok = ok && file.Write(map.tail.data(), map.tail.size());
    // After a failed open or write, ok is false and neither commit is reached. The missing or
    // existing state found by ReadMap picks the commit.
    return ok && (isNew ? file.CommitNew() : file.Commit());
}

TRecord RecordOf(const TLevel& level)
{
    // Zero-filled first, so that a byte not set below still has a fixed value.
    TRecord record(TLevel::mapRecordSize, 0);
    // Cells go row by row, one byte each: the cell at r = 2, c = 5 lands at index 2 * cols + 5.
    // The exit's row and column follow straight after the grid.
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            record[r * TLevel::cols + c] = static_cast<unsigned char>(level.grid[r][c] & 0xFF);
    record[TLevel::rows * TLevel::cols] = static_cast<unsigned char>(level.exitRow & 0xFF);
    record[TLevel::rows * TLevel::cols + 1] = static_cast<unsigned char>(level.exitCol & 0xFF);
    return record;
}

} // namespace

int TMapFileLevels::Append(const std::string& mapFileName, const TLevel& level, const std::string& name,
    const std::string& hint)
{
    // The map is read and written at the path behind its links, while the names files are looked
    // up from the name as given.
    const std::string path = TSafeFile::FollowLinks(mapFileName);
    TMapBytes map;
    const TRead read = ReadMap(path, map);
    if (read == TRead::refused)
        return 0;
    // A level past the last one the game lists could never be chosen; a cut-short record
    // would end up inside the new one.
    if (map.records.size() >= static_cast<std::size_t>(TLevel::mapMaxLevels) || !map.tail.empty())
        return 0;
    map.records.push_back(RecordOf(level));
    if (!WriteMap(path, map, read == TRead::missing))
        return 0;
    // Taken after the push, so a file that held 12 levels gives 13. From here on the map is
    // written, and a names file that fails does not change the result.
    const int number = static_cast<int>(map.records.size());

    // The translation has no words for the new level yet: the names file's stand in for them.
    bool first = true;
    // The first file in the list receives the name and hint; those after it receive empty texts.
    for (const std::string& namesFile : TLevelNames::FilesFor(mapFileName)) {
        const std::string levelName = first ? name : std::string();
        const std::string levelHint = first ? hint : std::string();
        first = false;
        TLevelNames names;
        const bool hadNames = names.Read(namesFile);
        // A line left over from a level deleted before must not name the new one.
        if (!levelName.empty() || !levelHint.empty() || (hadNames && names.Count() >= number)) {
            names.SetName(number, levelName);
            names.SetHint(number, levelHint);
            names.Write(namesFile);
        }
    }
    return number;
}

bool TMapFileLevels::Swap(const std::string& mapFileName, int a, int b)
{
    // Swap needs an existing map: both missing and refused end it before anything is written.
    const std::string path = TSafeFile::FollowLinks(mapFileName);
    TMapBytes map;
    if (ReadMap(path, map) != TRead::ok)
        return false;
    const int count = static_cast<int>(map.records.size());
    // Equal numbers count as no change and give false. The range check must come before the swap
    // below, which indexes the records with a - 1 and b - 1.
    if (a < 1 || b < 1 || a > count || b > count || a > TLevel::mapMaxLevels || b > TLevel::mapMaxLevels || a == b)
        return false;
    std::swap(map.records[a - 1], map.records[b - 1]);
    if (!WriteMap(path, map, false))
        return false;

    for (const std::string& namesFile : TLevelNames::FilesFor(mapFileName)) {
        TLevelNames names;
        if (names.Read(namesFile) && (names.Count() >= a || names.Count() >= b)) {
            // Copies of a's texts are needed because the next two calls overwrite them.
            const std::string nameA = names.Name(a), hintA = names.Hint(a);
            names.SetName(a, names.Name(b));
            names.SetHint(a, names.Hint(b));
            names.SetName(b, nameA);
            names.SetHint(b, hintA);
            names.Write(namesFile);
        }
    }
    return true;
}

bool TMapFileLevels::NamesAfterRemoval(const std::string& mapFileName, int number)
{
    // Names files that are absent or have no line for the level are skipped and do not count as
    // failures.
    bool written = true;
    for (const std::string& namesFile : TLevelNames::FilesFor(mapFileName)) {
        TLevelNames names;
        if (!names.Read(namesFile) || number < 1 || number > names.Count())
            continue;
        const int count = names.Count();
        for (int k = number; k < count; ++k) {
            names.SetName(k, names.Name(k + 1));
            names.SetHint(k, names.Hint(k + 1));
        }
        names.SetName(count, std::string());
        names.SetHint(count, std::string());
        // Write stands before the && so that a failure with one file does not keep the next from
        // being written.
        written = names.Write(namesFile) && written;
    }
    return written;
}
