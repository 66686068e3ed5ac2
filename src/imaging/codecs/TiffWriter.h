#pragma once

#include <QImage>
#include <QIODevice>

// A single-page TIFF through libtiff, 96 dots per inch, one strip set.
namespace tavimo::TiffWriter {

enum class Compression { None, PackBits, Lzw, CcittGroup3, CcittGroup4 };

// opaque: Format_RGB32 or Format_ARGB32_Premultiplied, the fourth byte of a
// pixel ignored. bitsPerPixel is 1 (black and white at half brightness), 4
// or 8 (a palette of 16 or 256 colours from ColorQuantizer), 24 (RGB) or 32
// (RGB with an opaque alpha sample); any other value gives false. The CCITT
// codings exist for black and white only, so with them the picture is
// written at 1 bit whatever bitsPerPixel says. True when every byte reached
// the device, which must allow random access (a file or a buffer).
bool write(const QImage& opaque, Compression compression, int bitsPerPixel, QIODevice& out);

} // namespace tavimo::TiffWriter
