// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TLevelProgress.h"

#include <cstdio>

#include "files/TSafeFile.h"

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
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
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
    FILE* file = TSafeFile::OpenRegular(name, false);
    if (!file)
        return false;
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    // A line a map file; a huge file is not read to its end.
    while (text.size() < (1u << 20) && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    Parse(text);
    return true;
}

bool TLevelProgress::Write(const std::string& name) const
{
    const std::string text = Text();
    TSafeFile file(name);
    return file.Write(text.data(), text.size()) && file.Commit();
}
