#include "platform/gui/RoundRect.h"

#include <algorithm>
#include <cmath>

namespace tavimo::RoundRect {
namespace {

void setSpan(QImage& image, int x1, int x2, int y, QRgb colour)
{
    if (y < 0 || y >= image.height())
        return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, image.width() - 1);
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = x1; x <= x2; ++x)
        row[x] = colour;
}

// Pixels of one corner of an ellipse whose box is size pixels wide, counted
// from the box's edge: how many of the first row are outside, for row r.
// A pixel is inside when its centre lies within the ellipse through the
// centres of the box's outer pixels, with half a pixel of slack, so that
// small ellipses still round their corner pixel off.
int cornerInset(int r, double a, double b)
{
    const double slack = 1.0 + 0.5 / std::max(a, b);
    const double dy = (r - b) / b;
    const double room = slack - dy * dy;
    if (room <= 0.0)
        return static_cast<int>(std::ceil(a));
    const double dx = a * std::sqrt(room);
    return std::max(0, static_cast<int>(std::ceil(a - dx - 1e-9)));
}

} // namespace

std::vector<int> rowInsets(int width, int height, int ellipseWidth, int ellipseHeight)
{
    if (width <= 0 || height <= 0)
        return {};
    std::vector<int> insets(static_cast<std::size_t>(height), 0);
    const int ew = std::min(ellipseWidth, width);
    const int eh = std::min(ellipseHeight, height);
    if (ew < 2 || eh < 2)
        return insets;
    const double a = (ew - 1) / 2.0;
    const double b = (eh - 1) / 2.0;
    const int band = eh / 2;
    const int most = ew / 2;
    for (int r = 0; r < band; ++r) {
        const int inset = std::min(cornerInset(r, a, b), most);
        insets[static_cast<std::size_t>(r)] = inset;
        insets[static_cast<std::size_t>(height - 1 - r)] = inset;
    }
    return insets;
}

QRegion region(const QRect& rect, int ellipseWidth, int ellipseHeight)
{
    const std::vector<int> insets = rowInsets(rect.width(), rect.height(), ellipseWidth, ellipseHeight);
    QRegion result;
    // Rows with the same inset make one rectangle.
    for (std::size_t r = 0; r < insets.size();) {
        std::size_t end = r + 1;
        while (end < insets.size() && insets[end] == insets[r])
            ++end;
        const int inset = insets[r];
        result += QRect(rect.left() + inset, rect.top() + static_cast<int>(r), rect.width() - 2 * inset,
                        static_cast<int>(end - r));
        r = end;
    }
    return result;
}

void draw(QImage& image, const QRect& rect, int ellipseWidth, int ellipseHeight, std::optional<QRgb> outline,
          std::optional<QRgb> fill)
{
    const std::vector<int> insets = rowInsets(rect.width(), rect.height(), ellipseWidth, ellipseHeight);
    const int rows = static_cast<int>(insets.size());
    const int left = rect.left();
    const int right = rect.left() + rect.width() - 1;
    for (int r = 0; r < rows; ++r) {
        const int y = rect.top() + r;
        const int inset = insets[static_cast<std::size_t>(r)];
        if (fill)
            setSpan(image, left + inset, right - inset, y, *fill);
        if (!outline)
            continue;
        if (r == 0 || r == rows - 1) {
            setSpan(image, left + inset, right - inset, y, *outline);
            continue;
        }
        // Joins this row's end to the neighbouring row nearer the edge,
        // which is cut more, so the outline has no gaps at the corners.
        const int outer = insets[static_cast<std::size_t>(r < rows / 2 ? r - 1 : r + 1)];
        const int reach = std::max(inset, outer - 1);
        setSpan(image, left + inset, left + reach, y, *outline);
        setSpan(image, right - reach, right - inset, y, *outline);
    }
}

} // namespace tavimo::RoundRect
