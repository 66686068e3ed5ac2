#pragma once

#include "imaging/bitmap/PixelView.h"

// Pixel kernels behind mirroring, stretching and rotation. Sampling grids
// count rows from the bottom, as bitmaps have always been sampled here, so a
// resized picture keeps its bottom row in place and a rotation turns
// clockwise on screen for positive angles.
namespace tavimo::GeometryKernels {

enum class Sampling { Nearest, Interpolated };

// A rectangle of a source, top-down, lying inside it.
struct SourceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Fills out (rect's size) with the rectangle of image as the whole image
// looks mirrored: flipX counts columns from the right, flipY rows from the
// bottom.
void Mirror(ConstPixelView image, SourceRect rect, bool flipX, bool flipY, PixelView out);

// Output column i of out samples x = (firstColumn + i) * scaleX + rect.x;
// output row r, counted from the bottom, y = (firstRowFromBottom + r) *
// scaleY + the rectangle's bottom row counted from the bottom. The two
// offsets let out hold a part of the whole resized picture. Interpolation weighs x0 and x0 + 1,
// row y0 and the row above it, each neighbour held inside the rectangle,
// and rounds to nearest, so a uniform picture stays uniform.
struct StretchGrid {
    SourceRect rect;
    double scaleX = 1.0;
    double scaleY = 1.0;
    int firstColumn = 0;
    int firstRowFromBottom = 0;
};
void Stretch(ConstPixelView input, const StretchGrid& grid, Sampling sampling, PixelView out);

// Fills the square with rect of input turned about the centres of both:
// square pixel (u, v), v from the bottom, at offsets du = u - offX - w / 2,
// dv = v - offY - h / 2 with offX = (side - w) / 2, offY = (side - h) / 2,
// samples x = du * cosX + dv * sinX + centreX, y = dv * cosY - du * sinY +
// centreY (rows from the bottom). Samples outside rect stay transparent.
struct RotationGrid {
    SourceRect rect;
    double cosX = 1.0;
    double sinX = 0.0;
    double cosY = 1.0;
    double sinY = 0.0;
};
void Rotate(ConstPixelView input, const RotationGrid& grid, Sampling sampling, PixelView square);

} // namespace tavimo::GeometryKernels
