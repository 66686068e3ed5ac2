/*
 * Builds a whole BMP file in one buffer: encode checks the image and the resulting size, has the
 * headers written at the front, then copies each scan line to its mirrored place behind them.
 * writeHeaders sets only the fields that are not zero, so it needs a buffer that is already
 * zeroed.
 */
#include "imaging/codecs/BmpWriter.h"

#include "imaging/codecs/modParsers.h"

#include <QtEndian>

#include <cstring>
#include <limits>

namespace tavimo::BmpWriter {
namespace {

void put16(char* at, std::uint16_t v) { qToLittleEndian(v, at); }
void put32(char* at, std::int32_t v) { qToLittleEndian(v, at); }

void writeHeaders(char* out, std::int32_t width, std::int32_t height, int bitCount, std::int32_t dataSize)
{
    out[0] = 'B';
    out[1] = 'M';
    put32(out + 2, HeaderBytes + dataSize);
    put32(out + 10, HeaderBytes);
    put32(out + 14, 40);
    put32(out + 18, width);
    put32(out + 22, height); // positive: rows bottom-up
    put16(out + 26, 1);
    put16(out + 28, std::uint16_t(bitCount));
    put32(out + 34, dataSize);
}

void writeRow(char* out, const uchar* row, int width, int bitCount)
{
    if (bitCount == 32) {
        std::memcpy(out, row, std::size_t(width) * 4);
        return;
    }
    for (int x = 0; x < width; ++x) {
        std::memcpy(out, row, 3);
        out += 3;
        row += 4;
    }
}

} // namespace

QByteArray encode(const QImage& image, int bitCount)
{
    if (image.isNull() || image.depth() != 32 || (bitCount != 24 && bitCount != 32))
        return {};
    const std::int64_t rowBytes = modParsers::RowBytes(std::uint32_t(bitCount), image.width());
    const std::int64_t dataSize = rowBytes * image.height();
    // Leaving room for the 54 header bytes keeps the sum HeaderBytes + dataSize in writeHeaders
    // within 32 signed bits.
    if (rowBytes == 0 || dataSize > std::numeric_limits<std::int32_t>::max() - HeaderBytes)
        return {};

    QByteArray out(qsizetype(HeaderBytes + dataSize), '\0');
    writeHeaders(out.data(), image.width(), image.height(), bitCount, std::int32_t(dataSize));
    for (int y = 0; y < image.height(); ++y) {
        // The top row is stored last: with a height of 3, y = 0 goes to 54 + 2 * rowBytes and y =
        // 2 to 54.
        char* stored = out.data() + HeaderBytes + qsizetype(image.height() - 1 - y) * rowBytes;
        writeRow(stored, image.constScanLine(y), image.width(), bitCount);
    }
    return out;
}

} // namespace tavimo::BmpWriter
