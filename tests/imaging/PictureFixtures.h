#pragma once

// Picture files built in code for the loader tests: BMP headers with any
// field, TIFFs through libtiff, and the formats Qt writes.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryFile>
#include <QtEndian>

#include <tiffio.h>

#include <cstdint>
#include <vector>

namespace fixtures {

// Straight B, G, R, A pixels of a BMP, listed top row first.
struct Bgra {
    std::uint8_t b, g, r, a;
};

// A 32-bit BI_RGB bitmap of width x rows.size() / width pixels. bottomUp
// stores the rows bottom-up (positive height), else top-down (negative).
// dataOffset, the header height and the length can be overridden to build
// hostile files.
struct BmpFields {
    int width = 2;
    std::vector<Bgra> pixels; // top row first
    bool bottomUp = true;
    std::int32_t dataOffset = 54;
    std::int32_t heightOverride = 0; // 0: from pixels
    std::int32_t widthOverride = 0;  // 0: from width
    std::uint16_t bitCount = 32;
    std::uint32_t compression = 0;
};

inline QByteArray bmp32(const BmpFields& fields)
{
    const int rows = fields.width > 0 ? int(fields.pixels.size()) / fields.width : 0;
    QByteArray out(54, '\0');
    auto put32 = [&](int at, std::int32_t v) { qToLittleEndian(v, out.data() + at); };
    out[0] = 'B';
    out[1] = 'M';
    put32(10, fields.dataOffset);
    put32(14, 40);
    put32(18, fields.widthOverride ? fields.widthOverride : fields.width);
    put32(22, fields.heightOverride ? fields.heightOverride : (fields.bottomUp ? rows : -rows));
    qToLittleEndian<std::uint16_t>(1, out.data() + 26);
    qToLittleEndian<std::uint16_t>(fields.bitCount, out.data() + 28);
    put32(30, std::int32_t(fields.compression));
    if (fields.dataOffset > 54 && fields.dataOffset <= 4096) // a gap before the rows; larger offsets point past the end
        out.append(QByteArray(fields.dataOffset - 54, '\0'));
    for (int i = 0; i < rows; ++i) {
        const int y = fields.bottomUp ? rows - 1 - i : i;
        for (int x = 0; x < fields.width; ++x) {
            const Bgra& p = fields.pixels[std::size_t(y * fields.width + x)];
            out.append(char(p.b)).append(char(p.g)).append(char(p.r)).append(char(p.a));
        }
    }
    put32(2, std::int32_t(out.size()));
    return out;
}

// The bytes Qt writes for `image` in `format` ("png", "jpeg", "bmp", ...).
inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// A TIFF of straight RGBA (unassociated alpha) or RGB samples, written by
// libtiff; pixels are QRgb values, row by row.
inline QByteArray tiff(int width, int height, const std::vector<QRgb>& pixels, bool withAlpha)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.close();
    TIFF* tif = TIFFOpen(QFile::encodeName(file.fileName()).constData(), "w");
    if (!tif)
        return {};
    const uint16_t samples = withAlpha ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
    if (withAlpha) {
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    }
    std::vector<uint8_t> row(std::size_t(width) * samples);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[std::size_t(y * width + x)];
            uint8_t* s = row.data() + std::size_t(x) * samples;
            s[0] = uint8_t(qRed(p));
            s[1] = uint8_t(qGreen(p));
            s[2] = uint8_t(qBlue(p));
            if (withAlpha)
                s[3] = uint8_t(qAlpha(p));
        }
        TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
    }
    TIFFClose(tif);
    QFile in(file.fileName());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace fixtures
