#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>

#include <vector>

// Icon (ICO) and cursor (CUR) files of classic bitmap entries: each entry a
// 32-bit BGRA bitmap with straight alpha, followed by its AND mask, so that
// every reader of the format takes it. No PNG entries.
namespace tavimo::gallery::IconFile {

// Empty when an image is null or larger than 256 a side.
QByteArray icon(const std::vector<QImage>& images);
QByteArray cursor(const QImage& image, QPoint hotSpot);

} // namespace tavimo::gallery::IconFile
