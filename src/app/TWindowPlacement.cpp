// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TWindowPlacement.h"

#include <algorithm>
#include <climits>

namespace {

// In long double: two sides each up to twice int's range multiply beyond any integer type.
long double Overlap(const TScreenRect& a, const TScreenRect& b)
{
    const long long w = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
    const long long h = std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top);
    // Both sides are tested, because two negative ones would multiply to a positive area for
    // rectangles that lie apart in both directions.
    return w > 0 && h > 0 ? static_cast<long double>(w) * h : 0;
}

int ToInt(long long value)
{
    // Clamped while still wide: a cast of a value outside int's range would not keep its size or
    // even its sign.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

// Each direction gives its own whole scale and the smaller one wins. A 640 x 440 frame without
// border on 1920 x 1080 gives 3 by width and 2 by height, so 2. An area smaller than the frame or
// its border gives 0 or less, which is raised to 1.
int TWindowPlacement::LargestScale(const TScreenRect& area, int baseWidth, int baseHeight, int borderWidth,
    int borderHeight)
{
    if (baseWidth <= 0 || baseHeight <= 0)
        return 1;
    const long long byWidth = (static_cast<long long>(area.width) - borderWidth) / baseWidth;
    const long long byHeight = (static_cast<long long>(area.height) - borderHeight) / baseHeight;
    return ToInt(std::max(1LL, std::min(byWidth, byHeight)));
}

int TWindowPlacement::FitScale(int requested, const std::vector<TScreenRect>& screens, int baseWidth,
    int baseHeight, int borderWidth, int borderHeight)
{
    // Starting at 1 keeps the clamp's bounds in order, and with no screens known the result is 1.
    int largest = 1;
    for (const TScreenRect& screen : screens)
        largest = std::max(largest, LargestScale(screen, baseWidth, baseHeight, borderWidth, borderHeight));
    return std::clamp(requested, 1, largest);
}

int TWindowPlacement::FirstScale(const TScreenRect& area, int baseHeight)
{
    if (baseHeight <= 0 || area.height <= 0)
        return 1;
    // Nearest to (2 / 3) * height / base: add half a step before the whole division.
    const long long height = area.height;
    // This is 2h / 3b + 1/2 over the common divisor 6b. For height 1080 and base 440 it is (4320 +
    // 1320) / 2640, which the whole division cuts to 2.
    return ToInt(std::max(1LL, (4 * height + 3LL * baseHeight) / (6LL * baseHeight)));
}

TScreenRect TWindowPlacement::Place(int savedLeft, int savedTop, int width, int height,
    const std::vector<TScreenRect>& screens)
{
    const TScreenRect wanted{savedLeft, savedTop, width, height};
    // With no screen to measure against, the saved place is returned as it is; the code below also
    // relies on there being a first screen.
    if (screens.empty())
        return wanted;
    const TScreenRect* best = nullptr;
    long double bestOverlap = 0;
    for (const TScreenRect& screen : screens) {
        // One screen that holds the whole window settles it, whatever the order of the list.
        if (screen.Holds(wanted))
            return wanted;
        const long overlap = Overlap(screen, wanted);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &screen;
        }
    }
    long long left = savedLeft;
    long long top = savedTop;
    if (!best) {
        // Off every screen (a monitor unplugged, a scale that grew): centre on the first one.
        best = &screens.front();
        left = best->left + (static_cast<long long>(best->width) - width) / 2;
        top = best->top + (static_cast<long long>(best->height) - height) / 2;
    }
    // Pulled inside; a window larger than the screen keeps its top left corner on it.
    TScreenRect placed = wanted;
    // The right edge is applied first and the left edge last, so the left wins. On a screen from 0
    // to 1920, a window 800 wide saved at 1500 moves to 1120; one 2000 wide would get -80 and is
    // put at 0.
    placed.left = ToInt(std::max<long long>(best->left, std::min(left, best->Right() - width)));
    placed.top = ToInt(std::max<long long>(best->top, std::min(top, best->Bottom() - height)));
    return placed;
}

TWindowPlacement::TFullscreen TWindowPlacement::Fullscreen(const TScreenRect& area, int baseWidth, int baseHeight)
{
    TFullscreen result;
    result.scale = LargestScale(area, baseWidth, baseHeight);
    // Left and top count from the area's own corner. A 640 x 440 frame on 1920 x 1080 gets scale 2
    // and the place 320, 100. As the scale never falls below 1, a frame larger than the area gets
    // negative offsets and is cut evenly on both sides.
    result.left = ToInt((area.width - static_cast<long long>(baseWidth) * result.scale) / 2);
    result.top = ToInt((area.height - static_cast<long long>(baseHeight) * result.scale) / 2);
    return result;
}
