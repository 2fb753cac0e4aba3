// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TInstanceLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "files/TSafeFile.h"

TInstanceLock::TInstanceLock(const std::string& folder)
{
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        acquired = true;
        // No other copy runs here, so a private temporary file in the folder is a crash's
        // leftover, never a write under way.
        TSafeFile::RemoveLeftovers(folder);
        return;
    }
    if (errno == EWOULDBLOCK)
        heldElsewhere = true;
    else
        error = errno;
    ::close(fd);
    fd = -1;
}

TInstanceLock::~TInstanceLock()
{
    if (fd >= 0)
        ::close(fd);
}
