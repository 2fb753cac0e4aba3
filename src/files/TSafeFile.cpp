// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TSafeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr char leftoverPrefix[] = ".quarrendell-";
constexpr char leftoverSuffix[] = ".tmp";
constexpr int randomDigits = 16;
constexpr int maxLinkHops = 40; // as the kernel allows

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool AllOf(const std::string& text, std::size_t begin, std::size_t end, bool (*test)(char))
{
    if (begin >= end)
        return false;
    for (std::size_t i = begin; i < end; ++i)
        if (!test(text[i]))
            return false;
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

// ".quarrendell-<process id>-<16 random hex digits>.tmp" in the target's folder: unique to
// the process and the moment.
std::string PrivateNameIn(const std::string& folder)
{
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        bits = static_cast<uint64_t>(now.tv_sec) * 1000000007u ^ static_cast<uint64_t>(now.tv_nsec) ^
               reinterpret_cast<uintptr_t>(&now);
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s%ld-%016llx%s", leftoverPrefix, static_cast<long>(::getpid()),
        static_cast<unsigned long long>(bits), leftoverSuffix);
    return folder == "." ? std::string(name) : folder + "/" + name;
}

} // namespace

std::string TSafeFile::FollowLinks(const std::string& name)
{
    std::string path = name;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
        if (length <= 0)
            return path;
        target[length] = '\0';
        if (target[0] == '/' || path.find('/') == std::string::npos)
            path = target;
        else
            path = DirectoryOf(path) + "/" + target;
    }
    return path; // a loop of links: lstat above finds it a link, and opening it fails
}

bool TSafeFile::MayReplace(const std::string& name)
{
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISREG(info.st_mode))
        return false;
    // The write bits are looked at too, since the superuser passes every access check.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(name.c_str(), W_OK) == 0;
}

FILE* TSafeFile::OpenRegular(const std::string& name, bool forUpdate)
{
    // Anything else is never opened: opening a pipe would wake a writer waiting on it, and a
    // device may act on an open. The open itself is non-blocking, and what it opened is checked
    // again, since the name may have been given to something else in between.
    struct stat named {};
    if (::stat(name.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return nullptr;
    const int fd = ::open(name.c_str(), (forUpdate ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != named.st_dev ||
        info.st_ino != named.st_ino) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* stream = ::fdopen(fd, forUpdate ? "r+b" : "rb");
    if (!stream)
        ::close(fd);
    return stream;
}

void TSafeFile::Remove(const std::string& name)
{
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
        ::unlink(name.c_str());
}

bool TSafeFile::IsLeftoverName(const std::string& fileName)
{
    const std::size_t prefix = sizeof leftoverPrefix - 1;
    const std::size_t suffix = sizeof leftoverSuffix - 1;
    if (fileName.size() < prefix + suffix + randomDigits + 2 || fileName.compare(0, prefix, leftoverPrefix) != 0 ||
        fileName.compare(fileName.size() - suffix, suffix, leftoverSuffix) != 0)
        return false;
    const std::size_t randomBegin = fileName.size() - suffix - randomDigits;
    return fileName[randomBegin - 1] == '-' && AllOf(fileName, prefix, randomBegin - 1, IsDigit) &&
           AllOf(fileName, randomBegin, randomBegin + randomDigits, IsHexDigit);
}

void TSafeFile::RemoveLeftovers(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsLeftoverName(entry->d_name))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

TSafeFile::TSafeFile(const std::string& target) : targetName(FollowLinks(target))
{
    // A rename would replace a read-only file, or a pipe, as easily as any other.
    if (!MayReplace(targetName))
        return;
    const std::string folder = DirectoryOf(targetName);
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        tempName = PrivateNameIn(folder);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            tempName.clear();
            return;
        }
        file = ::fdopen(fd, "wb");
        if (!file) {
            ::close(fd);
            ::unlink(tempName.c_str());
            tempName.clear();
            return;
        }
    }
}

TSafeFile::~TSafeFile()
{
    if (file) {
        std::fclose(file);
        ::unlink(tempName.c_str());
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

bool TSafeFile::Skip(int64_t size)
{
    if (!file || failed)
        return false;
    if (size < 0 || ::fseeko(file, static_cast<off_t>(size), SEEK_CUR) != 0)
        failed = true;
    return !failed;
}

bool TSafeFile::Finish()
{
    if (!file)
        return false;
    bool ok = !failed && std::ferror(file) == 0;
    ok = std::fflush(file) == 0 && ok;
    ok = ok && ::fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    return ok;
}

void TSafeFile::SyncFolder() const
{
    const int dir = ::open(DirectoryOf(targetName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool TSafeFile::Commit()
{
    const bool wasOpen = file != nullptr;
    // The target is looked at again: it may have become something not to replace meanwhile.
    if (!Finish() || !MayReplace(targetName) || std::rename(tempName.c_str(), targetName.c_str()) != 0) {
        if (wasOpen)
            ::unlink(tempName.c_str());
        return false;
    }
    SyncFolder();
    return true;
}

bool TSafeFile::CommitNew()
{
    const bool wasOpen = file != nullptr;
    // A hard link is made only where the name is free, in one step. A file system without
    // hard links gets a rename after a look, which narrows the window to a moment.
    bool ok = Finish();
    if (ok && ::link(tempName.c_str(), targetName.c_str()) != 0) {
        struct stat info {};
        ok = errno != EEXIST && ::lstat(targetName.c_str(), &info) != 0 && errno == ENOENT &&
             std::rename(tempName.c_str(), targetName.c_str()) == 0;
    }
    if (wasOpen)
        ::unlink(tempName.c_str());
    if (ok)
        SyncFolder();
    return ok;
}
