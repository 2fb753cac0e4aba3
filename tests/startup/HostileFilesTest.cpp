// SPDX-License-Identifier: GPL-3.0-or-later
// The real game started in a player's folder where one of the files it opens at start is
// something hostile: it must start, close as the desktop closes it, say nothing but what it
// owes the player, and change nothing outside the folder. Each start runs without the powers
// that let root read any file, as a player's start would.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../faults/TUnprivileged.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const char* const dataFiles[] = {"delvex.lvl", "vorlum.lvl", "dead.wav", "drop.wav", "gold.wav", "good.wav",
    "rise.wav", "step.wav"};
const std::string settings = "1\n76\n1\n20\n177\ndelvex.lvl\nAnn\n0\n0\n0\n0\n";

std::string Bytes(const fs::path& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a folder holds, entry by entry: kind, permissions, size and bytes, or a link's text.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = fs::symlink_status(entry.path());
        std::string& what = entries[fs::relative(entry.path(), folder).string()];
        what = std::to_string(static_cast<int>(status.permissions())) + " ";
        if (fs::is_symlink(status))
            what += "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_fifo(status))
            what += "pipe";
        else if (fs::is_directory(status))
            what += "folder";
        else
            what += std::to_string(fs::file_size(entry.path())) + " " + Bytes(entry.path());
    }
    return entries;
}

enum class TKind { empty, hugeSparse, folder, pipe, danglingLink, linkOutside, unreadable };

const struct {
    TKind kind;
    const char* name;
} kinds[] = {{TKind::empty, "empty"}, {TKind::hugeSparse, "huge sparse"}, {TKind::folder, "a folder"},
    {TKind::pipe, "a pipe"}, {TKind::danglingLink, "a dangling link"}, {TKind::linkOutside, "a link outside"},
    {TKind::unreadable, "unreadable"}};

struct TRun {
    pid_t pid = -1;
    fs::path out;
};

// Starts the game in the folder, its output into a file beside it.
TRun Start(const fs::path& folder, const fs::path& out, const std::vector<const char*>& args = {})
{
    TRun run{::fork(), out};
    if (run.pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        // No display, and a sound device that takes every sound, so that the sounds are loaded.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (::chdir(folder.c_str()) != 0 || !DropFileOverrides())
            ::_exit(100);
        std::vector<char*> argv{const_cast<char*>(QUARRENDELL_GAME)};
        for (const char* arg : args)
            argv.push_back(const_cast<char*>(arg));
        argv.push_back(nullptr);
        ::execv(QUARRENDELL_GAME, argv.data());
        ::_exit(101);
    }
    return run;
}

// Whether the game's window is up: it then takes SIGTERM as the close box.
bool IsUp(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1))
            return true;
    return false;
}

bool WaitUntilUp(pid_t pid)
{
    for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
        if (IsUp(pid))
            return true;
        int ended = 0;
        if (::waitpid(pid, &ended, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// A second start in a held folder never opens a game: it ends once it has asked the first
// copy to come forward, or, when it finds no one listening yet, waits in its "already
// running" box (ended here). False when it came up as a game of its own.
bool StaysOut(pid_t pid)
{
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (IsUp(pid))
            break;
        std::this_thread::sleep_for(5ms);
    }
    const bool up = IsUp(pid);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return !up;
}

// The exit status, or -1 when it did not end in time (it is then killed).
int WaitForEnd(pid_t pid, std::chrono::seconds within = 20s)
{
    for (auto until = std::chrono::steady_clock::now() + within; std::chrono::steady_clock::now() < until;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(5ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

class HostileFilesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const char* shm = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(shm) + "/quarrendell-hostile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(base, ignored))
            if (!fs::is_symlink(fs::symlink_status(entry.path())))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(base, ignored);
    }

    // A player's folder as the game leaves it, and beside it a folder of somebody else's.
    void MakeFolders(const fs::path& game, const fs::path& outside, const std::string& file)
    {
        fs::create_directories(game);
        fs::create_directories(outside);
        for (const char* name : dataFiles)
            fs::copy_file(fs::path(QUARRENDELL_DATA_DIR) / name, game / name);
        std::ofstream(game / "delvex.dat") << settings;
        std::ofstream(game / "delvex.sav") << "10\n2\n9\nAnn\n";
        std::ofstream(outside / "secret") << "somebody else's";
        std::ofstream(outside / file) << NormalContent(file);
        fs::create_directory(outside / "folder");
        std::ofstream(outside / "folder" / "inside") << "kept";
    }

    std::string NormalContent(const std::string& file) const
    {
        if (file == "delvex.dat")
            return settings;
        if (file == "quarrendell.cfg")
            return "scale=2\nfullscreen=0\n";
        if (file == "delvex.sav")
            return "10\n2\n9\nAnn\n";
        if (fs::exists(fs::path(QUARRENDELL_DATA_DIR) / file))
            return Bytes(fs::path(QUARRENDELL_DATA_DIR) / file);
        return "x";
    }

    void Make(TKind kind, const fs::path& game, const std::string& file)
    {
        const fs::path place = game / file;
        fs::remove(place);
        switch (kind) {
        case TKind::empty: std::ofstream(place).close(); break;
        case TKind::hugeSparse:
            std::ofstream(place).close();
            fs::resize_file(place, 30LL << 30);
            break;
        case TKind::folder:
            fs::create_directory(place);
            std::ofstream(place / "keep") << "mine";
            break;
        case TKind::pipe: ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0); break;
        case TKind::danglingLink: fs::create_symlink("gone-" + file, place); break;
        case TKind::linkOutside: fs::create_symlink(fs::path("..") / "outside" / file, place); break;
        case TKind::unreadable:
            std::ofstream(place) << NormalContent(file);
            fs::permissions(place, fs::perms::none);
            break;
        }
    }

    fs::path base;
};

TEST_P(HostileFilesTest, TheGameStartsAndClosesCleanlyAndNothingOutsideChanges)
{
    const std::string file = GetParam();
    // Written at close through a link, as the player's own file: the one change outside allowed.
    const bool writtenAtClose = file == "delvex.dat" || file == "quarrendell.cfg";
    const bool sound = file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0;
    int index = 0;
    for (const auto& k : kinds) {
        SCOPED_TRACE(file + " " + k.name);
        const fs::path here = base / std::to_string(index++);
        const fs::path game = here / "game";
        const fs::path outside = here / "outside";
        MakeFolders(game, outside, file);
        if (file == "delvex.sav")
            fs::remove(game / "delvex.dat"); // a first start, which removes the saved game
        Make(k.kind, game, file);
        const auto before = Snapshot(outside);

        const TRun run = Start(game, here / "out.txt");
        ASSERT_TRUE(WaitUntilUp(run.pid)) << Bytes(run.out);
        if (file == "quarrendell.lock") {
            // Whatever stands there, a second copy in the folder ends and leaves the first one.
            const TRun second = Start(game, here / "second.txt");
            EXPECT_TRUE(StaysOut(second.pid)) << Bytes(second.out);
            EXPECT_EQ(::waitpid(run.pid, nullptr, WNOHANG), 0) << "the first copy ended";
        }
        ::kill(run.pid, SIGTERM);
        EXPECT_EQ(WaitForEnd(run.pid), 0) << Bytes(run.out);

        // A sound refused (too large, or no sound at all) is the one thing said, in one line that
        // names it. The test's window
        // system cannot raise a window, and says so when the second copy asks for it.
        std::string said = Bytes(run.out);
        const std::string noRaise = "This plugin does not support raise()\n";
        if (file == "quarrendell.lock" && said.find(noRaise) != std::string::npos)
            said.erase(said.find(noRaise), noRaise.size());
        if (sound && (k.kind == TKind::hugeSparse || k.kind == TKind::empty)) {
            EXPECT_NE(said.find(file), std::string::npos) << said;
            EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        auto after = Snapshot(outside);
        if (writtenAtClose && k.kind == TKind::linkOutside)
            after[file] = before.at(file);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(fs::exists(game / "delvex.dat")) << "no settings written at close";
        if (file == "delvex.sav" && k.kind != TKind::folder && k.kind != TKind::pipe) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(game / "delvex.sav"))) << "a first start keeps the saved game";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachFileOpenedAtStart, HostileFilesTest,
    ::testing::Values("delvex.dat", "dead.wav", "drop.wav", "gold.wav", "good.wav", "rise.wav", "step.wav",
        "quarrendell.lock", "quarrendell.cfg", "delvex.lvl", "delvex.sav"),
    [](const auto& info) {
        std::string name = info.param;
        for (char& c : name)
            if (c == '.')
                c = '_';
        return name;
    });

// An answer that cannot be written is a failure the caller must see.
TEST(CommandLine, HelpAndVersionFailWhenTheirAnswerCannotBeWritten)
{
    const char* const options[] = {"--help", "--version"};
    for (const char* option : options) {
        SCOPED_TRACE(option);
        for (const char* where : {"written", "/dev/full", "closed"}) {
            SCOPED_TRACE(where);
            const pid_t child = ::fork();
            if (child == 0) {
                const int quiet = ::open("/dev/null", O_WRONLY);
                ::dup2(quiet, 2);
                if (std::string(where) == "/dev/full")
                    ::dup2(::open("/dev/full", O_WRONLY), 1);
                else if (std::string(where) == "closed")
                    ::close(1);
                else
                    ::dup2(quiet, 1);
                ::execl(QUARRENDELL_GAME, QUARRENDELL_GAME, option, static_cast<char*>(nullptr));
                ::_exit(101);
            }
            const int status = WaitForEnd(child);
            EXPECT_EQ(status, std::string(where) == "written" ? 0 : 1);
        }
    }
}

} // namespace
