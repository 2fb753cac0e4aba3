// SPDX-License-Identifier: GPL-3.0-or-later
// Tells what a screenshot holds, for the desktop checks: how many pixels are opaque black, how
// many are not opaque, how many of those are neither opaque nor clear (the blur of a picture
// scaled down), and the largest run of opaque black pixels in one row.
// Usage: shotpixels <picture.png>; prints "black N seethrough N row N width W height H partial N".
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: shotpixels <picture.png>\n");
        return 2;
    }
    const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "shotpixels: cannot read %s\n", argv[1]);
        return 1;
    }
    long black = 0;
    long seeThrough = 0;
    long partial = 0;
    int longestRow = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) != 255)
                ++seeThrough;
            if (qAlpha(pixel) != 255 && qAlpha(pixel) != 0)
                ++partial;
            if (pixel == 0xFF000000u) {
                ++black;
                longestRow = std::max(longestRow, ++run);
            } else {
                run = 0;
            }
        }
    }
    std::printf("black %ld seethrough %ld row %d width %d height %d partial %ld\n", black, seeThrough, longestRow,
        shot.width(), shot.height(), partial);
    return 0;
}
