#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/TSafeFile.h"
#include "rules/TLevel.h"

const char TLevel::mapHeader[TLevel::mapHeaderSize + 1] =
    "QUARRENDELL 01 MapFile                                          ";

namespace {

constexpr int cellBytes = TLevel::rows * TLevel::cols;
constexpr char tempMapName[] = "_temp.lvl";

enum class TFileKind { missing, regular, other };

TFileKind KindOf(const std::string& name)
{
    struct stat info;
    if (::stat(name.c_str(), &info) != 0)
        return TFileKind::missing;
    return S_ISREG(info.st_mode) ? TFileKind::regular : TFileKind::other;
}

// Only plain files are map files: a directory or a device of that name is never opened.
FILE* OpenRegular(const std::string& name, const char* mode)
{
    if (KindOf(name) != TFileKind::regular)
        return nullptr;
    return std::fopen(name.c_str(), mode);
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

// Codes outside the map file's table never reach a level: a stray hole byte is the brick
// it was dug from, anything else is empty space.
int32_t CellFromByte(unsigned char byte)
{
    switch (byte) {
    case tileEmpty:
    case tileConcrete:
    case tileTreasure:
    case tileLadder:
    case tileRope:
    case tileBrick:
    case tileHero:
    case tileEnemy:
        return byte;
    case tileHole:
        return tileBrick;
    default:
        return tileEmpty;
    }
}

std::string TempNameFor(const std::string& name)
{
    const std::filesystem::path target(name);
    std::filesystem::path temp = target.has_parent_path() ? target.parent_path() / tempMapName : tempMapName;
    std::error_code error;
    if (std::filesystem::equivalent(temp, target, error))
        temp += ".new"; // never build over the file being read
    return temp.string();
}

} // namespace

int TLevel::CreateMapFile(const std::string& name)
{
    if (KindOf(name) == TFileKind::other)
        return 0;
    FILE* file = std::fopen(name.c_str(), "wb");
    if (!file)
        return 0;
    bool ok = std::fwrite(mapHeader, 1, mapHeaderSize, file) == static_cast<std::size_t>(mapHeaderSize);
    ok = std::fclose(file) == 0 && ok;
    return ok ? 1 : 0;
}

int TLevel::CountLevels(const std::string& name)
{
    FILE* file = OpenRegular(name, "rb");
    if (!file)
        return 0;
    const int64_t records = WholeRecords(SizeOf(file));
    std::fclose(file);
    return static_cast<int>(records < mapMaxLevels ? records : mapMaxLevels);
}

int TLevel::ReadLevel(const std::string& name, int number)
{
    FILE* file = OpenRegular(name, "rb");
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

    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid[r][c] = CellFromByte(record[r * cols + c]);
    // Missing or impossible exit bytes put the exit at the top-left cell, as the zeros
    // of a gap in the file would.
    exitRow = got > cellBytes && record[cellBytes] < rows ? record[cellBytes] : 0;
    exitCol = got > cellBytes + 1 && record[cellBytes + 1] < cols ? record[cellBytes + 1] : 0;
    exitOpen = 0;
    digRequest = 0;
    return 1;
}

int TLevel::WriteLevel(const std::string& name, int number) const
{
    // Beyond the levels the program lists, a record could never be read back.
    if (number > mapMaxLevels)
        return 0;
    const TFileKind kind = KindOf(name);
    if (kind == TFileKind::other)
        return 0;
    int header = 0;
    if (kind == TFileKind::regular) {
        FILE* probe = std::fopen(name.c_str(), "rb");
        if (!probe)
            return 0;
        header = HeaderState(probe);
        std::fclose(probe);
    }
    // Somebody else's file, and one marked read-only, are left alone.
    if (header < 0 || (kind == TFileKind::regular && !TSafeFile::MayReplace(name)))
        return 0;
    if (header == 0 && CreateMapFile(name) != 1)
        return 0;

    FILE* file = OpenRegular(name, "r+b");
    if (!file)
        return 0;
    // Appending goes after the last whole record, so that the new level is always the last one;
    // a file that already lists the most levels takes no more.
    const int64_t records = WholeRecords(SizeOf(file));
    if (number <= 0 && records >= mapMaxLevels) {
        std::fclose(file);
        return 0;
    }
    const int64_t offset = RecordOffset(number <= 0 ? static_cast<int>(records) + 1 : number);
    unsigned char record[mapRecordSize];
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            record[r * cols + c] = static_cast<unsigned char>(grid[r][c] & 0xFF);
    record[cellBytes] = static_cast<unsigned char>(exitRow & 0xFF);
    record[cellBytes + 1] = static_cast<unsigned char>(exitCol & 0xFF);

    bool ok = ::fseeko(file, offset, SEEK_SET) == 0;
    ok = ok && std::fwrite(record, 1, sizeof record, file) == sizeof record;
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok ? 1 : 0;
}

int TLevel::DeleteLevel(const std::string& name, int number)
{
    FILE* source = OpenRegular(name, "rb");
    if (!source)
        return 0;
    // Only our own map files are rebuilt: a foreign header would be lost.
    if (HeaderState(source) != 1) {
        std::fclose(source);
        return 0;
    }
    const int64_t size = SizeOf(source);
    const int64_t records = WholeRecords(size);
    const int listed = static_cast<int>(records < mapMaxLevels ? records : mapMaxLevels);

    unsigned char record[mapRecordSize];
    unsigned char lastListed[mapRecordSize];
    bool haveLast = false;
    if (number >= 1 && number <= listed) {
        TSafeFile temp(TempNameFor(name), name);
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
        if (ok)
            temp.Commit(); // on failure the map file stays as it was and the copy is removed
    } else if (listed >= 1) {
        // Nothing to delete: the file is not rewritten.
        haveLast = ::fseeko(source, RecordOffset(listed), SEEK_SET) == 0
            && std::fread(lastListed, 1, sizeof lastListed, source) == sizeof lastListed;
    }
    if (source)
        std::fclose(source);

    // Callers reload the level they show; the object ends up as the last listed level.
    if (haveLast) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                grid[r][c] = CellFromByte(lastListed[r * cols + c]);
        exitRow = lastListed[cellBytes] < rows ? lastListed[cellBytes] : 0;
        exitCol = lastListed[cellBytes + 1] < cols ? lastListed[cellBytes + 1] : 0;
        exitOpen = 0;
        digRequest = 0;
    }
    return 0;
}
