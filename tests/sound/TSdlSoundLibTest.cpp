// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/TSdlSoundLib.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

void PutLE(std::ofstream& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 440 Hz tone of the given length as a 16-bit mono WAV file.
void WriteTone(const std::filesystem::path& path, int milliseconds)
{
    const uint32_t rate = 22050;
    const uint32_t count = rate * milliseconds / 1000;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    PutLE(out, 36 + count * 2, 4);
    out << "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, 1, 2);
    PutLE(out, rate, 4);
    PutLE(out, rate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out << "data";
    PutLE(out, count * 2, 4);
    for (uint32_t i = 0; i < count; ++i)
        PutLE(out, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))), 2);
}

// Polls until the sound is reported done; the time it took, or -1 ms when it never was.
std::chrono::milliseconds WaitUntilPlayed(TSdlSoundLib& lib, int handle, TClock::time_point since)
{
    const auto deadline = TClock::now() + 5s;
    while (lib.SoundLib_HasPlayed(handle) == 0) {
        if (TClock::now() > deadline)
            return -1ms;
        std::this_thread::sleep_for(5ms);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - since);
}

// Each test starts and ends SDL itself; between them no part of SDL stays up.
class SdlSoundLibTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() / ("quarrendell-sound-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        WriteTone(dir / "short.wav", 400);
        WriteTone(dir / "long.wav", 600);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "SDL left running";
    }
    std::string File(const char* name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

TEST_F(SdlSoundLibTest, ASoundPlaysInRealTimeAndIsThenReportedDone)
{
    TSdlSoundLib lib;
    ASSERT_NE(lib.SoundLib_Initialize(nullptr), 0) << SDL_GetError();
    const int tone = lib.SoundLib_LoadWaveFromFile(File("short.wav").c_str());
    EXPECT_NE(lib.SoundLib_HasPlayed(tone), 0) << "never played";

    const auto start = TClock::now();
    lib.SoundLib_Play(tone, 1);
    EXPECT_EQ(lib.SoundLib_HasPlayed(tone), 0);
    const auto took = WaitUntilPlayed(lib, tone, start);
    ASSERT_GE(took.count(), 0) << "still playing after 5 s";
    EXPECT_GE(took.count(), 300) << "a 400 ms sound cannot be done this soon";
}

TEST_F(SdlSoundLibTest, PlayingASoundAgainRestartsItInsteadOfAddingAVoice)
{
    TSdlSoundLib lib;
    ASSERT_NE(lib.SoundLib_Initialize(nullptr), 0) << SDL_GetError();
    const int a = lib.SoundLib_LoadWaveFromFile(File("long.wav").c_str());
    const int b = lib.SoundLib_LoadWaveFromFile(File("short.wav").c_str());
    EXPECT_NE(a, b);

    lib.SoundLib_Play(a, 1);
    std::this_thread::sleep_for(300ms);
    for (int i = 0; i < 5; ++i)
        lib.SoundLib_Play(a, 1);
    const auto replayed = TClock::now();
    EXPECT_EQ(Mix_Playing(-1), 1);

    // Past the end of the first start, still within the restarted one.
    std::this_thread::sleep_for(400ms);
    if (TClock::now() - replayed < 550ms) {
        EXPECT_EQ(lib.SoundLib_HasPlayed(a), 0) << "the second start did not begin anew";
    }

    lib.SoundLib_Play(b, 1);
    EXPECT_EQ(Mix_Playing(-1), 2) << "another sound plays beside it";
    EXPECT_EQ(lib.SoundLib_HasPlayed(b), 0);
}

// A pipe of a sound's name counts as missing: opening it to read would wait for a writer.
TEST_F(SdlSoundLibTest, AMissingFileAPipeOrAnUnknownHandlePlaysNothing)
{
    TSdlSoundLib lib;
    ASSERT_NE(lib.SoundLib_Initialize(nullptr), 0) << SDL_GetError();
    ASSERT_EQ(::mkfifo(File("pipe.wav").c_str(), 0644), 0);
    std::filesystem::create_symlink(dir / "short.wav", dir / "link.wav");
    ::alarm(20); // a hang ends the test program
    const int missing = lib.SoundLib_LoadWaveFromFile(File("no-such.wav").c_str());
    const int notWave = lib.SoundLib_LoadWaveFromFile(dir.string().c_str());
    const int pipe = lib.SoundLib_LoadWaveFromFile(File("pipe.wav").c_str());
    ::alarm(0);
    const int tone = lib.SoundLib_LoadWaveFromFile(File("short.wav").c_str());
    const int linked = lib.SoundLib_LoadWaveFromFile(File("link.wav").c_str());
    EXPECT_NE(missing, tone);
    EXPECT_NE(notWave, tone);
    lib.SoundLib_Play(linked, 1);
    EXPECT_EQ(lib.SoundLib_HasPlayed(linked), 0) << "a link to a sound is that sound";
    Mix_HaltChannel(-1);

    for (int handle : {missing, notWave, pipe, 0, -1, tone + 2, 1000000}) {
        lib.SoundLib_Play(handle, 1);
        EXPECT_NE(lib.SoundLib_HasPlayed(handle), 0) << "handle " << handle;
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// The short tone with four bytes of its header replaced.
void Patched(const std::filesystem::path& from, const std::filesystem::path& to, std::streamoff at, uint32_t value)
{
    std::filesystem::copy_file(from, to);
    std::fstream out(to, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(at);
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A sound file over the limit, or one whose header would have SDL take more memory than the file
// could ever need, never reaches SDL: it is refused with one line that names it, gets its handle
// like a file that does not load, and plays nothing; the other sounds load as always.
TEST_F(SdlSoundLibTest, ASoundFileOverTheLimitIsRefusedWithOneLineAndPlaysNothing)
{
    const long long limit = static_cast<long long>(std::filesystem::file_size(dir / "short.wav"));
    std::filesystem::copy_file(dir / "short.wav", dir / "over.wav");
    std::ofstream(dir / "over.wav", std::ios::app) << '\0'; // one byte past the limit
    std::ofstream(dir / "huge.wav").close();
    std::filesystem::resize_file(dir / "huge.wav", 30LL << 30); // sparse: no disk used
    Patched(dir / "short.wav", dir / "claims.wav", 40, 0xFFFFFFC0); // a data part of 4 GB
    Patched(dir / "short.wav", dir / "slow.wav", 24, 1);            // one sample a second: 1.5 GB played
    std::ofstream(dir / "text.wav") << "not a sound at all";
    const struct {
        const char* name;
        bool loads;
    } cases[] = {{"short.wav", true}, {"over.wav", false}, {"huge.wav", false}, {"long.wav", false},
        {"claims.wav", false}, {"slow.wav", false}, {"text.wav", false}};
    TSdlSoundLib lib(std::chrono::seconds(3), limit);
    std::vector<std::string> said;
    lib.report = [&said](const std::string& line) { said.push_back(line); };
    ASSERT_NE(lib.SoundLib_Initialize(nullptr), 0) << SDL_GetError();
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        const int handle = lib.SoundLib_LoadWaveFromFile(File(c.name).c_str());
        EXPECT_EQ(handle, ++expected);
        EXPECT_EQ(lib.LoadedBytes(handle) > 0, c.loads);
        if (c.loads) {
            EXPECT_TRUE(said.empty());
            continue;
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(File(c.name)), std::string::npos) << said[0];
        EXPECT_EQ(said[0].find('\n'), std::string::npos);
        lib.SoundLib_Play(handle, 1);
        EXPECT_NE(lib.SoundLib_HasPlayed(handle), 0);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

// SDL would otherwise catch these itself, and the game could no longer be
// stopped from a terminal or by the desktop session.
TEST_F(SdlSoundLibTest, StartingLeavesInterruptAndTerminateAlone)
{
    struct sigaction before[2], after[2];
    sigaction(SIGINT, nullptr, &before[0]);
    sigaction(SIGTERM, nullptr, &before[1]);
    TSdlSoundLib lib;
    ASSERT_NE(lib.SoundLib_Initialize(nullptr), 0) << SDL_GetError();
    sigaction(SIGINT, nullptr, &after[0]);
    sigaction(SIGTERM, nullptr, &after[1]);
    EXPECT_EQ(after[0].sa_handler, before[0].sa_handler);
    EXPECT_EQ(after[1].sa_handler, before[1].sa_handler);
}

// The death sound keeps keys away while it plays: it must load and last about 0.8 s.
TEST_F(SdlSoundLibTest, TheGamesSoundsLoadAndTheDeathSoundHoldsForAboutEightTenths)
{
    TSdlSoundLib lib;
    ASSERT_NE(lib.SoundLib_Initialize(nullptr), 0) << SDL_GetError();
    int handles[6];
    int i = 0;
    for (const char* name : {"dead.wav", "drop.wav", "gold.wav", "good.wav", "rise.wav", "step.wav"}) {
        const std::string path = std::string(QUARRENDELL_DATA_DIR) + "/" + name;
        handles[i] = lib.SoundLib_LoadWaveFromFile(path.c_str());
        lib.SoundLib_Play(handles[i], 1);
        EXPECT_EQ(lib.SoundLib_HasPlayed(handles[i]), 0) << name << " does not play";
        ++i;
    }
    Mix_HaltChannel(-1);

    const int dead = handles[0];
    const auto start = TClock::now();
    lib.SoundLib_Play(dead, 1);
    EXPECT_EQ(lib.SoundLib_HasPlayed(dead), 0);
    const auto took = WaitUntilPlayed(lib, dead, start);
    ASSERT_GE(took.count(), 0) << "still playing after 5 s";
    EXPECT_GE(took.count(), 650);
}

int SdlAudioThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.rfind("SDLAudio", 0) == 0 ? 1 : 0;
    }
    return count;
}

// An open device keeps SDL's audio thread waking even in silence: at rest it is closed, and
// the next sound opens it again and is heard whole.
TEST_F(SdlSoundLibTest, AtRestTheDeviceClosesAndTheNextSoundOpensIt)
{
    TSdlSoundLib lib(100ms);
    ASSERT_NE(lib.SoundLib_Initialize(nullptr), 0) << SDL_GetError();
    const int tone = lib.SoundLib_LoadWaveFromFile(File("short.wav").c_str());
    const auto closes = [&lib] {
        const auto deadline = TClock::now() + 5s;
        while (lib.DeviceOpen() && TClock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        return !lib.DeviceOpen();
    };
    ASSERT_TRUE(closes());
    EXPECT_EQ(SdlAudioThreads(), 0) << "the audio thread still runs at rest";
    EXPECT_NE(lib.SoundLib_HasPlayed(tone), 0);

    for (int round = 0; round < 2; ++round) {
        const auto start = TClock::now();
        lib.SoundLib_Play(tone, 1);
        EXPECT_TRUE(lib.DeviceOpen());
        EXPECT_EQ(lib.SoundLib_HasPlayed(tone), 0) << round;
        // Playing, it is not closed under the sound, though longer than the rest's delay.
        const auto took = WaitUntilPlayed(lib, tone, start);
        ASSERT_GE(took.count(), 0) << "still playing after 5 s";
        EXPECT_GE(took.count(), 300) << "cut short";
        EXPECT_TRUE(closes()) << round;
    }
}

// No usable audio device: the library does not start and leaves SDL as it found it.
struct TNoDevice {
    const char* driver;
    const char* diskFile; // for SDL's disk driver: where it would write
};

void PrintTo(const TNoDevice& device, std::ostream* os)
{
    *os << device.driver;
}

class SdlSoundLibWithoutDevice : public ::testing::TestWithParam<TNoDevice> {};

TEST_P(SdlSoundLibWithoutDevice, InitializeReturnsZeroAndLeavesSdlDown)
{
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    if (GetParam().diskFile != nullptr)
        setenv("SDL_DISKAUDIOFILE", GetParam().diskFile, 1);
    {
        TSdlSoundLib lib;
        EXPECT_EQ(lib.SoundLib_Initialize(nullptr), 0);
        // What the game does not do, yet must not crash on.
        const int handle = lib.SoundLib_LoadWaveFromFile("dead.wav");
        lib.SoundLib_Play(handle, 1);
        EXPECT_NE(lib.SoundLib_HasPlayed(handle), 0);
    }
    // SDL's audio is ended beside the start, which need not wait for it; by the library's
    // end it is down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "SDL left running";
    unsetenv("SDL_DISKAUDIOFILE");

    // Nothing of the failed start is in the way of a later one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        TSdlSoundLib lib;
        EXPECT_NE(lib.SoundLib_Initialize(nullptr), 0) << SDL_GetError();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlSoundLibWithoutDevice,
                         ::testing::Values(TNoDevice{"no_such_driver", nullptr},
                                           TNoDevice{"disk", "/nonexistent-dir/quarrendell/out.raw"}),
                         [](const auto& info) {
                             return std::string(info.param.diskFile ? "DeviceWontOpen" : "UnknownDriver");
                         });

} // namespace
