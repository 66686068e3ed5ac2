/*
 * Draws the button's gradients, frames, focus box and greyed icons straight into the image's
 * memory. Colours arrive with red in the low byte and are turned by rgbOf() into Qt's order just
 * before they are written. The block routines intersect their target with the image first but
 * count positions from the unclipped corner, so clipping hides part of a drawing without shifting
 * the rest. Scan lines are accessed as QRgb, so the image must have 32 bits per pixel.
 */
#include "widgets/button/ButtonPaint.h"

#include "platform/gui/Plotter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace tavimo::ButtonPaint {
namespace {

int channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// Each channel must already lie in 0 ... 255: nothing is masked, and a larger value would spill
// into the next channel.
std::uint32_t fromChannels(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8)
        | (static_cast<std::uint32_t>(blue) << 16);
}

// The ramp of n entries from first to second.
std::vector<QRgb> rampOf(int n, std::uint32_t first, std::uint32_t second)
{
    std::vector<QRgb> ramp(static_cast<std::size_t>(n));
    // One entry would make the divisor n - 1 below zero, so it is handled apart. Each half is
    // truncated on its own: 255 and 255 give 127 + 127 = 254.
    if (n == 1) {
        ramp[0] = rgbOf(fromChannels(channel(first, 0) / 2 + channel(second, 0) / 2,
                                     channel(first, 8) / 2 + channel(second, 8) / 2,
                                     channel(first, 16) / 2 + channel(second, 16) / 2));
        return ramp;
    }
    // From 10 down to 0 over four entries gives 10, 7, 4, 0: the steps -10/3 and -20/3 truncate to
    // -3 and -6. The last entry is exactly the second colour.
    const auto step = [&](int shift, int i) {
        const int a = channel(first, shift);
        const int b = channel(second, shift);
        return a + (b - a) * i / (n - 1); // integer division truncates toward zero
    };
    for (int i = 0; i < n; ++i)
        ramp[static_cast<std::size_t>(i)] = rgbOf(fromChannels(step(0, i), step(8, i), step(16, i)));
    return ramp;
}

} // namespace

std::uint32_t ShiftColor(std::uint32_t colour, float fraction)
{
    const double by = static_cast<double>(fraction) * 255.0;
    const auto shifted = [&](int shift) {
        const double v = std::nearbyint(channel(colour, shift) + by);
        // Only the end that the shift moves towards needs a bound, as a channel starts within 0
        // ... 255. A fraction of 0 returns the colour unchanged.
        return static_cast<int>(fraction > 0.0f ? std::min(v, 255.0) : std::max(v, 0.0));
    };
    return fromChannels(shifted(0), shifted(8), shifted(16));
}

void FillLinearGradient(QImage& image, int x, int y, int width, int height, std::uint32_t first,
                        std::uint32_t second, int direction)
{
    if (width <= 0 || height <= 0 || direction < 0 || direction > 3)
        return;
    // A diagonal ramp has one entry for each value of i + j: a block of 4 x 3 has 6, numbered 0 to
    // 5.
    const int n = direction == 0 ? width : direction == 1 ? height : width + height - 1;
    const std::vector<QRgb> ramp = rampOf(n, first, second);
    const QRect visible = QRect(x, y, width, height) & image.rect();
    for (int py = visible.top(); py <= visible.bottom(); ++py) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(py));
        const int j = py - y;
        for (int px = visible.left(); px <= visible.right(); ++px) {
            const int i = px - x;
            // Direction 3 counts rows from the bottom: in a 4 x 3 block the bottom-left pixel
            // takes entry 0 and the top-right one 3 + 2 = 5.
            const int entry = direction == 0 ? i
                : direction == 1             ? j
                : direction == 2             ? i + j
                                             : i + (height - 1 - j);
            row[px] = ramp[static_cast<std::size_t>(entry)];
        }
    }
}

void FillSolidRect(QImage& image, std::uint32_t colour, const QRect& rect)
{
    // A rectangle wholly outside the image leaves an empty intersection, and the loop does not
    // run.
    const QRect visible = rect & image.rect();
    const QRgb rgb = rgbOf(colour);
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + visible.left(), visible.width(), rgb);
}

void FrameSolidRect(QImage& image, int x, int y, int width, int height, std::uint32_t colour)
{
    if (width > 0 && height > 0)
        Plotter::frame(image, x, y, x + width, y + height, rgbOf(colour));
}

void DrawSolidLine(QImage& image, int x1, int y1, int x2, int y2, std::uint32_t colour)
{
    Plotter::line(image, QPoint(x1, y1), QPoint(x2, y2), rgbOf(colour));
}

void SetCornerPixels(QImage& image, std::uint32_t colour)
{
    const QRgb rgb = rgbOf(colour);
    const int w = image.width();
    const int h = image.height();
    Plotter::point(image, QPoint(1, 1), rgb);
    Plotter::point(image, QPoint(1, h - 2), rgb);
    Plotter::point(image, QPoint(w - 2, 1), rgb);
    Plotter::point(image, QPoint(w - 2, h - 2), rgb);
}

void DrawFocusBox(QImage& image, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // The dots follow the parity of the image coordinates, not of the box, so boxes at different
    // places share one pattern. Inverting a pixel twice restores it, so the outline below must
    // visit each pixel only once.
    const auto invert = [&](int px, int py) {
        if (((px + py) & 1) != 0 || !image.rect().contains(px, py))
            return;
        auto* p = reinterpret_cast<QRgb*>(image.scanLine(py)) + px;
        *p = qRgb(255 - qRed(*p), 255 - qGreen(*p), 255 - qBlue(*p));
    };
    const int right = x + width - 1;
    const int bottom = y + height - 1;
    for (int px = x; px <= right; ++px) {
        invert(px, y);
        // A box one pixel high has a single row, which a second pass would undo.
        if (bottom != y)
            invert(px, bottom);
    }
    // The rows have already covered the corners, so the columns leave them out.
    for (int py = y + 1; py < bottom; ++py) {
        invert(x, py);
        if (right != x)
            invert(right, py);
    }
}

bool DrawDisabledIcon(QImage& image, const QImage& picture, int x, int y, int width, int height)
{
    if (picture.isNull())
        return false;
    // This format is not premultiplied, so the grey of a half-transparent pixel comes from its
    // full colour and is not darkened by its alpha.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = width == -1 ? source.width() : width;
    const int h = height == -1 ? source.height() : height;
    if (w <= 0 || h <= 0)
        return false;
    const QRect visible = QRect(x, y, w, h) & image.rect();
    for (int py = visible.top(); py <= visible.bottom(); ++py) {
        // Nearest source row, rounded down: 16 rows stretched onto 32 put row 31 at 31 * 16 / 32 =
        // 15, so the index stays inside the picture. The product is taken in 64 bits against
        // overflow.
        const int sy = static_cast<int>(static_cast<long long>(py - y) * source.height() / h);
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = visible.left(); px <= visible.right(); ++px) {
            const QRgb s = from[static_cast<long long>(px - x) * source.width() / w];
            // Only an alpha of 0 counts as see-through; a faint pixel is drawn as opaque grey.
            if (qAlpha(s) == 0)
                continue;
            const int grey = (qBlue(s) + qGreen(s) + qRed(s)) / 3;
            to[px] = qRgb(grey, grey, grey);
        }
    }
    return true;
}

} // namespace tavimo::ButtonPaint
