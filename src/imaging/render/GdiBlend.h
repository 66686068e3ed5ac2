#pragma once

#include "imaging/bitmap/PixelView.h"

#include <QRect>

#include <cstdint>

// Our stand-ins for the platform's alpha blend, gradient fill and transparent
// blit, on premultiplied pixel views. Target rectangles are clipped to the
// target; pixels outside it are never written.
namespace tavimo::GdiBlend {

struct BlendFunction {
    std::uint8_t constantAlpha = 255;
    // Use each source pixel's alpha; when false the source counts as opaque
    // whatever its alpha bytes hold.
    bool sourceAlpha = true;
};

// Source-over composition of sourceRect of source onto targetRect of target,
// scaled by the constant alpha and stretched when the sizes differ (nearest
// pixel, or interpolated when halftone). The target's alpha is composited as
// well, so an opaque target stays opaque. False, drawing nothing, when a size
// is 0 or negative or sourceRect does not lie inside source. Only the part
// inside the target is resampled.
bool AlphaBlend(PixelView target, const QRect& targetRect, ConstPixelView source, const QRect& sourceRect,
                BlendFunction function, bool halftone = false);

// The colour of a gradient corner: 16 bits a channel (an 8-bit channel is
// widened by shifting it left by 8).
struct GradientVertex {
    int x = 0;
    int y = 0;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

enum class GradientDirection { Horizontal, Vertical };

// Fills the rectangle from first (top-left, inclusive) to second (bottom-right,
// exclusive) with an opaque two-colour gradient: first's colour at the left
// (Horizontal) or top (Vertical) edge, moving linearly towards second's.
// Corners given in any order are sorted. False when the rectangle is empty.
bool GradientFill(PixelView target, const GradientVertex& first, const GradientVertex& second,
                  GradientDirection direction);

// Copies sourceRect of source onto targetRect of target, stretched by nearest
// pixel, as opaque pixels, skipping every source pixel whose colour is
// transparentColour (an OLE colour 0x00BBGGRR). False, drawing nothing, when
// a size is 0 or negative or sourceRect does not lie inside source.
bool TransparentBlt(PixelView target, const QRect& targetRect, ConstPixelView source, const QRect& sourceRect,
                    std::uint32_t transparentColour);

// The premultiplied pixels AlphaBlend would lay over the part `visible` of
// targetRect: sourceRect of source at targetRect's size with the constant
// alpha applied, cut to visible, into `layer` (a null image when visible
// holds nothing of targetRect). For targets whose pixels cannot be read (a
// painter on a widget or printer), drawing the layer at the corner of
// visible & targetRect with source-over gives the same picture. When the
// pixels need no change (full constant alpha, per-pixel alpha, no stretch)
// the layer only views source's memory: draw it before source changes.
// False on the failures of AlphaBlend.
bool AlphaBlendLayer(const QRect& targetRect, const QRect& visible, ConstPixelView source,
                     const QRect& sourceRect, BlendFunction function, bool halftone, QImage& layer);

} // namespace tavimo::GdiBlend
