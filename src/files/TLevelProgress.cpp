// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TLevelProgress.h"

#include "files/TTextFile.h"

namespace {

// A name the file can hold on one line, as the game addresses map files: bare, in this folder.
bool UsableName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || c == '\0' || c == '\n' || c == '\r')
            return false;
    return true;
}

// A level number of at most five digits, 1 and up.
bool ReadLevel(const std::string& text, int& level)
{
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1)
        return false;
    level = value;
    return true;
}

} // namespace

void TLevelProgress::Parse(const std::string& text)
{
    entries.clear();
    for (const std::string& line : TTextFile::Lines(text, TTextFile::TCarriageReturns::one)) {
        const std::size_t tab = line.find('\t');
        int level = 0;
        if (tab == std::string::npos || !ReadLevel(line.substr(0, tab), level))
            continue;
        Reach(line.substr(tab + 1), level);
    }
}

std::string TLevelProgress::Text() const
{
    std::string text;
    for (const auto& [map, level] : entries)
        text += std::to_string(level) + '\t' + map + '\n';
    return text;
}

int TLevelProgress::Reached(const std::string& mapFile) const
{
    for (const auto& [map, level] : entries)
        if (map == mapFile)
            return level;
    return 0;
}

bool TLevelProgress::Reach(const std::string& mapFile, int level)
{
    if (!UsableName(mapFile) || level < 1 || level > maxLevel)
        return false;
    for (auto& [map, reached] : entries) {
        if (map != mapFile)
            continue;
        if (level <= reached)
            return false;
        reached = level;
        return true;
    }
    entries.emplace_back(mapFile, level);
    return true;
}

bool TLevelProgress::Read(const std::string& name)
{
    std::string text;
    // A line a map file; a huge file is not read to its end.
    if (TTextFile::Read(name, 1u << 20, text) == TTextFile::TRead::missing)
        return false;
    Parse(text);
    return true;
}

bool TLevelProgress::Write(const std::string& name) const
{
    return TTextFile::Write(name, Text());
}
