// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Holds the working folder for one running copy of the game, so that two copies never write
// each other's files. The lock is taken on the folder itself, not on a file in it, so that
// nothing a player (or anyone) puts in the folder can stand in its way or be locked instead. The
// lock goes with the process, also when it crashes. The copy that takes it removes what a crash
// left of a write there (TSafeFile::RemoveLeftovers).
class TInstanceLock {
public:
    explicit TInstanceLock(const std::string& folder = ".");
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // False when another copy holds the folder, or when it cannot be locked at all (Error).
    bool Acquired() const { return acquired; }
    bool HeldElsewhere() const { return heldElsewhere; }
    // The errno of a folder that could not be locked for another reason than another copy
    // (it cannot be opened, the file system takes no locks); 0 otherwise. The game must not
    // start then: a second copy could not be kept out either.
    int Error() const { return error; }

private:
    int fd = -1;
    bool acquired = false;
    bool heldElsewhere = false;
    int error = 0;
};
