// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/TSafeFile.h"
#include "rules/TLevel.h"

const char TLevel::mapHeader[TLevel::mapHeaderSize + 1] =
    "QUARRENDELL 01 MapFile                                          ";

namespace {

constexpr int cellBytes = TLevel::rows * TLevel::cols;

enum class TFileKind { missing, regular, other };

// Links are followed: a map file linked into the folder is the player's.
TFileKind KindOf(const std::string& name)
{
    struct stat info;
    if (::stat(name.c_str(), &info) != 0)
        return errno == ENOENT ? TFileKind::missing : TFileKind::other;
    return S_ISREG(info.st_mode) ? TFileKind::regular : TFileKind::other;
}

int64_t SizeOf(FILE* file)
{
    struct stat info;
    if (::fstat(fileno(file), &info) != 0)
        return -1;
    return static_cast<int64_t>(info.st_size);
}

int64_t RecordOffset(int number)
{
    return TLevel::mapHeaderSize + (static_cast<int64_t>(number) - 1) * TLevel::mapRecordSize;
}

int64_t WholeRecords(int64_t size)
{
    return size > TLevel::mapHeaderSize ? (size - TLevel::mapHeaderSize) / TLevel::mapRecordSize : 0;
}

// 1: the first 64 bytes are our header; 0: the file is shorter; -1: it holds something else.
int HeaderState(FILE* file)
{
    char buffer[TLevel::mapHeaderSize] = {};
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return 0;
    if (std::fread(buffer, 1, sizeof buffer, file) != sizeof buffer)
        return 0;
    return std::memcmp(buffer, TLevel::mapHeader, sizeof buffer) == 0 ? 1 : -1;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size, int64_t offset)
{
    while (size > 0) {
        const ssize_t done = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (done <= 0)
            return false;
        data += done;
        size -= static_cast<std::size_t>(done);
        offset += done;
    }
    return true;
}

// Every byte is the cell's code, as it stands in the file.
void StoreRecord(TLevel& level, const unsigned char* record, std::size_t got)
{
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            level.grid[r][c] = record[r * TLevel::cols + c];
    level.GridWritten();
    // Missing or impossible exit bytes put the exit at the top-left cell, as the zeros
    // of a gap in the file would.
    level.exitRow = got > cellBytes && record[cellBytes] < TLevel::rows ? record[cellBytes] : 0;
    level.exitCol = got > cellBytes + 1 && record[cellBytes + 1] < TLevel::cols ? record[cellBytes + 1] : 0;
    level.exitOpen = 0;
    level.digRequest = 0;
}

} // namespace

void TLevel::MapRecord(unsigned char (&record)[mapRecordSize]) const
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            record[r * cols + c] = static_cast<unsigned char>(grid[r][c] & 0xFF);
    record[cellBytes] = static_cast<unsigned char>(exitRow & 0xFF);
    record[cellBytes + 1] = static_cast<unsigned char>(exitCol & 0xFF);
}

void TLevel::SetFromMapRecord(const unsigned char (&record)[mapRecordSize])
{
    StoreRecord(*this, record, mapRecordSize);
}

int TLevel::CreateMapFile(const std::string& name)
{
    // Built whole beside the old file: a failure leaves that as it was.
    TSafeFile file(name);
    return file.Write(mapHeader, mapHeaderSize) && file.Commit() ? 1 : 0;
}

int TLevel::CountLevels(const std::string& name)
{
    FILE* file = TSafeFile::OpenRegular(name, false);
    if (!file)
        return 0;
    const int64_t records = WholeRecords(SizeOf(file));
    std::fclose(file);
    return static_cast<int>(records < mapMaxLevels ? records : mapMaxLevels);
}

int TLevel::ReadLevel(const std::string& name, int number)
{
    FILE* file = TSafeFile::OpenRegular(name, false);
    if (!file)
        return 0;
    unsigned char record[mapRecordSize];
    std::size_t got = 0;
    if (number >= 1 && RecordOffset(number) < SizeOf(file) && ::fseeko(file, RecordOffset(number), SEEK_SET) == 0)
        got = std::fread(record, 1, sizeof record, file);
    std::fclose(file);
    // A record cut short changes nothing in the level.
    if (got < static_cast<std::size_t>(cellBytes))
        return -1;
    StoreRecord(*this, record, got);
    return 1;
}

int TLevel::WriteLevel(const std::string& name, int number) const
{
    const std::string path = TSafeFile::FollowLinks(name);
    const TFileKind kind = KindOf(path);
    if (kind == TFileKind::other)
        return 0;
    bool shortFile = false;
    if (kind == TFileKind::regular) {
        FILE* probe = TSafeFile::OpenRegular(path, false);
        if (!probe)
            return 0;
        char head[mapHeaderSize];
        const std::size_t got = std::fread(head, 1, sizeof head, probe);
        std::fclose(probe);
        // Somebody else's file, and one marked read-only, are left alone.
        if (got == sizeof head && std::memcmp(head, mapHeader, sizeof head) != 0)
            return 0;
        if (!TSafeFile::MayReplace(path))
            return 0;
        shortFile = got < sizeof head;
    }

    unsigned char record[mapRecordSize];
    MapRecord(record);

    if (kind == TFileKind::missing || shortFile) {
        // A new map file is built whole beside its place, so that a failure leaves no file at
        // all, or the short one it was to replace. Records before the level are left as zeros.
        TSafeFile file(path);
        bool ok = file.Write(mapHeader, mapHeaderSize);
        ok = ok && (number <= 1 || file.Skip(RecordOffset(number) - mapHeaderSize));
        ok = ok && file.Write(record, sizeof record);
        return ok && (shortFile ? file.Commit() : file.CommitNew()) ? 1 : 0;
    }

    FILE* file = TSafeFile::OpenRegular(path, true);
    if (!file)
        return 0;
    const int fd = fileno(file);
    const int64_t size = SizeOf(file);
    // Appending goes after the last whole record, so that the new level is always the last one.
    const int64_t records = WholeRecords(size);
    const int64_t offset = number <= 0 ? RecordOffset(1) + records * mapRecordSize : RecordOffset(number);

    // What the write covers of the old file, to put back if it fails half way.
    unsigned char old[mapRecordSize];
    ssize_t oldGot = offset < size ? ::pread(fd, old, sizeof old, static_cast<off_t>(offset)) : 0;
    bool ok = size >= 0 && oldGot >= 0;
    ok = ok && WriteAll(fd, record, sizeof record, offset);
    ok = ok && ::fsync(fd) == 0;
    if (!ok && size >= 0) {
        if (oldGot > 0)
            WriteAll(fd, old, static_cast<std::size_t>(oldGot), offset);
        // Best effort: the failure is reported whether or not the cut succeeds.
        [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(size));
    }
    ok = std::fclose(file) == 0 && ok;
    return ok ? 1 : 0;
}

bool TLevel::RemoveLevel(const std::string& name, int number)
{
    FILE* source = TSafeFile::OpenRegular(name, false);
    if (!source)
        return false;
    // Only our own map files are rebuilt: a foreign header would be lost.
    if (HeaderState(source) != 1) {
        std::fclose(source);
        return false;
    }
    const int64_t size = SizeOf(source);
    const int64_t records = WholeRecords(size);
    const int listed = static_cast<int>(records < mapMaxLevels ? records : mapMaxLevels);

    unsigned char record[mapRecordSize];
    unsigned char lastListed[mapRecordSize];
    bool haveLast = false;
    bool removed = false;
    if (number >= 1 && number <= listed) {
        TSafeFile temp(name);
        bool ok = temp.IsOpen() && temp.Write(mapHeader, mapHeaderSize);
        ok = ok && std::fseek(source, mapHeaderSize, SEEK_SET) == 0;
        for (int64_t i = 1; ok && i <= records; ++i) {
            ok = std::fread(record, 1, sizeof record, source) == sizeof record;
            if (ok && i == listed) {
                std::memcpy(lastListed, record, sizeof record);
                haveLast = true;
            }
            if (ok && i != number)
                ok = temp.Write(record, sizeof record);
        }
        // Records past the listed ones and a cut-short tail stay as they were.
        const std::size_t tail = static_cast<std::size_t>(size - mapHeaderSize - records * mapRecordSize);
        if (ok && tail > 0)
            ok = std::fread(record, 1, tail, source) == tail && temp.Write(record, tail);
        std::fclose(source);
        source = nullptr;
        // On failure the map file stays as it was and the copy is removed.
        removed = ok && temp.Commit();
    } else if (listed >= 1) {
        // Nothing to delete: the file is not rewritten.
        haveLast = ::fseeko(source, RecordOffset(listed), SEEK_SET) == 0
            && std::fread(lastListed, 1, sizeof lastListed, source) == sizeof lastListed;
    }
    if (source)
        std::fclose(source);

    // Callers reload the level they show; the object ends up as the last listed level.
    if (haveLast)
        StoreRecord(*this, lastListed, sizeof lastListed);
    return removed;
}

int TLevel::DeleteLevel(const std::string& name, int number)
{
    RemoveLevel(name, number);
    return 0;
}
