// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TPngWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Builds a complete PNG in memory and writes it to disk in one go. WritePng lays out the scan
// lines, wraps them in a zlib stream of stored blocks and passes header, data and end mark to
// PutChunk, which adds length and checksum. The numbers go through PutU32, highest byte first as
// PNG wants them; only the block lengths inside the stream are low byte first.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// Returns the running value without the final inversion, so that a second call can carry on from
// the first.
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

// The length counts the data alone, while the checksum covers the four type letters and the data.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    const uint8_t* name = reinterpret_cast<const uint8_t*>(type);
    out.insert(out.end(), name, name + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc(data.data(), data.size(), Crc(name, 4)) ^ 0xFFFFFFFFu);
}

} // namespace

bool WritePng(const std::string& fileName, const TSurface& picture, int scale, bool alpha)
{
    if (scale < 1)
        scale = 1;
    const int width = picture.width * scale;
    const int height = picture.height * scale;
    std::vector<uint8_t> raw;
    // One filter byte per line, then 3 or 4 bytes per pixel: 31 bytes for 10 pixels of RGB.
    raw.reserve(static_cast<std::size_t>(height) * (1 + (alpha ? 4 : 3) * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        const uint32_t* row = picture.Row(y / scale);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x / scale];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
            if (alpha)
                raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    // The zlib header: deflate with a 32K window. The two bytes read as one number must divide by
    // 31.
    std::vector<uint8_t> z{0x78, 0x01};
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    uint32_t a = 1, b = 0;
    // The test for pos == 0 lets empty data still produce one final block of length 0; the break
    // below then ends the loop.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // The length is followed by its complement, which a decoder checks.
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
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    // Bit depth 8, then colour type 6 for RGBA or 2 for RGB; the zeros are compression, filter and
    // no interlacing.
    ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", ihdr);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first in the expression so that the file is closed even after a short write.
    // Buffered bytes may fail only here, so its result counts too.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}
