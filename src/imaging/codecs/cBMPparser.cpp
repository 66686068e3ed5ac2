/*
 * Fills a c32bppDIB from a byte range, a picture object or an image handle. LoadStream hands bytes
 * that BmpReader recognises to that reader; all others become a picture object, which
 * ConvertstdPicTo32bpp passes to ConvertPicture, while plain handles go to ConvertHandle. Both
 * conversions size the host first, then fill its pixels, then set its alpha flag and image type.
 * Failures found here go through Fail, which records the error and empties the host.
 */
#include "imaging/codecs/cBMPparser.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/DrawSurface.h"
#include "imaging/codecs/modParsers.h"

#include <QtEndian>

#include <cstring>

namespace tavimo {
namespace {

// Every pixel with alpha becomes opaque in its own colour, every other one
// stays transparent: a metafile covers what it draws. Answers whether any
// pixel stayed transparent.
bool opaqueWhereDrawn(c32bppDIB& host)
{
    bool anyTransparent = false;
    std::span<std::uint8_t> pixels = host.BitsPointer();
    // The bound i + 3 keeps the four-byte access inside the span.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        if (a == 0) {
            std::memset(&pixels[i], 0, 4);
            anyTransparent = true;
            continue;
        }
        // Undoes the premultiplication before the pixel is made opaque: a stored 64 at alpha 128
        // becomes 64 * 255 / 128 = 127. A channel must not exceed its alpha, or the quotient would
        // not fit a byte.
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i + c] = std::uint8_t(pixels[i + c] * 255u / a);
        pixels[i + 3] = 255;
    }
    return anyTransparent;
}

void forceOpaque(c32bppDIB& host)
{
    std::span<std::uint8_t> pixels = host.BitsPointer();
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
}

void classify(c32bppDIB& host)
{
    std::int32_t type = c32bppDIB::imgBlank; // anything but -1 asks for the test
    host.SetAlpha(modParsers::ClassifyAlpha(host.BitsPointer(), true, type));
    host.SetImageType(type);
}

} // namespace

bool cBMPparser::Fail(BmpError error, c32bppDIB& cHost)
{
    error_ = error;
    cHost.DestroyDIB();
    return false;
}

bool cBMPparser::LoadStream(const QByteArray& inStream, c32bppDIB& cHost, std::int32_t streamOffset,
                            std::int32_t streamLength)
{
    error_ = BmpError::None;
    cHost.DestroyDIB();
    // The offset is tested before it is subtracted, and the length is compared with what remains,
    // so no sum can overflow. With 100 bytes and offset 90, a length of 10 passes and 11 is
    // refused.
    if (streamOffset < 0 || streamLength < 1 || streamOffset > inStream.size()
        || streamLength > inStream.size() - streamOffset)
        return Fail(BmpError::BadRange, cHost);
    const std::span<const std::uint8_t> bytes
        = modParsers::ByteSpan(inStream).subspan(std::size_t(streamOffset), std::size_t(streamLength));
    if (BmpReader::IsBitmap(bytes)) {
        error_ = BmpReader().Read(bytes, cHost);
        return error_ == BmpError::None;
    }
    const StdPicture picture = modParsers::PictureFromBytes(inStream, streamOffset, streamLength);
    if (picture.Handle() == 0)
        return Fail(BmpError::NotReadable, cHost);
    return ConvertstdPicTo32bpp(&picture, QImage(), cHost, 0);
}

bool cBMPparser::ConvertstdPicTo32bpp(const StdPicture* stdPic, const QImage& Handle, c32bppDIB& cHost,
                                      std::int32_t /*bitCount*/)
{
    error_ = BmpError::None;
    // A picture object takes precedence: when one is given the handle is not looked at, even if
    // the picture turns out to be empty.
    if (stdPic != nullptr)
        return stdPic->Type() == StdPicture::None ? Fail(BmpError::NotReadable, cHost)
                                                  : ConvertPicture(*stdPic, cHost);
    return Handle.isNull() ? Fail(BmpError::NotReadable, cHost) : ConvertHandle(Handle, cHost);
}

bool cBMPparser::ConvertHandle(const QImage& handle, c32bppDIB& cHost)
{
    if (!cHost.InitializeDIB(handle.width(), handle.height()))
        return Fail(BmpError::OutOfMemory, cHost);
    // 32-bit bitmaps with an alpha byte keep it; the rest are copied as
    // colour and made opaque.
    const bool withAlpha = handle.format() == QImage::Format_ARGB32
        || handle.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = withAlpha ? handle : handle.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull())
        return Fail(BmpError::OutOfMemory, cHost);
    // Rows are copied one at a time because the image may pad its scan lines and the host
    // addresses its rows through Row.
    const std::size_t rowBytes = std::size_t(handle.width()) * 4;
    for (int y = 0; y < handle.height(); ++y)
        std::memcpy(cHost.Row(y).data(), pixels.constScanLine(y), rowBytes);
    if (withAlpha) {
        classify(cHost);
        return true;
    }
    // An image that already was RGB32 is not rewritten by the conversion above, so its fourth
    // bytes may hold anything.
    forceOpaque(cHost);
    cHost.SetAlpha(false);
    cHost.SetImageType(c32bppDIB::imgBitmap);
    return true;
}

bool cBMPparser::ConvertPicture(const StdPicture& picture, c32bppDIB& cHost)
{
    const std::int32_t width = HimetricToPixels(picture.Width(), true);
    const std::int32_t height = HimetricToPixels(picture.Height(), false);
    if (!cHost.InitializeDIB(width, height))
        return Fail(BmpError::OutOfMemory, cHost);
    DrawSurface* dc = cHost.LoadDIBinDC(true);
    const bool drawn = dc != nullptr && picture.Render(*dc, QRect(0, 0, width, height));
    // The surface is released whether or not the drawing succeeded, before Fail can destroy the
    // bitmap and before the pixels are changed directly.
    cHost.LoadDIBinDC(false);
    if (!drawn)
        return Fail(BmpError::ConversionFailed, cHost);

    const bool metafile = picture.Type() == StdPicture::Metafile || picture.Type() == StdPicture::EnhMetafile;
    if (metafile) {
        cHost.SetAlpha(opaqueWhereDrawn(cHost));
    } else {
        // For other picture types the alpha left by the drawing is ignored and the whole rectangle
        // becomes opaque.
        forceOpaque(cHost);
        cHost.SetAlpha(false);
    }
    cHost.SetImageType(picture.Type());
    return true;
}

std::int32_t cBMPparser::HimetricToPixels(std::int32_t length, bool /*horizontal*/)
{
    return StdPicture::himetricToPixels(length);
}

} // namespace tavimo
