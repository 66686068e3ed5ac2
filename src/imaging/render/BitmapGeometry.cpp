/*
 * Mirrors, stretches and turns bitmap pixels for drawing, checking the source rectangle against
 * the pixel view before GeometryKernels does the pixel work. RenderRotated first offers the
 * drawing to the imaging service; failing that, MirrorToBuffer takes care of negative sizes,
 * turnedSquare draws the turned picture into a square and Render puts that in place.
 * MirrorToBuffer and StretchToBuffer take lightAdjustment by reference and zero it once applied,
 * so a chain of steps brightens the pixels only once.
 */
#include "imaging/render/BitmapGeometry.h"

#include "imaging/bitmap/DIBView.h"
#include "imaging/render/BlendKernels.h"
#include "imaging/render/DrawRoutes.h"
#include "imaging/render/GeometryKernels.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <utility>

namespace tavimo::BitmapGeometry {

namespace {

GeometryKernels::Sampling samplingOf(const c32bppDIB& image)
{
    return image.HighQualityInterpolation() ? GeometryKernels::Sampling::Interpolated
                                            : GeometryKernels::Sampling::Nearest;
}

bool insideOf(ConstPixelView view, int x, int y, int width, int height)
{
    // Subtracting x from the view's width cannot overflow once x is known to be 0 or more, where x
    // + width could.
    return !view.empty() && x >= 0 && y >= 0 && width >= 1 && height >= 1 && width <= view.width - x
        && height <= view.height - y;
}

void consumeLightness(PixelView pixels, float& lightAdjustment)
{
    if (lightAdjustment == 0.0f)
        return;
    BlendKernels::AdjustLightness(pixels, lightAdjustment, pixels);
    lightAdjustment = 0.0f;
}

// The absolute value of INT32_MIN does not fit an int, so the largest int stands in for it.
int absOf(int value) { return value == INT32_MIN ? INT32_MAX : std::abs(value); }

} // namespace

bool MirrorToBuffer(const c32bppDIB& image, int& srcX, int& srcY, int srcWidth, int srcHeight, int& destWidth,
                    int& destHeight, QImage& buffer, c32bppDIB* target, float& lightAdjustment)
{
    if (destWidth >= 1 && destHeight >= 1)
        return false;
    const ConstPixelView source = viewOf(image);
    if (!insideOf(source, srcX, srcY, srcWidth, srcHeight))
        return false;
    PixelView out;
    if (target != nullptr) {
        out = viewOf(*target);
    } else {
        buffer = newPixelBuffer(srcWidth, srcHeight);
        out = viewOf(buffer);
    }
    if (out.empty())
        return false;
    GeometryKernels::Mirror(source, {srcX, srcY, srcWidth, srcHeight}, destWidth < 1, destHeight < 0, out);
    // The result holds just the source rectangle, so reading goes on from its corner, and sizes
    // without a sign keep a later step from mirroring again.
    srcX = 0;
    srcY = 0;
    destWidth = absOf(destWidth);
    destHeight = absOf(destHeight);
    consumeLightness(out, lightAdjustment);
    return true;
}

bool StretchToBuffer(const c32bppDIB& image, QImage& output, QImage* input, c32bppDIB* target, int srcX,
                     int srcY, int srcWidth, int srcHeight, int destX, int destY, int& destWidth,
                     int& destHeight, float& lightAdjustment)
{
    QImage inputBuffer;
    // Moving the input out releases the caller's image on every return from here, failures too,
    // and keeps the pixels alive if output is the same object.
    if (input != nullptr)
        inputBuffer = std::exchange(*input, QImage());
    const ConstPixelView source = inputBuffer.isNull() ? viewOf(image) : viewOf(std::as_const(inputBuffer));
    // Zero sizes come from image even when input holds the pixels, so an input smaller than that
    // fails the test below.
    if (srcWidth == 0)
        srcWidth = image.Width();
    if (srcHeight == 0)
        srcHeight = image.Height();
    if (!insideOf(source, srcX, srcY, srcWidth, srcHeight))
        return false;

    GeometryKernels::StretchGrid grid;
    grid.rect = {srcX, srcY, srcWidth, srcHeight};
    const long long fullWidth = absOf(destWidth);
    const long long fullHeight = absOf(destHeight);
    long long columns = 0;
    long long rows = 0;
    // A target is filled whole: its own size sets the scale, and destX, destY and the requested
    // size go unused.
    if (target != nullptr) {
        columns = target->Width();
        rows = target->Height();
        grid.scaleX = columns > 0 ? static_cast<double>(srcWidth) / columns : 0.0;
        grid.scaleY = rows > 0 ? static_cast<double>(srcHeight) / rows : 0.0;
    } else {
        // Only the part right of the origin is made, but the scale comes from the full width.
        // Source width 100, destWidth 200 and destX -30 give 170 columns, a scale of 0.5 and
        // firstColumn 30.
        columns = fullWidth - std::max(-static_cast<long long>(destX), 0LL);
        rows = fullHeight - std::max(-static_cast<long long>(destY), 0LL);
        grid.scaleX = fullWidth > 0 ? static_cast<double>(srcWidth) / fullWidth : 0.0;
        grid.scaleY = fullHeight > 0 ? static_cast<double>(srcHeight) / fullHeight : 0.0;
        grid.firstColumn = std::max(-destX, 0);
    }
    if (columns < 1 || rows < 1)
        return false;

    PixelView out;
    if (target != nullptr) {
        out = viewOf(*target);
    } else {
        output = newPixelBuffer(static_cast<int>(columns), static_cast<int>(rows));
        out = viewOf(output);
    }
    if (out.empty())
        return false;
    GeometryKernels::Stretch(source, grid, samplingOf(image), out);
    destWidth = static_cast<int>(columns);
    destHeight = static_cast<int>(rows);
    consumeLightness(out, lightAdjustment);
    return true;
}

namespace {

// The rotation square's drawing of the source rectangle of `source`.
std::unique_ptr<c32bppDIB> turnedSquare(const c32bppDIB& image, ConstPixelView source, float angle,
                                        int destWidth, int destHeight, int srcX, int srcY, int srcWidth,
                                        int srcHeight)
{
    const double sx = static_cast<double>(destWidth) / srcWidth;
    const double sy = static_cast<double>(destHeight) / srcHeight;
    // Angles count in whole degrees: 30.6 is turned as 31 and 725 as 5.
    const double degrees = std::fmod(std::nearbyint(static_cast<double>(angle)), 360.0);
    const double theta = degrees * std::numbers::pi / -180.0;
    GeometryKernels::RotationGrid grid;
    grid.rect = {srcX, srcY, srcWidth, srcHeight};
    // Dividing by the scale turns destination distances into source ones: a source 100 wide drawn
    // 200 wide has sx 2, so cosX is 0.5 at angle 0.
    grid.cosX = std::cos(theta) / sx;
    grid.sinX = std::sin(theta) / sx;
    grid.cosY = std::cos(theta) / sy;
    grid.sinY = std::sin(theta) / sy;

    // A square as wide as the diagonal holds the rectangle at any angle, to within rounding: 300 x
    // 400 needs 500.
    const double diagonal = std::hypot(static_cast<double>(destWidth), static_cast<double>(destHeight));
    if (!(diagonal < 65536.0))
        return nullptr;
    const int side = static_cast<int>(std::nearbyint(diagonal));
    auto square = std::make_unique<c32bppDIB>(image.CapabilityFlags());
    if (!square->InitializeDIB(side, side))
        return nullptr;
    square->isGDIplusEnabled(image.isGDIplusEnabled());
    square->HighQualityInterpolation(image.HighQualityInterpolation());
    square->gdiToken(image.gdiToken());
    GeometryKernels::Rotate(source, grid, samplingOf(image), viewOf(*square));
    return square;
}

} // namespace

bool RenderRotated(const c32bppDIB& image, DrawSurface* destinationDC, float angle, int destX, int destY,
                   int destWidth, int destHeight, int srcX, int srcY, int srcWidth, int srcHeight,
                   int opacity, c32bppDIB* destHostDIB, int grayScale, float lightAdjustment)
{
    if (image.isGDIplusEnabled()) {
        RenderRoute::Drawing drawing;
        drawing.destX = destX;
        drawing.destY = destY;
        drawing.destWidth = destWidth;
        drawing.destHeight = destHeight;
        drawing.srcX = srcX;
        drawing.srcY = srcY;
        drawing.srcWidth = srcWidth;
        drawing.srcHeight = srcHeight;
        drawing.opacity = opacity;
        drawing.grayScale = grayScale;
        drawing.lightAdjustment = lightAdjustment;
        if (DrawRoutes::ServiceDraw(image, destinationDC, destHostDIB, drawing, angle))
            return true;
    }
    // A negative width reaches left from destX: 100 with width -40 becomes 60. This has to precede
    // MirrorToBuffer, which drops the sign.
    if (destWidth < 0)
        destX += destWidth;
    if (destHeight < 0)
        destY += destHeight;

    QImage buffer;
    // Brightness is applied either by the mirroring or, when that did not happen, below on a copy
    // of the whole image, in which srcX and srcY still fit.
    if (!MirrorToBuffer(image, srcX, srcY, srcWidth, srcHeight, destWidth, destHeight, buffer, nullptr,
                        lightAdjustment)
        && lightAdjustment != 0.0f) {
        buffer = newPixelBuffer(image.Width(), image.Height());
        if (buffer.isNull())
            return false;
        BlendKernels::AdjustLightness(viewOf(image), lightAdjustment, viewOf(buffer));
    }
    const ConstPixelView source = buffer.isNull() ? viewOf(image) : viewOf(std::as_const(buffer));
    if (!insideOf(source, srcX, srcY, srcWidth, srcHeight) || destWidth < 1 || destHeight < 1)
        return false;
    const std::unique_ptr<c32bppDIB> square
        = turnedSquare(image, source, angle, destWidth, destHeight, srcX, srcY, srcWidth, srcHeight);
    // source may point into this buffer, so it must not be read after this line.
    buffer = QImage();
    if (!square)
        return false;
    const int side = square->Width();
    // Centres the square on the destination: destX 10, destWidth 300 and side 500 give 10 + 150 -
    // 250 = -90.
    const auto placeX = static_cast<int>(std::nearbyint(destX + destWidth / 2.0 - side / 2.0));
    const auto placeY = static_cast<int>(std::nearbyint(destY + destHeight / 2.0 - side / 2.0));
    return square->Render(destinationDC, placeX, placeY, 0, 0, 0, 0, 0, 0, opacity, true,
                          destHostDIB == nullptr, destHostDIB, grayScale, 0.0f, 0.0f, false);
}

} // namespace tavimo::BitmapGeometry
