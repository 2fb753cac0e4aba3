// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TFaultDir.h"
#include "TFileOps.h"
#include "files/TSafeFile.h"

namespace fs = std::filesystem;

namespace {

using FaultTest = TFaultDir;
using TClock = std::chrono::steady_clock;

std::string Bytes(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a folder holds, entry by entry: kind, permissions and bytes, or a link's text.
std::map<std::string, std::string> Snapshot(const fs::path& folder = ".")
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = fs::symlink_status(entry.path());
        const std::string name = entry.path().filename().string();
        std::string& what = entries[name];
        if (fs::is_symlink(status))
            what = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_fifo(status))
            what = "pipe";
        else if (fs::is_directory(status))
            for (const auto& [inner, content] : Snapshot(entry.path()))
                what += "folder holding " + inner + ": " + content + "; ";
        else
            what = std::to_string(static_cast<int>(status.permissions())) + " " +
                Bytes(entry.path());
    }
    return entries;
}

// The file's bytes, or a mark for no regular file there.
std::string StateOf(const char* name)
{
    return fs::is_regular_file(fs::symlink_status(name)) ? "file " + Bytes(name) : "no file";
}

void Empty(const fs::path& folder = ".")
{
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
}

void Within(const fs::path& folder, void (*action)())
{
    const fs::path back = fs::current_path();
    fs::create_directories(folder);
    fs::current_path(folder);
    action();
    fs::current_path(back);
}

enum class TObstacle { readOnly, folder, pipe, deviceLink, link };

const char* NameOf(TObstacle obstacle)
{
    switch (obstacle) {
    case TObstacle::readOnly: return "a read-only file";
    case TObstacle::folder: return "a folder";
    case TObstacle::pipe: return "a pipe";
    case TObstacle::deviceLink: return "a link to a device";
    case TObstacle::link: return "a link to a file elsewhere";
    }
    return "";
}

// Whatever stands in place of a file, every write leaves it as it was and says so (a read-only
// file, a folder, a pipe, a device), or follows the link to the player's file and replaces that
// alone; a reader finds nothing where no regular file is, and never opens what is not one.
TEST_F(FaultTest, EveryWriteMeetsWhatStandsInPlaceOfItsFile)
{
    ::alarm(60); // a hang ends the test program
    int index = 0;
    for (const TFileOp& op : fileops::ops) {
        fs::create_directories("reference");
        Empty("reference");
        Within("reference", op.prepare);
        fs::current_path("reference");
        const int wanted = op.run();
        const std::string wantedState = StateOf(op.file);
        const bool wantedRead = op.read();
        fs::current_path(dir);
        for (TObstacle obstacle : {TObstacle::readOnly, TObstacle::folder, TObstacle::pipe, TObstacle::deviceLink,
                 TObstacle::link}) {
            SCOPED_TRACE(std::string(op.name) + ", " + NameOf(obstacle));
            const fs::path here = "case" + std::to_string(index++);
            const fs::path elsewhere = "elsewhere" + std::to_string(index);
            fs::create_directory(here);
            fs::current_path(here);
            switch (obstacle) {
            case TObstacle::readOnly:
                op.prepare();
                if (!fs::exists(op.file))
                    fileops::Put(op.file, "mine");
                fs::permissions(op.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                break;
            case TObstacle::folder:
                fs::create_directory(op.file);
                fileops::Put((std::string(op.file) + "/keep").c_str(), "mine");
                break;
            case TObstacle::pipe:
                ASSERT_EQ(::mkfifo(op.file, 0644), 0);
                break;
            case TObstacle::deviceLink:
                fs::create_symlink("/dev/null", op.file);
                break;
            case TObstacle::link:
                Within(fs::path("..") / elsewhere, op.prepare);
                fs::create_symlink(fs::path("..") / elsewhere / op.file, op.file);
                break;
            }
            const auto before = Snapshot();
            // A pipe or a folder in the way is looked at, never opened.
            const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (obstacle == TObstacle::folder || obstacle == TObstacle::pipe) {
                ASSERT_GE(::inotify_add_watch(opens, op.file, IN_OPEN), 0);
            }
            const int result = op.run();
            const bool read = op.read();
            char event[4096];
            EXPECT_LE(::read(opens, event, sizeof event), 0) << "opened";
            ::close(opens);
            if (obstacle == TObstacle::link) {
                EXPECT_EQ(result, wanted);
                EXPECT_EQ(Snapshot(), before); // the link stays a link, nothing beside it
                const std::string target = (fs::path("..") / elsewhere / op.file).string();
                EXPECT_EQ(StateOf(target.c_str()), wantedState);
                EXPECT_EQ(Snapshot(fs::path("..") / elsewhere).size(), wantedState == "no file" ? 0u : 1u);
                EXPECT_EQ(read, wantedRead);
            } else {
                EXPECT_NE(result, 1);
                EXPECT_EQ(Snapshot(), before);
                if (obstacle != TObstacle::readOnly) {
                    EXPECT_FALSE(read);
                }
            }
            fs::current_path(dir);
        }
    }
    ::alarm(0);
}

struct TWriter {
    pid_t pid = -1;
    int channel = -1; // the write's length in microseconds comes here when it was timed
};

// A child process that runs the write as soon as it is started; returns once it is about to.
TWriter StartWriter(const TFileOp& op, bool timed)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        [[maybe_unused]] ssize_t sent = ::write(channel[1], "r", 1);
        const auto start = TClock::now();
        op.run();
        const long microseconds =
            std::chrono::duration_cast<std::chrono::microseconds>(TClock::now() - start).count();
        if (timed)
            sent = ::write(channel[1], &microseconds, sizeof microseconds);
        ::_exit(0);
    }
    ::close(channel[1]);
    char token = 0;
    if (child < 0 || ::read(channel[0], &token, 1) != 1) {
        ::close(channel[0]);
        return {};
    }
    return {child, channel[0]};
}

// The whole-file writes, one test each, so that their kills run side by side.
std::vector<int> WholeFileOps()
{
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(std::size(fileops::ops)); ++i)
        if (fileops::ops[i].wholeFile)
            indices.push_back(i);
    return indices;
}

class KillTest : public TFaultDir, public ::testing::WithParamInterface<int> {};

// A write killed at any moment leaves the old file or the new one, and at most a private
// temporary file beside it, which the next start's clean-up takes away.
TEST_P(KillTest, AWholeFileWriteKilledAtAnyMomentLeavesTheOldFileOrTheNew)
{
    constexpr int rounds = 300;
    const TFileOp& op = fileops::ops[GetParam()];
    std::mt19937 random(20261222 + GetParam());
    Empty();
    op.prepare();
    const std::string oldState = StateOf(op.file);
    op.run();
    const std::string newState = StateOf(op.file);
    ASSERT_NE(oldState, newState);

    // The kills fall anywhere from just before the write to about as long again after it,
    // timed as a child of this process takes to write here.
    std::vector<long> took;
    for (int i = 0; i < 9; ++i) {
        Empty();
        op.prepare();
        long microseconds = 0;
        const TWriter writer = StartWriter(op, true);
        ASSERT_GE(writer.pid, 0);
        ASSERT_EQ(::read(writer.channel, &microseconds, sizeof microseconds), ssize_t{sizeof microseconds});
        ::close(writer.channel);
        ::waitpid(writer.pid, nullptr, 0);
        took.push_back(microseconds);
    }
    std::sort(took.begin(), took.end());
    const long span = 2 * took[took.size() / 2] + 1;

    int olds = 0;
    int news = 0;
    int withLeftovers = 0;
    for (int round = 0; round < rounds; ++round) {
        Empty();
        op.prepare();
        const TWriter writer = StartWriter(op, false);
        ASSERT_GE(writer.pid, 0);
        const auto until = TClock::now() + std::chrono::microseconds(random() % span);
        ::close(writer.channel);
        while (TClock::now() < until) {
        }
        ::kill(writer.pid, SIGKILL);
        ::waitpid(writer.pid, nullptr, 0);

        const std::string state = StateOf(op.file);
        olds += state == oldState;
        news += state == newState;
        EXPECT_TRUE(state == oldState || state == newState) << "round " << round << ": " << state.size() << " bytes";
        bool leftover = false;
        for (const auto& [name, content] : Snapshot()) {
            leftover = leftover || TSafeFile::IsLeftoverName(name);
            EXPECT_TRUE(name == op.file || TSafeFile::IsLeftoverName(name)) << "round " << round << ": " << name;
        }
        withLeftovers += leftover;
        TSafeFile::RemoveLeftovers(".");
        EXPECT_LE(Snapshot().size(), 1u);
    }
    std::cout << op.name << ": " << rounds << " kills within " << span << " us: " << olds << " old, " << news
              << " new, " << withLeftovers << " with a temporary file left, "
              << rounds - olds - news << " torn\n";
}

INSTANTIATE_TEST_SUITE_P(FaultTest, KillTest, ::testing::ValuesIn(WholeFileOps()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name = fileops::ops[info.param].name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// A full file system: every write says it failed, and every file is as it was to the byte,
// no new file among them. A small file system of its own where mounting is allowed, else a
// limit on the size of files this process may write.
TEST_F(FaultTest, AFullFileSystemLeavesEveryFileAsItWas)
{
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        std::string problems;
        fs::create_directory("full");
        const bool ownFileSystem = ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", "full", "tmpfs", 0, "size=1m") == 0;
        fs::current_path("full");
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit unlimited {};
        ::getrlimit(RLIMIT_FSIZE, &unlimited);
        for (const TFileOp& op : fileops::ops) {
            Empty();
            op.prepare();
            if (ownFileSystem) {
                const int filler = ::open("filler", O_WRONLY | O_CREAT, 0644);
                const std::string block(4096, 'f');
                while (::write(filler, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
                }
                ::close(filler);
            }
            const auto before = Snapshot();
            rlimit none = unlimited;
            none.rlim_cur = 0;
            if (!ownFileSystem)
                ::setrlimit(RLIMIT_FSIZE, &none);
            const int result = op.run();
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            if (result == 1)
                problems += std::string(op.name) + ": reported success\n";
            if (Snapshot() != before)
                problems += std::string(op.name) + ": the folder changed\n";
        }
        const std::string text = std::string(ownFileSystem ? "a full 1 MiB file system" : "a file size limit of 0") +
            "\n" + problems;
        [[maybe_unused]] const ssize_t sent = ::write(report[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(report[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const std::size_t firstLine = text.find('\n');
    ASSERT_NE(firstLine, std::string::npos);
    std::cout << "writes on " << text.substr(0, firstLine) << "\n";
    EXPECT_EQ(text.substr(firstLine + 1), "");
}

// A whole-file write looks at its target again when it commits: one made read-only meanwhile
// is not replaced, and a file that appeared meanwhile is never replaced by a new-file commit
// (a new high-score table, a new map file).
TEST_F(FaultTest, AWholeFileWriteFindsItsTargetChangedMeanwhile)
{
    struct TCase {
        const char* name;
        bool existsBefore;
        void (*meanwhile)();
        bool commitNew;
        const char* left;
    };
    const TCase cases[] = {
        {"made read-only", true, [] { ::chmod("target", 0444); }, false, "old"},
        {"made by another copy", false, [] { std::ofstream("target") << "theirs"; }, true, "theirs"},
        {"made by another copy, over an old one", true, [] { std::ofstream("target") << "theirs"; }, true, "theirs"},
    };
    for (const TCase& c : cases) {
        ::unlink("target");
        if (c.existsBefore)
            std::ofstream("target") << "old";
        {
            TSafeFile file("target");
            ASSERT_TRUE(file.IsOpen()) << c.name;
            ASSERT_TRUE(file.Write("new", 3)) << c.name;
            c.meanwhile();
            EXPECT_FALSE(c.commitNew ? file.CommitNew() : file.Commit()) << c.name;
        }
        EXPECT_EQ(Bytes("target"), c.left) << c.name;
        // Nothing of the write is left behind.
        EXPECT_EQ(Snapshot().size(), 1u) << c.name;
    }
}

} // namespace
