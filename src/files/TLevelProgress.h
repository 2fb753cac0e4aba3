// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <utility>
#include <vector>

// The highest level reached in each map file, in a file of its own: a saved game removed by a
// change of map file or by a first start leaves it alone, so that every level once reached
// can be played again.
class TLevelProgress {
public:
    static constexpr const char* fileName = "quarrendell.progress";
    static constexpr int maxLevel = 99999;

    // Reads "level<TAB>map file" lines; a line that is not of that form is passed over, and a
    // map file named twice keeps its higher level. False when there is no such regular file.
    bool Read(const std::string& name = fileName);
    // Replaces the file as a whole; false leaves the old file as it was.
    bool Write(const std::string& name = fileName) const;

    // The highest level reached in the map file, 0 for none.
    int Reached(const std::string& mapFile) const;
    // Notes that the map file's level was reached; true when that is higher than before.
    bool Reach(const std::string& mapFile, int level);

    // The file's text, and the reading of one; split out for tests.
    std::string Text() const;
    void Parse(const std::string& text);

    std::vector<std::pair<std::string, int>> entries; // map file, level; in the order first reached
};
