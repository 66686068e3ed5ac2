#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <optional>
#include <vector>

// Our stand-in for the platform's rounded rectangles: the window region of a
// rounded rectangle and the rounded rectangle drawn with a one-pixel pen and
// an optional fill. Both come from one table of row insets, so a rounded
// outline drawn on a control sits exactly on the edge of a region of the same
// size. Rectangles cover their pixels from left/top up to, not including,
// right/bottom, as the platform's do.
namespace tavimo::RoundRect {

// For every row of a width x height rectangle, the number of pixels its
// rounded corners cut from each end of the row. The corner ellipses are
// ellipseWidth x ellipseHeight, taken at most the rectangle's size; one
// below 2 pixels gives square corners.
std::vector<int> rowInsets(int width, int height, int ellipseWidth, int ellipseHeight);

// The pixels of the rounded rectangle; an empty region for an empty one.
QRegion region(const QRect& rect, int ellipseWidth, int ellipseHeight);

// Fills the rounded rectangle with fill (when given), then draws its outline
// with outline (when given), clipped to the image. Colours are opaque
// 0xAARRGGBB values; the image is premultiplied ARGB32.
void draw(QImage& image, const QRect& rect, int ellipseWidth, int ellipseHeight, std::optional<QRgb> outline,
          std::optional<QRgb> fill);

} // namespace tavimo::RoundRect
