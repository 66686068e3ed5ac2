// The picture control's loaders, its colour mask and its pixel bytes.
//
// Every load goes through the picture's own loaders, which decode into a
// scratch bitmap and replace the picture only when an image resulted: a
// failed load answers False and leaves the picture, its mask, its inversion
// and its caches exactly as they were.
#include "page_objects/picture/ZuImage.h"

#include "platform/gui/SystemColors.h"

namespace tavimo {

namespace {

constexpr std::uint32_t kColourBits = 0xFFFFFF;

std::uint32_t rgbOf(std::uint32_t oleColor) { return tavimo::SystemColors::translate(oleColor); }

} // namespace

// Each value of 0 or less is replaced on its own: 0, 48, 0 in a control 200 wide gives 200, 48 and
// 32 bits.
ZuImage::IconWish ZuImage::iconWish(std::int32_t width, std::int32_t height, std::int32_t bitDepth) const
{
    return {width > 0 ? width : this->width(), height > 0 ? height : this->height(),
            bitDepth > 0 ? bitDepth : 32};
}

bool ZuImage::LoadImage_FromArray(const QByteArray& inStream, std::int32_t desiredIconWidth,
                                  std::int32_t desiredIconHeight, std::int32_t desiredIconBitDepth)
{
    const IconWish icon = iconWish(desiredIconWidth, desiredIconHeight, desiredIconBitDepth);
    // The loader is told whether to keep the source bytes, which GetSourceBytes and
    // LoadImage_FromOrignalBytes can use later.
    if (!cImage_->LoadPicture_Stream(inStream, icon.cx, icon.cy, 0, 0, keepsLoadedBytes(), icon.depth))
        return false;
    afterLoad();
    return true;
}

bool ZuImage::LoadImage_FromFile(const QString& FileName, std::int32_t desiredIconWidth,
                                 std::int32_t desiredIconHeight, std::int32_t desiredIconBitDepth)
{
    const IconWish icon = iconWish(desiredIconWidth, desiredIconHeight, desiredIconBitDepth);
    if (!cImage_->LoadPicture_File(FileName, icon.cx, icon.cy, keepsLoadedBytes(), icon.depth))
        return false;
    afterLoad();
    return true;
}

bool ZuImage::LoadImage_FromStdPicture(const StdPicture& stdPic)
{
    if (!cImage_->LoadPicture_StdPicture(stdPic))
        return false;
    // No encoded bytes came with this picture, so a bitmap stream is saved in their place. It must
    // happen before afterLoad, which may mask and invert the pixels.
    keepBmpBytes();
    afterLoad();
    return true;
}

bool ZuImage::LoadImage_FromClipboard()
{
    if (!cImage_->LoadPicture_ClipBoard())
        return false;
    keepBmpBytes();
    afterLoad();
    return true;
}

bool ZuImage::LoadImage_FromHandle(const QImage& Handle)
{
    if (!cImage_->LoadPicture_ByHandle(Handle))
        return false;
    // As with the other loaders that receive no encoded bytes, the pixels are saved before
    // afterLoad can alter them.
    keepBmpBytes();
    afterLoad();
    return true;
}

bool ZuImage::LoadImage_FromResource(const QString& resourceOwner, const QVariant& ResSection,
                                     const QVariant& ResID, std::int32_t desiredIconWidth,
                                     std::int32_t desiredIconHeight, std::int32_t desiredIconBitDepth)
{
    const IconWish icon = iconWish(desiredIconWidth, desiredIconHeight, desiredIconBitDepth);
    if (!cImage_->LoadPicture_Resource(ResID, ResSection, resourceOwner, icon.cx, icon.cy, 0, 0, icon.depth))
        return false;
    afterLoad();
    return true;
}

bool ZuImage::LoadImage_FromOrignalBytes(std::int32_t desiredIconWidth, std::int32_t desiredIconHeight,
                                         std::int32_t desiredIconBitDepth)
{
    const IconWish icon = iconWish(desiredIconWidth, desiredIconHeight, desiredIconBitDepth);
    if (!cImage_->LoadPicture_FromOrignalFormat(icon.cx, icon.cy, icon.depth))
        return false;
    afterLoad();
    return true;
}

bool ZuImage::LoadImage_FromPropertyPage(const QByteArray& bytes, std::int32_t iconWidth,
                                         std::int32_t iconHeight, std::int32_t iconBitDepth)
{
    const IconWish icon = iconWish(iconWidth, iconHeight, iconBitDepth);
    // The bytes are kept here whatever keepsLoadedBytes answers, unlike in LoadImage_FromArray.
    if (!cImage_->LoadPicture_Stream(bytes, icon.cx, icon.cy, 0, 0, true, icon.depth))
        return false;
    const std::int32_t method = scaleMethod_;
    const bool autoSize = AutoSize();
    // Method 3 and AutoSize are set for the length of afterLoad only, so its layout can size the
    // control to the picture's own size.
    scaleMethod_ = 3;
    setOption(AutoSizeBit, true);
    afterLoad();
    // The earlier settings return without a second layout here, so the size reached above is not
    // worked out again from them.
    scaleMethod_ = method;
    setOption(AutoSizeBit, autoSize);
    PropertyChanged(QStringLiteral("ScaleMethod"));
    return true;
}

bool ZuImage::GetSourceBytes(QByteArray& bytes) const
{
    // The checkerboard is drawn by the control itself and has no source to hand out.
    if (isPlaceholder())
        return false;
    return cImage_->GetOrginalFormat(bytes);
}

void ZuImage::keepBmpBytes()
{
    if (!keepsLoadedBytes())
        return;
    QByteArray bytes;
    // If saving fails, the original bytes are not replaced.
    if (cImage_->SaveToStream(bytes))
        cImage_->SetOriginalBytes(bytes);
}

// Sources 2 to 5 are the top left, top right, bottom left and bottom right corners. For 5 in a 100
// x 50 picture the pixel read is 99, 49. The result holds the colour bits without alpha.
std::uint32_t ZuImage::cornerColour(std::int32_t source) const
{
    const std::int32_t x = source == 3 || source == 5 ? cImage_->Width() - 1 : 0;
    const std::int32_t y = source >= 4 ? cImage_->Height() - 1 : 0;
    std::int32_t alpha = 0;
    return static_cast<std::uint32_t>(cImage_->GetPixel(x, y, alpha, false)) & kColourBits;
}

// The order is fixed: the mask is keyed on the colours as loaded, then the picture is inverted,
// then laid out. appliedMask_ is therefore a colour of the uninverted picture.
void ZuImage::afterLoad()
{
    if (maskOn_) {
        // A picture that brings its own alpha switches the mask off and resets its source to 0.
        if (cImage_->Alpha()) {
            maskOn_ = false;
            maskSource_ = 0;
            PropertyChanged(QStringLiteral("MaskUsed"));
        } else {
            // A corner source follows the new picture, so its colour is read afresh; source 1
            // keeps the colour already applied.
            if (maskSource_ >= 2)
                appliedMask_ = cornerColour(maskSource_);
            cImage_->MakeTransparent(appliedMask_);
        }
    }
    if (InversedImage())
        cImage_->MakeImageInverse();
    layoutAndRepaint();
}

// The mask colour is stored uninverted, while an inverted picture holds its complement: 0xFF0000
// is looked for as 0x00FFFF. The picture must therefore still be in its inverted state when this
// is called. Nothing happens while no mask is on.
void ZuImage::revertMask(c32bppDIB& picture) const
{
    if (!maskOn_)
        return;
    const std::uint32_t colour = rgbOf(appliedMask_);
    picture.MakeTransparent(InversedImage() ? colour ^ kColourBits : colour, true);
}

void ZuImage::setMaskUsed(std::int32_t source)
{
    if (source < 0 || source > 5 || source == maskSource_)
        return;
    // Alpha bars a new mask only while none is on, since with one on the alpha may come from the
    // mask itself.
    if ((!maskOn_ && cImage_->Alpha()) || isPlaceholder())
        return;
    // The old mask is undone first, while appliedMask_ still names its colour and before a corner
    // pixel is read.
    revertMask(*cImage_);
    if (source == 0) {
        maskOn_ = false;
    } else {
        // This value stays in use when a corner is chosen without a picture to read it from;
        // appliedMask_ is then unchanged as well.
        std::uint32_t keyed = rgbOf(appliedMask_);
        if (source == 1) {
            appliedMask_ = maskColor_;
            keyed = InversedImage() ? rgbOf(maskColor_) ^ kColourBits : maskColor_;
        } else if (cImage_->Handle() != 0) {
            // The corner as it is on screen; the colour kept is the one of
            // the uninverted picture, which a later load keys before inverting.
            keyed = cornerColour(source);
            // A corner showing 0x00FFFF in an inverted picture is kept as 0xFF0000.
            appliedMask_ = InversedImage() ? keyed ^ kColourBits : keyed;
        }
        maskOn_ = true;
        cImage_->MakeTransparent(keyed);
    }
    rebuildDerived();
    repaintNow();
    maskSource_ = source;
    PropertyChanged(QStringLiteral("MaskUsed"));
}

void ZuImage::setMaskColor(std::uint32_t oleColor)
{
    // Only a mask that is on with source 1 uses this colour at once. Otherwise it is just stored,
    // and setMaskUsed takes it up when source 1 is chosen.
    if (maskOn_ && maskSource_ == 1) {
        // This reads appliedMask_, so it has to run before the new colour is put there.
        revertMask(*cImage_);
        cImage_->MakeTransparent(InversedImage() ? rgbOf(oleColor) ^ kColourBits : oleColor);
        appliedMask_ = oleColor;
        rebuildDerived();
        repaintNow();
    }
    maskColor_ = oleColor;
    PropertyChanged(QStringLiteral("MaskColor"));
}

bool ZuImage::GetImageBytes(QByteArray& imgBytes, std::int32_t& scanWidth, bool asArray2D, bool asBGRformat,
                            bool asBottomUp, bool asPreMultiplied, bool asFileFormat) const
{
    if (!hasPicture())
        return false;
    // Raw pixels also answer the scan width. The file format path leaves scanWidth as the caller
    // passed it.
    if (!asFileFormat) {
        if (!cImage_->GetDIBbits(imgBytes, asArray2D, asBGRformat, true, true, asBottomUp, 0, 0, 0, 0,
                                 asPreMultiplied))
            return false;
        scanWidth = cImage_->scanWidth();
        return true;
    }
    // The original bytes are preferred. Without them the current pixels are encoded, as PNG if one
    // of its two writers is available and through SaveToStream otherwise.
    if (cImage_->GetOrginalFormat(imgBytes))
        return true;
    if (cImage_->isGDIplusEnabled() || cImage_->isZlibEnabled())
        cImage_->SaveToStream_PNG(imgBytes);
    else
        cImage_->SaveToStream(imgBytes);
    // The results of the saves are not looked at; an empty array is what tells the caller that
    // encoding failed.
    return !imgBytes.isEmpty();
}

bool ZuImage::SetImageBytes(const QByteArray& imgBytes, bool isBGRformat, bool isBottomUp)
{
    if (!hasPicture())
        return false;
    // The size must match exactly: a scan width of 400 and a height of 50 take 20000 bytes. The
    // width is widened before multiplying, and a mismatch is refused before the picture is
    // touched.
    const auto expected = static_cast<qsizetype>(cImage_->scanWidth()) * cImage_->Height();
    if (imgBytes.size() != expected || !cImage_->SetDIBbits(imgBytes, isBGRformat, true, true, isBottomUp))
        return false;
    rebuildDerived();
    repaintNow();
    return true;
}

std::int32_t ZuImage::ImageType() const
{
    if (!hasPicture())
        return 0;
    // The picture's own type is given only if its format is kept. Otherwise the answer is PNG when
    // that can be written, or a bitmap type chosen by alpha.
    if (KeepOriginalFormat())
        return cImage_->ImageType();
    if (cImage_->isGDIplusEnabled() || cImage_->isZlibEnabled())
        return c32bppDIB::imgPNG;
    return cImage_->Alpha() ? c32bppDIB::imgBmpPARGB : c32bppDIB::imgBitmap;
}

QByteArray ZuImage::persistedPictureBytes() const
{
    const std::int32_t kind = cImage_->ImageType();
    // Plain bitmap kinds are written again as PNG when possible, even if original bytes exist;
    // other kinds give back their original bytes if there are any.
    const bool pixelKind = kind == c32bppDIB::imgBitmap || kind == c32bppDIB::imgBmpARGB
        || kind == c32bppDIB::imgBmpPARGB;
    const bool pngWritable = cImage_->isGDIplusEnabled() || cImage_->isZlibEnabled();
    QByteArray bytes;
    if (!(pixelKind && pngWritable) && cImage_->GetOrginalFormat(bytes))
        return bytes;
    // No bytes of its own (a picture loaded without keeping them): its
    // pixels as loaded, so that the picture is not lost from the document.
    const std::unique_ptr<c32bppDIB> asLoaded = cImage_->CopyImageTo();
    if (!asLoaded)
        return {};
    // This runs the steps of afterLoad backwards on a copy, leaving the shown picture alone. The
    // mask goes first because revertMask expects inverted colours, and inverting again then
    // restores the colours as loaded.
    revertMask(*asLoaded);
    if (InversedImage())
        asLoaded->MakeImageInverse();
    if (pngWritable)
        asLoaded->SaveToStream_PNG(bytes);
    else
        asLoaded->SaveToStream(bytes);
    return bytes;
}

} // namespace tavimo
