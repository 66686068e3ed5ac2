/*
 * Keeps one picture together with everything that depends on it: pixel memory, a handle, a drawing
 * surface, capability flags and the kept source bytes. A picture comes in through
 * initializeUncleared or TakePicture, and both call DestroyDIB first, so an old one never lingers
 * beside the new. handle_ is what the methods test to learn whether an image exists, so it must be
 * set and cleared together with image_. The surface is given the address of image_ and must
 * release it before the pixels are replaced or dropped, which is why dropOwnDC comes first in
 * those paths.
 */
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/codecs/cICOparser.h"
#include "imaging/codecs/cZLIBbridge.h"
#include "imaging/codecs/modParsers.h"
#include "imaging/service/cGDIPlus.h"

namespace tavimo {

namespace {

constexpr QImage::Format StorageFormat = QImage::Format_ARGB32_Premultiplied;

bool imagingServiceStarts()
{
    // The token lives only for this probe and is not stored in gdiToken_; that one is set from
    // outside.
    std::uint32_t token = 0;
    return cGDIPlus().isGDIplusOk(token, false);
}

// The colour code of an icon entry's bit depth, as the image source page
// shows it: a colour count, 0xFF000000 true colour, -1 true colour with alpha,
// 0xFFFF00 high colour.
std::int32_t iconColourCode(std::int32_t bits)
{
    switch (bits) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 4:
        return 16;
    case 8:
        return 256;
    case 24:
        return static_cast<std::int32_t>(0xFF000000u);
    default:
        // Depths without a case of their own end here: 32 gives -1 and 16 gives 0xFFFF00.
        return bits > 24 ? -1 : 0xFFFF00;
    }
}

std::uintptr_t nextHandle()
{
    // Shared by all bitmaps of the program. The first handle is 1, which leaves 0 free to mean no
    // image.
    static std::uintptr_t last = 0;
    return ++last;
}

} // namespace

// ImagingServiceOn is masked out of the given flags because the setter returns at once when the
// state already matches. With the bit left in, the service would count as on without having been
// started.
c32bppDIB::c32bppDIB(std::uint32_t capabilityFlags)
    : flags_(capabilityFlags & ~std::uint32_t{ImagingServiceOn})
{
    isGDIplusEnabled(true);
    if (isGDIplusEnabled())
        highQuality_ = true;
}

c32bppDIB::~c32bppDIB() { DestroyDIB(); }

bool c32bppDIB::GetOrginalFormat(QByteArray& outStream) const
{
    outStream = sourceBytes_;
    return !sourceBytes_.isEmpty();
}

void c32bppDIB::SetAlpha(bool isAlpha) { alpha_ = isAlpha; }
bool c32bppDIB::Alpha() const { return alpha_; }

void c32bppDIB::HighQualityInterpolation(bool value) { highQuality_ = value; }
bool c32bppDIB::HighQualityInterpolation() const { return highQuality_; }

std::int32_t c32bppDIB::ImageType() const { return imageType_; }
void c32bppDIB::SetImageType(std::int32_t imgType) { imageType_ = imgType; }

std::int32_t c32bppDIB::Width() const { return image_.width(); }
std::int32_t c32bppDIB::Height() const { return image_.height(); }

std::span<std::uint8_t> c32bppDIB::BitsPointer()
{
    if (image_.isNull())
        return {};
    return {image_.bits(), static_cast<std::size_t>(image_.sizeInBytes())};
}

std::span<const std::uint8_t> c32bppDIB::BitsPointer() const
{
    if (image_.isNull())
        return {};
    return {image_.constBits(), static_cast<std::size_t>(image_.sizeInBytes())};
}

std::int32_t c32bppDIB::scanWidth() const { return image_.width() * 4; }

std::uintptr_t c32bppDIB::Handle() const { return handle_; }

DrawSurface* c32bppDIB::LoadDIBinDC(bool bLoad)
{
    if (bLoad) {
        if (handle_ == 0)
            return nullptr;
        if (!ownDC_)
            ownDC_ = std::make_unique<DrawSurface>();
        if (!selected_) {
            // The surface gets the address of the member, not a copy of the pixels, so the image
            // has to be selected out before image_ is replaced.
            ownDC_->selectImage(&image_);
            selected_ = true;
        }
        return ownDC_.get();
    }
    // selected_ is true only while ownDC_ exists, so no null test is needed here. A second call
    // with false finds nothing selected and changes nothing.
    if (selected_) {
        ownDC_->selectImage(nullptr);
        selected_ = false;
        if (!manageOwnDC_)
            ownDC_.reset();
    }
    return nullptr;
}

void c32bppDIB::ManageOwnDC(bool bManage)
{
    // Without an image only the wish is recorded; initializeUncleared and TakePicture make the
    // surface once there is a picture.
    if (bManage) {
        if (handle_ != 0 && !ownDC_)
            ownDC_ = std::make_unique<DrawSurface>();
    } else {
        // Takes effect even while the image is selected, so a pointer obtained from LoadDIBinDC is
        // no longer valid afterwards.
        dropOwnDC();
    }
    manageOwnDC_ = bManage;
}

bool c32bppDIB::ManageOwnDC() const { return manageOwnDC_; }

bool c32bppDIB::isAlphaBlendFriendly() const { return (flags_ & AlphaBlendFriendly) != 0; }

void c32bppDIB::isAlphaBlendFriendly(bool Enabled)
{
    if (!Enabled)
        flags_ &= ~std::uint32_t{AlphaBlendFriendly};
    else if ((flags_ & AlphaBlendExists) != 0)
        flags_ |= AlphaBlendFriendly;
}

bool c32bppDIB::isGDIplusEnabled() const { return (flags_ & ImagingServiceOn) != 0; }

void c32bppDIB::isGDIplusEnabled(bool Enabled)
{
    if (Enabled == isGDIplusEnabled())
        return;
    // The bit is cleared before the conditions are tested, so a barred service or a failed start
    // leaves it off.
    flags_ &= ~std::uint32_t{ImagingServiceOn};
    if (Enabled && (flags_ & ImagingServiceBarred) == 0 && imagingServiceStarts())
        flags_ |= ImagingServiceOn;
}

bool c32bppDIB::isZlibEnabled() const { return cZLIBbridge::Locate().ok(); }

bool c32bppDIB::InitializeDIB(std::int32_t width, std::int32_t height)
{
    if (!initializeUncleared(width, height))
        return false;
    image_.fill(0);
    return true;
}

bool c32bppDIB::initializeUncleared(std::int32_t width, std::int32_t height)
{
    // The old picture goes before the size is checked, so a refused request also ends without an
    // image, and two pixel memories are never held at once.
    DestroyDIB();
    // The pixel memory is always stored one way; a negative height (a
    // top-down request) gives the same picture size.
    const std::int64_t rows = height < 0 ? -std::int64_t{height} : height;
    // rows is 64 bits wide so that the lowest 32-bit height, -2147483648, can be negated without
    // overflow. Fits judges that wide value before it is narrowed to int below.
    if (width < 1 || rows == 0)
        return false;
    if (!PictureLimits::Fits(width, rows))
        return false;

    QImage image(width, static_cast<int>(rows), StorageFormat);
    // Rows must follow each other without padding, because Row and BitsPointer compute their spans
    // from Width * 4. A width of 10 needs exactly 40 bytes per row.
    if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(width) * 4)
        return false;

    image_ = std::move(image);
    handle_ = nextHandle();
    if (manageOwnDC_ && !ownDC_)
        ownDC_ = std::make_unique<DrawSurface>();
    // Starting values only; a reader that fills the pixels records its own through SetAlpha and
    // SetImageType.
    alpha_ = true;
    imageType_ = imgBlank;
    return true;
}

void c32bppDIB::DestroyDIB()
{
    dropOwnDC();
    if (handle_ != 0) {
        image_ = QImage();
        sourceBytes_.clear();
    }
    handle_ = 0;
    alpha_ = false;
    imageType_ = imgError;
}

void c32bppDIB::EraseDIB()
{
    if (handle_ == 0)
        return;
    // Handle, size, kept source bytes and surface all stay, unlike with InitializeDIB, which
    // starts a new image.
    image_.fill(0);
    imageType_ = imgBlank;
    alpha_ = true;
}

std::int32_t c32bppDIB::SourceIconSizes(std::vector<IconSize>& sizeArray) const
{
    if (handle_ == 0)
        return 0;
    switch (imageType_) {
    case imgIcon:
    case imgCursor:
    case imgIconARGB:
    case imgPNGicon:
    case imgCursorARGB:
        break;
    default:
        return 0;
    }
    if (sourceBytes_.isEmpty()) {
        sizeArray.assign(1, IconSize{Width(), Height(), 32, -1});
        return 1;
    }
    // Only the directory is read: no host.
    cICOparser parser;
    // A failed parse leaves the caller's old rows in sizeArray, so go by the returned count and
    // not by the vector.
    if (!parser.LoadStream(modParsers::ByteSpan(sourceBytes_), 32, 32, nullptr, 32, 0))
        return 0;
    sizeArray.clear();
    // The parser numbers its entries from 1, hence the inclusive upper bound.
    for (std::int32_t entry = 1; entry <= parser.IconCount(); ++entry) {
        const std::int32_t bits = parser.bitDepth(entry);
        sizeArray.push_back({parser.Width(entry), parser.Height(entry), bits, iconColourCode(bits)});
    }
    return static_cast<std::int32_t>(sizeArray.size());
}

void c32bppDIB::SetOriginalBytes(const QByteArray& bytes) { sourceBytes_ = bytes; }

void c32bppDIB::TakePicture(c32bppDIB& from)
{
    // `from` must be another instance, since the own picture is destroyed before `from` is
    // examined. An empty `from` therefore leaves both without an image.
    DestroyDIB();
    if (from.handle_ == 0)
        return;
    from.dropOwnDC();
    image_ = std::move(from.image_);
    // The handle travels with the pixels instead of being drawn anew; `from` gets 0 from its
    // DestroyDIB below.
    handle_ = from.handle_;
    alpha_ = from.alpha_;
    imageType_ = from.imageType_;
    sourceBytes_ = std::move(from.sourceBytes_);
    from.image_ = QImage();
    from.sourceBytes_.clear();
    from.DestroyDIB();
    // Whether a surface is kept is this instance's own setting and is not taken from `from`.
    if (manageOwnDC_ && !ownDC_)
        ownDC_ = std::make_unique<DrawSurface>();
}

void c32bppDIB::gdiToken(std::uint32_t Token) { gdiToken_ = Token; }
std::uint32_t c32bppDIB::gdiToken() const { return gdiToken_; }

// With a height of 10, stored row 0 is Row(9). Stored row 10 becomes Row(-1) and so yields an
// empty span.
std::span<std::uint8_t> c32bppDIB::StoredRow(std::int32_t i) { return Row(Height() - 1 - i); }

std::span<const std::uint8_t> c32bppDIB::StoredRow(std::int32_t i) const { return Row(Height() - 1 - i); }

std::span<std::uint8_t> c32bppDIB::Row(std::int32_t y)
{
    // Also covers a missing image, whose height is 0, so scanLine is not reached without pixels.
    if (y < 0 || y >= image_.height())
        return {};
    return {image_.scanLine(y), static_cast<std::size_t>(scanWidth())};
}

std::span<const std::uint8_t> c32bppDIB::Row(std::int32_t y) const
{
    if (y < 0 || y >= image_.height())
        return {};
    return {image_.constScanLine(y), static_cast<std::size_t>(scanWidth())};
}

const QImage& c32bppDIB::Image() const { return image_; }

std::uint32_t c32bppDIB::CapabilityFlags() const { return flags_; }

void c32bppDIB::dropOwnDC()
{
    // The surface lets go of image_ before it is destroyed, and selected_ is reset with it so that
    // the next LoadDIBinDC selects again.
    if (ownDC_ && selected_)
        ownDC_->selectImage(nullptr);
    selected_ = false;
    ownDC_.reset();
}

} // namespace tavimo
