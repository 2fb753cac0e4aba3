// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/TSdlSoundLib.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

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
    if (quitter.joinable())
        quitter.join();
}

void TSdlSoundLib::QuitAside()
{
    // Without a sound card SDL's ALSA driver keeps a thread that looks for new devices every
    // 100 ms, and ending SDL's audio waits for it: up to 100 ms the start would stand still.
    // The game touches SDL no more once the library has not started, so that wait is a
    // thread's of its own, joined at the next start or at the end.
    quitter = std::thread(QuitSdlAudio);
}

int TSdlSoundLib::SoundLib_Initialize(void*)
{
    if (opened)
        return 1;
    // Without this SDL takes over SIGINT and SIGTERM, and the game could no
    // longer be stopped from a terminal or by the session.
    if (quitter.joinable())
        quitter.join();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        QuitAside();
        return 0;
    }
    std::lock_guard<std::mutex> guard(lock);
    if (!OpenDevice()) {
        QuitAside();
        return 0;
    }
    opened = true;
    stopping = false;
    quietFrom = TClock::now();
    rester = std::thread([this] { Rest(); });
    return 1;
}

bool TSdlSoundLib::OpenDevice()
{
    if (deviceOpen)
        return true;
    // Small buffers: the effects must follow the play without a lag.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
        return false;
    Mix_AllocateChannels(std::max<int>(minChannels, static_cast<int>(sounds.size())));
    deviceOpen = true;
    changed.notify_all();
    return true;
}

void TSdlSoundLib::Rest()
{
    std::unique_lock<std::mutex> guard(lock);
    while (!stopping) {
        if (!deviceOpen) {
            changed.wait(guard);
            continue;
        }
        const TClock::time_point due = quietFrom + restAfter;
        if (TClock::now() < due) {
            changed.wait_until(guard, due);
            continue;
        }
        if (Mix_Playing(-1) != 0) {
            // Longer than its length said (or started from outside): wait for it.
            quietFrom = TClock::now();
            continue;
        }
        // The chunks stay loaded: they are in the format the device is opened with again.
        Mix_CloseAudio();
        deviceOpen = false;
    }
}

bool TSdlSoundLib::DeviceOpen()
{
    std::lock_guard<std::mutex> guard(lock);
    return deviceOpen;
}

int TSdlSoundLib::SoundLib_LoadWaveFromFile(const char* fileName)
{
    std::lock_guard<std::mutex> guard(lock);
    TSound sound;
    if (opened && fileName != nullptr && OpenDevice())
        sound.chunk = Load(fileName);
    sounds.push_back(sound);
    if (opened && deviceOpen && static_cast<int>(sounds.size()) > Mix_AllocateChannels(-1))
        Mix_AllocateChannels(static_cast<int>(sounds.size()));
    return static_cast<int>(sounds.size());
}

Mix_Chunk* TSdlSoundLib::Load(const char* fileName)
{
    // Only a regular file is read: a pipe of that name would hang the start in the loader.
    FILE* file = TSafeFile::OpenRegular(fileName, false);
    if (!file)
        return nullptr;
    // SDL is given the bytes read here, never the file: one that grows while it is read is cut
    // at the limit as well.
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0) {
        std::fclose(file);
        return nullptr;
    }
    long long size = info.st_size;
    std::vector<unsigned char> bytes;
    if (size <= maxFileBytes) {
        bytes.reserve(static_cast<std::size_t>(size));
        unsigned char buffer[65536];
        std::size_t got = 0;
        while (static_cast<long long>(bytes.size()) <= maxFileBytes &&
               (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
        size = static_cast<long long>(bytes.size());
    }
    std::fclose(file);
    std::string fault;
    if (size > maxFileBytes) {
        fault = "is " + std::to_string(size) + " bytes, more than a sound may have (" + std::to_string(maxFileBytes) +
            ")";
    } else {
        int rate = 0;
        int channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) == 0)
            return nullptr;
        fault = WaveFault(bytes, maxPlayedBytes, rate, channels * (SDL_AUDIO_BITSIZE(format) / 8));
    }
    if (!fault.empty()) {
        const std::string line = std::string("quarrendell: ") + fileName + " " + fault + ": the game goes on without it";
        if (report)
            report(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The chunk is decoded whole into memory of its own: the bytes may go after the call.
    return stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
}

std::string TSdlSoundLib::WaveFault(const std::vector<unsigned char>& bytes, long long maxPlayedBytes, int rate,
    int frameBytes)
{
    const auto number = [&bytes](std::size_t at, int size) {
        unsigned long value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | bytes[at + i];
        return value;
    };
    const auto named = [&bytes](std::size_t at, const char* id) { return std::memcmp(&bytes[at], id, 4) == 0; };
    // SDL_mixer would try a dozen other decoders on anything else.
    if (bytes.size() < 12 || !named(0, "RIFF") || !named(8, "WAVE"))
        return "is no WAV file";
    unsigned long channels = 0;
    unsigned long samplesPerSecond = 0;
    unsigned long bits = 0;
    unsigned long long dataBytes = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned long length = number(at + 4, 4);
        // SDL takes memory for a part as long as it says before it reads it.
        if (length > bytes.size() - at - 8)
            return "is damaged: a part of it claims more bytes than the file holds";
        if (named(at, "fmt ") && length >= 16) {
            channels = number(at + 10, 2);
            samplesPerSecond = number(at + 12, 4);
            bits = number(at + 22, 2);
        } else if (named(at, "data")) {
            dataBytes += length;
        }
        at += 8 + length + (length & 1); // parts are padded to an even length
    }
    // What it takes as the device plays it: at most a frame for every bits x channels of data
    // (fewer where it is packed), each stretched from the file's rate to the device's.
    if (channels == 0 || samplesPerSecond == 0 || bits == 0 || rate <= 0 || frameBytes <= 0)
        return ""; // SDL refuses such a file itself
    const long double frames = static_cast<long double>(dataBytes) * 8 / (static_cast<long double>(bits) * channels);
    const long double played = (frames + 1) * rate / samplesPerSecond * frameBytes;
    if (played > static_cast<long double>(maxPlayedBytes))
        return "would take " + std::to_string(static_cast<unsigned long long>(std::min<long double>(played, 1e18L))) +
            " bytes as it plays, more than a sound may (" + std::to_string(maxPlayedBytes) + ")";
    return "";
}

long long TSdlSoundLib::LoadedBytes(int handle)
{
    std::lock_guard<std::mutex> guard(lock);
    const TSound* sound = Find(handle);
    return sound && sound->chunk ? static_cast<long long>(sound->chunk->alen) : -1;
}

void TSdlSoundLib::SoundLib_Play(int handle, int)
{
    std::lock_guard<std::mutex> guard(lock);
    TSound* sound = Find(handle);
    if (sound == nullptr || sound->chunk == nullptr || !OpenDevice())
        return;
    // Started again on its own channel it begins anew from the start.
    int channel = IsPlaying(*sound) ? sound->channel : -1;
    sound->channel = Mix_PlayChannel(channel, sound->chunk, 0);
    if (sound->channel < 0)
        return;
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
        const long long bytesPerSecond = 1LL * frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        const auto ends = TClock::now() + std::chrono::milliseconds(sound->chunk->alen * 1000LL / bytesPerSecond + 1);
        quietFrom = std::max(quietFrom, ends);
    }
}

int TSdlSoundLib::SoundLib_HasPlayed(int handle)
{
    std::lock_guard<std::mutex> guard(lock);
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
    return deviceOpen && sound.chunk != nullptr && sound.channel >= 0 && Mix_Playing(sound.channel) != 0 &&
           Mix_GetChunk(sound.channel) == sound.chunk;
}

void TSdlSoundLib::Shutdown()
{
    if (!opened)
        return;
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        changed.notify_all();
    }
    if (rester.joinable())
        rester.join();
    if (deviceOpen)
        Mix_HaltChannel(-1);
    for (TSound& sound : sounds) {
        if (sound.chunk != nullptr)
            Mix_FreeChunk(sound.chunk);
        sound.chunk = nullptr;
    }
    sounds.clear();
    if (deviceOpen)
        Mix_CloseAudio();
    deviceOpen = false;
    QuitSdlAudio();
    opened = false;
}
