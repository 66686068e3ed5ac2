/*
 * Turns an image into a region by scanning each row for runs of pixels that differ from the
 * top-left pixel's colour.
 */
#include "imaging/render/ModPixel.h"

#include <QList>
#include <QRect>

#include <cstdint>

namespace tavimo::ModPixel {

QRegion RegionFromPictureBox(const QImage& pictureBox)
{
    if (pictureBox.isNull())
        return {};
    // One 32-bit format lets every row be read as whole words, whatever format came in.
    const QImage opaque = pictureBox.convertToFormat(QImage::Format_RGB32);
    constexpr std::uint32_t ColourBits = 0x00FFFFFF;
    const auto* firstRow = reinterpret_cast<const std::uint32_t*>(opaque.constScanLine(0));
    const std::uint32_t key = firstRow[0] & ColourBits;

    QList<QRect> runs;
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(opaque.constScanLine(y));
        int x = 0;
        while (x < opaque.width()) {
            if ((row[x] & ColourBits) == key) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < opaque.width() && (row[x] & ColourBits) != key)
                ++x;
            // With the key colour in columns 0 and 3 of four, this adds x = 1, width 2.
            runs.append(QRect(first, y, x - first, 1));
        }
    }
    QRegion region;
    // setRects needs sorted, non-overlapping rectangles, which the scan order provides.
    region.setRects(runs.constData(), static_cast<int>(runs.size()));
    return region;
}

} // namespace tavimo::ModPixel
