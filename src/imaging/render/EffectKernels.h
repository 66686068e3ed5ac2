#pragma once

#include "imaging/bitmap/PixelView.h"

#include <QRegion>

#include <cstdint>

// Pixel kernels of the effects a bitmap applies to itself or derives from
// itself. Colours are 0x00BBGGRR values; views hold premultiplied pixels.
namespace tavimo::EffectKernels {

// The largest blur depth of a drop shadow; deeper requests are clamped.
inline constexpr int MaxShadowDepth = 10;

// Fills shadow, which must be (source width + 2 * depth) x (source height +
// 2 * depth), with a shadow of colour whose alpha at each pixel is the mean of
// the source alpha over the (2 * depth + 1)-square box ending at that pixel,
// the source counting as transparent beyond its edges. depth is 0 ... 10.
// One pass with running sums: each source alpha is read box times.
void DropShadow(ConstPixelView source, int depth, std::uint32_t colour, PixelView shadow);

// Squares of size x size from the top-left, alternating first and second
// along a row; even rows begin with first, odd rows with second. Squares at
// the right and bottom edges are cut. Every pixel becomes opaque. size >= 1.
void Checkerboard(PixelView image, int size, std::uint32_t first, std::uint32_t second);

// Each colour c of a pixel with alpha a becomes a - c: the inverse of the
// straight colour, premultiplied again. Transparent pixels stay.
void Invert(PixelView image);

// Every pixel that is exactly the opaque key colour becomes transparent (all
// zero). Answers how many changed.
std::size_t KeyToTransparent(PixelView image, std::uint32_t key);

// Every all-zero pixel becomes the opaque key colour.
void TransparentToKey(PixelView image, std::uint32_t key);

// Region styles of RegionFromAlpha.
enum class RegionStyle { BoundingBox = 0, RowSpans = 1, ExactRuns = 2 };

// The pixels with alpha above 0, in image coordinates: their bounding box, one
// rectangle per row from its first to its last such pixel, or every run of
// them exactly. Without transparency (hasAlpha false) the whole image. Empty
// when no pixel counts.
QRegion RegionFromAlpha(ConstPixelView image, bool hasAlpha, RegionStyle style);

} // namespace tavimo::EffectKernels
