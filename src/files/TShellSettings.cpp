// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TShellSettings.h"

#include <cstdlib>

#include "files/TTextFile.h"

namespace {

bool ReadNumber(const std::string& text, int low, int high, int& value)
{
    if (text.empty() || text.size() > 3)
        return false;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // To the value's very end: a zero byte in it is not where the number ends.
    if (end != text.c_str() + text.size() || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

void TShellSettings::Parse(const std::string& text)
{
    std::size_t otherBytes = 0;
    for (const std::string& line : otherLines)
        otherBytes += line.size() + 1;
    // Every carriage return at the end goes, not one: a kept line must read back the same after
    // it is written again.
    for (const std::string& line : TTextFile::Lines(text, TTextFile::TCarriageReturns::all)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        int number = 0;
        if (key == "scale" && ReadNumber(value, 1, maxScale, number))
            scale = number;
        else if (key == "fullscreen" && ReadNumber(value, 0, 1, number))
            fullscreen = number == 1;
        else if (key == "pause_when_inactive" && ReadNumber(value, 0, 1, number))
            pauseWhenInactive = number == 1;
        else if (key == "controls" && (value == "keep" || value == "hold"))
            holdToMove = value == "hold";
        else if (key == "visible_death" && ReadNumber(value, 0, 1, number))
            visibleDeath = number == 1;
        else if (key == "welcomed" && ReadNumber(value, 0, 1, number))
            welcomed = number == 1;
        else if (key != "scale" && key != "fullscreen" && key != "pause_when_inactive" && key != "controls"
            && key != "visible_death" && key != "welcomed" && otherLines.size() < 200
            && otherBytes + line.size() + 1 <= maxOtherBytes) {
            otherLines.push_back(line);
            otherBytes += line.size() + 1;
        }
    }
}

std::string TShellSettings::Text() const
{
    std::string text = "scale=" + std::to_string(scale) + "\nfullscreen=" + (fullscreen ? "1" : "0")
        + "\npause_when_inactive=" + (pauseWhenInactive ? "1" : "0") + "\ncontrols=" + (holdToMove ? "hold" : "keep")
        + "\nvisible_death=" + (visibleDeath ? "1" : "0") + "\nwelcomed=" + (welcomed ? "1" : "0") + "\n";
    for (const std::string& line : otherLines)
        text += line + "\n";
    return text;
}

bool TShellSettings::Find(const std::string& key, std::string& value) const
{
    for (const std::string& line : otherLines)
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=') {
            value = line.substr(key.size() + 1);
            return true;
        }
    return false;
}

void TShellSettings::Set(const std::string& key, const std::string& value)
{
    const std::string line = key + "=" + value;
    for (std::string& other : otherLines)
        if (other.size() > key.size() && other.compare(0, key.size(), key) == 0 && other[key.size()] == '=') {
            other = line;
            return;
        }
    otherLines.push_back(line);
}

bool TShellSettings::Read(const std::string& name)
{
    std::string text;
    // A few lines at most; a huge file is not read to its end, and the line cut there is not
    // read at all: "scale=25" cut to "scale=2" would be a value the file never held.
    const TTextFile::TRead read = TTextFile::Read(name, maxReadBytes, text);
    if (read == TTextFile::TRead::missing)
        return false;
    if (read == TTextFile::TRead::cut)
        TTextFile::KeepWholeLines(text);
    Parse(text);
    return true;
}

bool TShellSettings::Write(const std::string& name) const
{
    return TTextFile::Write(name, Text());
}
