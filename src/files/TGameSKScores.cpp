// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score table: one file per map file, 20 fixed records, best first.
#include "app/TGameSK.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <sys/stat.h>

#include "files/TSafeFile.h"

namespace {

using TScoreTable = std::array<TGameSK::TScoreRecord, TGameSK::scoreRows>;

TGameSK::TScoreRecord EmptyRecord()
{
    TGameSK::TScoreRecord record{};
    for (int field = 1; field <= 4; ++field)
        record[TGameSK::fieldOffset[field]] = '.';
    return record;
}

// Copies at most width - 1 bytes of text into the field, so that the field
// always ends in a zero byte; a zero byte in the text ends it.
void PutField(TGameSK::TScoreRecord& record, int field, const std::string& text)
{
    const std::size_t room = static_cast<std::size_t>(TGameSK::fieldWidth[field] - 1);
    const std::size_t length = std::min({text.size(), room, std::strlen(text.c_str())});
    std::memcpy(record.data() + TGameSK::fieldOffset[field], text.data(), length);
}

bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

FILE* TGameSK::OpenRegularFile(const std::string& fileName, bool forUpdate)
{
    return TSafeFile::OpenRegular(fileName, forUpdate);
}

std::string& TGameSK::ReplaceExtension(const std::string& source, std::string& target, const std::string& extension)
{
    // Only a "." inside the last path component starts an extension. A name without one keeps
    // itself whole, so that two such map files never share one table ".top"; so does a name
    // whose only "." leads it (".lvl"), which has nothing before its extension.
    const std::size_t slash = source.find_last_of('/');
    const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = source.find_last_of('.');
    std::string result = dot != std::string::npos && dot > begin ? source.substr(0, dot) : source;
    result += extension;
    // A map file that already ends so ("x.top") must not be its own table, which a result would
    // overwrite.
    if (result == source)
        result += extension;
    target = std::move(result); // source and target may be the same string
    return target;
}

int TGameSK::CreateScoreFile(const std::string& fileName)
{
    // Anything already under that name is left as it is, even when it cannot be read.
    struct stat info {};
    if (::stat(fileName.c_str(), &info) == 0 || errno != ENOENT)
        return 0;
    TSafeFile file(fileName);
    if (!file.IsOpen())
        return 0;
    const TScoreRecord empty = EmptyRecord();
    for (int row = 0; row < scoreRows; ++row)
        file.Write(empty.data(), empty.size());
    return file.CommitNew() ? 1 : 0;
}

int TGameSK::ReadScoreRow(TScoreRecord& record, int row, const std::string& fileName)
{
    record.fill(0);
    if (row < 0 || row >= scoreRows)
        return 0;
    // Reading needs no write access: a table marked read-only still shows.
    FILE* file = OpenRegularFile(fileName, false);
    if (!file) {
        CreateScoreFile(fileName);
        return 0;
    }
    if (std::fseek(file, static_cast<long>(row) * scoreRecordSize, SEEK_SET) == 0) {
        const std::size_t got = std::fread(record.data(), 1, record.size(), file);
        if (std::ferror(file))
            record.fill(0);
        else
            std::fill(record.begin() + static_cast<std::ptrdiff_t>(got), record.end(), 0);
    }
    std::fclose(file);
    return 0;
}

int TGameSK::ScoreField(std::string& text, const TScoreRecord& record, int field)
{
    text.clear();
    if (field < 1 || field > 4)
        return field;
    // The last byte of a field is never read: it is the field's end.
    const int begin = fieldOffset[field];
    const int end = begin + fieldWidth[field] - 1;
    for (int i = begin; i < end; ++i)
        if (record[i] != 0)
            text += record[i];
    return field;
}

int32_t TGameSK::ParseNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    const int64_t limit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(limit, value * 10 + (text[i] - '0'));
    if (negative)
        value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int TGameSK::EnterResult(const std::string& playerName, const std::string& mapFileName,
                         const std::string& scoreFileName) const
{
    // A test run, and a game that scored nothing, never enter the table.
    if (TestFlag != 0 || Score <= 0)
        return -1;

    const int32_t score = std::min(Score, maxStoredScore);
    TScoreRecord entry{};
    PutField(entry, 1, std::to_string(score));
    PutField(entry, 2, playerName);
    PutField(entry, 4, mapFileName);
    // The level keeps up to three digits, filling its field to the last byte;
    // the reader takes the first two.
    const std::string levelText = std::to_string(Level).substr(0, fieldWidth[3]);
    std::memcpy(entry.data() + fieldOffset[3], levelText.data(), levelText.size());

    CreateScoreFile(scoreFileName);
    // Opened for update only to ask for write access: a table the player
    // marked read-only takes no results.
    FILE* file = OpenRegularFile(scoreFileName, true);
    if (!file)
        return -1;
    // Rows missing from a short file read as zero bytes.
    std::array<char, scoreFileSize> bytes{};
    [[maybe_unused]] const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed)
        return -1;
    TScoreTable table;
    for (int row = 0; row < scoreRows; ++row)
        std::memcpy(table[row].data(), bytes.data() + row * scoreRecordSize, scoreRecordSize);

    // Above the first row that scored less: the older of equal results stays above.
    int rank = -1;
    std::string text;
    for (int row = 0; row < scoreRows && rank < 0; ++row) {
        ScoreField(text, table[row], 1);
        if (ParseNumber(text) < score)
            rank = row;
    }
    if (rank < 0)
        return -1;

    // The table is rebuilt beside the old one and takes its place in one step.
    TSafeFile rebuilt(scoreFileName);
    if (!rebuilt.IsOpen())
        return -1;
    for (int row = 0; row < scoreRows - 1; ++row) {
        if (row == rank)
            rebuilt.Write(entry.data(), entry.size());
        rebuilt.Write(table[row].data(), table[row].size());
    }
    if (rank == scoreRows - 1)
        rebuilt.Write(entry.data(), entry.size());
    return rebuilt.Commit() ? rank : -1;
}
