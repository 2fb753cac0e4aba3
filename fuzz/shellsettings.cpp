// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own settings file "quarrendell.cfg": whatever it holds, what is read is what its
// whole lines say (the last good value of a key wins, a bad one keeps the default, another
// part's key is kept as it stands), the file is left byte for byte, and what is written reads
// back as the same settings, other parts' keys included, written the same way.
#include <cctype>
#include <string>

#include "TFuzzFiles.h"
#include "files/TShellSettings.h"
#include "files/TTextFile.h"

namespace {

// A value of at most three characters: blanks, a sign, then digits to its end.
bool Number(const std::string& value, int& number)
{
    if (value.empty() || value.size() > 3)
        return false;
    std::size_t i = 0;
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i])))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    if (i == value.size())
        return false;
    number = 0;
    for (; i < value.size(); ++i) {
        if (value[i] < '0' || value[i] > '9')
            return false;
        number = number * 10 + (value[i] - '0');
    }
    number = negative ? -number : number;
    return true;
}

// The settings the lines say, read as plainly as they are written.
TShellSettings Expected(const std::string& text)
{
    TShellSettings s;
    std::size_t otherBytes = 0;
    // The lines as every text file of ours is taken apart (its own tests hold that splitting).
    for (const std::string& line : TTextFile::Lines(text, TTextFile::TCarriageReturns::all)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        int number = 0;
        const bool isNumber = Number(value, number);
        if (key == "scale") {
            if (isNumber && number >= 1 && number <= TShellSettings::maxScale)
                s.scale = number;
        } else if (key == "fullscreen" || key == "pause_when_inactive" || key == "visible_death" || key == "welcomed") {
            if (isNumber && (number == 0 || number == 1)) {
                bool& flag = key == "fullscreen" ? s.fullscreen
                    : key == "pause_when_inactive" ? s.pauseWhenInactive
                    : key == "visible_death" ? s.visibleDeath : s.welcomed;
                flag = number == 1;
            }
        } else if (key == "controls") {
            if (value == "keep" || value == "hold")
                s.holdToMove = value == "hold";
        } else if (s.otherLines.size() < 200 && otherBytes + line.size() + 1 <= TShellSettings::maxOtherBytes) {
            // Another part's key: kept as it stands, to be written back.
            s.otherLines.push_back(line);
            otherBytes += line.size() + 1;
        }
    }
    return s;
}

bool Same(const TShellSettings& a, const TShellSettings& b)
{
    return a.scale == b.scale && a.fullscreen == b.fullscreen && a.pauseWhenInactive == b.pauseWhenInactive &&
           a.holdToMove == b.holdToMove && a.visibleDeath == b.visibleDeath && a.welcomed == b.welcomed &&
           a.otherLines == b.otherLines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    const std::string file = Bytes(data, size);
    WriteWhole(TShellSettings::fileName, file);

    TShellSettings read;
    FUZZ_CHECK(read.Read());
    FUZZ_CHECK(ReadWhole(TShellSettings::fileName) == file);
    FUZZ_CHECK(read.scale >= 1 && read.scale <= TShellSettings::maxScale);
    // Of a long file, the whole lines within the part that is read.
    std::string lines = file;
    if (lines.size() > TShellSettings::maxReadBytes) {
        const std::size_t lastBreak = lines.rfind('\n', TShellSettings::maxReadBytes - 1);
        lines.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    FUZZ_CHECK(Same(read, Expected(lines)));

    FUZZ_CHECK(read.Write());
    const std::string written = ReadWhole(TShellSettings::fileName);
    TShellSettings again;
    FUZZ_CHECK(again.Read());
    FUZZ_CHECK(Same(again, read));
    FUZZ_CHECK(again.Write());
    FUZZ_CHECK(ReadWhole(TShellSettings::fileName) == written);
    return 0;
}
