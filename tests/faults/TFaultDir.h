// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

// Each test in a fresh working folder of its own, since the game addresses its files by bare
// names; in memory when the system offers it, so that thousands of synced writes stay quick.
class TFaultDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir = std::filesystem::current_path();
        const char* base = std::filesystem::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0
            ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/quarrendell-faults-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);
    }

    void TearDown() override
    {
        std::filesystem::current_path(oldDir);
        std::error_code ignored;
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

    // The names in the working folder, sorted.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path oldDir;
    std::filesystem::path dir;
};
