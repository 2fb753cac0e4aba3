// SPDX-License-Identifier: GPL-3.0-or-later
// The replay file, read as File > Replays and --verify-replay read it: a damaged file is
// refused, never half taken; an accepted one writes back to the same bytes and plays again
// headless to the same end each time, with no file written.
#include <filesystem>

#include "TFuzzFiles.h"
#include "app/TReplayVerify.h"
#include "files/TReplay.h"
#include "platform/headless/THeadlessPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    EnterFuzzFolder();
    TReplay replay;
    const std::vector<uint8_t> before = replay.Bytes();
    TReplayFault fault = TReplayFault::none;
    if (!replay.Parse(data, size, &fault)) {
        FUZZ_CHECK(fault != TReplayFault::none);
        FUZZ_CHECK(replay.Bytes() == before);
        return 0;
    }
    FUZZ_CHECK(fault == TReplayFault::none);
    const std::vector<uint8_t> bytes = replay.Bytes();
    FUZZ_CHECK(bytes.size() == size && std::equal(bytes.begin(), bytes.end(), data));
    FUZZ_CHECK(replay.CountTicks() == replay.outcome.ticks);

    // Written and read back through the game's own file path.
    FUZZ_CHECK(replay.Write("again.qrp"));
    TReplay again;
    FUZZ_CHECK(again.Read("again.qrp"));
    FUZZ_CHECK(again.Bytes() == bytes);

    // Played again, twice: the same verdict and the same end, and nothing written beside.
    THeadlessPlatform platform;
    const TReplayVerdict first = VerifyReplay(replay, platform);
    FUZZ_CHECK(first.played.ticks <= replay.outcome.ticks);
    if (EveryCheck()) {
        const TReplayVerdict second = VerifyReplay(again, platform);
        FUZZ_CHECK(second.asRecorded == first.asRecorded && second.departedAt == first.departedAt);
        FUZZ_CHECK(second.played.digest == first.played.digest && second.played.score == first.played.score);
    }
    FUZZ_CHECK(platform.messages.empty());
    std::filesystem::remove("again.qrp");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
        ++files;
    FUZZ_CHECK(files == 0);
    return 0;
}
