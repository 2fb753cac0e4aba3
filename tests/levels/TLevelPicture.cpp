#include "TLevelPicture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int cellW = 16;
constexpr int cellH = 20;

void FillRect(TSurface& s, int x, int y, int w, int h, uint32_t colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (i >= 0 && j >= 0 && i < s.width && j < s.height)
                s.At(i, j) = colour;
}

void DrawCell(TSurface& s, int row, int col, int code)
{
    const int x = col * cellW;
    const int y = row * cellH;
    switch (code) {
    case tileBrick:
        FillRect(s, x, y, cellW, cellH, Rgb(168, 72, 36));
        for (int j = 0; j < cellH; j += 5) {
            FillRect(s, x, y + j, cellW, 1, Rgb(90, 36, 20));
            FillRect(s, x + ((j / 5) % 2 ? 4 : 12), y + j, 1, 5, Rgb(90, 36, 20));
        }
        break;
    case tileConcrete:
        FillRect(s, x, y, cellW, cellH, Rgb(120, 120, 130));
        FillRect(s, x, y, cellW, 1, Rgb(180, 180, 190));
        FillRect(s, x, y, 1, cellH, Rgb(180, 180, 190));
        FillRect(s, x, y + cellH - 1, cellW, 1, Rgb(70, 70, 80));
        FillRect(s, x + cellW - 1, y, 1, cellH, Rgb(70, 70, 80));
        break;
    case tileLadder:
        FillRect(s, x + 2, y, 2, cellH, Rgb(200, 170, 90));
        FillRect(s, x + 12, y, 2, cellH, Rgb(200, 170, 90));
        for (int j = 3; j < cellH; j += 5)
            FillRect(s, x + 2, y + j, 12, 2, Rgb(200, 170, 90));
        break;
    case tileRope:
        FillRect(s, x, y + 1, cellW, 2, Rgb(220, 220, 200));
        break;
    case tileTreasure:
        FillRect(s, x + 3, y + 10, 10, 8, Rgb(250, 200, 20));
        FillRect(s, x + 5, y + 12, 6, 2, Rgb(255, 245, 160));
        break;
    case tileHero:
    case tileEnemy: {
        const uint32_t body = code == tileHero ? Rgb(60, 220, 90) : Rgb(230, 60, 60);
        FillRect(s, x + 5, y + 1, 6, 6, body);
        FillRect(s, x + 4, y + 7, 8, 7, body);
        FillRect(s, x + 4, y + 14, 3, 6, body);
        FillRect(s, x + 9, y + 14, 3, 6, body);
        break;
    }
    default:
        break;
    }
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t Crc(const uint8_t* data, std::size_t size, uint32_t crc = 0xFFFFFFFFu)
{
    // A byte at a time from a table: every level's pictures are written on each test run.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    const uint8_t* name = reinterpret_cast<const uint8_t*>(type);
    out.insert(out.end(), name, name + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc(data.data(), data.size(), Crc(name, 4)) ^ 0xFFFFFFFFu);
}

} // namespace

TSurface DrawLevelPlan(const TLevel& level)
{
    TSurface s(TLevel::cols * cellW, TLevel::rows * cellH, Rgb(12, 12, 24));
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            DrawCell(s, r, c, level.GetCell(r, c));
    // The exit: a frame round its cell.
    const int x = level.exitCol * cellW;
    const int y = level.exitRow * cellH;
    const uint32_t exitColour = Rgb(80, 230, 255);
    FillRect(s, x, y, cellW, 2, exitColour);
    FillRect(s, x, y + cellH - 2, cellW, 2, exitColour);
    FillRect(s, x, y, 2, cellH, exitColour);
    FillRect(s, x + cellW - 2, y, 2, cellH, exitColour);
    return s;
}

bool WritePng(const std::string& fileName, const TSurface& picture)
{
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(picture.height) * (1 + 3 * static_cast<std::size_t>(picture.width)));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.At(x, y);
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
        }
    }
    std::vector<uint8_t> z{0x78, 0x01};
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    uint32_t a = 1, b = 0;
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        // The sums stay below 2^32 for 5552 bytes between two reductions.
        for (std::size_t i = pos; i < pos + n;) {
            const std::size_t end = std::min(pos + n, i + 5552);
            for (; i < end; ++i) {
                a += raw[i];
                b += a;
            }
            a %= 65521;
            b %= 65521;
        }
        pos += n;
        if (n == 0)
            break;
    }
    PutU32(z, b << 16 | a);
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(picture.width));
    PutU32(ihdr, static_cast<uint32_t>(picture.height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", ihdr);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
