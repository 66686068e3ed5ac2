#pragma once

#include <QImage>
#include <QIODevice>

// Baseline JPEG through libjpeg, 4:2:0 chroma, JFIF at 96 dots per inch.
namespace tavimo::JpegWriter {

// opaque: Format_RGB32 or Format_ARGB32_Premultiplied, the fourth byte of a
// pixel ignored; at most 65500 pixels a side. quality 0..100 picks the
// standard quantisation tables scaled as libjpeg does (0 counts as 1).
// True when every byte reached the device.
bool write(const QImage& opaque, int quality, QIODevice& out);

} // namespace tavimo::JpegWriter
