#pragma once

#include <QImage>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <vector>

// Colour reduction for the palette formats the export writes (GIF, 4- and
// 8-bit TIFF). A picture with no more distinct colours than allowed keeps
// them exactly; a richer one gets a variance-driven median cut, each pixel
// mapped to the nearest palette entry without dithering.
namespace tavimo::ColorQuantizer {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;    // opaque colours, at most the asked count
    std::vector<uint8_t> indices; // width x height, rows top-down
};

// opaque: Format_RGB32 or Format_ARGB32_Premultiplied; the fourth byte of a
// pixel is ignored. maxColors is clamped to 2..256. An empty image gives an
// empty result.
IndexedPicture quantize(const QImage& opaque, std::size_t maxColors);

} // namespace tavimo::ColorQuantizer
