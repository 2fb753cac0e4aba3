// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TReplayShelf.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>

#include "files/TSafeFile.h"

namespace {

// The name must be longer than the extension, so a bare ".qrp" is refused, as is anything else
// that starts with a dot.
bool IsReplayName(const char* name)
{
    const std::size_t n = std::strlen(name);
    const std::size_t e = std::strlen(TReplay::extension);
    return n > e && name[0] != '.' && std::strcmp(name + n - e, TReplay::extension) == 0;
}

bool FolderReady()
{
    // stat follows links, so a link that leads to a folder will do; anything else of that name
    // makes Keep fail before it writes.
    struct stat info {};
    if (::stat(TReplayShelf::folder, &info) == 0)
        return S_ISDIR(info.st_mode);
    return ::mkdir(TReplayShelf::folder, 0755) == 0;
}

std::string NameFor(int64_t date, int attempt)
{
    const std::time_t t = static_cast<std::time_t>(date);
    std::tm parts {};
    ::gmtime_r(&t, &parts);
    char name[64];
    std::strftime(name, sizeof name, "%Y%m%d-%H%M%S", &parts);
    std::string file = std::string(TReplayShelf::folder) + "/" + name;
    // The first try has no suffix and the second gets "-2", so games with the same start second
    // can lie side by side.
    if (attempt > 0)
        file += "-" + std::to_string(attempt + 1);
    return file + TReplay::extension;
}

} // namespace

std::vector<bool> TReplayShelf::Kept(const std::vector<TEntry>& entries)
{
    std::vector<bool> kept(entries.size(), false);
    // The index stands for age, so the entries must come in List's order, newest first.
    for (std::size_t i = 0; i < entries.size(); ++i)
        kept[i] = static_cast<int>(i) < keptGames || entries[i].best;
    return kept;
}

std::vector<TReplayShelf::TEntry> TReplayShelf::List()
{
    std::vector<TEntry> entries;
    DIR* dir = ::opendir(folder);
    if (!dir)
        return entries;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (IsReplayName(entry->d_name))
            names.push_back(std::string(folder) + "/" + entry->d_name);
    ::closedir(dir);
    // A file that fails to parse never becomes an entry, so Keep, which removes only entries,
    // can't delete it.
    for (const std::string& name : names) {
        TReplay replay;
        if (!replay.Read(name))
            continue;
        entries.push_back({name, replay.start, replay.outcome, replay.PlayedMilliseconds(), false});
    }
    // Equal dates fall back to the name, so the order doesn't depend on how the folder is read.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return a.start.date != b.start.date ? a.start.date > b.start.date : a.fileName > b.fileName;
    });
    // Holds indices into entries, so it is filled only after the sort. With scores 500, 700, 700
    // from newest to oldest, the index moves 0, 1, 2 and the oldest game is marked.
    std::map<std::string, std::size_t> best;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto found = best.find(entries[i].start.mapFileName);
        // Newest first: a later entry is an earlier game, which wins a tie.
        if (found == best.end() || entries[i].outcome.score >= entries[found->second].outcome.score)
            best[entries[i].start.mapFileName] = i;
    }
    for (const auto& [map, i] : best)
        entries[i].best = true;
    return entries;
}

bool TReplayShelf::Remove(const std::string& fileName)
{
    TSafeFile::Remove(fileName);
    struct stat info {};
    // Success means the name is gone: one already missing gives true, a folder, which
    // TSafeFile::Remove leaves alone, false.
    return ::lstat(fileName.c_str(), &info) != 0;
}

bool TReplayShelf::Keep(const TReplay& replay, std::string* fileName)
{
    if (!FolderReady())
        return false;
    bool written = false;
    std::string name;
    for (int attempt = 0; attempt < 100 && !written; ++attempt) {
        name = NameFor(replay.start.date, attempt);
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0)
            continue;
        // WriteNew refuses a name taken since the look above, and the loop then tries the next
        // suffix.
        written = replay.WriteNew(name);
    }
    if (!written)
        return false;
    if (fileName)
        *fileName = name;
    // Listed after the write, so the new game counts: with 51 entries, index 50 goes unless it is
    // a best.
    const std::vector<TEntry> entries = List();
    const std::vector<bool> kept = Kept(entries);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!kept[i])
            TSafeFile::Remove(entries[i].fileName);
    return true;
}
