// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TLevelNames.h"

#include <cstdio>

#include "files/TSafeFile.h"
#include "rules/TLevel.h"

namespace {

// A names file of every level a map file can hold fits well within this; a bigger one is
// read only so far.
constexpr std::size_t maxFileSize = 512 * 1024;

// One field as it may stand in the file: no tab, no line break, no other control character,
// and not longer than its limit.
std::string Clean(std::string text, std::size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

} // namespace

std::string TLevelNames::FileNameFor(const std::string& mapFileName)
{
    std::string stem = mapFileName;
    const std::size_t n = stem.size();
    if (n >= 4 && stem[n - 4] == '.' && (stem[n - 3] | 0x20) == 'l' && (stem[n - 2] | 0x20) == 'v'
        && (stem[n - 1] | 0x20) == 'l')
        stem.resize(n - 4);
    return stem + ".names";
}

void TLevelNames::Parse(const std::string& text)
{
    lines.clear();
    std::size_t start = 0;
    while (start < text.size() && lines.size() < static_cast<std::size_t>(TLevel::mapMaxLevels)) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t tab = line.find('\t');
        TLine entry;
        entry.name = Clean(line.substr(0, tab), maxNameLength);
        if (tab != std::string::npos)
            entry.hint = Clean(line.substr(tab + 1), maxHintLength);
        lines.push_back(std::move(entry));
    }
}

std::string TLevelNames::Text() const
{
    std::string text;
    for (const TLine& line : lines) {
        text += line.name;
        if (!line.hint.empty())
            text += '\t' + line.hint;
        text += '\n';
    }
    return text;
}

bool TLevelNames::Read(const std::string& fileName)
{
    lines.clear();
    FILE* file = TSafeFile::OpenRegular(fileName, false);
    if (!file)
        return false;
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while (text.size() < maxFileSize && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return false;
    if (text.size() > maxFileSize) {
        // Only whole lines of what was read count.
        text.resize(maxFileSize);
        text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    }
    Parse(text);
    return true;
}

bool TLevelNames::Write(const std::string& fileName) const
{
    const std::string text = Text();
    TSafeFile file(fileName);
    return file.Write(text.data(), text.size()) && file.Commit();
}

std::string TLevelNames::Name(int level) const
{
    return level >= 1 && level <= Count() ? lines[level - 1].name : std::string();
}

std::string TLevelNames::Hint(int level) const
{
    return level >= 1 && level <= Count() ? lines[level - 1].hint : std::string();
}

TLevelNames::TLine* TLevelNames::LineFor(int level)
{
    if (level < 1 || level > TLevel::mapMaxLevels)
        return nullptr;
    if (level > Count())
        lines.resize(level);
    return &lines[level - 1];
}

void TLevelNames::SetName(int level, std::string name)
{
    if (TLine* line = LineFor(level))
        line->name = Clean(std::move(name), maxNameLength);
}

void TLevelNames::SetHint(int level, std::string hint)
{
    if (TLine* line = LineFor(level))
        line->hint = Clean(std::move(hint), maxHintLength);
}
