// Pixel access and resized copies of a bitmap.
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/bitmap/DIBView.h"
#include "imaging/codecs/modParsers.h"
#include "imaging/render/BitmapGeometry.h"
#include "imaging/render/RenderRoute.h"
#include "imaging/service/cGDIPlus.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tavimo {

namespace {

// How GetDIBbits and SetDIBbits lay out pixel bytes.
struct Layout {
    bool bgr = true;
    bool fourBytes = true;
    bool wordAligned = false;
    bool bottomUp = false;

    std::size_t pixelBytes() const { return fourBytes ? 4 : 3; }
    // The alignment flag matters for three-byte pixels alone, because four-byte rows are already a
    // multiple of 4 long. At width 5, tight three-byte rows take 15 bytes and aligned ones 16.
    std::size_t rowBytes(int width) const
    {
        if (!fourBytes && wordAligned)
            return static_cast<std::size_t>(modParsers::RowBytes(24, width));
        return static_cast<std::size_t>(width) * pixelBytes();
    }
};

// A rectangle from (x, y) with sizes 0 meaning the image's, cut to the image;
// false when nothing of it lies inside.
bool cutToImage(const c32bppDIB& image, int x, int y, int& width, int& height)
{
    // A negative corner is refused, not clipped, so callers can use x and y as offsets into the
    // image straight away.
    if (x < 0 || y < 0)
        return false;
    if (width == 0)
        width = image.Width();
    if (height == 0)
        height = image.Height();
    // A size of 0 has become the full image size by now, so this cut turns it into "up to the
    // edge". In an image 100 wide, x = 30 with width 0 gives min(100, 70) = 70.
    width = std::min(width, image.Width() - x);
    height = std::min(height, image.Height() - y);
    // This also catches negative sizes, which pass through min unchanged, and corners at or beyond
    // the right or bottom edge, which leave 0 or less.
    return width >= 1 && height >= 1;
}

// One stored pixel written in the layout's byte order.
void exportPixel(const std::uint8_t* s, std::uint8_t* d, const Layout& layout, bool premultiplied)
{
    const int a = s[3];
    std::uint8_t bgr[3] = {s[0], s[1], s[2]};
    // Stored colours are premultiplied, so straight output divides by alpha: 64 at alpha 128 gives
    // 64 * 255 / 128 = 127. Alpha 255 would change nothing and is skipped, and alpha 0 yields 0
    // instead of a division by zero. The cap at 255 matters where a colour byte exceeds its alpha,
    // as 200 at alpha 100 would give 510.
    if (!premultiplied && a != 255) {
        for (std::uint8_t& c : bgr)
            c = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, c * 255 / a));
    }
    d[0] = layout.bgr ? bgr[0] : bgr[2];
    d[1] = bgr[1];
    d[2] = layout.bgr ? bgr[2] : bgr[0];
    if (layout.fourBytes)
        d[3] = static_cast<std::uint8_t>(a);
}

void importPixel(const std::uint8_t* s, std::uint8_t* d, const Layout& layout)
{
    d[0] = layout.bgr ? s[0] : s[2];
    d[1] = s[1];
    d[2] = layout.bgr ? s[2] : s[0];
    // Three-byte input carries no alpha, so the destination keeps the alpha byte it already has.
    if (layout.fourBytes)
        d[3] = s[3];
}

// Classifies (and converts) the rectangle's pixels alone, so pixels outside
// an imported rectangle are never converted a second time; then answers
// whether the whole image has alpha.
bool classifyImport(c32bppDIB& image, int x, int y, int width, int height)
{
    // The rectangle is gathered into a buffer without gaps, because the classifier takes one run
    // of pixels while the image's rows also hold the neighbours to the left and right.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int r = 0; r < height; ++r)
        std::memcpy(pixels.data() + r * rowBytes, image.Row(y + r).data() + x * 4, rowBytes);
    std::int32_t imageType = 0;
    const bool rectangleHasAlpha = modParsers::ClassifyAlpha(pixels, true, imageType);
    for (int r = 0; r < height; ++r)
        std::memcpy(image.Row(y + r).data() + x * 4, pixels.data() + r * rowBytes, rowBytes);
    // When the rectangle is the whole image, its answer already holds for the image and the second
    // scan is spared.
    if (width == image.Width() && height == image.Height())
        return rectangleHasAlpha;
    // Pixels outside the rectangle may have alpha of their own, so the whole image is asked again,
    // this time with conversion off.
    std::int32_t wholeType = 0;
    return modParsers::ClassifyAlpha(image.BitsPointer(), false, wholeType);
}

} // namespace

// The result holds red in the low byte, then green, then blue: red 0x30, green 0x20 and blue 0x10
// give 0x102030. Colours never exceed 0xFFFFFF, so -1 can only mean no picture or a point outside
// it; AlphaValue is then 0.
std::int32_t c32bppDIB::GetPixel(std::int32_t X, std::int32_t Y, std::int32_t& AlphaValue,
                                 bool asPreMultiplied) const
{
    AlphaValue = 0;
    if (Handle() == 0 || X < 0 || Y < 0 || X >= Width() || Y >= Height())
        return -1;
    const std::uint8_t* p = Row(Y).data() + X * 4;
    AlphaValue = p[3];
    std::uint8_t bgr[3];
    Layout rgbOrder;
    // The local array has three bytes, so the layout must not ask exportPixel to write a fourth.
    rgbOrder.fourBytes = false;
    // A pixel of alpha 0 is passed as premultiplied, so that its stored colour bytes come back as
    // they are instead of being zeroed.
    exportPixel(p, bgr, rgbOrder, asPreMultiplied || AlphaValue == 0);
    return bgr[2] | (bgr[1] << 8) | (bgr[0] << 16);
}

bool c32bppDIB::GetDIBbits(QByteArray& outStream, bool /*as2dArray: same bytes either way*/, bool asBGRformat,
                           bool as32bpp, bool asWordAligned, bool asBottomUp, std::int32_t X, std::int32_t Y,
                           std::int32_t width, std::int32_t height, bool asPreMultiplied) const
{
    // A refusal leaves outStream untouched. After the cut, width and height hold the real extent,
    // and the sizes below must use them.
    if (Handle() == 0 || !cutToImage(*this, X, Y, width, height))
        return false;
    // The values are matched to Layout's fields by position, so a change to the order of those
    // fields must be made here and in SetDIBbits too.
    const Layout layout{asBGRformat, as32bpp, asWordAligned, asBottomUp};
    const std::size_t rowBytes = layout.rowBytes(width);
    // Filling with zeros gives the padding at the end of aligned rows a defined value, since the
    // pixel loop never writes there.
    outStream = QByteArray(static_cast<qsizetype>(rowBytes * height), '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(outStream.data());
    const bool storedAsIs = as32bpp && asBGRformat && asPreMultiplied;
    for (int r = 0; r < height; ++r) {
        // Only the order of rows changes, not the rectangle: with Y = 2 and height 3, bottom-up
        // output takes rows 4, 3, 2.
        const int y = asBottomUp ? Y + height - 1 - r : Y + r;
        const std::uint8_t* s = Row(y).data() + X * 4;
        std::uint8_t* d = out + r * rowBytes;
        if (storedAsIs) {
            std::memcpy(d, s, rowBytes);
            continue;
        }
        for (int x = 0; x < width; ++x, s += 4, d += layout.pixelBytes())
            exportPixel(s, d, layout, asPreMultiplied);
    }
    return true;
}

bool c32bppDIB::SetDIBbits(const QByteArray& inStream, bool isBGRformat, bool is32bpp, bool isWordAligned,
                           bool isBottomUp, std::int32_t dstX, std::int32_t dstY, std::int32_t dstWidth,
                           std::int32_t dstHeight)
{
    if (Handle() == 0 || inStream.isEmpty() || !cutToImage(*this, dstX, dstY, dstWidth, dstHeight))
        return false;
    const Layout layout{isBGRformat, is32bpp, isWordAligned, isBottomUp};
    // Rows are measured with the width after the cut, so the input must be laid out for the part
    // that lies inside the image.
    const std::size_t rowBytes = layout.rowBytes(dstWidth);
    // Dividing avoids a product that could overflow. A stream too short for all rows is refused
    // before a pixel changes: 47 bytes at 16 a row hold 2 rows, too few for 3. Surplus bytes are
    // ignored.
    if (static_cast<std::size_t>(inStream.size()) / rowBytes < static_cast<std::size_t>(dstHeight))
        return false;
    const auto* in = reinterpret_cast<const std::uint8_t*>(inStream.constData());
    for (int r = 0; r < dstHeight; ++r) {
        const int y = isBottomUp ? dstY + dstHeight - 1 - r : dstY + r;
        const std::uint8_t* s = in + r * rowBytes;
        std::uint8_t* d = Row(y).data() + dstX * 4;
        for (int x = 0; x < dstWidth; ++x, s += layout.pixelBytes(), d += 4)
            importPixel(s, d, layout);
    }
    // This has to follow the loop, because the alpha answer depends on all imported rows.
    SetAlpha(classifyImport(*this, dstX, dstY, dstWidth, dstHeight));
    return true;
}

namespace {

bool copyThroughService(const c32bppDIB& image, c32bppDIB& target, int newWidth, int newHeight)
{
    DrawSurface* surface = target.LoadDIBinDC(true);
    const bool drawn = surface != nullptr
        && cGDIPlus().DrawPicture(image, *surface, 0.0f, 100, 0, 0, newWidth, newHeight, 0, 0, image.Width(),
                                  image.Height(), true, -1, image.gdiToken(), 0.0f);
    // The surface is released whether or not the drawing succeeded, to pair with the load above.
    target.LoadDIBinDC(false);
    return drawn;
}

void copyMirrored(const c32bppDIB& image, c32bppDIB& target, int newWidth, int newHeight)
{
    int srcX = 0;
    int srcY = 0;
    float noLightChange = 0.0f;
    // Signs only ask for mirroring, so sizes are compared without them. At equal size the mirror
    // step writes straight into the target and the work is done; otherwise it fills a buffer that
    // is stretched into the target afterwards.
    const bool sameSize = std::abs(newWidth) == image.Width() && std::abs(newHeight) == image.Height();
    QImage mirrored;
    if (!BitmapGeometry::MirrorToBuffer(image, srcX, srcY, image.Width(), image.Height(), newWidth, newHeight,
                                        mirrored, sameSize ? &target : nullptr, noLightChange)
        || sameSize)
        return;
    QImage unused;
    BitmapGeometry::StretchToBuffer(image, unused, &mirrored, &target, 0, 0, image.Width(), image.Height(), 0,
                                    0, newWidth, newHeight, noLightChange);
}

} // namespace

void c32bppDIB::CopyImageTo(c32bppDIB& cDIBclass, std::int32_t newWidth, std::int32_t newHeight,
                            bool CopyOriginalFormat)
{
    // Copying onto itself must stop here, since the target is erased or remade before the source
    // is read.
    if (Handle() == 0 || &cDIBclass == this)
        return;
    if (newWidth == 0)
        newWidth = Width();
    if (newHeight == 0)
        newHeight = Height();
    // Negative sizes ask for a mirrored copy, while the target needs positive ones. The absolute
    // value of INT32_MIN does not fit in 32 bits, so it is replaced by the largest size.
    const int width = newWidth == INT32_MIN ? INT32_MAX : std::abs(newWidth);
    const int height = newHeight == INT32_MIN ? INT32_MAX : std::abs(newHeight);
    cDIBclass.gdiToken(gdiToken());
    if (cDIBclass.Handle() != 0 && cDIBclass.Width() == width && cDIBclass.Height() == height)
        cDIBclass.EraseDIB(); // a copy replaces what the target held, never blends over it
    else if (!cDIBclass.InitializeDIB(width, height))
        return;
    cDIBclass.SetAlpha(Alpha());
    cDIBclass.SetImageType(ImageType());

    RenderRoute::Capabilities capabilities;
    capabilities.imagingService = isGDIplusEnabled();
    capabilities.token = gdiToken() != 0;
    capabilities.alphaBlendFriendly = isAlphaBlendFriendly();
    capabilities.highQuality = HighQualityInterpolation();
    float noLightChange = 0.0f;
    QImage unused;
    switch (RenderRoute::ChooseCopy(Width(), Height(), newWidth, newHeight, capabilities,
                                    (CapabilityFlags() & NoHalftoneStretch) != 0)) {
    case RenderRoute::CopyRoute::Exact:
        // The byte count comes from the source, so this route relies on a target of exactly the
        // same size.
        std::memcpy(cDIBclass.BitsPointer().data(), BitsPointer().data(), BitsPointer().size());
        break;
    case RenderRoute::CopyRoute::ImagingService:
        copyThroughService(*this, cDIBclass, newWidth, newHeight);
        break;
    case RenderRoute::CopyRoute::Mirror:
        copyMirrored(*this, cDIBclass, newWidth, newHeight);
        break;
    case RenderRoute::CopyRoute::Render:
        Render(nullptr, 0, 0, newWidth, newHeight, 0, 0, 0, 0, 100, true, false, &cDIBclass);
        break;
    case RenderRoute::CopyRoute::Stretch:
        BitmapGeometry::StretchToBuffer(*this, unused, nullptr, &cDIBclass, 0, 0, Width(), Height(), 0, 0,
                                        newWidth, newHeight, noLightChange);
        break;
    }
    if (CopyOriginalFormat) {
        QByteArray bytes;
        GetOrginalFormat(bytes);
        cDIBclass.SetOriginalBytes(bytes);
    }
}

std::unique_ptr<c32bppDIB> c32bppDIB::CopyImageTo(std::int32_t newWidth, std::int32_t newHeight,
                                                  bool CopyOriginalFormat)
{
    if (Handle() == 0)
        return nullptr;
    auto copy = std::make_unique<c32bppDIB>(CapabilityFlags());
    // The route is chosen from this bitmap's settings, not the copy's; these lines let the copy
    // behave alike in later use.
    copy->isGDIplusEnabled(isGDIplusEnabled());
    copy->HighQualityInterpolation(HighQualityInterpolation());
    CopyImageTo(*copy, newWidth, newHeight, CopyOriginalFormat);
    // The other overload returns nothing, so a missing handle is how a failed allocation shows
    // here.
    if (copy->Handle() == 0)
        return nullptr;
    return copy;
}

} // namespace tavimo
