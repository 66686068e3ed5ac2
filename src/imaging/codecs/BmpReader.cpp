/*
 * Decodes a BMP file held in memory into a bitmap of blue, green, red and alpha bytes. Read runs
 * the steps in a fixed order, header, compression, colour table, pixels, and an error in one stops
 * those after it. The steps share header_, encoding_ and palette_: the compression step picks the
 * encoding and the later ones branch on it. Plain rows go through ReadRows and ConvertRow,
 * run-length data through ReadRle, and both end in FinishAlpha, which settles alpha and image
 * type. After a failure the host holds no picture.
 */
#include "imaging/codecs/BmpReader.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/PictureLimits.h"
#include "imaging/codecs/modParsers.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace tavimo {
namespace {

// The file header: "BM", file size, two reserved words, the pixel data's offset.
constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kDataOffsetAt = 10;
// Info header sizes: OS/2 1.x (BITMAPCOREHEADER) and the Windows ones
// (BITMAPINFOHEADER, its V2 and V3 extensions with masks, V4, V5). OS/2 2.x
// headers are 16 to 64 bytes, cut after any of their fields.
constexpr std::uint32_t kCoreHeader = 12, kInfoHeader = 40, kV2Header = 52, kV3Header = 56, kV4Header = 108,
                        kV5Header = 124, kOs2MinHeader = 16, kOs2MaxHeader = 64;

// Compression values; OS/2 2.x gives 3 and 4 other meanings.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5,
                        kAlphaBitFields = 6;
constexpr std::uint32_t kOs2Huffman = 3, kOs2Rle24 = 4;

// Does no range check of its own: the caller must have made sure that at plus the size of T lies
// within the data.
template <typename T> T le(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return qFromLittleEndian<T>(bytes.data() + at);
}

bool isWindowsHeader(std::uint32_t size)
{
    return size == kInfoHeader || size == kV2Header || size == kV3Header || size == kV4Header
        || size == kV5Header;
}

// Sizes that both families could claim go to Windows. So 64 and 16 are OS/2, 40 is Windows
// although it lies between them, and 18 is neither.
bool isOs2Header(std::uint32_t size)
{
    return size == kCoreHeader
        || (size >= kOs2MinHeader && size <= kOs2MaxHeader && size % 4 == 0 && !isWindowsHeader(size));
}

// v of a channel whose largest value is max, as 8 bits, nearest.
std::uint8_t scaled(std::uint32_t v, std::uint32_t max)
{
    if (max == 255)
        return std::uint8_t(v);
    // Computes v * 255 / max rounded to nearest, with both sides doubled to add the half: 16 of 31
    // gives (8160 + 31) / 62 = 132. The product needs 64 bits because a mask can be 32 bits wide.
    // max must not be 0.
    return std::uint8_t((std::uint64_t(v) * 510 + max) / (std::uint64_t(max) * 2));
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
    case BmpError::BadHeader:
        return "the bitmap's info header has no known size, is cut short or gives planes other than 1";
    case BmpError::BadBitCount:
        return "the bitmap has a bit count other than 1, 2, 4, 8, 16, 24 or 32";
    case BmpError::BadCompression:
        return "the bitmap's compression is unknown or does not fit its bit count or row order";
    case BmpError::UnsupportedCompression:
        return "the bitmap holds embedded JPEG or PNG data, or OS/2 Huffman or 24-bit RLE data";
    case BmpError::BadColorTable:
        return "the bitmap's colour table runs past the end of the data";
    case BmpError::TooLarge:
        return "the bitmap has more pixels than a picture may hold";
    case BmpError::BadPixelData:
        return "the bitmap's pixel rows do not lie inside the data";
    case BmpError::NotReadable:
        return "neither a bitmap nor a picture the platform reads";
    case BmpError::OutOfMemory:
        return "the bitmap could not be made at the picture's size";
    case BmpError::ConversionFailed:
        return "the picture could not be drawn into the bitmap";
    }
    return "unknown error";
}

bool BmpReader::IsBitmap(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

BmpError BmpReader::Read(std::span<const std::uint8_t> bytes, c32bppDIB& host)
{
    data_ = bytes;
    // The old picture goes first, so a failed read never leaves it looking like the result.
    host.DestroyDIB();
    BmpError error = IsBitmap(bytes) ? ReadHeader() : BmpError::NotReadable;
    if (error == BmpError::None)
        error = ReadCompression();
    if (error == BmpError::None)
        error = ReadColorTable();
    if (error == BmpError::None) {
        const bool rle = encoding_ == Encoding::Rle8 || encoding_ == Encoding::Rle4;
        error = rle ? ReadRle(host) : ReadRows(host);
    }
    if (error != BmpError::None)
        host.DestroyDIB();
    // The span belongs to the caller and may not outlive this call, so it is not kept.
    data_ = {};
    return error;
}

BmpError BmpReader::ReadHeader()
{
    Header& h = header_;
    // 18 bytes are the file header plus the info header's own size field, the least needed to tell
    // which header follows. It also keeps the subtraction below from wrapping.
    if (data_.size() < kFileHeaderBytes + 4)
        return BmpError::BadHeader;
    h.infoSize = le<std::uint32_t>(data_, kFileHeaderBytes);
    if (!isWindowsHeader(h.infoSize) && !isOs2Header(h.infoSize))
        return BmpError::BadHeader;
    if (data_.size() - kFileHeaderBytes < h.infoSize)
        return BmpError::BadHeader;
    h.dataOffset = le<std::uint32_t>(data_, kDataOffsetAt);
    h.os2 = isOs2Header(h.infoSize);

    const std::size_t at = kFileHeaderBytes + 4;
    // Held in 64 bits so that a height of -2147483648 can be negated further down.
    std::int64_t height = 0;
    // The short header stores unsigned 16-bit sizes, so its height cannot be negative and its rows
    // are always bottom-up.
    if (h.infoSize == kCoreHeader) {
        h.width = le<std::uint16_t>(data_, at);
        height = le<std::uint16_t>(data_, at + 2);
        h.planes = le<std::uint16_t>(data_, at + 4);
        h.bitCount = le<std::uint16_t>(data_, at + 6);
    } else {
        h.width = le<std::int32_t>(data_, at);
        height = le<std::int32_t>(data_, at + 4);
        h.planes = le<std::uint16_t>(data_, at + 8);
        h.bitCount = le<std::uint16_t>(data_, at + 10);
        // A shortened OS/2 header may end before these fields. Compression occupies header bytes
        // 16 to 19 and the colour count bytes 32 to 35, hence the limits 20 and 36.
        if (h.infoSize >= 20)
            h.compression = le<std::uint32_t>(data_, at + 12);
        if (h.infoSize >= 36)
            h.colorsUsed = le<std::uint32_t>(data_, at + 28);
    }
    if (h.width < 1 || height == 0)
        return BmpError::BadSize;
    h.bottomUp = height > 0;
    h.rows = height > 0 ? height : -height;
    return h.planes == 1 ? BmpError::None : BmpError::BadHeader;
}

BmpError BmpReader::ReadCompression()
{
    Header& h = header_;
    const std::uint32_t c = h.compression;
    // Tested before the bit count, because embedded JPEG or PNG data may give a bit count of 0 and
    // would otherwise be reported as a bad bit count.
    if ((h.os2 && (c == kOs2Huffman || c == kOs2Rle24)) || (!h.os2 && (c == kJpeg || c == kPng)))
        return BmpError::UnsupportedCompression;
    const std::uint16_t bits = h.bitCount;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return BmpError::BadBitCount;

    const bool masked = bits == 16 || bits == 32;
    if (c == kRgb) {
        if (bits == 24)
            encoding_ = Encoding::Rgb24;
        else if (bits == 32)
            encoding_ = Encoding::Bgra32;
        else
            encoding_ = masked ? Encoding::Masked : Encoding::Indexed;
        if (bits == 16) { // 5 bits each, the top bit unused
            // Listed blue, green, red, alpha, the order in which ConvertRow writes the output
            // bytes.
            const std::uint32_t masks[4] = {0x001F, 0x03E0, 0x7C00, 0};
            for (int i = 0; i < 4; ++i)
                h.channels[std::size_t(i)] = channelOf(masks[i]);
        }
        return BmpError::None;
    }
    if (c == kRle8 || c == kRle4) {
        // Each run-length form has one fitting bit count, and a top-down file cannot use either,
        // since ReadRle moves only upwards.
        if (bits != (c == kRle8 ? 8 : 4) || !h.bottomUp)
            return BmpError::BadCompression;
        encoding_ = c == kRle8 ? Encoding::Rle8 : Encoding::Rle4;
        return BmpError::None;
    }
    if ((c == kBitFields || c == kAlphaBitFields) && !h.os2 && masked) {
        encoding_ = Encoding::Masked;
        return ReadMasks();
    }
    return BmpError::BadCompression;
}

BmpReader::Channel BmpReader::channelOf(std::uint32_t mask)
{
    if (mask == 0)
        return {};
    // For mask 0x03E0 the shift is 5 and the largest value 31. A mask of 0 has to leave earlier:
    // its shift would be 32, which is undefined for a 32-bit value.
    const int shift = std::countr_zero(mask);
    return {mask, shift, mask >> shift};
}

// Red, green, blue and alpha masks: inside a header of 52 bytes or more
// (alpha from 56 on), else right after the 40-byte header (alpha only for
// BI_ALPHABITFIELDS).
BmpError BmpReader::ReadMasks()
{
    Header& h = header_;
    // Byte 54 serves both cases: it is offset 40 inside a longer header and the first byte after a
    // 40-byte one.
    const std::size_t at = kFileHeaderBytes + kInfoHeader;
    const bool alphaBits = h.compression == kAlphaBitFields;
    std::size_t count = 3;
    if (h.infoSize >= kV3Header || (h.infoSize == kInfoHeader && alphaBits))
        count = 4;
    // Only here can the masks lie beyond what ReadHeader checked. Longer headers contain them: 40
    // + 12 = 52 for three, 40 + 16 = 56 for four.
    if (h.infoSize == kInfoHeader) {
        h.masksAfterHeader = count * 4;
        if (data_.size() < at + h.masksAfterHeader)
            return BmpError::BadHeader;
    }
    std::uint32_t masks[4] = {};
    for (std::size_t i = 0; i < count; ++i)
        masks[i] = le<std::uint32_t>(data_, at + 4 * i);
    // Stored red, green, blue, alpha; kept blue, green, red, alpha.
    h.channels = {channelOf(masks[2]), channelOf(masks[1]), channelOf(masks[0]), channelOf(masks[3])};
    h.hasAlpha = h.channels[3].max != 0;
    return BmpError::None;
}

BmpError BmpReader::ReadColorTable()
{
    Header& h = header_;
    // Starting from opaque black gives a defined colour to pixel indices beyond a short table.
    for (auto& entry : palette_)
        entry = {0, 0, 0, 255};
    if (encoding_ != Encoding::Indexed && encoding_ != Encoding::Rle8 && encoding_ != Encoding::Rle4)
        return BmpError::None;
    const std::size_t start = kFileHeaderBytes + h.infoSize + h.masksAfterHeader;
    const std::size_t entryBytes = h.infoSize == kCoreHeader ? 3 : 4;
    // Only bit counts up to 8 get here, so there are at most 256 entries. With no count given, the
    // gap before the pixels limits the table: a 12-byte header at 8 bits has it start at 26, and
    // pixels at 170 leave (170 - 26) / 3 = 48 entries.
    std::size_t count = std::size_t{1} << h.bitCount;
    if (h.colorsUsed != 0) {
        count = std::min<std::size_t>(count, h.colorsUsed);
    } else if (h.dataOffset >= start) {
        // No count given (always so in OS/2 1.x headers): the table fills
        // at most the space before the pixels.
        count = std::min(count, (h.dataOffset - start) / entryBytes);
    }
    if (start > data_.size() || count > (data_.size() - start) / entryBytes)
        return BmpError::BadColorTable;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data_.data() + start + i * entryBytes;
        // The fourth byte of a longer entry is ignored; table colours are opaque.
        palette_[i] = {e[0], e[1], e[2], 255};
    }
    return BmpError::None;
}

BmpError BmpReader::MakeHost(c32bppDIB& host) const
{
    const Header& h = header_;
    // The limit must be tested before the casts below, since a row count of 2147483648 does not
    // fit in 32 bits.
    if (!PictureLimits::Fits(h.width, h.rows))
        return BmpError::TooLarge;
    return host.InitializeDIB(std::int32_t(h.width), std::int32_t(h.rows)) ? BmpError::None
                                                                           : BmpError::OutOfMemory;
}

BmpError BmpReader::ReadRows(c32bppDIB& host)
{
    const Header& h = header_;
    // Divided rather than multiplied, so that no header value can wrap round.
    const std::int64_t rowBytes = modParsers::RowBytes(h.bitCount, std::int32_t(h.width));
    const std::size_t size = data_.size();
    // Runs before the bitmap is made, so a small file that claims a huge size fails without a
    // large allocation.
    if (h.dataOffset > size || h.rows > std::int64_t((size - h.dataOffset) / std::uint64_t(rowBytes)))
        return BmpError::BadPixelData;
    if (const BmpError error = MakeHost(host); error != BmpError::None)
        return error;
    const std::int32_t rows = std::int32_t(h.rows);
    for (std::int32_t i = 0; i < rows; ++i) {
        // Bottom-up files store the bottom row first, top-down ones the top row.
        const std::uint8_t* in = data_.data() + h.dataOffset + std::size_t(i) * std::size_t(rowBytes);
        ConvertRow(in, (h.bottomUp ? host.StoredRow(i) : host.Row(i)).data());
    }
    FinishAlpha(host, true);
    return BmpError::None;
}

// RLE8 and RLE4, bottom-up only: pairs of bytes. A count n > 0 repeats the
// index in the next byte n times (RLE4: its high and low nibble in turn); a
// count of 0 escapes: 0 ends the line, 1 the bitmap, 2 moves right and up by
// the next two bytes, n >= 3 gives n indices as stored, padded to 16 bits.
// Decoding ends at the end of the bitmap, at the end of the data, and at the
// first code that would move or write outside the picture.
BmpError BmpReader::ReadRle(c32bppDIB& host)
{
    const Header& h = header_;
    if (h.dataOffset > data_.size())
        return BmpError::BadPixelData;
    if (const BmpError error = MakeHost(host); error != BmpError::None)
        return error;
    const bool nibbles = encoding_ == Encoding::Rle4;
    const std::uint8_t* p = data_.data() + h.dataOffset;
    const std::uint8_t* const end = data_.data() + data_.size();
    const std::int64_t width = h.width, rows = h.rows;
    // x may come to rest at width and y at rows, one past the picture. Each code that writes
    // therefore checks both first, and row is reloaded only while y is inside.
    std::int64_t x = 0, y = 0;
    std::uint64_t written = 0;
    std::uint8_t* row = host.StoredRow(0).data();
    auto put = [&](unsigned index) {
        std::memcpy(row + 4 * x, palette_[index].data(), 4);
        ++x;
    };
    while (end - p >= 2) {
        const unsigned n = p[0], code = p[1];
        p += 2;
        if (n > 0) { // a run
            // Checked for the whole run before its first pixel, so a run that does not fit writes
            // nothing.
            if (y >= rows || std::int64_t(n) > width - x)
                break;
            for (unsigned i = 0; i < n; ++i)
                put(nibbles ? (i % 2 == 0 ? code >> 4 : code & 0x0F) : code);
            written += n;
        } else if (code == 0) { // end of line
            x = 0;
            if (++y < rows)
                row = host.StoredRow(std::int32_t(y)).data();
        } else if (code == 1) { // end of bitmap
            break;
        } else if (code == 2) { // delta
            // The skipped pixels are not written and not counted, which is how FinishAlpha learns
            // that the picture has gaps.
            if (end - p < 2 || std::int64_t(p[0]) > width - x || std::int64_t(p[1]) > rows - y)
                break;
            x += p[0];
            y += p[1];
            if (p[1] != 0 && y < rows)
                row = host.StoredRow(std::int32_t(y)).data();
            p += 2;
        } else { // absolute
            // Two RLE4 indices share a byte, so 5 indices take 3 bytes and, with padding, 4.
            const std::size_t bytes = nibbles ? (code + 1) / 2 : code;
            if (std::size_t(end - p) < bytes || y >= rows || std::int64_t(code) > width - x)
                break;
            for (unsigned i = 0; i < code; ++i)
                put(nibbles ? (i % 2 == 0 ? p[i / 2] >> 4 : p[i / 2] & 0x0F) : p[i]);
            written += code;
            // The padding byte may be missing at the very end of the data, so the step is held to
            // what remains.
            p += std::min<std::size_t>((bytes + 1) & ~std::size_t{1}, std::size_t(end - p));
        }
    }
    // The position only moves right or up, so no pixel is written twice and the count alone shows
    // whether all were reached.
    FinishAlpha(host, written == std::uint64_t(width) * std::uint64_t(rows));
    return BmpError::None;
}

void BmpReader::ConvertRow(const std::uint8_t* in, std::uint8_t* out) const
{
    const Header& h = header_;
    const std::size_t width = std::size_t(h.width);
    switch (encoding_) {
    case Encoding::Indexed: {
        // With 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0, so the high nibble comes first.
        // With 1 bit, pixel 10 is in byte 1 and shifted by 5.
        const unsigned bits = h.bitCount, perByte = 8 / bits, mask = (1u << bits) - 1;
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            // Most significant bits first.
            const unsigned shift = 8 - bits * unsigned(x % perByte + 1);
            std::memcpy(out, palette_[(in[x / perByte] >> shift) & mask].data(), 4);
        }
        break;
    }
    case Encoding::Rgb24:
        for (std::size_t x = 0; x < width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
        break;
    case Encoding::Bgra32:
        // The file's byte order is already the bitmap's. The fourth byte may be alpha or filler,
        // which FinishAlpha decides once all rows are in.
        std::memcpy(out, in, width * 4);
        break;
    case Encoding::Masked: {
        const bool wide = h.bitCount == 32;
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            const std::uint32_t pixel = wide ? qFromLittleEndian<std::uint32_t>(in + 4 * x)
                                             : qFromLittleEndian<std::uint16_t>(in + 2 * x);
            for (std::size_t c = 0; c < 3; ++c) {
                const Channel& ch = h.channels[c];
                // A channel without a mask becomes 0, which also keeps scaled from dividing by 0.
                out[c] = ch.max == 0 ? 0 : scaled((pixel & ch.mask) >> ch.shift, ch.max);
            }
            const Channel& a = h.channels[3];
            out[3] = h.hasAlpha ? scaled((pixel & a.mask) >> a.shift, a.max) : 255;
        }
        break;
    }
    // Read sends these encodings to ReadRle, which writes pixels itself.
    case Encoding::Rle8:
    case Encoding::Rle4:
        break;
    }
}

// complete: every pixel was written (false only for RLE).
void BmpReader::FinishAlpha(c32bppDIB& host, bool complete) const
{
    const std::span<std::uint8_t> pixels = host.BitsPointer();
    if (encoding_ == Encoding::Bgra32) {
        std::int32_t type = c32bppDIB::imgBlank; // anything but -1 asks for the test
        host.SetAlpha(modParsers::ClassifyAlpha(pixels, true, type));
        host.SetImageType(type);
        return;
    }
    if (!complete) {
        // Colours from the table are opaque; the unwritten pixels are all zero.
        host.SetAlpha(true);
        host.SetImageType(c32bppDIB::imgBmpPARGB);
        return;
    }
    // All three stay false for a file without an alpha mask, which then falls through to the
    // opaque result at the end.
    bool anyTransparent = false, anyOpaque = false, anyPartial = false;
    if (header_.hasAlpha) {
        for (std::size_t i = 3; i < pixels.size(); i += 4) {
            anyTransparent |= pixels[i] == 0;
            anyOpaque |= pixels[i] == 255;
            anyPartial |= pixels[i] != 0 && pixels[i] != 255;
        }
    }
    // As for every reader: an alpha channel of one value, 0 or 255, carries nothing.
    if (anyPartial || (anyTransparent && anyOpaque)) {
        // The masks gave straight colours while the bitmap holds premultiplied ones. The division
        // truncates: 200 at alpha 128 becomes 100.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const unsigned a = pixels[i + 3];
            for (std::size_t c = 0; c < 3; ++c)
                pixels[i + c] = std::uint8_t(pixels[i + c] * a / 255);
        }
        host.SetAlpha(true);
        host.SetImageType(c32bppDIB::imgBmpARGB);
        return;
    }
    // Here this means that every alpha is 0, the mixed cases having returned above. Raising them
    // to 255 keeps the colours visible.
    if (anyTransparent)
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
    host.SetAlpha(false);
    host.SetImageType(c32bppDIB::imgBitmap);
}

} // namespace tavimo
