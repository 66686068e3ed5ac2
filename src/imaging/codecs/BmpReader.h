#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavimo {

class c32bppDIB;

// Why a stream gave no picture through the BMP reader.
enum class BmpError : std::uint8_t {
    None,
    BadRange,               // offset and length do not lie inside the bytes
    BadSize,                // a width below 1 or a height of 0
    BadHeader,              // an info header of no known size, cut short, or planes other than 1
    BadBitCount,            // a bit count other than 1, 2, 4, 8, 16, 24 or 32
    BadCompression,         // an unknown compression, one the bit count cannot have, or RLE stored top-down
    UnsupportedCompression, // embedded JPEG or PNG, OS/2 Huffman or 24-bit RLE
    BadColorTable,          // the colour table runs past the end of the data
    TooLarge,               // more pixels than a bitmap may hold
    BadPixelData,           // the pixel rows do not lie inside the data
    NotReadable,            // not a bitmap, and not a picture the platform's loader reads
    OutOfMemory,            // the bitmap could not be made at the picture's size
    ConversionFailed,       // the picture object could not be drawn into the bitmap
};

std::string_view BmpErrorText(BmpError error);

// Reads "BM" files of every depth the format has up to 32 bits: 1, 2, 4 and
// 8 bits through a colour table, 16 and 32 bits as stored or through channel
// masks (BI_BITFIELDS, BI_ALPHABITFIELDS), 24 bits, RLE4 and RLE8; with the
// OS/2 1.x and 2.x headers and the Windows headers of 40 to 124 bytes.
//
// What reaches the picture:
// - a colour index past the table is opaque black;
// - channels of n bits are scaled to 8 as v * 255 / (2^n - 1), nearest;
// - 32-bit BI_RGB pixels go through the shared alpha classification; an
//   alpha mask gives straight alpha, premultiplied here;
// - RLE pixels the data never reach (skipped by a delta, left by an early
//   end of line or of the bitmap, or after the point where damaged or cut
//   data stop the decoding) stay transparent: the picture shows what lies
//   behind it there, never a colour the file does not give.
// Sizes from the header are checked against the data before anything is
// allocated: uncompressed rows that do not all lie inside the data are
// refused, never read in part.
class BmpReader {
public:
    // Whether the bytes begin with the "BM" signature.
    static bool IsBitmap(std::span<const std::uint8_t> bytes);

    // Reads the bitmap file in `bytes` into `host`. None when host holds
    // the picture (ImageType 1, 6 or 7); any other answer leaves host
    // without image. One object per file.
    BmpError Read(std::span<const std::uint8_t> bytes, c32bppDIB& host);

private:
    // Where one channel lies in a pixel of 16 or 32 bits.
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        std::uint32_t max = 0; // mask >> shift; 0 for an absent channel
    };
    struct Header {
        std::uint32_t infoSize = 0;
        std::int64_t width = 0;
        std::int64_t rows = 0; // |height|
        bool bottomUp = true;
        std::uint16_t planes = 1;
        std::uint16_t bitCount = 0;
        std::uint32_t compression = 0;
        std::uint32_t colorsUsed = 0;
        std::size_t dataOffset = 0;
        bool os2 = false; // an OS/2 header: 3-byte colour entries (1.x), other compressions (2.x)
        std::size_t masksAfterHeader = 0;  // bytes of masks between a 40-byte header and the colour table
        bool hasAlpha = false;             // an alpha mask
        std::array<Channel, 4> channels{}; // blue, green, red, alpha
    };
    // Indexed: 1 to 8 bits through the table; Bgra32: 32-bit BI_RGB, its
    // fourth byte classified; Masked: 16 or 32 bits through the channels.
    enum class Encoding { Indexed, Rgb24, Bgra32, Masked, Rle8, Rle4 };

    static Channel channelOf(std::uint32_t mask);
    BmpError ReadHeader();
    BmpError ReadCompression();
    BmpError ReadMasks();
    BmpError ReadColorTable();
    BmpError MakeHost(c32bppDIB& host) const;
    BmpError ReadRows(c32bppDIB& host);
    BmpError ReadRle(c32bppDIB& host);
    void ConvertRow(const std::uint8_t* in, std::uint8_t* out) const;
    void FinishAlpha(c32bppDIB& host, bool complete) const;

    std::span<const std::uint8_t> data_;
    Header header_;
    Encoding encoding_ = Encoding::Indexed;
    // B, G, R, A of every index a pixel of up to 8 bits can hold; entries
    // past the file's table are opaque black.
    std::array<std::array<std::uint8_t, 4>, 256> palette_{};
};

} // namespace tavimo
