#pragma once

#include <QByteArray>
#include <QImage>

// BMP files as this program writes them: a 14-byte file header, a 40-byte
// info header, rows bottom-up, no compression.
namespace tavimo::BmpWriter {

inline constexpr int HeaderBytes = 54;

// image: 32 bits a pixel (Format_RGB32 or Format_ARGB32_Premultiplied), rows
// top-down. bitCount 32 stores each pixel's four bytes as they are; 24 its
// blue, green and red bytes. Empty for a null image, another bit count, or a
// file beyond 2^31 - 1 bytes.
QByteArray encode(const QImage& image, int bitCount);

} // namespace tavimo::BmpWriter
