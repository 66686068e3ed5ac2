/*
 * Packs images into the bytes of an icon or cursor file, in memory only. Both entry points go
 * through one routine that writes a header, a 16-byte record per image and then the bitmaps in the
 * same order. The bitmaps are encoded first, because each record states the size and offset of its
 * own. Numbers are written low byte first, whatever the host's byte order.
 */
#include "IconFile.h"

#include <cstdint>

namespace tavimo::gallery::IconFile {
namespace {

void put16(QByteArray& out, std::uint32_t v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// BITMAPINFOHEADER with twice the height (colour rows and mask), then the
// colour rows bottom-up, then the mask rows bottom-up, each padded to four
// bytes. A mask bit is set where the pixel is fully transparent.
QByteArray entryBitmap(const QImage& source)
{
    // Gallery images are premultiplied; this restores straight alpha and lets each scan line be
    // read as QRgb values.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    // One bit per pixel, rounded up to whole 32-bit words: width 16 takes 4 bytes, width 48 takes
    // 8.
    const int maskRow = ((w + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, std::uint32_t(w));
    put32(out, std::uint32_t(h * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, std::uint32_t(w * h * 4 + maskRow * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // Readers that combine colour and mask by AND and XOR leave the background untouched
            // only where the colour is zero.
            const QRgb c = qAlpha(row[x]) == 0 ? 0 : row[x];
            out.append(char(qBlue(c)));
            out.append(char(qGreen(c)));
            out.append(char(qRed(c)));
            out.append(char(qAlpha(c)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray bits(maskRow, '\0');
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        out.append(bits);
    }
    return out;
}

QByteArray file(std::uint16_t type, const std::vector<QImage>& images, QPoint hotSpot)
{
    for (const QImage& image : images)
        if (image.isNull() || image.width() > 256 || image.height() > 256)
            return {};
    QByteArray out;
    put16(out, 0);
    put16(out, type);
    put16(out, std::uint16_t(images.size()));
    std::vector<QByteArray> bitmaps;
    for (const QImage& image : images)
        bitmaps.push_back(entryBitmap(image));
    // Offsets count from the start of the file. With two images the first bitmap starts at 38; if
    // it is 16 by 16 it takes 1128 bytes, so the second starts at 1166.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.append(char(images[i].width() & 0xFF)); // 0 stands for 256
        out.append(char(images[i].height() & 0xFF));
        out.append(char(0)); // no palette
        out.append(char(0));
        // Cursor records hold the hot spot where icon records hold planes and bit depth.
        if (type == 2) {
            put16(out, std::uint16_t(hotSpot.x()));
            put16(out, std::uint16_t(hotSpot.y()));
        } else {
            put16(out, 1);
            put16(out, 32);
        }
        put32(out, std::uint32_t(bitmaps[i].size()));
        put32(out, offset);
        offset += std::uint32_t(bitmaps[i].size());
    }
    for (const QByteArray& b : bitmaps)
        out.append(b);
    return out;
}

} // namespace

QByteArray icon(const std::vector<QImage>& images) { return file(1, images, {}); }

QByteArray cursor(const QImage& image, QPoint hotSpot) { return file(2, {image}, hotSpot); }

} // namespace tavimo::gallery::IconFile
