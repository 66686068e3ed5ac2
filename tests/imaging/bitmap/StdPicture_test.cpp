/*
 * Tests the picture object that holds a bitmap or a recorded drawing: its handle, its size in
 * himetric units and how it draws through a DrawSurface. Pictures are made by fromImage or
 * fromMetafile, rendered into a small QImage and checked at single pixels inside and just outside
 * the target rectangle. A handle of 0 marks a picture that holds nothing.
 */
#include "imaging/bitmap/DrawSurface.h"
#include "imaging/bitmap/StdPicture.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

using namespace tavimo;

namespace {

TEST(StdPicture, NoneHasNoHandleAndDrawsNothing)
{
    const StdPicture none;
    EXPECT_EQ(none.Handle(), 0u);
    EXPECT_EQ(none.Type(), StdPicture::None);
    EXPECT_EQ(none.Width(), 0);
    QImage target(4, 4, QImage::Format_ARGB32_Premultiplied);
    DrawSurface surface(&target);
    EXPECT_FALSE(none.Render(surface, QRect(0, 0, 4, 4)));
}

TEST(StdPicture, SizesAreHimetricAtNinetySixPixelsAnInch)
{
    struct Case {
        std::int32_t pixels, himetric;
    };
    // An inch is 96 pixels or 2540 himetric, and both directions round to nearest. One pixel is
    // 26.46, stored as 26; back, 26 * 96 / 2540 = 0.98, which truncation would turn into 0.
    const Case cases[] = {{0, 0}, {1, 26}, {3, 79}, {96, 2540}, {100, 2646}, {1000, 26458}};
    for (const Case& c : cases) {
        EXPECT_EQ(StdPicture::pixelsToHimetric(c.pixels), c.himetric) << c.pixels;
        EXPECT_EQ(StdPicture::himetricToPixels(c.himetric), c.pixels) << c.himetric;
    }
}

TEST(StdPicture, CopiesShareOnePicture)
{
    QImage image(96, 192, QImage::Format_RGB32);
    image.fill(Qt::green);
    const StdPicture picture = StdPicture::fromImage(image, StdPicture::Icon);
    const StdPicture copy = picture;
    EXPECT_NE(picture.Handle(), 0u);
    EXPECT_EQ(copy.Handle(), picture.Handle());
    // Identity belongs to the picture made, not to the image: a second call with the same image
    // gives another handle.
    EXPECT_NE(StdPicture::fromImage(image, StdPicture::Icon).Handle(), picture.Handle());
    EXPECT_EQ(copy.Width(), 2540);
    EXPECT_EQ(copy.Height(), 5080);
}

TEST(StdPicture, BitmapRendersStretchedOntoTheTarget)
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    const StdPicture picture = StdPicture::fromImage(image, StdPicture::Bitmap);

    QImage target(8, 4, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    DrawSurface surface(&target);
    // The target covers x 2..5 and y 1..2, so each source pixel becomes a 2 x 2 block; columns 1
    // and 6 must stay clear.
    ASSERT_TRUE(picture.Render(surface, QRect(2, 1, 4, 2)));
    EXPECT_EQ(target.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(5, 2), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(1, 1), 0u);
    EXPECT_EQ(target.pixel(6, 1), 0u);
    EXPECT_FALSE(picture.Render(surface, QRect(0, 0, 0, 4)));
}

TEST(StdPicture, MetafileFrameIsScaledOntoTheTarget)
{
    QPicture drawing;
    {
        // The inner scope ends the painter, which completes the recording before it is replayed.
        QPainter recorder(&drawing);
        recorder.fillRect(QRect(100, 100, 50, 100), Qt::red); // right half of the frame
    }
    const QRect frame(50, 100, 100, 100);
    // An empty frame or a type that is no metafile yields an empty picture.
    EXPECT_EQ(StdPicture::fromMetafile(drawing, QRect(), QSize(10, 10), StdPicture::Metafile).Handle(), 0u);
    EXPECT_EQ(StdPicture::fromMetafile(drawing, frame, QSize(10, 10), StdPicture::Bitmap).Handle(), 0u);
    const StdPicture picture
        = StdPicture::fromMetafile(drawing, frame, QSize(2646, 2646), StdPicture::EnhMetafile);
    ASSERT_NE(picture.Handle(), 0u);
    EXPECT_EQ(picture.Type(), StdPicture::EnhMetafile);
    EXPECT_EQ(picture.Width(), 2646);

    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    DrawSurface surface(&painter); // drawing through a painter already open
    // The frame shrinks to a tenth: red from x 100 lands at (100 - 50) / 10 = 5, so x 2 stays
    // clear and x 7 is red.
    ASSERT_TRUE(picture.Render(surface, QRect(0, 0, 10, 10)));
    painter.end();
    EXPECT_EQ(target.pixel(2, 5), 0u);
    EXPECT_EQ(target.pixel(7, 5), qRgb(255, 0, 0));
}

} // namespace
