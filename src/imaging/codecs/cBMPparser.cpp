#include "imaging/codecs/cBMPparser.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/DrawSurface.h"
#include "imaging/codecs/modParsers.h"

#include <QtEndian>

#include <cstring>

namespace tavimo {
namespace {

// File header (14 bytes) and the info header's fields up to the compression.
constexpr std::size_t kHeaderBytes = 34;
constexpr std::size_t kDataOffsetAt = 10, kWidthAt = 18, kHeightAt = 22, kBitCountAt = 28,
                      kCompressionAt = 30;

template <typename T> T readLe(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return qFromLittleEndian<T>(bytes.data() + at);
}

bool isBitmapSignature(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// Every pixel with alpha becomes opaque in its own colour, every other one
// stays transparent: a metafile covers what it draws. Answers whether any
// pixel stayed transparent.
bool opaqueWhereDrawn(c32bppDIB& host)
{
    bool anyTransparent = false;
    std::span<std::uint8_t> pixels = host.BitsPointer();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        if (a == 0) {
            std::memset(&pixels[i], 0, 4);
            anyTransparent = true;
            continue;
        }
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

std::string_view BmpErrorText(BmpError error)
{
    switch (error) {
    case BmpError::None:
        return "no error";
    case BmpError::BadRange:
        return "the byte range lies outside the data";
    case BmpError::BadSize:
        return "the bitmap header gives a width below 1 or a height of 0";
    case BmpError::BadPixelData:
        return "the bitmap's pixel rows do not lie inside the data";
    case BmpError::NotReadable:
        return "neither a 32-bit bitmap nor a picture the platform reads";
    case BmpError::OutOfMemory:
        return "the bitmap could not be made at the picture's size";
    case BmpError::ConversionFailed:
        return "the picture could not be drawn into the bitmap";
    }
    return "unknown error";
}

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
    if (streamOffset < 0 || streamLength < 1 || streamOffset > inStream.size()
        || streamLength > inStream.size() - streamOffset)
        return Fail(BmpError::BadRange, cHost);
    const std::span<const std::uint8_t> bytes
        = modParsers::ByteSpan(inStream).subspan(std::size_t(streamOffset), std::size_t(streamLength));
    switch (ReadBitmap(bytes, cHost)) {
    case Outcome::Read:
        return true;
    case Outcome::Refused:
        return Fail(BmpError::BadSize, cHost);
    case Outcome::Truncated:
        return Fail(BmpError::BadPixelData, cHost);
    case Outcome::NotRead:
        break;
    }
    const StdPicture picture = modParsers::PictureFromBytes(inStream, streamOffset, streamLength);
    if (picture.Handle() == 0)
        return Fail(BmpError::NotReadable, cHost);
    return ConvertstdPicTo32bpp(&picture, QImage(), cHost, 0);
}

cBMPparser::Outcome cBMPparser::ReadBitmap(std::span<const std::uint8_t> bytes, c32bppDIB& cHost)
{
    if (!isBitmapSignature(bytes) || bytes.size() < kHeaderBytes)
        return Outcome::NotRead;
    const Header header{readLe<std::int32_t>(bytes, kDataOffsetAt), readLe<std::int32_t>(bytes, kWidthAt),
                        readLe<std::int32_t>(bytes, kHeightAt), readLe<std::uint16_t>(bytes, kBitCountAt),
                        readLe<std::uint32_t>(bytes, kCompressionAt)};
    if (header.width < 1 || header.height == 0)
        return Outcome::Refused;

    if (header.bitCount != 32 || header.compression != 0)
        return Outcome::NotRead;
    // The pixel rows must lie inside the stream; divided rather than
    // multiplied, so that no header value can wrap round.
    const std::int64_t rowBytes = modParsers::RowBytes(header.bitCount, header.width);
    const std::int64_t rows = header.height < 0 ? -std::int64_t(header.height) : header.height;
    const std::int64_t length = std::int64_t(bytes.size());
    const bool holdsPixels = rowBytes > 0 && header.dataOffset >= 0 && header.dataOffset <= length
        && rows <= (length - header.dataOffset) / rowBytes;
    if (!holdsPixels)
        return Outcome::Truncated;
    return Read32bpp(bytes, header, cHost) ? Outcome::Read : Outcome::NotRead;
}

bool cBMPparser::Read32bpp(std::span<const std::uint8_t> bytes, const Header& header, c32bppDIB& cHost)
{
    // ReadBitmap bounded the rows by the stream's length, so they fit 32 bits.
    const bool bottomUp = header.height > 0;
    const std::int32_t rows = bottomUp ? header.height : -header.height;
    if (!cHost.InitializeDIB(header.width, rows)) {
        error_ = BmpError::OutOfMemory;
        return false;
    }
    const std::size_t rowBytes = std::size_t(header.width) * 4;
    const std::uint8_t* data = bytes.data() + header.dataOffset;
    for (std::int32_t i = 0; i < rows; ++i) {
        // Bottom-up files store the bottom row first, top-down ones the top row.
        std::span<std::uint8_t> row = bottomUp ? cHost.StoredRow(i) : cHost.Row(i);
        std::memcpy(row.data(), data + std::size_t(i) * rowBytes, rowBytes);
    }
    classify(cHost);
    return true;
}

bool cBMPparser::ConvertstdPicTo32bpp(const StdPicture* stdPic, const QImage& Handle, c32bppDIB& cHost,
                                      std::int32_t /*bitCount*/)
{
    error_ = BmpError::None;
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
    const std::size_t rowBytes = std::size_t(handle.width()) * 4;
    for (int y = 0; y < handle.height(); ++y)
        std::memcpy(cHost.Row(y).data(), pixels.constScanLine(y), rowBytes);
    if (withAlpha) {
        classify(cHost);
        return true;
    }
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
    cHost.LoadDIBinDC(false);
    if (!drawn)
        return Fail(BmpError::ConversionFailed, cHost);

    const bool metafile = picture.Type() == StdPicture::Metafile || picture.Type() == StdPicture::EnhMetafile;
    if (metafile) {
        cHost.SetAlpha(opaqueWhereDrawn(cHost));
    } else {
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
