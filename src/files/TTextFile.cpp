// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TTextFile.h"

#include <algorithm>
#include <cstdio>

#include "files/TSafeFile.h"

// Reads a text file up to a byte bound, splits text into lines and replaces a file through
// TSafeFile; a cut text needs KeepWholeLines before Lines, which would take its broken tail for a
// line.
TTextFile::TRead TTextFile::Read(const std::string& name, std::size_t maxBytes, std::string& text)
{
    text.clear();
    FILE* file = TSafeFile::OpenRegular(name, false);
    if (!file)
        return TRead::missing;
    char buffer[4096];
    std::size_t got = 0;
    // The min keeps the text within maxBytes: with a bound of 5000, a full first read leaves at
    // most 904 bytes for the next.
    while (text.size() < maxBytes
        && (got = std::fread(buffer, 1, std::min(sizeof buffer, maxBytes - text.size()), file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    // A file of exactly maxBytes is whole; only a byte beyond them makes it cut.
    const bool more = !failed && text.size() == maxBytes && std::fgetc(file) != EOF;
    std::fclose(file);
    return failed ? TRead::failed : more ? TRead::cut : TRead::whole;
}

void TTextFile::KeepWholeLines(std::string& text)
{
    const std::size_t lastBreak = text.rfind('\n');
    // The break itself stays; a text without one becomes empty.
    text.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
}

std::vector<std::string> TTextFile::Lines(const std::string& text, TCarriageReturns returns, std::size_t maxLines)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < maxLines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // After a last line without a break this passes the text's size, which ends the loop.
        start = end + 1;
        // From "a\r\r\n", one leaves "a\r" and all leaves "a".
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
            if (returns == TCarriageReturns::one)
                break;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool TTextFile::Write(const std::string& name, const std::string& text)
{
    TSafeFile file(name);
    // A failed Write skips Commit.
    return file.Write(text.data(), text.size()) && file.Commit();
}
