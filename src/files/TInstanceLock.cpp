#include "files/TInstanceLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/TSafeFile.h"

TInstanceLock::TInstanceLock(const std::string& name)
{
    // Non-blocking and never through a link, so that nothing planted there can hang or redirect
    // us; anything but a regular file of that name is not even opened.
    struct stat named {};
    if (::lstat(name.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
        return;
    fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fd = -1;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        acquired = true;
        // No other copy runs here, so a private temporary file in the folder is a crash's
        // leftover, never a write under way.
        const std::size_t slash = name.find_last_of('/');
        TSafeFile::RemoveLeftovers(slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash));
        return;
    }
    heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    fd = -1;
}

TInstanceLock::~TInstanceLock()
{
    if (fd >= 0)
        ::close(fd);
}
