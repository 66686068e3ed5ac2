#pragma once

#include <QImage>

#include <cstdint>

// Mirroring, stretching and rotation of a bitmap, for the drawing routes that
// do their own geometry. Buffers are premultiplied images of their own size
// (Format_ARGB32_Premultiplied). In/out arguments are references, as the
// drawing passes its working values through them.
namespace tavimo {
class c32bppDIB;
class DrawSurface;
} // namespace tavimo

namespace tavimo::BitmapGeometry {

// The source rectangle (srcX, srcY, srcWidth x srcHeight, inside the image)
// of `image` as the whole image looks mirrored: left to right when destWidth
// is below 1, top to bottom when destHeight is negative. Into `target` (of
// the rectangle's size) when given, else into a new `buffer`. Then srcX and
// srcY become 0, the destination sizes their absolute values, and a
// brightness change is applied to the result and becomes 0. False, changing
// nothing, when neither size asks for a mirror or the rectangle is not inside
// the image.
bool MirrorToBuffer(const c32bppDIB& image, int& srcX, int& srcY, int srcWidth, int srcHeight, int& destWidth,
                    int& destHeight, QImage& buffer, c32bppDIB* target, float& lightAdjustment);

// Resamples the source rectangle of `input` (or of the image when input is
// null or empty) to |destWidth| x |destHeight|, interpolating when the image
// has HighQualityInterpolation. Without target a new `output` receives the
// part at or right of and below the target origin (destX, destY may be
// negative); with one, its whole pixel area is filled. destWidth and
// destHeight become the size produced, a brightness change is applied and
// becomes 0, and `input` is released. srcWidth, srcHeight 0 mean the image's.
// False when nothing would be produced or the rectangle is not inside the
// input.
bool StretchToBuffer(const c32bppDIB& image, QImage& output, QImage* input, c32bppDIB* target, int srcX,
                     int srcY, int srcWidth, int srcHeight, int destX, int destY, int& destWidth,
                     int& destHeight, float& lightAdjustment);

// Draws the source rectangle turned by angle degrees (clockwise on screen)
// about the centre of the destination rectangle: through the imaging service
// when the image has it on and it succeeds, else by turning the picture into
// a transparent square of the rectangle's diagonal, drawn with Render.
// opacity is 1 ... 100; other arguments as for c32bppDIB::Render.
bool RenderRotated(const c32bppDIB& image, DrawSurface* destinationDC, float angle, int destX, int destY,
                   int destWidth, int destHeight, int srcX, int srcY, int srcWidth, int srcHeight,
                   int opacity, c32bppDIB* destHostDIB, int grayScale, float lightAdjustment);

} // namespace tavimo::BitmapGeometry
