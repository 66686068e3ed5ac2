#pragma once

#include "imaging/bitmap/PixelView.h"
#include "imaging/render/RenderRoute.h"

#include <QImage>
#include <QRect>

#include <cstdint>

// The three drawing routes of a bitmap, onto a drawing surface or into a host
// bitmap. A target is a surface (its bitmap, or its open painter) or, when
// `host` is given, the host's pixels; pixels outside a target are never
// written. The source bitmap itself is never changed.
namespace tavimo {
class c32bppDIB;
class DrawSurface;
} // namespace tavimo

class QPainter;

namespace tavimo::DrawRoutes {

// The own route's blend of `image`'s rectangle (srcX, srcY, width x height)
// or, when sourceBuffer is not null, of the buffer's own pixels, with its
// top-left corner at (destX, destY). opacity 1 ... 100; grayScale -1
// none; a brightness change is applied to a copy first. The part left of or
// above the target's origin is cut off on both sides, unless the buffer
// already lacks it (preCut: a stretched buffer, placed at the position with
// negative coordinates raised to 0). False when nothing is left to draw or
// the target cannot be drawn on; sourceBuffer is released either way.
bool BlendToTarget(const c32bppDIB& image, DrawSurface* destinationDC, QImage* sourceBuffer, bool preCut,
                   int srcX, int srcY, int destX, int destY, int width, int height, int opacity,
                   c32bppDIB* destHostDIB, int grayScale, float lightAdjustment);

// The platform alpha blend's route: the prepared drawing's source rectangle
// onto its destination rectangle (no mirroring), per-pixel alpha exactly when
// the image has Alpha, constant alpha opacity * 255 / 100, halftone
// stretching when asked. False on the alpha blend's failures.
bool AlphaBlendTo(const c32bppDIB& image, DrawSurface* destinationDC, c32bppDIB* destHostDIB,
                  const RenderRoute::Drawing& drawing, bool halftone);

// The imaging service's draw of the prepared drawing's rectangles, turned by
// angle, onto the surface or into the host (through the host's own surface).
bool ServiceDraw(const c32bppDIB& image, DrawSurface* destinationDC, c32bppDIB* destHostDIB,
                 const RenderRoute::Drawing& drawing, float angle);

// opacity 1 ... 100 as a constant alpha: opacity * 255 / 100, truncated.
inline int constantAlphaOf(int opacity) { return opacity * 255 / 100; }

// What `image` and the platform allow, for RenderRoute::Choose.
RenderRoute::Capabilities capabilitiesOf(const c32bppDIB& image);

// The part of `wanted` that can reach a painter's device: only a plain
// shift of the coordinates is undone; under any other transformation the
// whole of it.
QRect visibleArea(const QPainter& painter, const QRect& wanted);

// Draws premultiplied pixels over a painter's device, source-over, 1:1: how
// the alpha blend route lays its layer over a surface it cannot read.
void drawLayer(QPainter& painter, int x, int y, const QImage& layer);

} // namespace tavimo::DrawRoutes
