// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

// The game's small text files of its own (settings, progress, level names): read up to a
// bound, taken apart into lines, written as a whole through TSafeFile.
class TTextFile {
public:
    enum class TRead {
        missing, // no regular file of that name could be opened (see TSafeFile::OpenRegular)
        failed,  // a read failed; the text holds what came before
        whole,   // the text is the whole file
        cut,     // the file goes on beyond the bound; the text is its first maxBytes
    };
    // Reads at most maxBytes of a regular file into text.
    static TRead Read(const std::string& name, std::size_t maxBytes, std::string& text);
    // Drops what follows the last line break: a line cut at the bound is no line of the file.
    static void KeepWholeLines(std::string& text);

    enum class TCarriageReturns { one, all };
    // The lines of a text, at most maxLines of them: each without its '\n' (the last one may
    // have none) and without the carriage return before it, one or every one. A text ending
    // in '\n' has no empty line after it.
    static std::vector<std::string> Lines(const std::string& text, TCarriageReturns returns,
        std::size_t maxLines = std::numeric_limits<std::size_t>::max());

    // Replaces the file with the text in one step (see TSafeFile); false leaves it as it was.
    static bool Write(const std::string& name, const std::string& text);
};
