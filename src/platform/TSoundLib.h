// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four calls the game makes to its sound library.
class TSoundLib {
public:
    virtual ~TSoundLib() = default;
    // Not 0 when the library is ready.
    virtual int SoundLib_Initialize(void* windowHandle) = 0;
    virtual int SoundLib_LoadWaveFromFile(const char* fileName) = 0;
    virtual void SoundLib_Play(int handle, int flag) = 0;
    // 0 while the sound is still playing.
    virtual int SoundLib_HasPlayed(int handle) = 0;
};
