#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tavimo {

class c32bppDIB;

// Why GIF data gave no picture.
enum class GifError : std::uint8_t {
    None,
    NotGif,            // no "GIF87a" or "GIF89a" signature (any case)
    Truncated,         // a block runs past the end of the data
    NoImage,           // the blocks end without an image descriptor
    NoColorTable,      // neither a global nor a local colour table
    EmptyImage,        // an image of no columns or rows, or under 4 bytes
    ImageTooLarge,     // more pixels than a bitmap may hold
    ImageDataTooShort, // far too few LZW bytes for the frame's pixels
    DecodeFailed,      // the LZW data do not decode
    OutOfMemory,       // the picture's memory could not be had
};

std::string_view GifErrorText(GifError error);

// Reads the first frame of a GIF, with its transparency, into a c32bppDIB.
// The blocks are walked here; the frame is cut out into a one-frame GIF
// (placed at 0, 0 with its own size) whose LZW data giflib decodes into
// colour indices, and the colours come from the frame's table.
class cGIFparser {
public:
    // Whether the data begin with a GIF signature ("GIF87a" or "GIF89a", any case).
    static bool IsGif(std::span<const std::uint8_t> data);

    // True when the data are a GIF: the host then holds the first frame, or
    // is empty when the frame could not be read (LastError() tells why).
    // False, with the host untouched, when the data are not a GIF, or are a
    // GIF without any colour table whose frame and logical screen the data
    // could fill (for the platform's loader to read).
    bool LoadStream(std::span<const std::uint8_t> inStream, c32bppDIB& cHost);

    GifError LastError() const { return error_; }

private:
    struct Frame {
        std::size_t start = 0;   // the image descriptor
        std::size_t end = 0;     // after its last sub-block
        std::size_t tableAt = 0; // its colour table in the source
        std::size_t colors = 0;  // entries of that table
        int transparentIndex = -1;
        std::size_t controlAt = 0; // the graphic control extension that counts
        bool hasControl = false;
    };

    GifError ParseGIF(c32bppDIB& host);
    GifError WalkBlocks(std::size_t pos, Frame& frame) const;
    GifError SkipSubBlocks(std::size_t& pos) const;
    std::vector<std::uint8_t> OneFrameGif(const Frame& frame) const;
    GifError DrawGIF(const std::vector<std::uint8_t>& gif, const Frame& frame, c32bppDIB& host) const;

    std::span<const std::uint8_t> data_;
    std::size_t headerEnd_ = 0; // after the global colour table
    std::size_t globalColors_ = 0;
    GifError error_ = GifError::None;
};

} // namespace tavimo
