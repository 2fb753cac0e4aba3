// SPDX-License-Identifier: GPL-3.0-or-later
// The sound loader: whatever a sound file holds, SDL_mixer is given exactly its bytes, or
// nothing when the file is over the limit or its header is refused: the sound is then refused in
// one line that names it, and what SDL makes of a sound it is given stays within the bound on
// what a sound may take as it plays. Every sound, loaded or not, gets the next handle; one that did not load plays
// nothing and counts as played; the file is left byte for byte.
// The input's first byte chooses the file's kind: bit 0 makes it huge and sparse (its bytes,
// then a hole to 30 GB).
#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "TFuzzFiles.h"
#include "platform/sound/TSdlSoundLib.h"

namespace {

// Small, so that inputs on either side of it are found.
constexpr long long limit = 16384;
constexpr long long playedLimit = 1 << 20;
constexpr int soundsPerLibrary = 64; // a library keeps its sounds: started anew now and then

std::unique_ptr<TSdlSoundLib> library;
int loaded = 0;
std::vector<std::string> said;

TSdlSoundLib& Library()
{
    if (library && loaded < soundsPerLibrary)
        return *library;
    library.reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    library = std::make_unique<TSdlSoundLib>(std::chrono::seconds(3), limit, playedLimit);
    library->report = [](const std::string& line) { said.push_back(line); };
    FUZZ_CHECK(library->SoundLib_Initialize(nullptr) != 0);
    loaded = 0;
    return *library;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    EnterFuzzFolder();
    const bool huge = (data[0] & 1) != 0;
    const std::string bytes = Bytes(data + 1, size - 1);
    const char* name = "sound.wav";
    WriteWhole(name, bytes);
    if (huge)
        FUZZ_CHECK(::truncate(name, 30LL << 30) == 0);
    const long long fileSize = huge ? 30LL << 30 : static_cast<long long>(bytes.size());

    TSdlSoundLib& lib = Library();
    said.clear();
    const int handle = lib.SoundLib_LoadWaveFromFile(name);
    FUZZ_CHECK(handle == ++loaded);
    const long long length = lib.LoadedBytes(handle);
    if (fileSize > limit) {
        FUZZ_CHECK(length == -1);
        FUZZ_CHECK(said.size() == 1);
    } else if (!said.empty()) {
        // Refused for what its header says: never given to SDL.
        FUZZ_CHECK(length == -1);
        FUZZ_CHECK(said.size() == 1);
    } else {
        // What SDL makes of these very bytes, given directly.
        Mix_Chunk* reference = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        FUZZ_CHECK((reference != nullptr) == (length >= 0));
        if (reference) {
            FUZZ_CHECK(length == reference->alen);
            Mix_FreeChunk(reference);
        }
    }
    if (!said.empty())
        FUZZ_CHECK(said[0].find(name) != std::string::npos && said[0].find('\n') == std::string::npos);
    // The bound on what a sound takes as it plays holds for what SDL really made of it.
    FUZZ_CHECK(length <= playedLimit);
    if (!huge)
        FUZZ_CHECK(ReadWhole(name) == bytes);
    if (length < 0) {
        lib.SoundLib_Play(handle, 1);
        FUZZ_CHECK(lib.SoundLib_HasPlayed(handle) != 0);
    }
    ::unlink(name);
    return 0;
}
