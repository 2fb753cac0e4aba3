#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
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
class TSdlSoundLib : public TSoundLib {
public:
    explicit TSdlSoundLib(std::chrono::milliseconds restAfter = std::chrono::seconds(3)) : restAfter(restAfter) {}
    TSdlSoundLib(const TSdlSoundLib&) = delete;
    TSdlSoundLib& operator=(const TSdlSoundLib&) = delete;
    ~TSdlSoundLib() override;

    int SoundLib_Initialize(void* windowHandle) override;
    int SoundLib_LoadWaveFromFile(const char* fileName) override;
    void SoundLib_Play(int handle, int flag) override;
    int SoundLib_HasPlayed(int handle) override;

    // Whether the audio device is open now (it rests closed while all is quiet).
    bool DeviceOpen();

private:
    struct TSound {
        Mix_Chunk* chunk = nullptr; // nullptr: the file did not load
        int channel = -1;           // the channel it last played on
    };

    TSound* Find(int handle);
    bool IsPlaying(const TSound& sound) const;
    void Shutdown();
    bool OpenDevice();
    void Rest();

    using TClock = std::chrono::steady_clock;
    const std::chrono::milliseconds restAfter;
    // The mixer is reached from the game's thread and from the one that closes the device.
    std::mutex lock;
    std::condition_variable changed;
    std::thread rester;
    bool stopping = false;
    bool deviceOpen = false;
    TClock::time_point quietFrom; // when every sound started so far is over

    bool opened = false;
    std::vector<TSound> sounds;
};
