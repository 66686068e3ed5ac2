/*
 * Exposes a QImage's own memory as a pixel view without copying it to another format, and makes
 * cleared images in the layout those views expect.
 */
#include "imaging/bitmap/PixelView.h"

#include <QtGlobal>

// Both formats store a pixel as one 32-bit number with blue lowest, so blue comes first only in
// little-endian memory.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixel views expect B, G, R, A bytes in memory");

namespace tavimo {

namespace {

bool hasPixelLayout(const QImage& image)
{
    return image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32;
}

} // namespace

PixelView viewOf(QImage& image)
{
    if (image.isNull() || !hasPixelLayout(image))
        return {};
    // Detaching a shared image needs memory; null here becomes an empty view.
    std::uint8_t* bits = image.bits();
    if (bits == nullptr)
        return {};
    return {bits, image.width(), image.height(), static_cast<std::ptrdiff_t>(image.bytesPerLine())};
}

ConstPixelView viewOf(const QImage& image)
{
    if (image.isNull() || !hasPixelLayout(image))
        return {};
    return {image.constBits(), image.width(), image.height(),
            static_cast<std::ptrdiff_t>(image.bytesPerLine())};
}

QImage newPixelBuffer(int width, int height)
{
    if (width < 1 || height < 1)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised.
    if (!image.isNull())
        image.fill(0);
    return image;
}

} // namespace tavimo
