/*
 * Draws a bitmap at partial opacity through a painter, keeping the blended pixels of the whole
 * bitmap so that repeated draws only cut out and paint the visible piece. Render first sorts out
 * the cases the layer does not serve and passes them to the bitmap's own Render, dropping the
 * layer. For the rest, layerFor returns the stored layer or rebuilds it when the image or blend
 * settings have changed.
 */
#include "imaging/render/OpacityLayer.h"

#include "imaging/bitmap/DIBView.h"
#include "imaging/bitmap/DrawSurface.h"
#include "imaging/render/DrawRoutes.h"
#include "imaging/render/RenderRoute.h"

#include <QPainter>

namespace tavimo {

bool OpacityLayer::Render(c32bppDIB& source, DrawSurface* destinationDC, std::int32_t destX,
                          std::int32_t destY, std::int32_t width, std::int32_t height, std::int32_t SrcX,
                          std::int32_t SrcY, std::int32_t Opacity, bool SetHalfTone, float LightAdjustment)
{
    // Every fallback goes through here, so a layer that is not being used does not hold on to its
    // memory.
    const auto rendered = [&] {
        clear();
        return source.Render(destinationDC, destX, destY, width, height, SrcX, SrcY, width, height, Opacity,
                             true, SetHalfTone, nullptr, -1, LightAdjustment);
    };
    // Render's own checks, and a surface whose pixels cannot be read: one
    // with pixels is blended into directly, without a layer.
    if (Opacity < 1 || source.Handle() == 0 || destinationDC == nullptr || destinationDC->image() != nullptr
        || destinationDC->painter() == nullptr)
        return rendered();

    const RenderRoute::Request request{.destX = destX,
                                       .destY = destY,
                                       .destWidth = width,
                                       .destHeight = height,
                                       .srcX = SrcX,
                                       .srcY = SrcY,
                                       .srcWidth = width,
                                       .srcHeight = height,
                                       .opacity = Opacity,
                                       .lightAdjustment = LightAdjustment};
    const RenderRoute::Drawing d = RenderRoute::Prepare(request, source.Width(), source.Height());
    // The layer is made at the bitmap's own size, so a stretched drawing cannot be cut from it.
    if (RenderRoute::Choose(d, DrawRoutes::capabilitiesOf(source)) != RenderRoute::Route::AlphaBlend
        || d.stretched)
        return rendered();
    GdiBlend::BlendFunction function;
    function.constantAlpha = static_cast<std::uint8_t>(DrawRoutes::constantAlphaOf(d.opacity));
    function.sourceAlpha = source.Alpha();
    // At full opacity per-pixel alpha is drawn straight from the bitmap.
    if (function.constantAlpha == 255 && function.sourceAlpha)
        return rendered();
    QPainter& painter = *destinationDC->painter();
    const QRect target(d.destX, d.destY, d.destWidth, d.destHeight);
    const QRect part = target & DrawRoutes::visibleArea(painter, target);
    if (part.isEmpty())
        return true;
    const QImage* whole = layerFor(source, function);
    if (whole == nullptr)
        return rendered();
    // Moves the source corner by as much as clipping cut off: srcX 5 with the target at 10 and the
    // part at 30 starts at column 25.
    const QPoint from = QPoint(d.srcX, d.srcY) + (part.topLeft() - target.topLeft());
    // Views the layer's memory without copying, keeping its full row stride, so layer_ must stay
    // unchanged until drawLayer returns.
    const QImage piece(whole->constScanLine(from.y()) + static_cast<std::ptrdiff_t>(from.x()) * 4,
                       part.width(), part.height(), whole->bytesPerLine(), whole->format());
    DrawRoutes::drawLayer(painter, part.x(), part.y(), piece);
    return true;
}

void OpacityLayer::clear()
{
    layer_ = QImage();
    sourceKey_ = 0;
}

const QImage* OpacityLayer::layerFor(const c32bppDIB& source, GdiBlend::BlendFunction function)
{
    const qint64 key = source.Image().cacheKey();
    // QImage's cacheKey changes when the image is altered, so edited pixels force a rebuild, as
    // does a new constant alpha or alpha mode. Position and clipping play no part, so moving the
    // picture reuses the layer.
    if (!layer_.isNull() && key == sourceKey_ && function.constantAlpha == function_.constantAlpha
        && function.sourceAlpha == function_.sourceAlpha)
        return &layer_;
    clear();
    // Made by the very blend the route lays over a painter, for the whole
    // bitmap at once: each pixel comes out as in the layer of any part.
    const QRect whole(0, 0, source.Width(), source.Height());
    // Render has already turned away full constant alpha with per-pixel alpha, the one case where
    // the result may only view source's memory, so the stored layer owns its pixels.
    if (!GdiBlend::AlphaBlendLayer(whole, whole, viewOf(source), whole, function, false, layer_)
        || layer_.isNull()) {
        clear();
        return nullptr;
    }
    // Recorded only after success, so the key and settings describe the pixels in layer_.
    sourceKey_ = key;
    function_ = function;
    return &layer_;
}

} // namespace tavimo
