// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cerrno>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/TInstanceLock.h"
#include "files/TShellSettings.h"
#include "../faults/TUnprivileged.h"

namespace {

// Exercises the shell's settings file and the lock that lets one running copy hold a folder, both
// against the real file system. Each test runs inside a new temporary directory that the fixture
// makes the working directory, so settings and locks created without a path act there and no test
// sees another's files. Settings are written by one object and read by another, so the values have
// to pass through the file. The lock tests keep a first lock alive in an inner scope while a
// second is tried beside it.
class ShellFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The working directory belongs to the whole process, so it is saved before the change and
        // put back in TearDown.
        oldDir = std::filesystem::current_path();
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/quarrendell-shell-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);
    }
    void TearDown() override
    {
        // Leave the directory before deleting it; otherwise the next SetUp would ask for a current
        // path that no longer exists.
        std::filesystem::current_path(oldDir);
        // With an error code remove_all reports failure instead of throwing, so a failed cleanup
        // does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path oldDir, dir;
};

TEST_F(ShellFiles, SettingsRoundTripAndMissingFileKeepsDefaults)
{
    TShellSettings fresh;
    // The directory is still empty, so Read reports false and must leave the defaults as they
    // were.
    EXPECT_FALSE(fresh.Read());
    EXPECT_EQ(fresh.scale, 1);
    EXPECT_TRUE(fresh.pauseWhenInactive);

    TShellSettings chosen;
    chosen.scale = 3;
    chosen.fullscreen = true;
    chosen.pauseWhenInactive = false;
    ASSERT_TRUE(chosen.Write());
    TShellSettings read;
    ASSERT_TRUE(read.Read());
    EXPECT_EQ(read.scale, 3);
    EXPECT_TRUE(read.fullscreen);
    EXPECT_FALSE(read.pauseWhenInactive);
    // These three were never set on the written object, so they must come back as false.
    EXPECT_FALSE(read.holdToMove);
    EXPECT_FALSE(read.visibleDeath);
    EXPECT_FALSE(read.welcomed);
}

// The player's choices of play, and keys another part of the game wrote, survive a write.
TEST_F(ShellFiles, ChoicesOfPlayAndUnknownKeysReadBack)
{
    TShellSettings s;
    // The second controls line has a value that is not recognised, so it leaves the earlier hold
    // in force. In later_option=a=b the second equals sign belongs to the value, and the line is
    // kept whole.
    s.Parse("controls=hold\nvisible_death=1\nwelcomed=1\nkey.dig=90\nlater_option=a=b\ncontrols=run\n");
    EXPECT_TRUE(s.holdToMove);
    EXPECT_TRUE(s.visibleDeath);
    EXPECT_TRUE(s.welcomed);
    EXPECT_EQ(s.otherLines, (std::vector<std::string>{"key.dig=90", "later_option=a=b"}));
    s.holdToMove = false;
    ASSERT_TRUE(s.Write());
    TShellSettings read;
    ASSERT_TRUE(read.Read());
    EXPECT_FALSE(read.holdToMove);
    EXPECT_TRUE(read.visibleDeath);
    EXPECT_EQ(read.otherLines, s.otherLines);
    EXPECT_NE(read.Text().find("controls=keep\n"), std::string::npos);
}

TEST_F(ShellFiles, BadValuesKeepTheirDefaults)
{
    // Each row holds a text and the values expected after parsing it. Line ends of \r\n are
    // accepted, 0, -3, 99 and 2x all leave scale at 1, and the last row's pause_when_inactive=0
    // counts although no newline follows it.
    struct {
        const char* text;
        int scale;
        bool fullscreen;
        bool pause;
    } cases[] = {
        {"scale=2\r\nfullscreen=1\r\n", 2, true, true},
        {"scale=0\nscale=-3\nscale=99\nscale=2x\n", 1, false, true},
        {"pause_when_inactive=2\nfullscreen=yes\n", 1, false, true},
        {"garbage\n=\nscale\n\n\n", 1, false, true},
        {"colour=red\npause_when_inactive=0", 1, false, false},
    };
    for (const auto& c : cases) {
        // A new object for each row, so a value accepted from one row cannot pass for a default in
        // the next.
        TShellSettings s;
        s.Parse(c.text);
        EXPECT_EQ(s.scale, c.scale) << c.text;
        EXPECT_EQ(s.fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(s.pauseWhenInactive, c.pause) << c.text;
    }
}

TEST_F(ShellFiles, OneCopyHoldsTheFolderUntilItEnds)
{
    {
        TInstanceLock first;
        ASSERT_TRUE(first.Acquired());
        // Both locks live in the same process, so the lock has to conflict between two objects and
        // not just between two processes.
        TInstanceLock second;
        EXPECT_FALSE(second.Acquired());
        EXPECT_TRUE(second.HeldElsewhere());
    }
    // The scope above has ended and destroyed both locks, so the folder must be free again.
    TInstanceLock later;
    EXPECT_TRUE(later.Acquired());
}

// A crash can leave a private temporary file behind: the copy that takes the folder removes it,
// a copy that finds the folder held leaves it, and a player's file of a similar name, or a link
// of that very name, is never touched.
TEST_F(ShellFiles, LeftoversOfACrashGoOnlyWhenNoOtherCopyRuns)
{
    // Names that count as leftovers: a decimal number, a dash, then sixteen lowercase hex digits.
    const std::vector<std::string> leftovers = {
        ".quarrendell-4242-0123456789abcdef.tmp", ".quarrendell-7-fedcba9876543210.tmp"};
    // Near misses that must stay: capital hex digits, no number, fifteen digits instead of
    // sixteen, and a character before the leading dot.
    const std::vector<std::string> players = {"delvex.tmp", "_temp.lvl", "delvex.dat.tmp",
        ".quarrendell-4242-0123456789ABCDEF.tmp", ".quarrendell--0123456789abcdef.tmp",
        ".quarrendell-12-0123456789abcde.tmp", "x.quarrendell-1-0123456789abcdef.tmp"};
    for (const std::string& name : leftovers)
        std::ofstream(name) << "half a write";
    for (const std::string& name : players)
        std::ofstream(name) << "mine";
    // This directory and the link below have matching names, so a matching name alone must not be
    // enough for removal.
    std::filesystem::create_directory(".quarrendell-9-0000000000000000.tmp");
    std::filesystem::create_symlink("delvex.tmp", ".quarrendell-5-0123456789abcdef.tmp");

    {
        TInstanceLock first;
        ASSERT_TRUE(first.Acquired());
        for (const std::string& name : leftovers)
            EXPECT_FALSE(std::filesystem::exists(name)) << name;
        for (const std::string& name : players)
            EXPECT_TRUE(std::filesystem::exists(name)) << name;
        EXPECT_TRUE(std::filesystem::is_directory(".quarrendell-9-0000000000000000.tmp"));
        // is_symlink looks at the link itself, whereas exists would follow it to delvex.tmp.
        EXPECT_TRUE(std::filesystem::is_symlink(".quarrendell-5-0123456789abcdef.tmp"));

        // A second start beside the running copy: the files may be the first one's writes.
        for (const std::string& name : leftovers)
            std::ofstream(name) << "a write under way";
        TInstanceLock second;
        EXPECT_TRUE(second.HeldElsewhere());
        for (const std::string& name : leftovers)
            EXPECT_TRUE(std::filesystem::exists(name)) << name;
    }
}

// The lock is the folder's own: nothing put in the folder, under the old lock file's name or any
// other, lets a second copy in or keeps the first one out.
TEST_F(ShellFiles, NothingInTheFolderSkipsTheLock)
{
    // Each make function works on relative names, so it must run after the working directory has
    // moved to the case's own folder.
    const struct {
        const char* kind;
        void (*make)();
    } cases[] = {
        {"a pipe", [] { ASSERT_EQ(::mkfifo("quarrendell.lock", 0644), 0); }},
        {"a folder", [] { std::filesystem::create_directory("quarrendell.lock"); }},
        {"a link elsewhere", [] { std::filesystem::create_symlink("/dev/null", "quarrendell.lock"); }},
        {"a dangling link", [] { std::filesystem::create_symlink("gone", "quarrendell.lock"); }},
        {"an unreadable file", [] {
            // The temporary stream closes at the end of this statement, so the content is written
            // before the permissions are taken away.
            std::ofstream("quarrendell.lock") << "x";
            std::filesystem::permissions("quarrendell.lock", std::filesystem::perms::none);
        }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A separate folder for each case keeps one case's quarrendell.lock from colliding with
        // the next.
        const std::filesystem::path here = dir / c.kind;
        std::filesystem::create_directory(here);
        std::filesystem::current_path(here);
        c.make();
        {
            TInstanceLock first;
            EXPECT_TRUE(first.Acquired());
            TInstanceLock second;
            EXPECT_FALSE(second.Acquired());
            EXPECT_TRUE(second.HeldElsewhere());
            // Finding the folder held is an ordinary answer, not a failure, so no error number is
            // set.
            EXPECT_EQ(second.Error(), 0);
        }
        std::filesystem::current_path(dir);
    }
}

// A folder that cannot be locked is said, never passed over as if the lock were taken.
TEST_F(ShellFiles, AFolderThatCannotBeLockedIsAnErrorNotASkip)
{
    std::filesystem::create_directory("closed");
    // The owner may write and enter but not read, so opening the folder for reading is refused
    // with EACCES.
    std::filesystem::permissions("closed", std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
    // The overrides are dropped in a child so that the test process keeps its own. The child
    // answers through its exit status: 0 for the expected error, 1 for any other outcome, 2 if the
    // overrides could not be dropped. _exit ends it without running the parent's exit handlers.
    const pid_t child = ::fork();
    if (child == 0) {
        if (!DropFileOverrides())
            ::_exit(2);
        TInstanceLock lock("closed");
        ::_exit(!lock.Acquired() && !lock.HeldElsewhere() && lock.Error() == EACCES ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Gives back read permission so that TearDown can list and remove the folder.
    std::filesystem::permissions("closed", std::filesystem::perms::owner_all);
}

} // namespace
