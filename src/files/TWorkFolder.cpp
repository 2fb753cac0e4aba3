#include "files/TWorkFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "files/TSafeFile.h"

TWorkFolder::~TWorkFolder()
{
    if (fd >= 0)
        ::close(fd); // the lock goes with it, also when the process dies
}

bool TWorkFolder::Enter()
{
    if (fd < 0)
        fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Every copy holds a shared lock on the folder; an exclusive one is only had alone.
    const bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (alone)
        TSafeFile::RemoveLeftovers(".");
    ::flock(fd, LOCK_SH);
    return alone;
}
