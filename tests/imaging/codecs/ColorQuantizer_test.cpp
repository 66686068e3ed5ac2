/*
 * Checks ColorQuantizer::quantize, which turns a picture into a palette and one palette index per
 * pixel. Two generators paint pictures with a known or plainly excessive number of colours, and
 * rmsError maps the indices back through the palette to measure the loss. Pictures within the
 * limit must survive exactly; richer ones must stay under an error bound.
 */
#include "imaging/codecs/ColorQuantizer.h"

#include <gmock/gmock.h>

#include <cmath>

namespace tavimo {
namespace {

// Colour depends on x alone. Column 256 repeats the red and blue of column 0 but has green 40, so
// a count of 257 gives 257 distinct colours.
QImage imageOfColours(int count)
{
    QImage image(count, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < count; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, (x >> 8) * 40, 255 - (x & 0xFF)));
    return image;
}

// Needs w and h of at least 2, or the divisors w - 1 and h - 1 become zero.
QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), (x + y) * 255 / (w + h - 2)));
    return image;
}

// Root mean square distance between each pixel and its palette colour.
double rmsError(const QImage& image, const ColorQuantizer::IndexedPicture& q)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Indices run row by row without padding.
            const std::size_t index = q.indices[std::size_t(y * image.width() + x)];
            EXPECT_LT(index, q.palette.size());
            const QRgb p = image.pixel(x, y), c = q.palette[index];
            const double dr = qRed(p) - qRed(c), dg = qGreen(p) - qGreen(c), db = qBlue(p) - qBlue(c);
            sum += dr * dr + dg * dg + db * db;
        }
    return std::sqrt(sum / (image.width() * image.height()));
}

TEST(ColorQuantizer, KeepsUpToTheAllowedColoursExactly)
{
    for (int colours : {1, 2, 255, 256}) {
        SCOPED_TRACE(colours);
        const QImage image = imageOfColours(colours);
        const ColorQuantizer::IndexedPicture q = ColorQuantizer::quantize(image, 256);
        EXPECT_EQ(q.palette.size(), std::size_t(colours));
        EXPECT_EQ(rmsError(image, q), 0.0);
    }
}

TEST(ColorQuantizer, ReducesRicherPicturesToThePaletteSize)
{
    struct Case {
        QImage image;
        std::size_t maxColours;
        double rmsBound;
    };
    // The gradient's colours lie on a surface over the red-green square; n
    // equal square cells on it would leave an error of about 0.5 * 255 / sqrt(n)
    // (8 for 256, 32 for 16), which the bounds hold the quantiser to.
    const Case cases[] = {
        {imageOfColours(257), 256, 2.0},
        {gradient(200, 150), 256, 8.0},
        {gradient(200, 150), 16, 32.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxColours);
        const ColorQuantizer::IndexedPicture q = ColorQuantizer::quantize(c.image, c.maxColours);
        EXPECT_LE(q.palette.size(), c.maxColours);
        // Guards against a wasted palette: at least 129 entries of 256, or 9 of 16.
        EXPECT_GT(q.palette.size(), c.maxColours / 2);
        EXPECT_EQ(q.indices.size(), std::size_t(c.image.width() * c.image.height()));
        EXPECT_LT(rmsError(c.image, q), c.rmsBound);
    }
}

TEST(ColorQuantizer, IgnoresTheFourthByte)
{
    QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    // 10, 20 and 30 stay below alpha 40, so the pixel is also valid as premultiplied.
    image.setPixel(1, 0, qRgba(10, 20, 30, 40)); // same colour bytes, other alpha
    EXPECT_EQ(ColorQuantizer::quantize(image, 256).palette.size(), 1u);
}

} // namespace
} // namespace tavimo
