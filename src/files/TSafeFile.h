// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Writes a file as a whole: into a private temporary file beside its target, then renamed
// over the target in one atomic step, so that a crash leaves either the old file or the new
// one, and two writers in one folder never meet in a shared temporary name.
class TSafeFile {
public:
    // Creates the private temporary file in the folder of the file the name leads to (links
    // followed); the target stays untouched. A target that may not be replaced (see
    // MayReplace) leaves the file unopened.
    explicit TSafeFile(const std::string& targetName);
    ~TSafeFile(); // an uncommitted file is removed
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;

    // False for a file that exists and is not a regular file, that is marked read-only (no
    // write permission for anyone), or that this process may not write: such a file keeps
    // its content, as it would if it were written in place. Links are followed.
    static bool MayReplace(const std::string& name);

    // The file a name finally leads to: every link followed, relative ones from the folder of
    // the link. A name that is no link is returned as it is.
    static std::string FollowLinks(const std::string& name);

    // Opens an existing regular file only (links followed); a folder, a pipe or a device of
    // that name counts as missing and is never opened, and the open never blocks.
    static FILE* OpenRegular(const std::string& name, bool forUpdate);

    // Removes the name from its folder when it is a regular file or a link; a link goes
    // itself and what it points at stays, so that a removal never reaches outside the folder.
    // Anything else of that name (a folder, a pipe) is left alone.
    static void Remove(const std::string& name);

    // True for a name of the form private temporary files are given, and only for those.
    static bool IsLeftoverName(const std::string& fileName);
    // Removes the private temporary files a crash left in the folder: regular files of that
    // name pattern only. Call it only while no other copy of the game writes there.
    static void RemoveLeftovers(const std::string& folder);

    bool IsOpen() const { return file != nullptr; }
    // Notes a failed write; Commit then refuses.
    bool Write(const void* data, std::size_t size);
    // Leaves a gap of zero bytes (a hole where the file system has them).
    bool Skip(int64_t size);
    // Flushes, syncs, closes and renames over the target; false leaves the target as it was.
    bool Commit();
    // As Commit, but only where nothing of the target's name exists yet: a file another copy
    // of the game has just made is never replaced.
    bool CommitNew();

private:
    bool Finish();
    void SyncFolder() const;

    std::string tempName;
    std::string targetName;
    FILE* file = nullptr;
    bool failed = false;
};
