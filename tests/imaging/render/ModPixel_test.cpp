/*
 * Checks that the region made from a picture covers the pixels whose colour differs from the top
 * left one, and is empty when no pixel does.
 */
#include "imaging/render/ModPixel.h"

#include <gtest/gtest.h>

using namespace tavimo;

namespace {

TEST(RegionFromPictureBox, RunsOfColoursOtherThanTheCornerBecomeTheRegion)
{
    QImage box(6, 3, QImage::Format_RGB32);
    box.fill(Qt::white);
    // Two different colours side by side still form one run, because a pixel is compared with the
    // corner and not with its neighbour.
    box.setPixel(1, 0, qRgb(1, 2, 3));
    box.setPixel(2, 0, qRgb(9, 9, 9));
    box.setPixel(4, 0, qRgb(9, 9, 9));
    box.setPixel(5, 2, qRgb(0, 0, 0)); // a run reaching the right edge

    const QRegion region = ModPixel::RegionFromPictureBox(box);
    QRegion expected;
    expected += QRect(1, 0, 2, 1);
    expected += QRect(4, 0, 1, 1);
    expected += QRect(5, 2, 1, 1);
    EXPECT_EQ(region, expected);
}

TEST(RegionFromPictureBox, UniformOrMissingPictureGivesNoRegion)
{
    QImage box(4, 4, QImage::Format_RGB32);
    box.fill(Qt::blue);
    EXPECT_TRUE(ModPixel::RegionFromPictureBox(box).isEmpty());
    // A null image has no corner pixel to read, and must give an empty region all the same.
    EXPECT_TRUE(ModPixel::RegionFromPictureBox(QImage()).isEmpty());
}

TEST(RegionFromPictureBox, AlphaDoesNotCount)
{
    QImage box(2, 1, QImage::Format_ARGB32);
    box.setPixel(0, 0, qRgba(10, 20, 30, 255));
    box.setPixel(1, 0, qRgba(10, 20, 30, 40));
    // Same colour under different alpha (unpremultiplied storage).
    EXPECT_TRUE(ModPixel::RegionFromPictureBox(box).isEmpty());
}

} // namespace
