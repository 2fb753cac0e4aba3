// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game: score, level, lives and the player's name as four text lines.
#include "app/TGameSK.h"

#include <algorithm>
#include <cstring>

#include "files/TSafeFile.h"

namespace {

bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int SkipBlanks(FILE* file)
{
    int c = std::getc(file);
    while (c != EOF && IsBlank(c))
        c = std::getc(file);
    return c;
}

// A decimal integer after white space, sign allowed. Values too large for any
// field saturate, so that the range check refuses them.
bool ReadNumber(FILE* file, int64_t& value)
{
    int c = SkipBlanks(file);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::getc(file);
    }
    if (c < '0' || c > '9') {
        if (c != EOF)
            std::ungetc(c, file);
        return false;
    }
    constexpr int64_t ceiling = int64_t{1} << 40;
    value = 0;
    for (; c >= '0' && c <= '9'; c = std::getc(file))
        value = std::min(ceiling, value * 10 + (c - '0'));
    if (c != EOF)
        std::ungetc(c, file);
    if (negative)
        value = -value;
    return true;
}

// One word of at most maxLength characters; the rest of a longer word stays unread.
std::string ReadWord(FILE* file, std::size_t maxLength)
{
    std::string word;
    int c = SkipBlanks(file);
    while (c != EOF && !IsBlank(c)) {
        word += static_cast<char>(c);
        if (word.size() == maxLength)
            break;
        c = std::getc(file);
    }
    // A zero byte ends the name, as it would end the text wherever it is shown.
    word.resize(std::strlen(word.c_str()));
    return word;
}

} // namespace

int TGameSK::SaveGame(const std::string& playerName, const std::string& fileName) const
{
    const std::string text = std::to_string(Score) + "\n" + std::to_string(Level) + "\n" + std::to_string(Lives) +
                             "\n" + playerName.c_str() + "\n";
    // Written beside the old file and put in its place, so that a failed
    // write leaves the previous saved game.
    TSafeFile file(fileName);
    if (!file.IsOpen())
        return -1;
    file.Write(text.data(), text.size());
    return file.Commit() ? 0 : -1;
}

int TGameSK::LoadGame(std::string& playerName, const std::string& fileName)
{
    FILE* file = OpenRegularFile(fileName, false);
    if (!file)
        return 1;
    int64_t score = 0;
    int64_t level = 0;
    int64_t lives = 0;
    const bool numbersRead = ReadNumber(file, score) && ReadNumber(file, level) && ReadNumber(file, lives);
    const std::string name = numbersRead ? ReadWord(file, maxNameLength) : std::string();
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);

    // A saved game always holds a level to play and a life to play it with;
    // anything else is damage, and the running game stays as it was.
    if (!numbersRead || readFailed)
        return 1;
    if (score < 0 || score > maxSavedScore || level < 1 || level > maxSavedLevel || lives < 1 || lives > maxSavedLives)
        return 1;

    Score = static_cast<int32_t>(score);
    Level = static_cast<int32_t>(level);
    Lives = static_cast<int32_t>(lives);
    TimeCount = ticksPerPenalty;
    GoldCount = 0;
    GameFlag = 1;
    TestFlag = 0;
    playerName = name;
    return 0;
}
