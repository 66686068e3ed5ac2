/*
 * Paints opaque one-pixel shapes by overwriting pixels, each clipped to the image. Horizontal and
 * vertical lines, and the four sides of a frame, go through span and column, which clip the range
 * first and then fill it; slanted lines are stepped pixel by pixel through put. Coordinates are
 * widened to 64 bits before arithmetic, so differences and off-by-one ends of extreme int values
 * do not overflow.
 */
#include "platform/gui/Plotter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tavimo::Plotter {

namespace {

bool is32Bit(const QImage& image)
{
    const QImage::Format f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32
        || f == QImage::Format_ARGB32_Premultiplied;
}

// QImage::scanLine() of a writable image checks for sharing on every call:
// take the pixels once.
QRgb* row(QImage& image, int y)
{
    // Valid for 32-bit formats, which callers check first. Rows are bytesPerLine() bytes apart, so
    // the offset is taken in bytes before the cast to pixels.
    return reinterpret_cast<QRgb*>(image.bits() + static_cast<std::ptrdiff_t>(y) * image.bytesPerLine());
}

// One pixel inside the image: straight into 32-bit pixels, through the
// image's own conversion in any other format.
void put(QImage& image, std::int64_t x, std::int64_t y, QRgb colour)
{
    if (is32Bit(image))
        row(image, static_cast<int>(y))[x] = colour;
    else
        image.setPixel(static_cast<int>(x), static_cast<int>(y), colour);
}

// x0 to x1 inclusive on row y.
void span(QImage& image, int y, std::int64_t x0, std::int64_t x1, QRgb colour)
{
    if (y < 0 || y >= image.height())
        return;
    const std::int64_t from = std::max<std::int64_t>(x0, 0);
    const std::int64_t to = std::min<std::int64_t>(x1, image.width() - 1);
    // Empty when the range lies wholly beside the image or was reversed by the caller.
    if (from > to)
        return;
    if (!is32Bit(image)) {
        for (std::int64_t x = from; x <= to; ++x)
            put(image, x, y, colour);
        return;
    }
    QRgb* line = row(image, y);
    std::fill(line + from, line + to + 1, colour);
}

// y0 to y1 inclusive in column x.
void column(QImage& image, int x, std::int64_t y0, std::int64_t y1, QRgb colour)
{
    if (x < 0 || x >= image.width())
        return;
    const std::int64_t from = std::max<std::int64_t>(y0, 0);
    const std::int64_t to = std::min<std::int64_t>(y1, image.height() - 1);
    if (from > to)
        return;
    if (!is32Bit(image)) {
        for (std::int64_t y = from; y <= to; ++y)
            put(image, x, y, colour);
        return;
    }
    QRgb* pixel = row(image, static_cast<int>(from)) + x;
    // The row distance in pixels, so the pointer can step straight down the column without looking
    // up each row.
    const std::ptrdiff_t stride = image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb));
    for (std::int64_t y = from; y <= to; ++y, pixel += stride)
        *pixel = colour;
}

// The minor-axis offset of step i of n over a distance d: d * i / n to the
// nearest whole number, halves away from zero.
std::int64_t minorOffset(std::int64_t d, std::int64_t i, std::int64_t n)
{
    // Adding n before dividing by 2n rounds to nearest. Working on the magnitude makes both
    // directions mirror images: d = 2, i = 1, n = 4 gives (4 + 4) / 8 = 1, and d = -2 gives -1.
    const std::int64_t magnitude = (2 * std::abs(d) * i + n) / (2 * n);
    return d < 0 ? -magnitude : magnitude;
}

} // namespace

void point(QImage& image, QPoint at, QRgb colour)
{
    if (image.rect().contains(at))
        put(image, at.x(), at.y(), colour);
}

void line(QImage& image, QPoint from, QPoint to, QRgb colour)
{
    const std::int64_t dx = std::int64_t(to.x()) - from.x();
    const std::int64_t dy = std::int64_t(to.y()) - from.y();
    // The end pixel is left out on whichever side it lies: from x 2 to 5 paints 2 to 4, from 5 to
    // 2 paints 3 to 5. Equal points paint nothing.
    if (dy == 0) {
        if (dx > 0)
            span(image, from.y(), from.x(), to.x() - std::int64_t(1), colour);
        else if (dx < 0)
            span(image, from.y(), to.x() + std::int64_t(1), from.x(), colour);
        return;
    }
    if (dx == 0) {
        if (dy > 0)
            column(image, from.x(), from.y(), to.y() - std::int64_t(1), colour);
        else
            column(image, from.x(), to.y() + std::int64_t(1), from.y(), colour);
        return;
    }
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    if (width == 0 || height == 0)
        return;
    // Clipping is done per pixel rather than by shortening the line, so the visible part keeps the
    // same steps. From (0,0) to (4,2) this paints (0,0), (1,1), (2,1) and (3,2).
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t x = from.x() + (xMajor ? (dx > 0 ? i : -i) : minorOffset(dx, i, n));
        const std::int64_t y = from.y() + (xMajor ? minorOffset(dy, i, n) : (dy > 0 ? i : -i));
        if (x >= 0 && x < width && y >= 0 && y < height)
            put(image, x, y, colour);
    }
}

void frame(QImage& image, int left, int top, int right, int bottom, QRgb colour)
{
    const std::int64_t x1 = std::int64_t(right) - 1;
    const std::int64_t y1 = std::int64_t(bottom) - 1;
    if (left > x1 || top > y1)
        return;
    // Corners are painted twice, as are whole sides of a frame one pixel wide or high. That is
    // harmless because painting overwrites and does not blend.
    span(image, top, left, x1, colour);
    // The casts of y1 and x1 cannot lose anything: past the check above they lie between top or
    // left and the largest int.
    span(image, static_cast<int>(y1), left, x1, colour);
    column(image, left, top, y1, colour);
    column(image, static_cast<int>(x1), top, y1, colour);
}

} // namespace tavimo::Plotter
