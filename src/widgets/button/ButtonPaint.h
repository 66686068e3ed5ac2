#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

// The button's pixel routines, on a premultiplied ARGB32 image (the
// surface's persistent drawing). Colours are plain OLE colours, 0x00BBGGRR;
// every routine clips to the image and draws opaque pixels.
namespace tavimo::ButtonPaint {

// Each of red, green and blue moved by fraction x 255 (the product taken in
// double precision from the single-precision fraction), to the nearest,
// halves to even; capped at 255 for a fraction above 0, floored at 0
// otherwise. ShiftColor(0xCA9E61, 0.3) is 0xFFEBAE.
std::uint32_t ShiftColor(std::uint32_t colour, float fraction);

// A block of width x height at (x, y) from first to second: direction 0 left
// to right, 1 top to bottom, 2 top-left to bottom-right, 3 bottom-left to
// top-right. The ramp's entries are first + (second - first) x i / (n - 1)
// per channel, truncated; a ramp of one entry is half of each colour. Nothing
// for an empty block or another direction.
void FillLinearGradient(QImage& image, int x, int y, int width, int height, std::uint32_t first,
                        std::uint32_t second, int direction);

void FillSolidRect(QImage& image, std::uint32_t colour, const QRect& rect);

// The one-pixel outline of the rectangle from (x, y) to (x + width,
// y + height), right and bottom edges exclusive.
void FrameSolidRect(QImage& image, int x, int y, int width, int height, std::uint32_t colour);

// A one-pixel line; the end point is not drawn.
void DrawSolidLine(QImage& image, int x1, int y1, int x2, int y2, std::uint32_t colour);

// The pixels (1, 1), (1, H - 2), (W - 2, 1) and (W - 2, H - 2) of the image.
void SetCornerPixels(QImage& image, std::uint32_t colour);

// The system focus rectangle: every other pixel of the outline of the
// rectangle from (x, y) to (x + width, y + height), right and bottom edges
// exclusive, inverted.
void DrawFocusBox(QImage& image, int x, int y, int width, int height);

// The greyed picture of a disabled button: picture stretched onto the
// width x height block at (x, y) (-1 for the picture's own width or height),
// each pixel that is not see-through becoming the grey (blue + green + red)
// / 3, truncated, of its colour; see-through pixels leave the image as it
// was. False when nothing could be drawn.
bool DrawDisabledIcon(QImage& image, const QImage& picture, int x, int y, int width, int height);

// The opaque Qt colour of a plain OLE colour.
inline QRgb rgbOf(std::uint32_t colour)
{
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace tavimo::ButtonPaint
