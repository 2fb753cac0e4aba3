#pragma once
#include <vector>

#include "platform/TSoundLib.h"

struct Mix_Chunk;

// The game's sound library over SDL2_mixer. Handles are 1, 2, 3, ... in the
// order of loading; a file that does not load still gets its handle, which
// then plays nothing. Each sound keeps to one mixer channel, so a sound
// triggered again while it plays starts over instead of piling up.
class TSdlSoundLib : public TSoundLib {
public:
    TSdlSoundLib() = default;
    TSdlSoundLib(const TSdlSoundLib&) = delete;
    TSdlSoundLib& operator=(const TSdlSoundLib&) = delete;
    ~TSdlSoundLib() override;

    int SoundLib_Initialize(void* windowHandle) override;
    int SoundLib_LoadWaveFromFile(const char* fileName) override;
    void SoundLib_Play(int handle, int flag) override;
    int SoundLib_HasPlayed(int handle) override;

private:
    struct TSound {
        Mix_Chunk* chunk = nullptr; // nullptr: the file did not load
        int channel = -1;           // the channel it last played on
    };

    TSound* Find(int handle);
    bool IsPlaying(const TSound& sound) const;
    void Shutdown();

    bool opened = false;
    std::vector<TSound> sounds;
};
