// SPDX-License-Identifier: GPL-3.0-or-later
// The window's place from any saved numbers on any screens: no arithmetic overflows (the
// sanitizers stop the run), a place that lies wholly on a screen is kept, any other is put on
// the screen it overlaps most (or centred on the first) with its top left corner on that screen
// and, where the window fits it, all of it; placed once more it stays where it is, so the place
// written back at close opens there again. The scale chosen never exceeds what fits.
#include <algorithm>
#include <cstring>
#include <vector>

#include "TFuzzFiles.h"
#include "app/TWindowPlacement.h"

namespace {

class TBytes {
public:
    TBytes(const uint8_t* data, std::size_t size) : data(data), size(size) {}
    int Int()
    {
        int32_t value = 0;
        if (pos + sizeof value <= size)
            std::memcpy(&value, data + pos, sizeof value);
        pos += sizeof value;
        return value;
    }
    bool More() const { return pos < size; }

private:
    const uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
};

bool OnScreen(const TScreenRect& placed, const TScreenRect& screen)
{
    // Where the window fits the screen all of it is on it; where not, it starts at its edge.
    const bool acrossOk = placed.width <= screen.width
        ? placed.left >= screen.left && placed.Right() <= screen.Right() : placed.left == screen.left;
    const bool downOk = placed.height <= screen.height
        ? placed.top >= screen.top && placed.Bottom() <= screen.Bottom() : placed.top == screen.top;
    return acrossOk && downOk;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    TBytes in(data, size);
    const int savedLeft = in.Int();
    const int savedTop = in.Int();
    // The window's size comes from the frame and a scale: never negative.
    const int width = static_cast<int>(static_cast<uint32_t>(in.Int()) >> 1);
    const int height = static_cast<int>(static_cast<uint32_t>(in.Int()) >> 1);
    std::vector<TScreenRect> screens;
    while (in.More() && screens.size() < 8) {
        TScreenRect screen{in.Int(), in.Int(), 0, 0};
        screen.width = static_cast<int>(static_cast<uint32_t>(in.Int()) >> 1);
        screen.height = static_cast<int>(static_cast<uint32_t>(in.Int()) >> 1);
        screens.push_back(screen);
    }

    const TScreenRect placed = TWindowPlacement::Place(savedLeft, savedTop, width, height, screens);
    FUZZ_CHECK(placed.width == width && placed.height == height);
    const TScreenRect wanted{savedLeft, savedTop, width, height};
    const bool held = std::any_of(screens.begin(), screens.end(), [&](const TScreenRect& s) { return s.Holds(wanted); });
    if (screens.empty() || held) {
        FUZZ_CHECK(placed.left == savedLeft && placed.top == savedTop);
    } else {
        FUZZ_CHECK(std::any_of(screens.begin(), screens.end(), [&](const TScreenRect& s) { return OnScreen(placed, s); }));
    }
    // Written back and read at the next start, the place stays.
    const bool fitsOne = std::any_of(screens.begin(), screens.end(), [&](const TScreenRect& s) { return s.Holds(placed); });
    if (fitsOne) {
        const TScreenRect again = TWindowPlacement::Place(placed.left, placed.top, width, height, screens);
        FUZZ_CHECK(again.left == placed.left && again.top == placed.top);
    }

    // The scale: at least 1, never above the request, and where above 1 the frame fits a screen.
    const int baseWidth = 1 + (width & 0x3FF);
    const int baseHeight = 1 + (height & 0x3FF);
    const int requested = savedLeft;
    const int scale = TWindowPlacement::FitScale(requested, screens, baseWidth, baseHeight);
    FUZZ_CHECK(scale >= 1 && (scale <= requested || scale == 1));
    if (scale > 1) {
        FUZZ_CHECK(std::any_of(screens.begin(), screens.end(), [&](const TScreenRect& s) {
            return static_cast<long long>(baseWidth) * scale <= s.width &&
                   static_cast<long long>(baseHeight) * scale <= s.height;
        }));
    }
    for (const TScreenRect& screen : screens) {
        const TWindowPlacement::TFullscreen full = TWindowPlacement::Fullscreen(screen, baseWidth, baseHeight);
        FUZZ_CHECK(full.scale >= 1);
        if (static_cast<long long>(baseWidth) * full.scale <= screen.width &&
            static_cast<long long>(baseHeight) * full.scale <= screen.height) {
            FUZZ_CHECK(full.left >= 0 && full.top >= 0);
            FUZZ_CHECK(full.left + static_cast<long long>(baseWidth) * full.scale <= screen.width);
        }
    }
    return 0;
}
