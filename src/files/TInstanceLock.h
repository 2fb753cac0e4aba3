#pragma once
#include <string>

// Holds the working folder for one running copy of the game, so that two copies never write
// each other's files. The lock goes with the process, also when it crashes. The copy that takes
// it removes what a crash left of a write there (TSafeFile::RemoveLeftovers).
class TInstanceLock {
public:
    static constexpr const char* fileName = "quarrendell.lock";

    explicit TInstanceLock(const std::string& name = fileName);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // False when another copy holds the folder. A folder where no lock can be taken at all
    // (read-only, a foreign object of that name) does not keep the game from starting.
    bool Acquired() const { return acquired; }
    bool HeldElsewhere() const { return heldElsewhere; }

private:
    int fd = -1;
    bool acquired = false;
    bool heldElsewhere = false;
};
