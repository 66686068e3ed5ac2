/*
 * Turns a caller's drawing arguments into one consistent set of numbers and picks the way to draw
 * it, without touching a pixel. Prepare comes first: it resolves sizes and signs, clips the source
 * and then centres the destination. Choose relies on the flags Prepare derived, so it needs that
 * result and not raw arguments. ChooseCopy stands apart and decides resized copies from sizes and
 * capabilities alone.
 */
#include "imaging/render/RenderRoute.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavimo::RenderRoute {

namespace {

// A size's sign moves to its partner: a negative source size mirrors the
// destination instead.
void resolveSize(std::int32_t& src, std::int32_t& dest, std::int32_t imageSize)
{
    if (dest == 0)
        dest = imageSize;
    if (src == 0)
        src = imageSize;
    // Two negative sizes cancel out: source -20 with destination -40 gives 20 and 40, with
    // destination 40 it gives 20 and -40. INT32_MIN cannot be negated, so it becomes INT32_MAX.
    if (src < 0) {
        src = src == INT32_MIN ? INT32_MAX : -src;
        dest = dest == INT32_MIN ? INT32_MAX : -dest;
    }
}

// Whole turns count as unrotated: 720 gives false, 360.5 gives true.
bool wantsRotation(float angle)
{
    if (!std::isfinite(angle))
        return false;
    const double whole = std::trunc(static_cast<double>(angle));
    return whole != angle || std::fmod(whole, 360.0) != 0.0;
}

std::int32_t absHalf(std::int32_t size) { return std::abs(size / 2); }

} // namespace

Drawing Prepare(const Request& request, std::int32_t imageWidth, std::int32_t imageHeight)
{
    Drawing d;
    d.destX = request.destX;
    d.destY = request.destY;
    d.destWidth = request.destWidth;
    d.destHeight = request.destHeight;
    d.srcX = std::max(request.srcX, 0);
    d.srcY = std::max(request.srcY, 0);
    d.srcWidth = request.srcWidth;
    d.srcHeight = request.srcHeight;
    resolveSize(d.srcWidth, d.destWidth, imageWidth);
    resolveSize(d.srcHeight, d.destHeight, imageHeight);
    // Clipping leaves the destination size alone: in an image 100 wide, srcX 90 with width 20
    // leaves 10 pixels, which then stretch over the full destination. A srcX past the edge gives a
    // size of zero or less, caught by hasSource.
    d.srcWidth = std::min<std::int64_t>(d.srcWidth, std::int64_t{imageWidth} - d.srcX);
    d.srcHeight = std::min<std::int64_t>(d.srcHeight, std::int64_t{imageHeight} - d.srcY);
    d.hasSource = d.srcWidth > 0 && d.srcHeight > 0 && d.destWidth != 0 && d.destHeight != 0;

    d.rotated = wantsRotation(request.angle);
    d.angle = d.rotated ? request.angle : 0.0f;
    // Opacity wraps at 100: 250 becomes 50, and 200 becomes 0 and so 100.
    const std::int32_t percent = std::abs(request.opacity) % 100;
    d.opacity = percent == 0 ? 100 : percent;
    const float light = request.lightAdjustment;
    // NaN fails both comparisons and also ends as 0.
    d.lightAdjustment = light >= -100.0f && light <= 100.0f ? light : 0.0f;
    d.grayScale = request.grayScale;

    if (request.centerOnDestXY) {
        // With destWidth -40, a rotated drawing moves destX by +20 and an unrotated one by -20.
        if (d.rotated) {
            d.destX -= d.destWidth / 2;
            d.destY -= d.destHeight / 2;
        } else {
            d.destX -= absHalf(d.destWidth);
            d.destY -= absHalf(d.destHeight);
        }
    }
    d.mirrored = d.destWidth < 0 || d.destHeight < 0;
    d.stretched = d.srcWidth != std::abs(std::int64_t{d.destWidth})
        || d.srcHeight != std::abs(std::int64_t{d.destHeight});
    return d;
}

Route Choose(const Drawing& drawing, const Capabilities& capabilities)
{
    if (!drawing.hasSource)
        return Route::Refused;
    if (drawing.rotated)
        return Route::Rotated;
    // A service without a token does not keep the alpha blend from being chosen.
    const bool alphaBlendServes = !(capabilities.imagingService && capabilities.token)
        && capabilities.alphaBlendFriendly && !drawing.mirrored && drawing.grayScale == -1
        && drawing.lightAdjustment == 0.0f && (!drawing.stretched || !capabilities.highQuality);
    if (alphaBlendServes)
        return Route::AlphaBlend;
    return capabilities.imagingService ? Route::ImagingService : Route::OwnPixels;
}

CopyRoute ChooseCopy(std::int32_t width, std::int32_t height, std::int32_t newWidth, std::int32_t newHeight,
                     Capabilities capabilities, bool noHalftoneStretch)
{
    if (newWidth == 0)
        newWidth = width;
    if (newHeight == 0)
        newHeight = height;
    if (newWidth == width && newHeight == height)
        return CopyRoute::Exact;
    const bool friendly = capabilities.alphaBlendFriendly && !noHalftoneStretch;
    if (capabilities.imagingService && (capabilities.highQuality || !friendly))
        return CopyRoute::ImagingService;
    // A negative size gets here only without the service, or when low quality and a friendly
    // bitmap passed it over.
    if (newWidth < 0 || newHeight < 0)
        return CopyRoute::Mirror;
    if (!capabilities.highQuality && friendly)
        return CopyRoute::Render;
    return CopyRoute::Stretch;
}

} // namespace tavimo::RenderRoute
