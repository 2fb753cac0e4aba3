// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "app/TForm1.h"
#include "files/TSafeFile.h"
#include "view/TLanguage.h"
#include "view/TSkins.h"

// The settings file: eleven values, one a line, read once at start and written once at close.

namespace {

constexpr std::size_t maxWordLength = 99;
constexpr int32_t minFrameDelay = 6;
constexpr int32_t maxFrameDelay = 401;

// The name a line holds: a line of one word gives that word, any other line (two words,
// blanks, nothing) the line as it stands, less the carriage returns at its end.
std::string NameOfLine(std::string line)
{
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t\v\f\r");
    const std::size_t last = line.find_last_not_of(" \t\v\f\r");
    const bool oneWord = first != std::string::npos && line.find_first_of(" \t\v\f\r", first) > last;
    return oneWord ? line.substr(first, std::min(last + 1 - first, maxWordLength)) : line;
}

// Formatted reading in the manner of the C library's scanner: a number that cannot be read
// leaves its text in place, so that only a word reads past it.
class TSettingsReader {
public:
    explicit TSettingsReader(std::string text) : text(std::move(text)) {}

    bool ReadInt(int32_t& value)
    {
        SkipBlanks();
        std::size_t i = pos;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        const std::size_t digits = i;
        int64_t number = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            if (number <= 0x7FFFFFFF)
                number = number * 10 + (text[i] - '0');
        if (i == digits)
            return false;
        if (number > 0x7FFFFFFF)
            number = 0x7FFFFFFF; // out of range: the largest value, as the C library gives
        value = static_cast<int32_t>(negative ? -number : number);
        pos = i;
        return true;
    }

    // A run of non-blank characters; a longer word than the reader's buffer is cut, and its
    // rest skipped.
    bool ReadWord(std::string& word)
    {
        SkipBlanks();
        if (pos >= text.size())
            return false;
        const std::size_t start = pos;
        while (pos < text.size() && !IsBlank(text[pos]))
            ++pos;
        word = text.substr(start, std::min(pos - start, maxWordLength));
        return true;
    }

    // The player's name: the line after the current one. A line of one word gives that word,
    // as a word reading always did; any other line (two words, blanks, nothing) is the name as
    // written, so that it no longer shifts every later value. A file that goes on after the
    // current word on the same line is not laid out as the game writes it: the next word.
    bool ReadNameLine(std::string& name)
    {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && IsBlank(text[end]))
            ++end;
        if (end < text.size() && text[end] != '\n')
            return ReadWord(name);
        if (end + 1 >= text.size())
            return false; // nothing after the last line break
        const std::size_t start = end + 1;
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        pos = stop;
        name = NameOfLine(text.substr(start, stop - start));
        return true;
    }

private:
    static bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

    void SkipBlanks()
    {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
    }

    std::string text;
    std::size_t pos = 0;
};

// A map file is addressed by a bare name in the working folder; anything else in the settings
// file could lead the game to read or write a file elsewhere.
bool IsUsableMapName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || c == '\0')
            return false;
    return true;
}

int32_t InRange(int32_t value, int32_t highest)
{
    return value >= 0 && value <= highest ? value : 0;
}

} // namespace

int TForm1::ReadSettings()
{
    FILE* file = TGameSK::OpenRegularFile(settingsFileName, false);
    if (!file)
        return 0;
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    // More than any settings file holds; a huge file is not read to its end.
    while (text.size() < (1u << 16) && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);

    TSettingsReader reader(text);
    int32_t top = 15; // the window's designed place
    int32_t left = 177;
    std::string mapWord;
    std::string nameWord;
    reader.ReadInt(soundOn);
    reader.ReadInt(frameDelay);
    reader.ReadInt(showToolPanel);
    reader.ReadInt(top);
    reader.ReadInt(left);
    reader.ReadWord(mapWord);
    reader.ReadNameLine(nameWord);
    reader.ReadInt(language);
    reader.ReadInt(showDestroyedWalls);
    reader.ReadInt(enemiesCrossTreasure);
    reader.ReadInt(skin);

    platform.SetWindowPos(left, top);
    mapFileName = IsUsableMapName(mapWord) ? mapWord : defaultMapFileName;
    // A zero byte ends the name, as it does wherever the name is written or shown; what the
    // cut leaves is taken as a line again, so that the name reads back as it is written.
    playerName = NameOfLine(nameWord.substr(0, std::min(nameWord.find('\0'), std::size_t{TGameSK::maxNameLength})));
    // Beyond the bounds that Accelerate and Slow down keep, play would freeze or crawl.
    frameDelay = std::clamp(frameDelay, minFrameDelay, maxFrameDelay);
    language = InRange(language, 1);
    showDestroyedWalls = InRange(showDestroyedWalls, 1);
    enemiesCrossTreasure = InRange(enemiesCrossTreasure, 1);
    skin = InRange(skin, skinCount - 1);
    return 1;
}

void TForm1::WriteSettings()
{
    int left = 0;
    int top = 0;
    platform.GetWindowPos(left, top);
    // Without a device sound was off for this run only: the player's choice stays.
    const int32_t storedSound = menuFlags.soundLibrary ? soundOn : soundChoice;
    char text[512];
    const int length = std::snprintf(text, sizeof text, "%d\n%d\n%d\n%d\n%d\n%s\n%s\n%d\n%d\n%d\n%d\n", storedSound,
        frameDelay, showToolPanel, top, left, mapFileName.c_str(), playerName.c_str(), language, showDestroyedWalls,
        enemiesCrossTreasure, skin);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text)
        return;
    // Built beside the old file and renamed over it: a failed write keeps the old settings.
    TSafeFile file(settingsFileName);
    if (file.Write(text, static_cast<std::size_t>(length)))
        file.Commit();
}

void TForm1::SetDefaults(int fromMenu, bool removeSavedGame)
{
    playerName = "Player";
    soundChoice = 1;
    if (fromMenu == 0) {
        soundOn = 1;
    } else {
        soundOn = menuFlags.soundLibrary ? 1 : 0;
    }
    frameDelay = 76;
    showToolPanel = 1;
    platform.SetWindowPos(177, 20);
    showDestroyedWalls = 0;
    enemiesCrossTreasure = 0;
    if (fromMenu != 0)
        for (THuman& enemy : enemies)
            enemy.SetTreasureWalk(0);
    if (fromMenu != 0 && (gameMode == gmPlaying || gameMode == gmReady || gameMode == gmPaused))
        EndGameInProgress(mapFileName, recordFileName);
    mapFileName = defaultMapFileName;
    if (removeSavedGame)
        TSafeFile::Remove(savedGameName);
    editMapFileName = mapFileName;
    TGameSK::ReplaceExtension(mapFileName, recordFileName, ".top");
    skin = skinQuarrendell;
    skinChanged = 1;
    language = 0;
    ApplyLanguage(*this, 0);
    if (gameMode == gmScoreTable)
        platform.Invalidate();
}

void TForm1::Resettodefaults1Click()
{
    SetDefaults(1);
}
