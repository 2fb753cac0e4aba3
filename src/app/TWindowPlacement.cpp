#include "app/TWindowPlacement.h"

#include <algorithm>

namespace {

long Overlap(const TScreenRect& a, const TScreenRect& b)
{
    const long w = std::min(a.Right(), b.Right()) - std::max(a.left, b.left);
    const long h = std::min(a.Bottom(), b.Bottom()) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

int TWindowPlacement::LargestScale(const TScreenRect& area, int baseWidth, int baseHeight, int borderWidth,
    int borderHeight)
{
    if (baseWidth <= 0 || baseHeight <= 0)
        return 1;
    const int byWidth = (area.width - borderWidth) / baseWidth;
    const int byHeight = (area.height - borderHeight) / baseHeight;
    return std::max(1, std::min(byWidth, byHeight));
}

int TWindowPlacement::FitScale(int requested, const std::vector<TScreenRect>& screens, int baseWidth,
    int baseHeight, int borderWidth, int borderHeight)
{
    int largest = 1;
    for (const TScreenRect& screen : screens)
        largest = std::max(largest, LargestScale(screen, baseWidth, baseHeight, borderWidth, borderHeight));
    return std::clamp(requested, 1, largest);
}

TScreenRect TWindowPlacement::Place(int savedLeft, int savedTop, int width, int height,
    const std::vector<TScreenRect>& screens)
{
    const TScreenRect wanted{savedLeft, savedTop, width, height};
    if (screens.empty())
        return wanted;
    const TScreenRect* best = nullptr;
    long bestOverlap = 0;
    for (const TScreenRect& screen : screens) {
        if (screen.Holds(wanted))
            return wanted;
        const long overlap = Overlap(screen, wanted);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &screen;
        }
    }
    TScreenRect placed = wanted;
    if (!best) {
        // Off every screen (a monitor unplugged, a scale that grew): centre on the first one.
        best = &screens.front();
        placed.left = best->left + (best->width - width) / 2;
        placed.top = best->top + (best->height - height) / 2;
    }
    // Pulled inside; a window larger than the screen keeps its top left corner on it.
    placed.left = std::max(best->left, std::min(placed.left, best->Right() - width));
    placed.top = std::max(best->top, std::min(placed.top, best->Bottom() - height));
    return placed;
}

TWindowPlacement::TFullscreen TWindowPlacement::Fullscreen(const TScreenRect& area, int baseWidth, int baseHeight)
{
    TFullscreen result;
    result.scale = LargestScale(area, baseWidth, baseHeight);
    result.left = (area.width - baseWidth * result.scale) / 2;
    result.top = (area.height - baseHeight * result.scale) / 2;
    return result;
}
