/*
 * Carries a bitmap to its target by one of three routes: the module's own blend, a platform-style
 * alpha blend, or the imaging service. In each, a host bitmap takes precedence over the surface.
 * The first two write straight into the target's pixels when a view of them can be had; otherwise
 * they build a premultiplied layer and lay it over the surface with a painter. That painter is the
 * surface's open one if there is one, else a temporary one that lasts until the route returns.
 */
#include "imaging/render/DrawRoutes.h"

#include "imaging/bitmap/DIBView.h"
#include "imaging/bitmap/DrawSurface.h"
#include "imaging/render/BlendKernels.h"
#include "imaging/render/GdiBlend.h"
#include "imaging/service/cGDIPlus.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tavimo::DrawRoutes {

namespace {

// The surface's open painter, or one opened in `own` on its bitmap for the
// call; nullptr when neither can be had.
QPainter* painterOf(DrawSurface& surface, std::optional<QPainter>& own)
{
    // Qt allows one active painter per device, so an open one has to be reused rather than a
    // second one started.
    if (surface.painter() != nullptr)
        return surface.painter();
    if (surface.image() == nullptr)
        return nullptr;
    // The returned pointer leads into the caller's optional, so it is good only while `own` lives;
    // the caller's return ends the painter.
    own.emplace(surface.image());
    return own->isActive() ? &*own : nullptr;
}

// A surface's bitmap as pixels we can blend into directly, or an empty view
// when the surface only takes drawing through a painter.
PixelView pixelsOf(DrawSurface& surface)
{
    return surface.image() != nullptr ? viewOf(*surface.image()) : PixelView{};
}

// Blends `source` (already cut to start at a target origin) at (x, y), both
// at least 0.
bool blendOnto(ConstPixelView source, DrawSurface* dc, c32bppDIB* host, int x, int y, int opacity,
               int grayScale)
{
    // A host without pixels does not fall back to the surface; the test after this block turns it
    // into a failure.
    PixelView target = host != nullptr ? viewOf(*host) : dc != nullptr ? pixelsOf(*dc) : PixelView{};
    if (!target.empty()) {
        // Trims right and bottom alone, as x and y are not negative. A source 30 wide at x 90 of a
        // target 100 wide keeps 10 columns; an x past the edge gives a width below 1 and so false.
        const int width = std::min(source.width, target.width - x);
        const int height = std::min(source.height, target.height - y);
        if (width < 1 || height < 1)
            return false;
        BlendKernels::BlendPixels(subView(source, 0, 0, width, height), subView(target, x, y, width, height),
                                  opacity, grayScale);
        return true;
    }
    if (host != nullptr || dc == nullptr || !dc->isValid())
        return false;
    // The surface's pixels cannot be read back: what the blend adds over
    // them is the source scaled by the constant alpha, drawn source-over.
    QImage layer = newPixelBuffer(source.width, source.height);
    if (layer.isNull())
        return false;
    // Source pixels with alpha 0 are skipped, so the layer must start out fully transparent for
    // them to stay so. Opacity and gray are settled here, which lets the painter do a plain
    // source-over.
    BlendKernels::BlendPixels(source, viewOf(layer), opacity, grayScale);
    std::optional<QPainter> own;
    QPainter* open = painterOf(*dc, own);
    if (open == nullptr)
        return false;
    drawLayer(*open, x, y, layer);
    return true;
}

} // namespace

void drawLayer(QPainter& painter, int x, int y, const QImage& layer)
{
    // The saved state gives the caller's painter its own composition mode back; its transformation
    // and clipping still apply to the layer.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(x, y), layer);
    painter.restore();
}

QRect visibleArea(const QPainter& painter, const QRect& wanted)
{
    const QPaintDevice* device = painter.device();
    const QTransform& transform = painter.worldTransform();
    // Transformation types are ordered by complexity, so anything beyond a shift (scaling,
    // rotation, shear) gets the wanted rectangle back uncut.
    if (device == nullptr || transform.type() > QTransform::TxTranslate)
        return wanted;
    const QPoint shift(static_cast<int>(std::floor(transform.dx())),
                       static_cast<int>(std::floor(transform.dy())));
    // Device bounds are moved back into the painter's coordinates, one column and row larger than
    // the device: a shift of 10 on a device 200 wide leaves columns -10 to 190.
    return wanted & QRect(QPoint(0, 0) - shift, QSize(device->width() + 1, device->height() + 1));
}

RenderRoute::Capabilities capabilitiesOf(const c32bppDIB& image)
{
    RenderRoute::Capabilities capabilities;
    capabilities.imagingService = image.isGDIplusEnabled();
    capabilities.token = image.gdiToken() != 0;
    capabilities.alphaBlendFriendly = image.isAlphaBlendFriendly();
    capabilities.highQuality = image.HighQualityInterpolation();
    return capabilities;
}

bool BlendToTarget(const c32bppDIB& image, DrawSurface* destinationDC, QImage* sourceBuffer, bool preCut,
                   int srcX, int srcY, int destX, int destY, int width, int height, int opacity,
                   c32bppDIB* destHostDIB, int grayScale, float lightAdjustment)
{
    // Taking the pixels over at once leaves the caller's image null on every path out, early
    // failures included. A buffer that arrives null counts as none, and the image's own rectangle
    // is used.
    QImage buffer;
    if (sourceBuffer != nullptr)
        buffer = std::exchange(*sourceBuffer, QImage());
    ConstPixelView source;
    if (!buffer.isNull()) {
        source = viewOf(std::as_const(buffer));
        srcX = 0;
        srcY = 0;
    } else {
        // A rectangle reaching outside the image is refused, not trimmed. Subtracting srcX,
        // already known not to be negative, avoids the overflow that srcX + width could run into.
        source = viewOf(image);
        if (source.empty() || srcX < 0 || srcY < 0 || width > source.width - srcX
            || height > source.height - srcY)
            return false;
    }
    // Matters for a buffer smaller than the size asked for; the image's rectangle has already been
    // checked to fit.
    width = std::min(width, source.width - srcX);
    height = std::min(height, source.height - srcY);

    if (preCut) {
        destX = std::max(destX, 0);
        destY = std::max(destY, 0);
    } else {
        // Source and destination move together, so the remaining pixels keep their place: destX
        // -30 with width 100 becomes srcX + 30, width 70 and destX 0.
        const int cutX = std::max(-destX, 0);
        const int cutY = std::max(-destY, 0);
        srcX += cutX;
        srcY += cutY;
        width -= cutX;
        height -= cutY;
        destX += cutX;
        destY += cutY;
    }
    if (width < 1 || height < 1)
        return false;
    source = subView(source, srcX, srcY, width, height);

    // Declared outside the block because source points into it until the blend is done. The
    // adjustment comes after the cut, so it touches just the part to be drawn, and a
    // sourceBuffer's pixels are blended as they came, without it.
    QImage lightened;
    if (lightAdjustment != 0.0f && buffer.isNull()) {
        lightened = newPixelBuffer(width, height);
        if (lightened.isNull())
            return false;
        BlendKernels::AdjustLightness(source, lightAdjustment, viewOf(lightened));
        source = viewOf(std::as_const(lightened));
    }
    return blendOnto(source, destinationDC, destHostDIB, destX, destY, opacity, grayScale);
}

bool AlphaBlendTo(const c32bppDIB& image, DrawSurface* destinationDC, c32bppDIB* destHostDIB,
                  const RenderRoute::Drawing& drawing, bool halftone)
{
    const QRect targetRect(drawing.destX, drawing.destY, drawing.destWidth, drawing.destHeight);
    const QRect sourceRect(drawing.srcX, drawing.srcY, drawing.srcWidth, drawing.srcHeight);
    GdiBlend::BlendFunction function;
    // Opacity 50 gives 12750 / 100 = 127 and 100 gives 255; above 100 the cast would wrap, so
    // opacity has to be in range by now.
    function.constantAlpha = static_cast<std::uint8_t>(constantAlphaOf(drawing.opacity));
    function.sourceAlpha = image.Alpha();
    const ConstPixelView source = viewOf(image);

    PixelView target = destHostDIB != nullptr ? viewOf(*destHostDIB)
        : destinationDC != nullptr            ? pixelsOf(*destinationDC)
                                              : PixelView{};
    if (!target.empty())
        return GdiBlend::AlphaBlend(target, targetRect, source, sourceRect, function, halftone);
    if (destHostDIB != nullptr || destinationDC == nullptr || !destinationDC->isValid())
        return false;
    std::optional<QPainter> own;
    QPainter* open = painterOf(*destinationDC, own);
    if (open == nullptr)
        return false;
    // Limits the layer to what can reach the device, so a hugely stretched target does not need a
    // layer of its full size.
    const QRect visible = visibleArea(*open, targetRect);
    QImage layer;
    if (!GdiBlend::AlphaBlendLayer(targetRect, visible, source, sourceRect, function, halftone, layer))
        return false;
    // Success with a null layer means there was nothing to lay down, and the route still answers
    // true. The layer belongs at the corner of the visible part, not at that of the target
    // rectangle.
    if (!layer.isNull())
        drawLayer(*open, visible.x(), visible.y(), layer);
    return true;
}

bool ServiceDraw(const c32bppDIB& image, DrawSurface* destinationDC, c32bppDIB* destHostDIB,
                 const RenderRoute::Drawing& drawing, float angle)
{
    // Opens the host's own surface for the draw; the matching call with false below runs whether
    // or not the draw succeeded, or a surface was had at all.
    DrawSurface* target = destHostDIB != nullptr ? destHostDIB->LoadDIBinDC(true) : destinationDC;
    bool drawn = false;
    if (target != nullptr)
        drawn = cGDIPlus().DrawPicture(image, *target, angle, drawing.opacity, drawing.destX, drawing.destY,
                                       drawing.destWidth, drawing.destHeight, drawing.srcX, drawing.srcY,
                                       drawing.srcWidth, drawing.srcHeight, image.HighQualityInterpolation(),
                                       drawing.grayScale, image.gdiToken(), drawing.lightAdjustment);
    if (destHostDIB != nullptr)
        destHostDIB->LoadDIBinDC(false);
    return drawn;
}

} // namespace tavimo::DrawRoutes
