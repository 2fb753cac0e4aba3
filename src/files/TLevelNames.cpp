// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TLevelNames.h"

#include "files/TTextFile.h"
#include "rules/TLevel.h"

namespace {

// A names file of every level a map file can hold fits well within this; a bigger one is
// read only so far.
constexpr std::size_t maxFileSize = 512 * 1024;

// One field as it may stand in the file: no tab, no line break, no other control character,
// and not longer than its limit.
std::string Clean(std::string text, std::size_t limit)
{
    // Guarded because resize alone would pad a shorter text with zero bytes.
    if (text.size() > limit)
        text.resize(limit);
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and turn
    // into spaces, ruining any text outside ASCII.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return text;
}

} // namespace

namespace {

std::string Stem(const std::string& mapFileName)
{
    std::string stem = mapFileName;
    const std::size_t n = stem.size();
    // Setting bit 0x20 makes an ASCII capital small, so ".LVL" matches too. The length check comes
    // first because n - 4 would wrap round on a shorter name. Other extensions stay: "a.lvl" gives
    // "a", "a.map" stays "a.map".
    if (n >= 4 && stem[n - 4] == '.' && (stem[n - 3] | 0x20) == 'l' && (stem[n - 2] | 0x20) == 'v'
        && (stem[n - 1] | 0x20) == 'l')
        stem.resize(n - 4);
    return stem;
}

} // namespace

std::string TLevelNames::FileNameFor(const std::string& mapFileName)
{
    return Stem(mapFileName) + ".names";
}

std::string TLevelNames::TranslationFileNameFor(const std::string& mapFileName)
{
    return Stem(mapFileName) + ".ru.names";
}

std::vector<std::string> TLevelNames::FilesFor(const std::string& mapFileName)
{
    return {FileNameFor(mapFileName), TranslationFileNameFor(mapFileName)};
}

// A line's position is its level number, so an empty line still gets an entry.
void TLevelNames::Parse(const std::string& text)
{
    lines.clear();
    for (const std::string& line :
        TTextFile::Lines(text, TTextFile::TCarriageReturns::one, static_cast<std::size_t>(TLevel::mapMaxLevels))) {
        // The first tab parts name from hint; later ones become spaces in Clean, so "A\tb\tc"
        // gives the name "A" and the hint "b c". Without a tab, substr takes the whole line as the
        // name.
        const std::size_t tab = line.find('\t');
        TLine entry;
        entry.name = Clean(line.substr(0, tab), maxNameLength);
        if (tab != std::string::npos)
            entry.hint = Clean(line.substr(tab + 1), maxHintLength);
        lines.push_back(std::move(entry));
    }
}

std::string TLevelNames::Text() const
{
    std::string text;
    for (const TLine& line : lines) {
        text += line.name;
        // A level with neither name nor hint still writes its line break, which keeps the levels
        // after it on their numbers.
        if (!line.hint.empty())
            text += '\t' + line.hint;
        text += '\n';
    }
    return text;
}

// The old lines go first, so a false return leaves the list empty.
bool TLevelNames::Read(const std::string& fileName)
{
    lines.clear();
    std::string text;
    const TTextFile::TRead read = TTextFile::Read(fileName, maxFileSize, text);
    if (read == TTextFile::TRead::missing || read == TTextFile::TRead::failed)
        return false;
    // Only whole lines of what was read count.
    if (read == TTextFile::TRead::cut)
        TTextFile::KeepWholeLines(text);
    Parse(text);
    return true;
}

// Language 1 lays the translation over the names file, field by field. The result is true when
// either file could be read; with the names file absent, the translation fills an empty list.
bool TLevelNames::ReadFor(const std::string& mapFileName, int language)
{
    const bool read = Read(FileNameFor(mapFileName));
    if (language != 1)
        return read;
    TLevelNames translation;
    if (!translation.Read(TranslationFileNameFor(mapFileName)))
        return read;
    // A level the translation leaves out keeps the names file's words.
    for (int level = 1; level <= translation.Count(); ++level) {
        // SetName may lengthen the list: 3 names under a translation that names level 5 end as 5
        // entries.
        if (!translation.Name(level).empty())
            SetName(level, translation.Name(level));
        if (!translation.Hint(level).empty())
            SetHint(level, translation.Hint(level));
    }
    return true;
}

bool TLevelNames::Write(const std::string& fileName) const
{
    return TTextFile::Write(fileName, Text());
}

std::string TLevelNames::Name(int level) const
{
    // A level outside the list looks the same as one without a name.
    return level >= 1 && level <= Count() ? lines[level - 1].name : std::string();
}

std::string TLevelNames::Hint(int level) const
{
    return level >= 1 && level <= Count() ? lines[level - 1].hint : std::string();
}

// Grows the list on demand: asking for level 7 of 3 adds empty entries 4 to 7. A level outside 1
// to mapMaxLevels gives null, and the setters then do nothing. The pointer holds only until the
// list next changes size.
TLevelNames::TLine* TLevelNames::LineFor(int level)
{
    if (level < 1 || level > TLevel::mapMaxLevels)
        return nullptr;
    if (level > Count())
        lines.resize(level);
    return &lines[level - 1];
}

void TLevelNames::SetName(int level, std::string name)
{
    if (TLine* line = LineFor(level))
        line->name = Clean(std::move(name), maxNameLength);
}

void TLevelNames::SetHint(int level, std::string hint)
{
    if (TLine* line = LineFor(level))
        line->hint = Clean(std::move(hint), maxHintLength);
}
