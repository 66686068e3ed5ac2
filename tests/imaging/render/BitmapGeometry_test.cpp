/*
 * Checks mirroring, stretching and rotation of 32-bit bitmaps by reading single pixels of the
 * result. Many sources carry their own coordinates as colours, so the value at a target position
 * tells which source pixel landed there. MirrorToBuffer and StretchToBuffer hand results back
 * through their size arguments as well as through the pixels, so those variables are checked too
 * and set again before reuse. Rotations are drawn into a transparent host bitmap, where the opaque
 * area shows the place and size of the turned picture.
 */
#include "imaging/render/BitmapGeometry.h"

#include "imaging/bitmap/DrawSurface.h"
#include "imaging/fixtures/RenderFixtures.h"

#include <gtest/gtest.h>

namespace {

using tavimo::c32bppDIB;
using tavimo::BitmapGeometry::MirrorToBuffer;
using tavimo::BitmapGeometry::StretchToBuffer;
using test::Bgra;
using test::pixelAt;

// A 3 x 2 bitmap whose pixels are all different: blue = x, green = y.
std::unique_ptr<c32bppDIB> numbered(int width, int height)
{
    // Each coordinate is stored in one byte, so pixels stay distinct up to 256 columns and 256
    // rows.
    auto dib = test::uniformDib(width, height, {0, 0, 0, 255});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            test::setPixel(*dib, x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    return dib;
}

// The pixel that numbered puts at (x, y), for use as an expected value: at(2, 0) means that the
// pixel came from column 2 of row 0.
Bgra at(int x, int y) { return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255}; }

// A negative width mirrors left to right and a negative height top to bottom. With -3 x 2, source
// column 2 lands in column 0, so the top-left pixel is at(2, 0).
TEST(DIBGeometryMirror, CopiesTheRectangleAsTheImageLooksMirrored)
{
    const auto dib = numbered(3, 2);
    struct Case {
        int destWidth, destHeight;
        Bgra topLeft, bottomRight;
    } const cases[] = {
        {-3, 2, at(2, 0), at(0, 1)},
        {3, -2, at(0, 1), at(2, 0)},
        {-3, -2, at(2, 1), at(0, 0)},
    };
    for (const Case& c : cases) {
        int srcX = 0, srcY = 0, dw = c.destWidth, dh = c.destHeight;
        float light = 0;
        QImage buffer;
        ASSERT_TRUE(MirrorToBuffer(*dib, srcX, srcY, 3, 2, dw, dh, buffer, nullptr, light));
        EXPECT_EQ(pixelAt(buffer, 0, 0), c.topLeft);
        EXPECT_EQ(pixelAt(buffer, 2, 1), c.bottomRight);
        // The signs are used up: the sizes come back positive, so drawing the buffer with them
        // does not mirror a second time.
        EXPECT_EQ(dw, 3);
        EXPECT_EQ(dh, 2);
    }
    // With both sizes positive there is nothing to mirror. The call returns false and leaves the
    // buffer null and the width as it was, although 10 x 5 differs from the source size.
    int srcX = 0, srcY = 0, dw = 10, dh = 5;
    float light = 0;
    QImage buffer;
    EXPECT_FALSE(MirrorToBuffer(*dib, srcX, srcY, 3, 2, dw, dh, buffer, nullptr, light));
    EXPECT_TRUE(buffer.isNull());
    EXPECT_EQ(dw, 10);
}

TEST(DIBGeometryMirror, TakesTheRectangleFromTheMirroredImageAndConsumesBrightness)
{
    const auto dib = numbered(4, 3);
    int srcX = 1, srcY = 1, dw = -2, dh = 2;
    float light = 50;
    QImage buffer;
    ASSERT_TRUE(MirrorToBuffer(*dib, srcX, srcY, 2, 2, dw, dh, buffer, nullptr, light));
    // Mirrored, the image's columns read 3 2 1 0; from column 1 that is 2, 1;
    // every colour moved up by half of alpha 255.
    EXPECT_EQ(pixelAt(buffer, 0, 0), (Bgra{2 + 127, 1 + 127, 127, 255}));
    // Half of 255 is 127.5, cut to 127. The height is positive, so rows keep their order and
    // buffer row 1 is source row 1 + 1 = 2.
    EXPECT_EQ(pixelAt(buffer, 1, 1), (Bgra{1 + 127, 2 + 127, 127, 255}));
    // The buffer holds only the wanted rectangle, so the offset restarts at 0, and the brightness
    // is cleared because the pixels already contain it.
    EXPECT_EQ(srcX, 0);
    EXPECT_EQ(light, 0.0f);
}

// At double size, target (x, y) reads source (x / 2, y / 2) in whole numbers, so columns 0 to 5
// show source columns 0 0 1 1 2 2.
TEST(DIBGeometryStretch, NearestRepeatsEverySourcePixel)
{
    const auto dib = numbered(3, 2);
    QImage out;
    int dw = 6, dh = 4;
    float light = 0;
    ASSERT_TRUE(StretchToBuffer(*dib, out, nullptr, nullptr, 0, 0, 3, 2, 0, 0, dw, dh, light));
    ASSERT_EQ(out.size(), QSize(6, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pixelAt(out, x, y), at(x / 2, y / 2)) << x << "," << y;
}

// Of 20 x 10 pixels placed at (-5, -3), 15 x 7 remain. The buffer starts with source pixel (5, 3),
// and its last pixel (14, 6) is source (14 + 5, 6 + 3) = (19, 9).
TEST(DIBGeometryStretch, CutsTheColumnsAndRowsBeforeTheTargetOrigin)
{
    const auto dib = numbered(20, 10);
    QImage out;
    int dw = 20, dh = 10;
    float light = 0;
    ASSERT_TRUE(StretchToBuffer(*dib, out, nullptr, nullptr, 0, 0, 20, 10, -5, -3, dw, dh, light));
    EXPECT_EQ(dw, 15);
    EXPECT_EQ(dh, 7);
    EXPECT_EQ(pixelAt(out, 0, 0), at(5, 3));
    EXPECT_EQ(pixelAt(out, 14, 6), at(19, 9));
}

// Interpolation weighs the row at each position and the one above it and
// rounds to nearest: a uniform picture stays uniform (no 254 where 255 was),
// scale 1 is the identity, and the top row is not lost to a shift.
TEST(DIBGeometryStretch, InterpolationKeepsUniformPicturesAndTheTopRow)
{
    // The values include both 255 and 1, where a weighted sum that lost its fraction would show at
    // once as 254 or 0.
    const Bgra colours[] = {{255, 255, 255, 255}, {37, 90, 180, 200}, {1, 1, 1, 1}};
    for (const Bgra& colour : colours)
        for (int side : {100, 900}) {
            auto dib = test::uniformDib(side, side, colour);
            dib->HighQualityInterpolation(true);
            QImage out;
            // Whole-number scaling by 1.33: 100 becomes 133 and 900 becomes 1197, so sample
            // positions fall between source pixels.
            int dw = side * 133 / 100, dh = dw;
            float light = 0;
            ASSERT_TRUE(StretchToBuffer(*dib, out, nullptr, nullptr, 0, 0, side, side, 0, 0, dw, dh, light));
            // Wrong pixels are counted so that a failure gives one message per picture, not one
            // for each of up to 1197 x 1197 pixels.
            int odd = 0;
            for (int y = 0; y < dh; ++y)
                for (int x = 0; x < dw; ++x)
                    odd += pixelAt(out, x, y) != colour;
            EXPECT_EQ(odd, 0) << int(colour[3]) << " side " << side;
        }

    // Every row has its own green value here, so a shift by one row shows, which a uniform picture
    // would hide.
    auto rows = numbered(5, 6);
    rows->HighQualityInterpolation(true);
    QImage same;
    int dw = 5, dh = 6;
    float light = 0;
    ASSERT_TRUE(StretchToBuffer(*rows, same, nullptr, nullptr, 0, 0, 5, 6, 0, 0, dw, dh, light));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixelAt(same, x, y), at(x, y)) << "scale 1 is the identity at " << x << "," << y;
    QImage larger;
    dw = 5;
    dh = 8;
    ASSERT_TRUE(StretchToBuffer(*rows, larger, nullptr, nullptr, 0, 0, 5, 6, 0, 0, dw, dh, light));
    // Index 1 is green, which holds the source row, so 0 stands for the first of the six rows and
    // 5 for the last.
    EXPECT_EQ(pixelAt(larger, 0, 0)[1], 0) << "the top row survives";
    EXPECT_EQ(pixelAt(larger, 0, 7)[1], 5) << "the bottom row stays at the bottom";
}

TEST(DIBGeometryStretch, FillsATargetBitmap)
{
    const auto dib = numbered(2, 2);
    c32bppDIB target;
    ASSERT_TRUE(target.InitializeDIB(4, 4));
    QImage unused;
    int dw = 4, dh = 4;
    float light = 0;
    ASSERT_TRUE(StretchToBuffer(*dib, unused, nullptr, &target, 0, 0, 2, 2, 0, 0, dw, dh, light));
    // With a target bitmap given, the pixels go there and the image argument is left null.
    EXPECT_TRUE(unused.isNull());
    EXPECT_EQ(pixelAt(target, 3, 3), at(1, 1));
    EXPECT_EQ(pixelAt(target, 0, 1), at(0, 0));
}

// The own rotation, drawn into a host so every pixel can be read.
struct Rotated {
    std::unique_ptr<c32bppDIB> host;
    // Keeps the result of RenderRotated, so a refused draw can be told from one that left no
    // visible pixels.
    bool drawn = false;
};

// Draws the whole image at (10, 35) into the host. For a 100 x 50 picture that puts the centre at
// (10 + 50, 35 + 25) = (60, 60), the middle of the 120 x 120 host, so a quarter turn still fits.
Rotated rotate(const c32bppDIB& image, float angle, int destWidth, int destHeight)
{
    Rotated r;
    r.host = test::uniformDib(120, 120, {0, 0, 0, 0});
    r.drawn = tavimo::BitmapGeometry::RenderRotated(image, nullptr, angle, 10, 35, destWidth, destHeight, 0,
                                                    0, image.Width(), image.Height(), 100, r.host.get(), -1,
                                                    0.0f);
    return r;
}

// Uniting a null QRect with another gives the other, so the bounds grow from nothing, and a host
// without visible pixels yields a null rectangle.
QRect opaqueBounds(const c32bppDIB& dib)
{
    QRect bounds;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            if (pixelAt(dib, x, y)[3] != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(DIBGeometryRotate, QuarterTurnStandsThePictureUprightClockwise)
{
    auto image = test::uniformDib(100, 50, {0, 255, 0, 255});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            test::setPixel(*image, x, y, {0, 0, 255, 255}); // red marker at the top-left
    const Rotated r = rotate(*image, 90, 100, 50);
    ASSERT_TRUE(r.drawn);
    // Centred on the target's centre (60, 60): 50 wide, 100 high. The grid
    // samples at pixel corners, which puts a quarter turn up to a pixel off.
    const QRect bounds = opaqueBounds(*r.host);
    EXPECT_EQ(bounds.width(), 50);
    EXPECT_EQ(bounds.height(), 100);
    EXPECT_NEAR(bounds.x() + bounds.width() / 2.0, 60, 1.5);
    EXPECT_NEAR(bounds.y() + bounds.height() / 2.0, 60, 1.5);
    // Clockwise: the top-left corner goes to the top-right.
    EXPECT_EQ(pixelAt(*r.host, bounds.right() - 1, bounds.top() + 1), (Bgra{0, 0, 255, 255}));
    // The old bottom-left corner is now at the top-left, and it is green. Both probes sit one
    // pixel inside the bounds to allow for the sampling offset, still well within the 5 x 5
    // marker.
    EXPECT_EQ(pixelAt(*r.host, bounds.left() + 1, bounds.top() + 1), (Bgra{0, 255, 0, 255}));
}

// The fraction of a degree is dropped, so 30.5 must match 30 exactly. The random source makes a
// real turn visible, which the draw at 31 degrees confirms.
TEST(DIBGeometryRotate, OwnRotationTurnsByWholeDegrees)
{
    const auto image = test::randomDib(40, 30, 3);
    const Rotated half = rotate(*image, 30.5f, 40, 30);
    const Rotated whole = rotate(*image, 30.0f, 40, 30);
    ASSERT_TRUE(half.drawn);
    EXPECT_EQ(half.host->Image(), whole.host->Image());
    const Rotated turned = rotate(*image, 31.0f, 40, 30);
    EXPECT_NE(turned.host->Image(), whole.host->Image());
}

TEST(DIBGeometryRotate, InterpolatedRotationKeepsAUniformInterior)
{
    auto image = test::uniformDib(60, 40, {255, 255, 255, 255});
    image->HighQualityInterpolation(true);
    const Rotated r = rotate(*image, 0.4f, 60, 40); // rotated route, turned by 0
    ASSERT_TRUE(r.drawn);
    const QRect bounds = opaqueBounds(*r.host);
    EXPECT_EQ(bounds.size(), QSize(60, 40));
    // QRect's right and bottom are the last pixels inside, so the loops include them. The
    // outermost pixels matter most, because blending with the transparent surroundings would
    // darken them first.
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x)
            ASSERT_EQ(pixelAt(*r.host, x, y), (Bgra{255, 255, 255, 255})) << x << "," << y;
}

} // namespace
