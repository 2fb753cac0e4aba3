#pragma once

// A running game's hold on its working folder. The first copy to start there clears the
// private temporary files a crash left behind; while another copy runs, nothing is cleared,
// since its files may be in the middle of a write.
class TWorkFolder {
public:
    TWorkFolder() = default;
    ~TWorkFolder();
    TWorkFolder(const TWorkFolder&) = delete;
    TWorkFolder& operator=(const TWorkFolder&) = delete;

    // Takes the hold on the current folder. True when no other copy held it: the leftovers
    // were removed then.
    bool Enter();

private:
    int fd = -1;
};
