// Drawing a bitmap onto a surface or into another bitmap.
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/render/BitmapGeometry.h"
#include "imaging/render/DrawRoutes.h"
#include "imaging/render/RenderRoute.h"

#include <cstdlib>

namespace tavimo {

namespace {

// The own pixel route: mirror and stretch into buffers as needed, then blend.
bool renderOwnPixels(const c32bppDIB& image, DrawSurface* destinationDC, c32bppDIB* destHostDIB,
                     RenderRoute::Drawing d)
{
    // This stays null when no mirroring is asked for, and the steps below take that as the sign to
    // read from the image itself.
    QImage mirrored;
    if (d.mirrored
        && !BitmapGeometry::MirrorToBuffer(image, d.srcX, d.srcY, d.srcWidth, d.srcHeight, d.destWidth,
                                           d.destHeight, mirrored, nullptr, d.lightAdjustment))
        return false;
    // Without a size change the blend reads the mirrored buffer, or the image directly, and
    // applies the light adjustment itself.
    if (!d.stretched)
        return DrawRoutes::BlendToTarget(image, destinationDC, mirrored.isNull() ? nullptr : &mirrored, false,
                                         d.srcX, d.srcY, d.destX, d.destY, d.destWidth, d.destHeight,
                                         d.opacity, destHostDIB, d.grayScale, d.lightAdjustment);
    QImage stretched;
    if (!BitmapGeometry::StretchToBuffer(image, stretched, &mirrored, nullptr, d.srcX, d.srcY, d.srcWidth,
                                         d.srcHeight, d.destX, d.destY, d.destWidth, d.destHeight,
                                         d.lightAdjustment))
        return false;
    // The stretched buffer holds just the wanted part, so reading starts at 0, 0. The light
    // adjustment went into the stretch and is passed as 0 here, or it would be applied twice.
    return DrawRoutes::BlendToTarget(image, destinationDC, &stretched, true, 0, 0, d.destX, d.destY,
                                     d.destWidth, d.destHeight, d.opacity, destHostDIB, d.grayScale, 0.0f);
}

} // namespace

// Normalises the arguments into one Drawing, lets RenderRoute choose a route for it, and returns
// that route's success. Either target will do: a surface, or another bitmap through destHostDIB.
bool c32bppDIB::Render(DrawSurface* destinationDC, std::int32_t destX, std::int32_t destY,
                       std::int32_t destWidth, std::int32_t destHeight, std::int32_t SrcX, std::int32_t SrcY,
                       std::int32_t srcWidth, std::int32_t srcHeight, std::int32_t Opacity,
                       bool /*Blend: every caller blends*/, bool SetHalfTone, c32bppDIB* destHostDIB,
                       std::int32_t grayScale, float LightAdjustment, float Angle, bool CenterOnDestXY)
{
    // Nothing would be visible at this opacity, so it counts as success whenever there is a
    // picture. The test precedes the target check and so holds even with no target given.
    if (Opacity < 1)
        return Handle() != 0;
    if (Handle() == 0 || (destinationDC == nullptr && destHostDIB == nullptr))
        return false;

    RenderRoute::Request request;
    request.destX = destX;
    request.destY = destY;
    request.destWidth = destWidth;
    request.destHeight = destHeight;
    request.srcX = SrcX;
    request.srcY = SrcY;
    request.srcWidth = srcWidth;
    request.srcHeight = srcHeight;
    request.opacity = Opacity;
    request.grayScale = grayScale;
    request.lightAdjustment = LightAdjustment;
    request.angle = Angle;
    request.centerOnDestXY = CenterOnDestXY;
    // From here on the routes must use d and not the raw arguments, because Prepare has fitted the
    // request to this bitmap's size.
    const RenderRoute::Drawing d = RenderRoute::Prepare(request, Width(), Height());

    switch (RenderRoute::Choose(d, DrawRoutes::capabilitiesOf(*this))) {
    case RenderRoute::Route::Refused:
        return false;
    case RenderRoute::Route::Rotated:
        return BitmapGeometry::RenderRotated(*this, destinationDC, d.angle, d.destX, d.destY, d.destWidth,
                                             d.destHeight, d.srcX, d.srcY, d.srcWidth, d.srcHeight, d.opacity,
                                             destHostDIB, d.grayScale, d.lightAdjustment);
    case RenderRoute::Route::ImagingService:
        return DrawRoutes::ServiceDraw(*this, destinationDC, destHostDIB, d, 0.0f);
    case RenderRoute::Route::AlphaBlend:
        // Halftone needs both the caller's wish and a bitmap whose capability flags do not forbid
        // it.
        return DrawRoutes::AlphaBlendTo(*this, destinationDC, destHostDIB, d,
                                        SetHalfTone && (CapabilityFlags() & NoHalftoneStretch) == 0);
    case RenderRoute::Route::OwnPixels:
        return renderOwnPixels(*this, destinationDC, destHostDIB, d);
    }
    // Each route above returns, so this is reached only by a value outside the enumeration.
    return false;
}

} // namespace tavimo
