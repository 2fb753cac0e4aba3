// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The window's own choices, kept beside the game's settings in a file of their own, so that the
// game's settings file keeps its eleven lines.
struct TShellSettings {
    static constexpr const char* fileName = "quarrendell.cfg";
    static constexpr int maxScale = 8;
    static constexpr std::size_t maxReadBytes = 8192;  // whole lines within these are read
    static constexpr std::size_t maxOtherBytes = 4096; // of other parts' lines, so that what is
                                                       // written is always read back whole

    int scale = 1;                // whole-number size of the window, 1 to maxScale
    bool fullscreen = false;
    bool pauseWhenInactive = true; // play pauses when the window loses the focus
    bool holdToMove = false;       // controls=hold: the hero moves only while an arrow is held
    bool visibleDeath = false;     // the catch stays on screen before the ready frame
    bool welcomed = false;         // How to play has opened by itself once
    // Lines of keys this reader does not know, written back as they were, so that a newer
    // part's choices survive an older one's write.
    std::vector<std::string> otherLines;
    // The value of another part's key among those lines (the key bindings' "key.dig", ...), and
    // its setting: the line replaced where it is, else added.
    bool Find(const std::string& key, std::string& value) const;
    void Set(const std::string& key, const std::string& value);

    // Reads "key=value" lines; bad values keep their defaults, unknown keys are kept aside to be
    // written back. False when there is no such regular file. Of a longer file only the whole
    // lines within its first maxReadBytes are read.
    bool Read(const std::string& name = fileName);
    // Replaces the file as a whole; false leaves the old file as it was.
    bool Write(const std::string& name = fileName) const;

    // The file's text, and the reading of one; split out for tests.
    std::string Text() const;
    void Parse(const std::string& text);
};
