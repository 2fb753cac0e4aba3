// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the readers' fuzz targets share: a private working folder, the input laid down there as
// a file, and checks that stop the run on a wrong result, not only on a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

[[noreturn]] inline void FuzzFailed(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : FuzzFailed(#condition, __FILE__, __LINE__))

// Defined by the replay driver only: a replay makes every check on every input, however
// costly, where a fuzzing run makes the dearest ones on a share of its inputs.
extern "C" bool QuarrendellFuzzReplay() __attribute__((weak));
inline bool EveryCheck()
{
    return QuarrendellFuzzReplay != nullptr && QuarrendellFuzzReplay();
}

// The game addresses its files by bare names, so each process works in a folder of its own
// under TMPDIR (a tmpfs for long runs), removed again at exit.
inline void EnterFuzzFolder()
{
    static const std::filesystem::path folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quarrendell-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            FuzzFailed("mkdtemp", __FILE__, __LINE__);
        std::atexit([] { std::error_code ignored; std::filesystem::remove_all(folder, ignored); });
        return std::filesystem::path(pattern);
    }();
    static const bool entered = [] {
        std::filesystem::current_path(folder);
        return true;
    }();
    (void)entered;
}

inline std::string Bytes(const uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void WriteWhole(const char* name, const std::string& bytes)
{
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

// The whole file; a missing file reads as nothing.
inline std::string ReadWhole(const char* name)
{
    std::string bytes;
    const int fd = ::open(name, O_RDONLY);
    if (fd < 0)
        return bytes;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return bytes;
}
