// Effects a bitmap applies to itself or derives from itself, and regions.
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/bitmap/DIBView.h"
#include "imaging/codecs/modParsers.h"
#include "imaging/render/BitmapGeometry.h"
#include "imaging/render/EffectKernels.h"
#include "platform/gui/SystemColors.h"

#include <algorithm>
#include <cstring>

namespace tavimo {

namespace {

// The colour arguments of the methods below pass through here once, so the kernels receive
// translated colours.
std::uint32_t bgrOf(std::uint32_t colour) { return tavimo::SystemColors::translate(colour); }

} // namespace

std::unique_ptr<c32bppDIB> c32bppDIB::CreateDropShadow(std::int32_t blurDepth, std::uint32_t Color) const
{
    if (Handle() == 0)
        return nullptr;
    const int depth = std::clamp(blurDepth, 0, EffectKernels::MaxShadowDepth);
    auto shadow = std::make_unique<c32bppDIB>(CapabilityFlags());
    // The shadow needs room for the blur on all four sides: a 100 x 50 picture with depth 5 gives
    // 110 x 60, and depth 0 keeps the size.
    if (!shadow->InitializeDIB(Width() + 2 * depth, Height() + 2 * depth))
        return nullptr;
    // The token is not part of the capability flags, so it has to be handed over separately.
    shadow->gdiToken(gdiToken());
    EffectKernels::DropShadow(viewOf(*this), depth, bgrOf(Color), viewOf(*shadow));
    shadow->SetAlpha(true);
    shadow->SetImageType(imgBmpPARGB);
    return shadow;
}

bool c32bppDIB::RenderDropShadow_JIT(DrawSurface* hdc, std::int32_t X, std::int32_t Y, std::int32_t blurDepth,
                                     std::uint32_t Color, std::int32_t Opacity)
{
    // The shadow is built for this one call and freed on return; for repeated drawing, keep the
    // result of CreateDropShadow instead. X and Y place the corner of the enlarged shadow bitmap,
    // blur margin included.
    const std::unique_ptr<c32bppDIB> shadow = CreateDropShadow(blurDepth, Color);
    if (!shadow)
        return false;
    return shadow->Render(hdc, X, Y, shadow->Width(), shadow->Height(), 0, 0, 0, 0, Opacity, true, true,
                          nullptr, -1, 0.0f, 0.0f, false);
}

bool c32bppDIB::CreateCheckerBoard(std::int32_t CheckerSize, std::uint32_t FirstColor,
                                   std::uint32_t SecondColor)
{
    // A square below one pixel cannot be drawn; no caller asks for one.
    if (Handle() == 0 || CheckerSize < 1)
        return false;
    // Paints over the existing image at its present size; InitializeDIB must have made one before.
    EffectKernels::Checkerboard(viewOf(*this), CheckerSize, bgrOf(FirstColor), bgrOf(SecondColor));
    SetAlpha(false);
    SetImageType(imgCheckerBoard);
    return true;
}

bool c32bppDIB::MakeImageInverse()
{
    if (Handle() == 0)
        return false;
    EffectKernels::Invert(viewOf(*this));
    return true;
}

bool c32bppDIB::MakeTransparent(std::uint32_t TransparentColor, bool Revert)
{
    if (Handle() == 0)
        return false;
    const std::uint32_t key = bgrOf(TransparentColor);
    if (!Revert) {
        // The count decides about the flags: with no pixel matched, Alpha and ImageType stay as
        // they were. The answer is still true, so it does not tell whether anything changed. Only
        // imgBitmap is retyped; a picture loaded as imgPNG keeps its code.
        if (EffectKernels::KeyToTransparent(viewOf(*this), key) > 0) {
            SetAlpha(true);
            if (ImageType() == imgBitmap)
                SetImageType(imgBmpPARGB);
        }
        return true;
    }
    EffectKernels::TransparentToKey(viewOf(*this), key);
    std::int32_t classified = 0;
    // Other pixels may still be transparent after the key colour is filled in, so Alpha is worked
    // out again from the whole pixel memory. Only the answer is used, not the classified code.
    SetAlpha(modParsers::ClassifyAlpha(BitsPointer(), false, classified));
    // An imgBmpPARGB picture left without alpha becomes imgBitmap again; other kinds, such as
    // imgIconARGB, keep their code.
    if (!Alpha() && (ImageType() == imgBmpARGB || ImageType() == imgBmpPARGB))
        SetImageType(imgBitmap);
    return true;
}

bool c32bppDIB::MirrorImage(bool MirrorAxisX, bool MirrorAxisY)
{
    if (Handle() == 0 || (!MirrorAxisX && !MirrorAxisY))
        return false;
    int srcX = 0;
    int srcY = 0;
    // A negative size asks for mirroring along that axis, so a width of 100 is passed as -100.
    int destWidth = MirrorAxisX ? -Width() : Width();
    int destHeight = MirrorAxisY ? -Height() : Height();
    float noLightChange = 0.0f;
    QImage mirrored;
    // The mirrored picture is built in a buffer of its own, so a failure here leaves the current
    // pixels untouched.
    if (!BitmapGeometry::MirrorToBuffer(*this, srcX, srcY, Width(), Height(), destWidth, destHeight, mirrored,
                                        nullptr, noLightChange))
        return false;
    const ConstPixelView from = viewOf(std::as_const(mirrored));
    const PixelView to = viewOf(*this);
    // Copying the rows back, rather than replacing the image, keeps the handle, Alpha, ImageType
    // and kept bytes.
    for (int y = 0; y < to.height; ++y)
        std::memcpy(to.row(y), from.row(y), static_cast<std::size_t>(to.width) * 4);
    return true;
}

QRegion c32bppDIB::CreateRegion(std::int32_t style, std::int32_t xOffset, std::int32_t yOffset) const
{
    // The range test also guards the cast to RegionStyle below, which would accept any number.
    if (Handle() == 0 || style < 0 || style > 2)
        return {};
    const QRegion region = EffectKernels::RegionFromAlpha(viewOf(*this), Alpha(),
                                                          static_cast<EffectKernels::RegionStyle>(style));
    if (xOffset == 0 && yOffset == 0)
        return region;
    return region.translated(xOffset, yOffset);
}

} // namespace tavimo
