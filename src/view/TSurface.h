// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// Pixels on whole cache lines: a picture's rows are then written in full 64-byte stores, none
// of them split across two lines.
template <typename T>
struct TPixelAllocator {
    using value_type = T;
    static constexpr std::align_val_t alignment{64};
    TPixelAllocator() = default;
    template <typename U>
    TPixelAllocator(const TPixelAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), alignment)); }
    void deallocate(T* p, std::size_t) noexcept { ::operator delete(p, alignment); }
    template <typename U>
    bool operator==(const TPixelAllocator<U>&) const noexcept { return true; }
};
using TPixels = std::vector<uint32_t, TPixelAllocator<uint32_t>>;

// A 32-bit picture: 0x00RRGGBB per pixel, blue in the lowest byte, rows top first.
struct TSurface {
    TSurface() = default;
    TSurface(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void Fill(uint32_t colour) { std::fill(pixels.begin(), pixels.end(), colour); }

    int width = 0;
    int height = 0;
    TPixels pixels;
};

// A rectangle of pixels: left, top, width and height.
struct TRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Each channel keeps its low eight bits, so 256 becomes 0. Rgb(13, 191, 0) gives 0x000DBF00.
constexpr uint32_t Rgb(int r, int g, int b)
{
    return (static_cast<uint32_t>(r & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}
