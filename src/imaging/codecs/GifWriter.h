#pragma once

#include <QImage>
#include <QIODevice>

// A single-frame GIF through giflib, colours reduced by ColorQuantizer
// (exact up to 256 colours, median cut beyond), no dithering, no
// transparency.
namespace tavimo::GifWriter {

// opaque: Format_RGB32 or Format_ARGB32_Premultiplied, the fourth byte of a
// pixel ignored; at most 65535 pixels a side. True when every byte reached
// the device.
bool write(const QImage& opaque, QIODevice& out);

} // namespace tavimo::GifWriter
