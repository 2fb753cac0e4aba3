#include "files/TSafeFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

} // namespace

bool TSafeFile::MayReplace(const std::string& name)
{
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return errno == ENOENT;
    // The write bits are looked at too, since the superuser passes every access check.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(name.c_str(), W_OK) == 0;
}

TSafeFile::TSafeFile(const std::string& temp, const std::string& target) : tempName(temp), targetName(target)
{
    // A rename would replace a read-only file as easily as any other.
    if (!MayReplace(targetName))
        return;
    // A leftover of that name, or a link planted there, is removed rather than written through.
    ::unlink(tempName.c_str()); // never a folder: that stays and the open fails
    const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    file = ::fdopen(fd, "wb");
    if (!file)
        ::close(fd);
}

TSafeFile::~TSafeFile()
{
    if (file) {
        std::fclose(file);
        std::remove(tempName.c_str());
    }
}

bool TSafeFile::Write(const void* data, std::size_t size)
{
    if (!file || failed)
        return false;
    if (size != 0 && std::fwrite(data, 1, size, file) != size)
        failed = true;
    return !failed;
}

bool TSafeFile::Commit()
{
    if (!file)
        return false;
    bool ok = !failed && std::ferror(file) == 0;
    ok = std::fflush(file) == 0 && ok;
    ok = ok && ::fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    if (!ok || std::rename(tempName.c_str(), targetName.c_str()) != 0) {
        std::remove(tempName.c_str());
        return false;
    }
    const int dir = ::open(DirectoryOf(targetName).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
