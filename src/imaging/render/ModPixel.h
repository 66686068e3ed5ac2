#pragma once

#include <QImage>
#include <QRegion>

namespace tavimo::ModPixel {

// The region of a picture box's pixels whose colour differs from its pixel
// (0, 0), built from runs of such pixels row by row; `pictureBox` is what the
// box shows. Colours compare without alpha. Empty when no pixel differs or
// the image is null.
QRegion RegionFromPictureBox(const QImage& pictureBox);

} // namespace tavimo::ModPixel
