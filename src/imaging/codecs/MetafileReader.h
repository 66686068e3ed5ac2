#pragma once

#include "imaging/bitmap/StdPicture.h"

#include <cstdint>
#include <span>
#include <string_view>

// Windows metafiles as picture objects: WMF (with or without the placeable
// header) through libwmf, EMF through libemf2svg, both turned into SVG and
// recorded by Qt's SVG renderer as the picture's drawing, without
// antialiasing. What a metafile may cost is bounded by its bytes, its
// records and the size of the drawing they make (MetafileReader.cpp).
namespace tavimo::MetafileReader {

enum class MetafileError : std::uint8_t {
    None,
    NotMetafile,      // neither a WMF nor an EMF header
    TooLarge,         // more bytes than a metafile may have here
    TooManyRecords,   // more records than a metafile may have here
    DrawingTooLarge,  // records that make a larger drawing than a metafile may here
    BadHeader,        // an empty frame, or header fields the data cannot hold
    BadRecords,       // a record runs outside the data or contradicts itself
    ConversionFailed, // the decoder refused the records
    NoDrawing,        // the decoder's drawing could not be read
};

std::string_view MetafileErrorText(MetafileError error);

// Whether the bytes begin like a metafile of either kind.
bool IsMetafile(std::span<const std::uint8_t> bytes);

// The picture object of the metafile in `bytes`: type Metafile (WMF) or
// EnhMetafile (EMF), its size in HIMETRIC from the header (a WMF without
// placeable header at 96 dots per inch). `picture` is left as none on
// failure.
MetafileError Read(std::span<const std::uint8_t> bytes, StdPicture& picture);

} // namespace tavimo::MetafileReader
