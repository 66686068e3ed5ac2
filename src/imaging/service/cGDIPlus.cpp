#include "imaging/service/cGDIPlus.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/DrawSurface.h"
#include "imaging/bitmap/ImagingSwitches.h"
#include "imaging/bitmap/PictureLimits.h"
#include "imaging/codecs/BmpReader.h"
#include "imaging/codecs/BmpWriter.h"
#include "imaging/codecs/cBMPparser.h"
#include "imaging/codecs/cGIFparser.h"
#include "imaging/codecs/cPNGparser.h"
#include "imaging/codecs/GifWriter.h"
#include "imaging/codecs/JpegWriter.h"
#include "imaging/codecs/modParsers.h"
#include "imaging/codecs/TiffWriter.h"
#include "imaging/render/BlendKernels.h"
#include "imaging/render/ColorMatrix.h"
#include "platform/core/PathResolver.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <png.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

namespace tavimo {
namespace {

std::atomic<int> running{0};
std::atomic<std::uint32_t> lastToken{0};

bool present() { return ImagingSwitches::current().servicePresent; }

// An operation's use of the service: the caller's token, or one started for
// the operation and shut down when it ends.
class ServiceSession {
public:
    explicit ServiceSession(std::uint32_t callerToken) : token_(callerToken)
    {
        if (token_ == 0)
            own_ = cGDIPlus().StartOrShutdown(token_, false);
    }
    ~ServiceSession()
    {
        if (own_)
            cGDIPlus().StartOrShutdown(token_, true);
    }
    ServiceSession(const ServiceSession&) = delete;
    ServiceSession& operator=(const ServiceSession&) = delete;

    bool ok() const { return token_ != 0 && present(); }

private:
    std::uint32_t token_;
    bool own_ = false;
};

struct EncoderEntry {
    const char16_t* mime;
    cGDIPlus::Encoder encoder;
};
constexpr std::array<EncoderEntry, 5> kEncoders{{
    {u"image/bmp", cGDIPlus::Encoder::Bmp},
    {u"image/jpeg", cGDIPlus::Encoder::Jpeg},
    {u"image/gif", cGDIPlus::Encoder::Gif},
    {u"image/tiff", cGDIPlus::Encoder::Tiff},
    {u"image/png", cGDIPlus::Encoder::Png},
}};

TiffWriter::Compression tiffCompression(int serviceValue)
{
    switch (serviceValue) {
    case 2:
        return TiffWriter::Compression::Lzw;
    case 3:
        return TiffWriter::Compression::CcittGroup3;
    case 4:
        return TiffWriter::Compression::CcittGroup4;
    case 5:
        return TiffWriter::Compression::PackBits;
    default:
        return TiffWriter::Compression::None;
    }
}

bool writeBytes(QIODevice& device, const QByteArray& bytes)
{
    return !bytes.isEmpty() && device.write(bytes) == bytes.size();
}

// Pixel formats the service reports as 32-bit with alpha.
bool isAlphaFormat32(QImage::Format format)
{
    switch (format) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return true;
    default:
        return false;
    }
}

// Fills host with `decoded`, premultiplied by c * a / 255 truncated, as every
// reader of the program premultiplies (Qt's own conversion rounds).
bool fillHost(const QImage& decoded, c32bppDIB& host)
{
    if (!host.InitializeDIB(decoded.width(), decoded.height()))
        return false;
    const bool premultiplied = decoded.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage straight = premultiplied ? decoded : decoded.convertToFormat(QImage::Format_ARGB32);
    if (straight.isNull())
        return false;
    const std::size_t rowBytes = std::size_t(decoded.width()) * 4;
    for (int y = 0; y < decoded.height(); ++y) {
        std::span<std::uint8_t> row = host.Row(y);
        std::memcpy(row.data(), straight.constScanLine(y), rowBytes);
        if (premultiplied)
            continue;
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            const unsigned a = row[i + 3];
            for (std::size_t c = 0; c < 3; ++c)
                row[i + c] = std::uint8_t(row[i + c] * a / 255);
        }
    }
    return true;
}

// Decoders allocate before they read; the picture itself is bounded by
// c32bppDIB::MaxPixelBytes, but a decoder's own buffers (16-bit samples, a
// palette image plus its expansion) may need several times that.
constexpr int kDecoderAllocationLimitMiB = 4 * int(c32bppDIB::MaxPixelBytes >> 20);

bool decode(QImageReader& reader, QImage& decoded)
{
    if (QImageReader::allocationLimit() < kDecoderAllocationLimitMiB)
        QImageReader::setAllocationLimit(kDecoderAllocationLimitMiB);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid()
        && std::uint64_t(size.width()) * std::uint64_t(size.height()) * 4 > c32bppDIB::MaxPixelBytes)
        return false;
    return reader.read(&decoded) && !decoded.isNull();
}

// PNG through libpng, held to the own reader's limits: the chunks' layout
// is checked before anything is allocated, a stream with more data than its
// rows can need is left to the own reader (which stops at the last row),
// ancillary chunks are skipped unread (no text or profile is decompressed),
// and no chunk may claim more than a bitmap's memory. Rows go straight into
// the bitmap and are premultiplied there, c * a / 255 truncated; decoding
// stops at the last row.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t n)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->size - source->pos < n)
        png_error(png, "read past the end");
    std::memcpy(out, source->data + source->pos, n);
    source->pos += n;
}

void premultiplyRow(std::uint8_t* p, std::size_t pixels)
{
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255)
            continue;
        p[0] = std::uint8_t(p[0] * a / 255);
        p[1] = std::uint8_t(p[1] * a / 255);
        p[2] = std::uint8_t(p[2] * a / 255);
    }
}

// Kept free of C++ objects with destructors: libpng leaves by longjmp.
bool readPngRows(png_structp png, png_infop info, c32bppDIB& host, bool& alpha)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // libpng keeps two rows at the source's depth: a picture of a few
    // enormous rows is left to the own reader.
    const std::size_t picture = std::size_t{width} * height * 4;
    if (!PictureLimits::Fits(width, height)
        || 2 * png_get_rowbytes(png, info) > std::max(picture / 4, std::size_t{16} << 20))
        return false;
    const int colorType = png_get_color_type(png, info);
    alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Every pixel is written before the picture is used (the passes of an
    // interlaced one together cover them all); a failure destroys it.
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4
        || !host.initializeUncleared(std::int32_t(width), std::int32_t(height)))
        return false;
    std::uint8_t* const pixels = host.BitsPointer().data();
    const std::size_t stride = std::size_t{width} * 4;
    // Without alpha or tRNS every alpha byte is the filler's 255.
    if (passes == 1) {
        for (png_uint_32 y = 0; y < height; ++y) {
            std::uint8_t* row = pixels + y * stride;
            png_read_row(png, row, nullptr);
            if (alpha)
                premultiplyRow(row, width);
        }
        return true;
    }
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, pixels + y * stride, nullptr);
    if (alpha)
        for (png_uint_32 y = 0; y < height; ++y)
            premultiplyRow(pixels + y * stride, width);
    return true;
}

bool decodePng(const QByteArray& bytes, c32bppDIB& host, bool& alpha)
{
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             std::size_t(bytes.size()));
    std::size_t rowData = 0;
    std::size_t streamData = 0;
    if (cPNGparser::CheckLayout(data, &rowData, &streamData) != PngError::None
        || streamData > rowData + rowData / 64 + 1024)
        return false;
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
        [](png_structp, png_const_charp) {});
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    bool read = false;
    if (info != nullptr) {
        PngSource source{data.data(), data.size(), 0};
        png_set_read_fn(png, &source, &readPngBytes);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        static const png_byte ancillary[]
            = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0"
              "sTER\0tEXt\0tIME\0zTXt";
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, ancillary, int(sizeof ancillary / 5));
        png_set_chunk_malloc_max(png, PictureLimits::MaxPixelBytes);
        read = readPngRows(png, info, host, alpha);
    }
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return read;
}

bool isPng(const QByteArray& bytes) { return bytes.startsWith("\x89PNG\r\n\x1A\n"); }

// The matrix of grayscale formula and brightness (both may be off: none).
std::optional<ColorMatrix> adjustmentMatrix(std::int32_t grayScale, float lightAdjustment)
{
    if (grayScale == -1 && lightAdjustment == 0.0f)
        return std::nullopt;
    ColorMatrix m = ColorMatrix::identity();
    if (grayScale != -1) {
        const BlendKernels::GrayScaleWeights w = BlendKernels::GetGrayScaleWeights(grayScale);
        for (int c = ColorMatrix::Red; c <= ColorMatrix::Blue; ++c) {
            m.at(ColorMatrix::Red, c) = w.red;
            m.at(ColorMatrix::Green, c) = w.green;
            m.at(ColorMatrix::Blue, c) = w.blue;
        }
    }
    for (int c = ColorMatrix::Red; c <= ColorMatrix::Blue; ++c)
        m.at(ColorMatrix::Constant, c) = lightAdjustment / 100.0f;
    return m;
}

// Draws `tile` (its sourceRect) through `painter` with the service's
// placement: mirrored by the signs of the destination size, turned by angle
// about the destination's centre.
void drawPlaced(QPainter& painter, const QImage& tile, const QRectF& sourceRect, float angle,
                bool highQuality, std::int32_t destX, std::int32_t destY, std::int32_t destWidth,
                std::int32_t destHeight)
{
    const bool mirrorX = destWidth < 0, mirrorY = destHeight < 0;
    const double w = std::abs(double(destWidth)), h = std::abs(double(destHeight));
    // Unturned, the picture fills the rectangle from destX, destY whatever the
    // mirroring; turned, a mirrored axis has its centre before destX, destY.
    double cx = destX + w / 2, cy = destY + h / 2;
    if (angle != 0.0f) {
        cx = mirrorX ? destX - w / 2 : cx;
        cy = mirrorY ? destY - h / 2 : cy;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, highQuality);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(cx, cy);
    if (angle != 0.0f)
        painter.rotate(double(angle));
    painter.scale(mirrorX ? -1 : 1, mirrorY ? -1 : 1);
    painter.drawImage(QRectF(-w / 2, -h / 2, w, h), tile, sourceRect);
    painter.restore();
}

} // namespace

int cGDIPlus::runningTokens() { return running; }

bool cGDIPlus::StartOrShutdown(std::uint32_t& gdiToken, bool ShutDown) const
{
    if (ShutDown) {
        if (gdiToken != 0)
            --running;
        return true;
    }
    if (!present()) {
        gdiToken = 0;
        return false;
    }
    std::uint32_t token = ++lastToken;
    if (token == 0)
        token = ++lastToken; // after wrapping round, 0 stays "none"
    gdiToken = token;
    ++running;
    return true;
}

bool cGDIPlus::isGDIplusOk(std::uint32_t& gdiToken, bool KeepToken) const
{
    if (!StartOrShutdown(gdiToken, false))
        return false;
    if (!KeepToken)
        StartOrShutdown(gdiToken, true);
    return true;
}

int cGDIPlus::FindEncoder(QStringView mimeType, Encoder& encoder) const
{
    for (std::size_t i = 0; i < kEncoders.size(); ++i)
        if (mimeType.compare(QStringView(kEncoders[i].mime), Qt::CaseInsensitive) == 0) {
            encoder = kEncoders[i].encoder;
            return int(i) + 1;
        }
    return -1;
}

bool cGDIPlus::SaveImageToDevice(const QImage& bitmap, QIODevice& device, Encoder encoder,
                                 const EncoderParameters& parameters) const
{
    if (bitmap.isNull())
        return false;
    const bool native = bitmap.format() == QImage::Format_RGB32
        || bitmap.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = native ? bitmap : bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    switch (encoder) {
    case Encoder::Bmp:
        return writeBytes(device,
                          BmpWriter::encode(pixels, pixels.format() == QImage::Format_RGB32 ? 24 : 32));
    case Encoder::Jpeg:
        return JpegWriter::write(pixels, std::clamp(parameters.quality.value_or(75), 0, 100), device);
    case Encoder::Gif:
        return GifWriter::write(pixels, device);
    case Encoder::Tiff:
        return TiffWriter::write(pixels, tiffCompression(parameters.compression.value_or(2)),
                                 parameters.colorDepth.value_or(24), device);
    case Encoder::Png: {
        QImageWriter writer(&device, "png");
        return writer.write(pixels);
    }
    }
    return false;
}

bool cGDIPlus::SaveImageToFile(const QImage& bitmap, const QString& FileName, Encoder encoder,
                               const EncoderParameters& parameters) const
{
    QSaveFile file(FileName);
    if (FileName.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    if (!SaveImageToDevice(bitmap, file, encoder, parameters)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool cGDIPlus::SaveToPNG(const QString& FileName, QByteArray& outStream, const c32bppDIB& cHost,
                         std::uint32_t GlobalToken) const
{
    if (cHost.Handle() == 0)
        return false;
    ServiceSession session(GlobalToken);
    Encoder png;
    if (!session.ok() || FindEncoder(u"image/png", png) < 0)
        return false;
    if (!FileName.isEmpty())
        return SaveImageToFile(cHost.Image(), FileName, png, {});
    outStream.clear();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !SaveImageToDevice(cHost.Image(), buffer, png, {}))
        return false;
    outStream = bytes;
    return true;
}

bool cGDIPlus::LoadPicture(const QString& FileName, const QByteArray& inStream, c32bppDIB& cHost,
                           std::uint32_t GlobalToken) const
{
    ServiceSession session(GlobalToken);
    QImage decoded;
    bool loaded = false;
    if (session.ok()) {
        // A file is read whole, within the picture file limit, and only when
        // it is a regular file: what is decoded is always bytes in memory.
        QByteArray bytes = inStream;
        if (!FileName.isEmpty()) {
            PathResolver::ReadResult read = PathResolver::readFile(FileName, PictureLimits::MaxFileBytes);
            if (!read.ok()) {
                cHost.DestroyDIB();
                return false;
            }
            bytes = std::move(read.bytes);
        }
        if (isPng(bytes)) {
            bool alpha = false;
            if (!decodePng(bytes, cHost, alpha)) {
                cHost.DestroyDIB();
                return false;
            }
            cHost.SetAlpha(alpha);
            cHost.SetImageType(c32bppDIB::imgPNG);
            return true;
        }
        // The platform decoders read damaged GIF and BMP files in part and
        // leave the pixels they never reached as they found them; the own
        // readers refuse those or read them within their bounds.
        if (const std::span<const std::uint8_t> span = modParsers::ByteSpan(bytes);
            cGIFparser::IsGif(span) || BmpReader::IsBitmap(span)) {
            const bool read = cGIFparser::IsGif(span)
                ? cGIFparser().LoadStream(span, cHost)
                : cBMPparser().LoadStream(bytes, cHost, 0, qsizetype(bytes.size()));
            if (!read || cHost.Handle() == 0) {
                cHost.DestroyDIB();
                return false;
            }
            return true;
        }
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        loaded = decode(reader, decoded);
    }
    if (!loaded || !fillHost(decoded, cHost)) {
        cHost.DestroyDIB();
        return false;
    }
    cHost.SetAlpha(isAlphaFormat32(decoded.format()));
    cHost.SetImageType(c32bppDIB::imgPNG);
    return true;
}

bool cGDIPlus::DrawPicture(const c32bppDIB& source, DrawSurface& destination, float Angle,
                           std::int32_t Opacity, std::int32_t destX, std::int32_t destY,
                           std::int32_t destWidth, std::int32_t destHeight, std::int32_t SrcX,
                           std::int32_t SrcY, std::int32_t srcWidth, std::int32_t srcHeight, bool highQuality,
                           std::int32_t grayScale, std::uint32_t GlobalToken, float LightAdjustment) const
{
    if (Opacity == 0)
        return true;
    ServiceSession session(GlobalToken);
    const QImage& picture = source.Image();
    const QRect sourceRect(SrcX, SrcY, srcWidth, srcHeight);
    if (!session.ok() || picture.isNull() || !destination.isValid() || sourceRect.isEmpty()
        || !picture.rect().contains(sourceRect) || destWidth == 0 || destHeight == 0)
        return false;

    std::optional<ColorMatrix> matrix = adjustmentMatrix(grayScale, LightAdjustment);
    if (Angle != 0.0f || Opacity != 100) {
        if (!matrix)
            matrix = adjustmentMatrix(-1, LightAdjustment).value_or(ColorMatrix::identity());
        matrix->at(ColorMatrix::AlphaChannel, ColorMatrix::AlphaChannel) = float(Opacity) / 100.0f;
    }
    QImage tile = picture;
    QRectF tileRect(sourceRect);
    if (matrix) {
        // The adjusted copy is written straight from the picture: one pass.
        tile = QImage(sourceRect.size(), QImage::Format_ARGB32_Premultiplied);
        if (tile.isNull())
            return false; // no memory for the adjusted copy
        matrix->apply(subView(viewOf(picture), SrcX, SrcY, srcWidth, srcHeight), viewOf(tile));
        tileRect = QRectF(tile.rect());
    }

    if (QPainter* open = destination.painter()) {
        drawPlaced(*open, tile, tileRect, Angle, highQuality, destX, destY, destWidth, destHeight);
        return true;
    }
    QPainter painter(destination.image());
    if (!painter.isActive())
        return false;
    drawPlaced(painter, tile, tileRect, Angle, highQuality, destX, destY, destWidth, destHeight);
    return true;
}

} // namespace tavimo
