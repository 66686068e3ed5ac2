/*
 * Draws the combo's lines, fills, gradients, edges and arrows straight into a QImage that the
 * canvas refers to but does not own, so the image must outlive it. Most shapes are built from line
 * and fill, which hand over to ButtonPaint, while single pixels go directly into the scan lines
 * and the circle through a QPainter. Later calls paint over earlier ones, and several shapes rely
 * on that order for their corner pixels. Direct pixel access takes four bytes per pixel, so the
 * image must have a 32-bit format.
 */
#include "widgets/color_picker/ComboCanvas.h"

#include "platform/gui/SystemColors.h"
#include "widgets/button/ButtonPaint.h"
#include "widgets/color_picker/ComboColors.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace tavimo {

using namespace ComboColors;

namespace {

// Sets the top bit that marks a system colour code: sys(16) is 0x80000010.
constexpr std::uint32_t sys(int index) { return 0x80000000u | static_cast<std::uint32_t>(index); }
// The classic edge's system colours.
const std::uint32_t kShadow = SystemColors::translate(sys(16));
const std::uint32_t kHighlight = SystemColors::translate(sys(20));
const std::uint32_t kDarkShadow = SystemColors::translate(sys(21));
const std::uint32_t kLight = SystemColors::translate(sys(22));

// Working in double keeps the fraction for the rounding: from 0 to 5 with k = 1 and n = 2 gives
// 2.5 and so 2, from 0 to 7 gives 3.5 and so 4. n must not be 0; gradientLines deals with that
// case before calling.
int blend(int first, int second, int k, int n)
{
    // first + k * (second - first) / n, halves to even.
    return static_cast<int>(std::nearbyint(first + static_cast<double>(k) * (second - first) / n));
}

} // namespace

void ComboCanvas::setPixel(int x, int y, std::uint32_t color)
{
    // The scan line is indexed without any check of its own, so this test is what keeps a shape
    // that overhangs the image from writing into other memory.
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = toRgb(color);
}

std::uint32_t ComboCanvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return 0;
    // constScanLine reads without detaching an image that shares its data, which scanLine would
    // do.
    return fromRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

// Lines, fills and frames are the button's own routines: one set of pixel
// conventions for every control of the interface.
void ComboCanvas::line(int x1, int y1, int x2, int y2, std::uint32_t color)
{
    ButtonPaint::DrawSolidLine(image_, x1, y1, x2, y2, color);
}

void ComboCanvas::outline(int x, int y, int cx, int cy, std::uint32_t color)
{
    // Each side leaves out its end point and the next side starts there, so no corner is missed or
    // drawn twice. With cx = 4 and cy = 2 the sides give 4 + 2 + 4 + 2 = 12 pixels, the whole rim
    // of a 5 by 3 block.
    line(x, y, x + cx, y, color);
    line(x + cx, y, x + cx, y + cy, color);
    line(x + cx, y + cy, x, y + cy, color);
    line(x, y + cy, x, y, color);
}

void ComboCanvas::fill(const GdiRect& rect, std::uint32_t color)
{
    if (!rect.isEmpty())
        ButtonPaint::FillSolidRect(image_, color, QRect(rect.left, rect.top, rect.width(), rect.height()));
}

void ComboCanvas::corners(const GdiRect& rect, std::uint32_t color)
{
    setPixel(rect.left, rect.top, color);
    setPixel(rect.right - 1, rect.top, color);
    setPixel(rect.left, rect.bottom - 1, color);
    setPixel(rect.right - 1, rect.bottom - 1, color);
}

void ComboCanvas::frame(const GdiRect& rect, std::uint32_t color)
{
    ButtonPaint::FrameSolidRect(image_, rect.left, rect.top, rect.width(), rect.height(), color);
}

void ComboCanvas::gradientRect(const GdiRect& rect, std::uint32_t first, std::uint32_t second, bool vertical)
{
    if (rect.isEmpty())
        return;
    // Channels widened to 16 bits, as the platform's gradient fill takes them.
    const auto at = [](int a, int b, int k, int n) { return ((a << 8) + (((b - a) << 8) * k) / n) >> 8; };
    // The rectangle is not empty here, so n is at least 1 and the divisions hold. From 0 to 255
    // over n = 4 the bands get 0, 63, 127 and 191; 255 would belong to k = 4, just past the edge.
    const int n = vertical ? rect.height() : rect.width();
    for (int k = 0; k < n; ++k) {
        const std::uint32_t c = rgb(at(red(first), red(second), k, n), at(green(first), green(second), k, n),
                                    at(blue(first), blue(second), k, n));
        if (vertical)
            fill({rect.left, rect.top + k, rect.right, rect.top + k + 1}, c);
        else
            fill({rect.left + k, rect.top, rect.left + k + 1, rect.bottom}, c);
    }
}

void ComboCanvas::gradientLines(int x1, int x2, int y, int n, std::uint32_t first, std::uint32_t second)
{
    // Without this branch n = 0 would divide by zero in blend. A single row in the first colour is
    // drawn instead.
    if (n <= 0) {
        line(x1, y, x2, y, first);
        return;
    }
    // The upper bound is included, so n = 4 draws five rows and the last has exactly the second
    // colour, unlike gradientRect.
    for (int k = 0; k <= n; ++k) {
        const std::uint32_t c = rgb(blend(red(first), red(second), k, n),
                                    blend(green(first), green(second), k, n),
                                    blend(blue(first), blue(second), k, n));
        line(x1, y + k, x2, y + k, c);
    }
}

void ComboCanvas::frame3D(int x, int y, int cx, int cy, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3)
{
    outline(x, y, cx - 1, cy - 1, c1);
    outline(x + 1, y + 1, cx - 1, cy - 1, c2);
    setPixel(x, y + cy, c3);
    setPixel(x + cx, y, c3);
    // The two outlines cross at just these two pixels, so the mix has to be set after both. With x
    // = y = 0, cx = 10 and cy = 6 the first covers columns 0 to 9 and rows 0 to 5, the second
    // columns 1 to 10 and rows 1 to 6, and they cross at (1, 5) and (9, 1).
    const std::uint32_t mixed = MixColors(c2, c1);
    setPixel(x + 1, y + cy - 1, mixed);
    setPixel(x + cx - 1, y + 1, mixed);
}

void ComboCanvas::edge(const GdiRect& rect, int bands)
{
    const auto band = [this](const GdiRect& r, std::uint32_t topLeft, std::uint32_t bottomRight) {
        // A rectangle two pixels wide leaves an inner band of width 0. The one-pixel strips below
        // would still be drawn for it, so it is stopped here.
        if (r.isEmpty())
            return;
        fill({r.left, r.top, r.right, r.top + 1}, topLeft);
        fill({r.left, r.top, r.left + 1, r.bottom}, topLeft);
        // Drawn after the top and left strips, so the bottom left and top right corners take the
        // bottomRight colour.
        fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    };
    // If both outer bits are set, the raised one wins; the inner pair is decided separately in the
    // same way.
    if (bands & RaisedOuter)
        band(rect, kLight, kDarkShadow);
    else if (bands & SunkenOuter)
        band(rect, kShadow, kHighlight);
    const GdiRect inner{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    if (bands & RaisedInner)
        band(inner, kHighlight, kShadow);
    else if (bands & SunkenInner)
        band(inner, kDarkShadow, kLight);
}

void ComboCanvas::circle(int cx, int cy, int radius, std::uint32_t outlineColor, std::uint32_t fillColor)
{
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor::fromRgb(toRgb(outlineColor)));
    painter.setBrush(QColor::fromRgb(toRgb(fillColor)));
    painter.drawEllipse(QPoint(cx, cy), radius, radius);
}

void ComboCanvas::arrowGlyph(const GdiRect& rect, int shift, std::uint32_t color)
{
    // Whole-number halves: a 17 by 20 rectangle at the origin with shift 0 gives the centre (8,
    // 10). The strokes then fill columns 5 to 9 of row 9, 6 to 8 of row 10 and column 7 of row 11,
    // a solid triangle.
    const int cx = rect.left + rect.width() / 2 + shift;
    const int cy = rect.top + rect.height() / 2;
    line(cx - 3, cy - 1, cx + 1, cy - 1, color);
    line(cx + 1, cy - 1, cx, cy, color);
    line(cx, cy, cx - 2, cy, color);
    line(cx - 2, cy, cx, cy + 2, color);
}

void ComboCanvas::chevron(const GdiRect& rect, std::uint32_t color)
{
    // Halves go to the even number, so width 17 gives 8 + 1 = 9 and width 19 gives 10 + 1 = 11.
    // The two arms mirror each other about column cx - 1 and share their lowest pixel (cx - 1, cy
    // + 2).
    const int cx = rect.left + static_cast<int>(std::nearbyint(rect.width() / 2.0)) + 1;
    const int cy = rect.top + static_cast<int>(std::nearbyint(rect.height() / 2.0));
    line(cx - 5, cy - 2, cx, cy + 3, color);
    line(cx - 4, cy - 2, cx, cy + 2, color);
    line(cx - 4, cy - 3, cx, cy + 1, color);
    line(cx + 3, cy - 2, cx - 2, cy + 3, color);
    line(cx + 2, cy - 2, cx - 2, cy + 2, color);
    line(cx + 2, cy - 3, cx - 2, cy + 1, color);
}

} // namespace tavimo
