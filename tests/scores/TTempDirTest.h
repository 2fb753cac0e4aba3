// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

// While it lives, no regular file can grow: every write to one fails.
class TNoRoomGuard {
public:
    TNoRoomGuard()
    {
        ::getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = old;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~TNoRoomGuard()
    {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    TNoRoomGuard(const TNoRoomGuard&) = delete;
    TNoRoomGuard& operator=(const TNoRoomGuard&) = delete;

private:
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
};

// Runs an operation while no file can grow and hands back its result.
template <class F>
auto WithoutRoom(F operation)
{
    TNoRoomGuard guard;
    return operation();
}

// Runs each test in a fresh empty working directory, since the game
// addresses its files by bare names.
class TTempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/quarrendell-scores-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);
    }

    void TearDown() override
    {
        std::filesystem::current_path(oldDir);
        std::error_code ignored;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir, ignored);
    }

    static std::string ReadBytes(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static void WriteBytes(const std::string& name, const std::string& bytes)
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static bool Exists(const std::string& name)
    {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(name, ignored));
    }

    std::filesystem::path oldDir;
    std::filesystem::path dir;
};
