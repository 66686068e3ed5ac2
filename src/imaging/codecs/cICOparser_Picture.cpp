/*
 * Copies a picture row by row into the host's newly made image, then lets the copied alpha bytes
 * decide between the 32-bit and the mask-based image type.
 */
#include "imaging/codecs/cICOparser.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/modParsers.h"

#include <QImage>

#include <algorithm>
#include <cstring>

namespace tavimo {

bool cICOparser::ConvertstdPicTo32bpp(const QImage& Handle, c32bppDIB& cHost, bool isCursor) const
{
    if (Handle.isNull())
        return false;
    // Straight ARGB32 is B, G, R, A in memory on this platform, the order the
    // alpha classification reads.
    const QImage straight = Handle.convertToFormat(QImage::Format_ARGB32);
    if (!cHost.InitializeDIB(straight.width(), straight.height()))
        return false;
    // Each side finds its own row start, so the two strides may differ.
    const auto rowBytes = static_cast<std::size_t>(straight.width()) * 4;
    for (int y = 0; y < straight.height(); ++y)
        std::memcpy(cHost.Row(y).data(), straight.constScanLine(y), rowBytes);

    const std::span<std::uint8_t> pixels = cHost.BitsPointer();
    bool anyAlpha = false;
    // Alpha sits at byte 3 of each pixel: a 2 x 1 picture is tested at 3 and 7.
    for (std::size_t i = 3; i < pixels.size() && !anyAlpha; i += 4)
        anyAlpha = pixels[i] != 0;
    if (anyAlpha) {
        // Not read after the call: isCursor alone picks the type set below.
        std::int32_t asked = c32bppDIB::imgBlank;
        modParsers::ClassifyAlpha(pixels, true, asked);
        cHost.SetImageType(isCursor ? c32bppDIB::imgCursorARGB : c32bppDIB::imgIconARGB);
    } else {
        cHost.SetImageType(isCursor ? c32bppDIB::imgCursor : c32bppDIB::imgIcon);
    }
    // Reached on both paths, so also for a wholly transparent picture.
    cHost.SetAlpha(true);
    return true;
}

} // namespace tavimo
