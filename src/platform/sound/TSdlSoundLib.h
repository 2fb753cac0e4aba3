// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/TSoundLib.h"

struct Mix_Chunk;

// The game's sound library over SDL2_mixer. Handles are 1, 2, 3, ... in the
// order of loading; a file that does not load still gets its handle, which
// then plays nothing. Each sound keeps to one mixer channel, so a sound
// triggered again while it plays starts over instead of piling up.
// An open audio device keeps a thread of SDL's waking all the time, even in
// silence: after restAfter with nothing playing the device is closed, and the
// next sound opens it again.
//
// SDL reads a sound file whole into memory, and believes the lengths a WAV file's header gives:
// a file larger than maxFileBytes, one that is no WAV file, one whose parts claim more bytes than
// it holds, and one that would take more than maxPlayedBytes as the device plays it (a low rate
// stretches a few bytes into gigabytes) are refused before SDL sees any of it, each said in one
// line through report, and then play nothing like a file that does not load.
class TSdlSoundLib : public TSoundLib {
public:
    static constexpr long long defaultMaxFileBytes = 4LL << 20;    // ours are under 40 kB
    static constexpr long long defaultMaxPlayedBytes = 32LL << 20; // three minutes

    explicit TSdlSoundLib(std::chrono::milliseconds restAfter = std::chrono::seconds(3),
        long long maxFileBytes = defaultMaxFileBytes, long long maxPlayedBytes = defaultMaxPlayedBytes)
        : restAfter(restAfter), maxFileBytes(maxFileBytes), maxPlayedBytes(maxPlayedBytes)
    {
    }
    TSdlSoundLib(const TSdlSoundLib&) = delete;
    TSdlSoundLib& operator=(const TSdlSoundLib&) = delete;
    ~TSdlSoundLib() override;

    // Why SDL must not be given these bytes as a sound, or "" when it may; frameBytes and rate
    // are the device's.
    static std::string WaveFault(const std::vector<unsigned char>& bytes, long long maxPlayedBytes, int rate,
        int frameBytes);

    int SoundLib_Initialize(void* windowHandle) override;
    int SoundLib_LoadWaveFromFile(const char* fileName) override;
    void SoundLib_Play(int handle, int flag) override;
    int SoundLib_HasPlayed(int handle) override;

    // Whether the audio device is open now (it rests closed while all is quiet).
    bool DeviceOpen();
    // The length in bytes of a loaded sound as the device plays it; -1 for a sound that did
    // not load or an unknown handle.
    long long LoadedBytes(int handle);

    // Where a refused sound is said; the standard error stream unless replaced.
    std::function<void(const std::string&)> report;

private:
    struct TSound {
        Mix_Chunk* chunk = nullptr; // nullptr: the file did not load
        int channel = -1;           // the channel it last played on
    };

    TSound* Find(int handle);
    bool IsPlaying(const TSound& sound) const;
    void Shutdown();
    // Ends SDL's audio after a start that failed, on a thread of its own.
    void QuitAside();
    bool OpenDevice();
    void Rest();

    using TClock = std::chrono::steady_clock;
    Mix_Chunk* Load(const char* fileName);

    const std::chrono::milliseconds restAfter;
    const long long maxFileBytes;
    const long long maxPlayedBytes;
    // The mixer is reached from the game's thread and from the one that closes the device.
    std::mutex lock;
    std::condition_variable changed;
    std::thread rester;
    std::thread quitter;
    bool stopping = false;
    bool deviceOpen = false;
    TClock::time_point quietFrom; // when every sound started so far is over

    bool opened = false;
    std::vector<TSound> sounds;
};
