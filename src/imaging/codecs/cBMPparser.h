#pragma once

#include "imaging/bitmap/StdPicture.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <span>
#include <string_view>

namespace tavimo {

class c32bppDIB;

// Why a stream gave no picture through the BMP reader.
enum class BmpError : std::uint8_t {
    None,
    BadRange,         // offset and length do not lie inside the bytes
    BadSize,          // a "BM" header with a width below 1 or a height of 0
    BadPixelData,     // a 32-bit bitmap whose rows do not lie inside the data
    NotReadable,      // neither a 32-bit bitmap nor a picture the platform's loader reads
    OutOfMemory,      // the bitmap could not be made at the picture's size
    ConversionFailed, // the picture object could not be drawn into the bitmap
};

std::string_view BmpErrorText(BmpError error);

// The last reader the loader offers bytes to. Uncompressed 32-bit "BM"
// bitmaps are read here, keeping their alpha; every other stream goes to the
// platform's picture loader and its picture object is converted. Also
// converts picture objects and bitmap handles into a c32bppDIB. One object
// per load.
class cBMPparser {
public:
    // Reads inStream[streamOffset, streamOffset + streamLength) into cHost.
    // A 32-bit bitmap's header is checked against the bytes before anything
    // is allocated; one whose rows do not lie inside them is refused rather
    // than handed to a loader that would read it in part and drop its alpha. True when cHost holds the
    // picture; on failure cHost is left without image and LastError() tells why.
    bool LoadStream(const QByteArray& inStream, c32bppDIB& cHost, std::int32_t streamOffset,
                    std::int32_t streamLength);

    // A picture object (stdPic not null) or, without one, a bitmap handle
    // (a null image is handle 0) into cHost. bitCount is what the caller read
    // from a BMP header (0 otherwise) and changes nothing.
    //   32-bit bitmap handles keep their alpha (classified, straight alpha
    //   premultiplied); other handles, bitmap and icon pictures become opaque;
    //   metafile pictures are opaque where they draw and transparent
    //   elsewhere, ImageType their picture type.
    bool ConvertstdPicTo32bpp(const StdPicture* stdPic, const QImage& Handle, c32bppDIB& cHost,
                              std::int32_t bitCount);

    // HIMETRIC length in pixels at the fixed 15 twips a pixel, nearest,
    // halves to even; both axes alike.
    static std::int32_t HimetricToPixels(std::int32_t length, bool horizontal);

    BmpError LastError() const { return error_; }

private:
    struct Header {
        std::int32_t dataOffset = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::uint16_t bitCount = 0;
        std::uint32_t compression = 0;
    };

    // What the own reader made of a stream.
    enum class Outcome {
        Read,      // a 32-bit bitmap, now in cHost
        Refused,   // a "BM" header with an unusable size (BadSize)
        Truncated, // a 32-bit bitmap whose rows are not all there (BadPixelData)
        NotRead,   // anything else: for the platform's loader
    };
    Outcome ReadBitmap(std::span<const std::uint8_t> bytes, c32bppDIB& cHost);
    bool Read32bpp(std::span<const std::uint8_t> bytes, const Header& header, c32bppDIB& cHost);
    bool ConvertHandle(const QImage& handle, c32bppDIB& cHost);
    bool ConvertPicture(const StdPicture& picture, c32bppDIB& cHost);
    bool Fail(BmpError error, c32bppDIB& cHost);

    BmpError error_ = BmpError::None;
};

} // namespace tavimo
