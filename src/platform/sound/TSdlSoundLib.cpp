#include "platform/sound/TSdlSoundLib.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "files/TSafeFile.h"

namespace {

// Enough channels for every sound to play at once, one channel each; more
// are added when more sounds are loaded.
constexpr int minChannels = 8;

// Ends SDL's audio and, when nothing else of SDL is in use, SDL itself.
void QuitSdlAudio()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// A machine without a sound card is normal: the game then plays silently, and ALSA's own
// complaints about the missing card must not fill the player's terminal. SDL loads the same
// library, so the quiet handler set here is the one it meets; the library stays loaded.
void QuietAlsa()
{
    static void* alsa = nullptr;
    if (alsa != nullptr)
        return;
    alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr)
        return;
    using TErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using TSetHandler = int (*)(TErrorHandler);
    if (auto set = reinterpret_cast<TSetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
}

} // namespace

TSdlSoundLib::~TSdlSoundLib()
{
    Shutdown();
}

int TSdlSoundLib::SoundLib_Initialize(void*)
{
    if (opened)
        return 1;
    // Without this SDL takes over SIGINT and SIGTERM, and the game could no
    // longer be stopped from a terminal or by the session.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        QuitSdlAudio();
        return 0;
    }
    // Small buffers: the effects must follow the play without a lag.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        QuitSdlAudio();
        return 0;
    }
    Mix_AllocateChannels(minChannels);
    opened = true;
    return 1;
}

int TSdlSoundLib::SoundLib_LoadWaveFromFile(const char* fileName)
{
    TSound sound;
    // Only a regular file is read: a pipe of that name would hang the start in the loader.
    if (opened && fileName != nullptr) {
        if (FILE* file = TSafeFile::OpenRegular(fileName, false)) {
            if (SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE))
                sound.chunk = Mix_LoadWAV_RW(stream, 1);
            else
                std::fclose(file);
        }
    }
    sounds.push_back(sound);
    if (opened && static_cast<int>(sounds.size()) > Mix_AllocateChannels(-1))
        Mix_AllocateChannels(static_cast<int>(sounds.size()));
    return static_cast<int>(sounds.size());
}

void TSdlSoundLib::SoundLib_Play(int handle, int)
{
    TSound* sound = Find(handle);
    if (sound == nullptr || sound->chunk == nullptr)
        return;
    // Started again on its own channel it begins anew from the start.
    int channel = IsPlaying(*sound) ? sound->channel : -1;
    sound->channel = Mix_PlayChannel(channel, sound->chunk, 0);
}

int TSdlSoundLib::SoundLib_HasPlayed(int handle)
{
    const TSound* sound = Find(handle);
    if (sound == nullptr || !IsPlaying(*sound))
        return 1;
    return 0;
}

TSdlSoundLib::TSound* TSdlSoundLib::Find(int handle)
{
    if (!opened || handle < 1 || handle > static_cast<int>(sounds.size()))
        return nullptr;
    return &sounds[handle - 1];
}

bool TSdlSoundLib::IsPlaying(const TSound& sound) const
{
    // A channel that has since been given to another sound does not count.
    return sound.chunk != nullptr && sound.channel >= 0 && Mix_Playing(sound.channel) != 0 &&
           Mix_GetChunk(sound.channel) == sound.chunk;
}

void TSdlSoundLib::Shutdown()
{
    if (!opened)
        return;
    Mix_HaltChannel(-1);
    for (TSound& sound : sounds) {
        if (sound.chunk != nullptr)
            Mix_FreeChunk(sound.chunk);
        sound.chunk = nullptr;
    }
    sounds.clear();
    Mix_CloseAudio();
    QuitSdlAudio();
    opened = false;
}
