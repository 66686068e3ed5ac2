#pragma once

#include "imaging/codecs/cInflate.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tavimo {

class c32bppDIB;
class cZLIBbridge;

// Why PNG data gave no picture.
enum class PngError : std::uint8_t {
    None,
    NotPng,                 // no PNG signature
    TruncatedChunk,         // a chunk runs past the end of the data
    BadChunkLength,         // a length above 2^31 - 1
    MissingIEND,            // the data end before IEND
    BadCrc,                 // IHDR, PLTE or IDAT with a CRC that does not match
    InvalidHeader,          // IHDR: size 0, unknown method, depth or colour type
    ImageTooLarge,          // more pixels than a bitmap may hold
    MissingHeader,          // image data without IHDR
    BadPaletteLength,       // PLTE not a multiple of three bytes
    NoImageData,            // no IDAT
    ImageDataTooShort,      // IDAT far too short to fill the picture
    DecompressionFailed,    // neither zlib nor the own inflate decoded IDAT
    InvalidFilterType,      // a row filter type above 4
    PaletteIndexOutOfRange, // a pixel names an entry beyond PLTE
    OutOfMemory,            // the picture's memory could not be had
};

std::string_view PngErrorText(PngError error);

// Reads PNG data into a premultiplied c32bppDIB: every colour type and bit
// depth, Adam7, tRNS. Only IHDR, PLTE, tRNS, IDAT and IEND are read; other
// chunks are skipped. One object per load.
class cPNGparser {
public:
    // True once `Stream` begins with the PNG signature, whether or not a
    // picture then decodes; False, and `dibClass` untouched, otherwise.
    // A picture decoded leaves `dibClass` with an image (Handle() != 0),
    // ImageType 10 and its Alpha flag; every later failure leaves it
    // without one, and LastError() tells why. The bytes are read in place.
    bool LoadStream(std::span<const std::uint8_t> Stream, c32bppDIB& dibClass, std::uint32_t GlobalToken = 0);
    // The same for a file, read whole; False when it cannot be read.
    bool LoadFile(const QString& FileName, c32bppDIB& dibClass, std::uint32_t GlobalToken = 0);

    PngError LastError() const { return error_; }

    // Whether PNG data's chunks hold together: signature, chunk lengths
    // within the data, a sound IHDR for a picture the bitmap can hold, and
    // enough image data for it. Reads no CRC and decodes nothing; None when
    // the data may be decoded. Gives the size of the filtered rows and of
    // the IDAT data that hold them.
    static PngError CheckLayout(std::span<const std::uint8_t> png, std::size_t* rowBytes = nullptr,
                                std::size_t* streamBytes = nullptr);

private:
    struct Header {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint8_t depth = 0;
        std::uint8_t colorType = 0;
        std::uint8_t interlace = 0;
    };
    // A tRNS key of gray or RGB samples at their full 16 bits.
    struct Key {
        bool present = false;
        std::uint16_t gray = 0, red = 0, green = 0, blue = 0;
    };
    struct Pass {
        std::uint32_t rowStart, colStart, rowStep, colStep;
    };
    struct Chunk {
        std::uint32_t type;
        std::span<const std::uint8_t> data;
        std::uint32_t storedCrc;
        std::span<const std::uint8_t> crcBytes; // type and data
    };

    static bool IsLayoutError(PngError error);
    void Reset();
    PngError Survey(std::span<const std::uint8_t> png, std::size_t* expected = nullptr);
    PngError DecodeOwn(std::span<const std::uint8_t> png, c32bppDIB& dib);
    PngError WalkChunks(std::span<const std::uint8_t> png);
    PngError OnChunk(const Chunk& chunk);
    bool CrcMatches(const Chunk& chunk) const;
    PngError ReadIHDR(const Chunk& chunk);
    PngError ReadPLTE(const Chunk& chunk);
    void ReadTRNS(const Chunk& chunk);
    PngError CheckImageData(std::size_t& expected) const;
    PngError DecodeImageData(c32bppDIB& dib);
    PngError InflateRows(std::size_t expected, c32bppDIB& dib);
    PngError UncompressRows(std::size_t expected, c32bppDIB& dib);
    PngError ConvertRows(std::uint8_t* data, std::size_t count, const Pass& pass, std::size_t j,
                         const std::uint8_t* above, c32bppDIB& dib) const;
    PngError ConvertRow(const std::uint8_t* row, std::uint32_t count, const Pass& pass, std::uint32_t y,
                        c32bppDIB& dib, std::size_t firstPixel = 0) const;
    // A piece of a row longer than the inflate window, and what its
    // unfiltering needs from the piece before.
    struct Piece {
        std::uint8_t filter;
        std::uint8_t* data;
        std::size_t bytes;
        std::size_t at;  // where in the row it begins
        std::size_t row; // within the pass
    };
    struct PieceContext {
        std::array<std::uint8_t, 8> left{};      // the row's bytes before the piece, unfiltered
        std::array<std::uint8_t, 8> aboveLeft{}; // the row above's bytes there
        std::vector<std::uint8_t> above;         // aboveLeft, then the row above under the piece
    };
    PngError ConvertPiece(const Piece& piece, const Pass& pass, bool another,
                          std::vector<std::uint8_t>& previous, PieceContext& context, c32bppDIB& dib) const;
    void MakeDefaultPalette();
    std::vector<Pass> Passes() const;

    std::size_t BitsPerPixel() const;
    std::size_t ByteStep() const;
    std::size_t PassWidth(const Pass& pass) const;
    std::size_t PassRows(const Pass& pass) const;
    std::size_t RowBytes(std::size_t pixels) const;
    bool ExpectedSize(std::size_t& size) const;

    cInflate inflate_;
    const cZLIBbridge* zlib_ = nullptr;
    Header header_;
    bool haveHeader_ = false;
    std::vector<std::uint8_t> palette_;      // R, G, B per entry
    std::array<std::uint8_t, 256> alphas_{}; // palette tRNS, padded with 255
    bool paletteAlpha_ = false;
    Key key_;
    std::vector<std::span<const std::uint8_t>> idat_;
    std::size_t idatBytes_ = 0;
    PngError error_ = PngError::None;
    InflateError inflateError_ = InflateError::None; // the own inflate's last
};

} // namespace tavimo
