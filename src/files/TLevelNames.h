// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// The names and hints of a map file's levels, kept in a text file of their own beside it
// ("delvex.names" for "delvex.lvl"): one line a level in order, "name<TAB>hint", in
// Windows-1251 like the game's other texts. A level without a line has no name and no hint;
// a map file without such a file plays exactly as it would without names.
class TLevelNames {
public:
    static constexpr std::size_t maxNameLength = 80;
    static constexpr std::size_t maxHintLength = 600;

    // The names file that belongs to a map file: ".lvl" (in any case) replaced by ".names".
    static std::string FileNameFor(const std::string& mapFileName);
    // Its Russian translation beside it ("delvex.ru.names"), in the same form.
    static std::string TranslationFileNameFor(const std::string& mapFileName);
    // Every names file of a map file that follows its levels when they move.
    static std::vector<std::string> FilesFor(const std::string& mapFileName);

    // Reads the whole file; false (and no names) when there is no such regular file. A damaged
    // line gives what can be read of it: control characters become spaces, overlong texts are
    // cut, lines past the most levels a map file holds are left out. Of a file beyond 512 KiB,
    // the whole lines within them are read.
    bool Read(const std::string& fileName);
    // What a player reads in the game's language (1 is Russian): the names file, with the
    // translation's lines put over it where they have a name or a hint. False when neither file
    // is there.
    bool ReadFor(const std::string& mapFileName, int language);
    // Replaces the file as a whole through a private temporary file; false leaves it as it was.
    bool Write(const std::string& fileName) const;

    // Levels count from 1 as the game counts them; "" where there is none.
    std::string Name(int level) const;
    std::string Hint(int level) const;
    void SetName(int level, std::string name);
    void SetHint(int level, std::string hint);
    // Lines held: the last level that has a line.
    int Count() const { return static_cast<int>(lines.size()); }

    // The file's text, and the reading of one; split out for tests.
    std::string Text() const;
    void Parse(const std::string& text);

private:
    struct TLine {
        std::string name;
        std::string hint;
    };
    TLine* LineFor(int level);
    std::vector<TLine> lines;
};
