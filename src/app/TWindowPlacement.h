// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

// A rectangle of the desktop, in the window system's logical pixels.
struct TScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // Wider than int: a saved place near the end of int's range plus a width must not overflow.
    long long Right() const { return static_cast<long long>(left) + width; }
    long long Bottom() const { return static_cast<long long>(top) + height; }
    bool Holds(const TScreenRect& r) const
    {
        return r.left >= left && r.top >= top && r.Right() <= Right() && r.Bottom() <= Bottom();
    }
};

// Where the window goes and how large it is drawn; the rules are pure so that tests need no
// window system.
class TWindowPlacement {
public:
    // The largest whole-number scale at which a frame of baseWidth x baseHeight, plus the
    // window's own unscaled border, fits the area; never less than 1.
    static int LargestScale(const TScreenRect& area, int baseWidth, int baseHeight, int borderWidth = 0,
        int borderHeight = 0);

    // The requested scale, lowered until the window fits the largest of the screens.
    static int FitScale(int requested, const std::vector<TScreenRect>& screens, int baseWidth, int baseHeight,
        int borderWidth = 0, int borderHeight = 0);

    // The scale of a first start: the whole number nearest to two thirds of the area's height
    // in frames of baseHeight (2 for 440 rows on 1080), never less than 1. FitScale then lowers
    // it where the window would not fit.
    static int FirstScale(const TScreenRect& area, int baseHeight);

    // Where a window of the given size opens: at the saved place when it lies wholly on a screen;
    // moved onto the screen it mostly covers when it overlaps one; centred on the first screen
    // when it is off every screen.
    static TScreenRect Place(int savedLeft, int savedTop, int width, int height,
        const std::vector<TScreenRect>& screens);

    // The frame's place on a fullscreen area: the largest whole scale that fits, centred.
    struct TFullscreen {
        int scale = 1;
        int left = 0;
        int top = 0;
    };
    static TFullscreen Fullscreen(const TScreenRect& area, int baseWidth, int baseHeight);
};
