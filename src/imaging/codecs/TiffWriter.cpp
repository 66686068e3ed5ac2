/*
 * Writes a 32-bit picture as a TIFF of 1, 4, 8, 24 or 32 bits a pixel. libtiff does its input and
 * output through small callbacks on the caller's device, which is left open. write checks the
 * arguments and opens the handle; encode sets the tags, then the colour map at the palette depths,
 * and feeds the rows from RowPacker top to bottom. The tags come first because libtiff sizes the
 * colour map and the strips from them.
 */
#include "imaging/codecs/TiffWriter.h"

#include "imaging/codecs/ColorQuantizer.h"

#include <tiffio.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace tavimo::TiffWriter {
namespace {

// libtiff writes through the device and seeks back to patch offsets, so the
// device must allow random access.
QIODevice& deviceOf(thandle_t handle) { return *static_cast<QIODevice*>(handle); }

// A device error is reported as zero bytes, which libtiff sees as a short read.
tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t size)
{
    const qint64 n = deviceOf(handle).read(static_cast<char*>(buffer), size);
    return n < 0 ? 0 : tmsize_t(n);
}

tmsize_t writeProc(thandle_t handle, void* buffer, tmsize_t size)
{
    return tmsize_t(deviceOf(handle).write(static_cast<const char*>(buffer), size));
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence)
{
    QIODevice& device = deviceOf(handle);
    const qint64 base = whence == SEEK_CUR ? device.pos() : whence == SEEK_END ? device.size() : 0;
    // A backward move arrives as a huge unsigned offset, and the cast makes it negative again:
    // from position 100, an offset of -8 gives 92.
    const qint64 target = base + qint64(offset);
    return target >= 0 && device.seek(target) ? toff_t(target) : toff_t(-1);
}

int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t handle) { return toff_t(deviceOf(handle).size()); }
// Returning 0 tells libtiff that the data cannot be mapped, so it goes through readProc instead.
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) { }

// Failures reach the caller as return values; libtiff's texts would only
// clutter the standard error stream.
int quietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    // TIFFClose returns nothing, so a write error met here could not be reported; encode flushes
    // beforehand for that reason.
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

TiffHandle openOn(QIODevice& device)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, quietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quietHandler, nullptr);
    TIFF* tif = TIFFClientOpenExt("device", "w", &device, readProc, writeProc, seekProc, closeProc, sizeProc,
                                  mapProc, unmapProc, options);
    // The handle keeps its own copy of the handlers, so the options can go whether or not opening
    // worked.
    TIFFOpenOptionsFree(options);
    return TiffHandle(tif);
}

uint16_t libtiffCompression(Compression c)
{
    switch (c) {
    case Compression::PackBits:
        return COMPRESSION_PACKBITS;
    case Compression::Lzw:
        return COMPRESSION_LZW;
    case Compression::CcittGroup3:
        return COMPRESSION_CCITTFAX3;
    case Compression::CcittGroup4:
        return COMPRESSION_CCITTFAX4;
    case Compression::None:
        break;
    }
    return COMPRESSION_NONE;
}

// One row of the picture in the file's sample layout.
class RowPacker {
public:
    // Keeps a reference to the image, which must outlive the packer.
    RowPacker(const QImage& image, int bitsPerPixel) : image_(image), bits_(bitsPerPixel)
    {
        if (bits_ == 4 || bits_ == 8)
            indexed_ = ColorQuantizer::quantize(image, std::size_t(1) << bits_);
        // Rounded up to whole bytes: 5 pixels at 4 bits are 20 bits, so 3 bytes.
        row_.resize((std::size_t(image.width()) * std::size_t(bits_) + 7) / 8);
    }

    const ColorQuantizer::IndexedPicture& indexed() const { return indexed_; }

    // The result points into row_, which the next call overwrites, so a row has to be written
    // before the next is packed.
    uint8_t* pack(int y)
    {
        const uchar* src = image_.constScanLine(y);
        const std::size_t w = std::size_t(image_.width());
        // The 1-bit and 4-bit cases only OR bits in; without this the previous row would show
        // through.
        std::fill(row_.begin(), row_.end(), 0);
        for (std::size_t x = 0; x < w; ++x) {
            const uchar* p = src + x * 4; // B, G, R, x
            switch (bits_) {
            case 1:
                // Grey 128 weighs exactly 128000 and counts as light, grey 127 becomes black. A
                // dark pixel 10 sets 0x20 in byte 1.
                if (!isLight(p))
                    row_[x / 8] |= uint8_t(0x80 >> (x % 8)); // min-is-white: 1 is black
                break;
            case 4:
                // The even pixel takes the high half: pixels 4 and 5 share byte 2, pixel 4 in its
                // upper four bits.
                row_[x / 2] |= uint8_t(indexAt(y, x) << (x % 2 == 0 ? 4 : 0));
                break;
            case 8:
                row_[x] = indexAt(y, x);
                break;
            default: {
                const std::size_t n = std::size_t(bits_) / 8;
                row_[x * n] = p[2];
                row_[x * n + 1] = p[1];
                row_[x * n + 2] = p[0];
                if (n == 4)
                    row_[x * n + 3] = 0xFF;
            }
            }
        }
        return row_.data();
    }

private:
    // Rec. 601 luma at or above half brightness.
    static bool isLight(const uchar* p) { return 299 * p[2] + 587 * p[1] + 114 * p[0] >= 128 * 1000; }
    uint8_t indexAt(int y, std::size_t x) const
    {
        // Indices run row after row without padding: at width 10, x 3 of row 2 is entry 23.
        return indexed_.indices[std::size_t(y) * std::size_t(image_.width()) + x];
    }

    const QImage& image_;
    int bits_;
    ColorQuantizer::IndexedPicture indexed_;
    std::vector<uint8_t> row_;
};

bool setColourMap(TIFF* tif, const ColorQuantizer::IndexedPicture& indexed, int bits)
{
    const std::size_t entries = std::size_t(1) << bits;
    std::vector<uint16_t> r(entries, 0), g(entries, 0), b(entries, 0);
    for (std::size_t i = 0; i < indexed.palette.size() && i < entries; ++i) {
        // TIFF colour maps hold 16-bit values, and 257 stretches the range exactly: 255 becomes
        // 65535. Entries beyond the palette stay 0, which is black.
        r[i] = uint16_t(qRed(indexed.palette[i]) * 257);
        g[i] = uint16_t(qGreen(indexed.palette[i]) * 257);
        b[i] = uint16_t(qBlue(indexed.palette[i]) * 257);
    }
    return TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data()) == 1;
}

bool setLayout(TIFF* tif, const QImage& image, uint16_t compression, int bits)
{
    const bool colour = bits >= 24;
    const uint16_t samples = bits == 32 ? 4 : colour ? 3 : 1;
    const uint16_t photometric = colour ? PHOTOMETRIC_RGB
        : bits == 1                     ? PHOTOMETRIC_MINISWHITE
                                        : PHOTOMETRIC_PALETTE;
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.width())) == 1
        && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.height())) == 1
        && TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(colour ? 8 : bits)) == 1
        && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples) == 1
        && TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric) == 1
        && TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG)) == 1
        && TIFFSetField(tif, TIFFTAG_COMPRESSION, compression) == 1
        && TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH)) == 1
        && TIFFSetField(tif, TIFFTAG_XRESOLUTION, 96.0) == 1
        && TIFFSetField(tif, TIFFTAG_YRESOLUTION, 96.0) == 1;
    if (ok && samples == 4) {
        // Declares the fourth sample as alpha not multiplied into the colours; pack fills it with
        // 0xFF, fully opaque.
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        ok = TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra) == 1;
    }
    // Comes last because the default strip height depends on the row size and compression set
    // above.
    return ok && TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0)) == 1;
}

bool encode(TIFF* tif, const QImage& image, uint16_t compression, int bits)
{
    if (!setLayout(tif, image, compression, bits))
        return false;
    RowPacker packer(image, bits);
    if ((bits == 4 || bits == 8) && !setColourMap(tif, packer.indexed(), bits))
        return false;
    for (int y = 0; y < image.height(); ++y)
        if (TIFFWriteScanline(tif, packer.pack(y), uint32_t(y), 0) < 0)
            return false;
    // Pushes out the last strip and the directory while a failure can still be returned.
    return TIFFFlush(tif) == 1;
}

// pack relies on this check: its default case takes bits / 8 as the samples per pixel, which fits
// only 24 and 32.
bool isDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

} // namespace

bool write(const QImage& opaque, Compression compression, int bitsPerPixel, QIODevice& out)
{
    if (opaque.isNull() || opaque.depth() != 32 || !isDepth(bitsPerPixel))
        return false;
    // CCITT coding knows two levels only, so the requested depth gives way to 1. A depth outside
    // isDepth, such as 16, has already been refused even for these.
    if (compression == Compression::CcittGroup3 || compression == Compression::CcittGroup4)
        bitsPerPixel = 1;

    if (out.isSequential() || !out.isWritable())
        return false;
    TiffHandle tif = openOn(out);
    return tif && encode(tif.get(), opaque, libtiffCompression(compression), bitsPerPixel);
}

} // namespace tavimo::TiffWriter
