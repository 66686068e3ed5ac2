#pragma once

#include <QImage>
#include <QPoint>

namespace tavimo {

// Pixel-exact drawing of one-pixel lines, points and frames on an image,
// clipped to it: the platform's pen, which the page objects and the painters
// of their backgrounds draw with. 32-bit images take the colour as it is;
// other formats through QImage::setPixel().
namespace Plotter {

// A solid line from `from` toward `to`; `to` itself is not painted. Each
// step moves one pixel along the longer axis and to the nearest pixel
// (halves away from the start) along the other.
void line(QImage& image, QPoint from, QPoint to, QRgb colour);

void point(QImage& image, QPoint at, QRgb colour);

// The outline, not filled, of the rectangle from (left, top) to (right,
// bottom), right and bottom exclusive; nothing when it holds no pixel.
void frame(QImage& image, int left, int top, int right, int bottom, QRgb colour);

} // namespace Plotter
} // namespace tavimo
