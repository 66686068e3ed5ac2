// Pixels of a painted picture control: opacity, shadow place and colour,
// inversion, the mask colour, brightness, and repaints of a part of it.
#include "page_objects/picture/ZuImageTestSupport.h"

#include "page_objects/picture/ZuImage.h"

#include <gtest/gtest.h>

using tavimo::ZuImage;
using zutest::distance;
using zutest::Host;
using zutest::painted;

namespace {

TEST(ZuImagePaint, OpacityBlendsOverWhatLiesBehind)
{
    struct Case {
        int opacity;
        QColor expected;
    };
    const Case cases[] = {{100, QColor(255, 0, 0)}, {50, QColor(255, 128, 128)}, {0, QColor(Qt::white)}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.opacity);
        Host host;
        ZuImage& control = host.control(40, 40);
        ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(40, 40, Qt::red)));
        control.setOpacity(test.opacity);
        EXPECT_LE(distance(painted(control).pixelColor(20, 20), test.expected), 2);
    }
}

TEST(ZuImagePaint, OutsideThePictureNothingIsPainted)
{
    Host host;
    ZuImage& control = host.control(100, 100);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(200, 100, Qt::red)));
    const QImage shown = painted(control);
    EXPECT_EQ(shown.pixelColor(50, 10), QColor(Qt::white)); // above the fitted 100 x 50
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(50, 90), QColor(Qt::white));
}

// A 150 x 150 blue picture at its own size in a 200 x 200 control, centred
// at (25, 25), with a solid shadow (depth 0) offset by (10, 10).
ZuImage& shadowed(Host& host, std::uint32_t shadowColour, int shadowOpacity)
{
    ZuImage& control = host.control(200, 200);
    control.setScaleMethod(3);
    EXPECT_TRUE(control.LoadImage_FromHandle(zutest::solid(150, 150, Qt::blue)));
    control.setShadowDepth(0);
    control.OffsetShadow(10, 10);
    control.setShadowColor(shadowColour);
    control.setShadowOpacity(shadowOpacity);
    control.setShadowEnabled(true);
    return control;
}

TEST(ZuImagePaint, ShadowLiesAtItsOffsetInItsColour)
{
    Host host;
    ZuImage& control = shadowed(host, 0x0000FF /* red */, 100);
    ASSERT_TRUE(control.hasShadowImage());
    const QImage shown = painted(control);
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::blue));
    EXPECT_LE(distance(shown.pixelColor(180, 180), Qt::red), 1);
    EXPECT_LE(distance(shown.pixelColor(180, 40), Qt::red), 1);
    EXPECT_EQ(shown.pixelColor(30, 180), QColor(Qt::white));  // left of the shadow
    EXPECT_EQ(shown.pixelColor(190, 190), QColor(Qt::white)); // past its corner
}

TEST(ZuImagePaint, ShadowOpacityIsScaledByOpacity)
{
    Host host;
    ZuImage& control = shadowed(host, 0x000000, 50);
    EXPECT_LE(distance(painted(control).pixelColor(180, 180), QColor(128, 128, 128)), 2);
    control.setOpacity(50); // the shadow at 25 %
    EXPECT_LE(distance(painted(control).pixelColor(180, 180), QColor(191, 191, 191)), 2);
}

TEST(ZuImagePaint, SmallPictureShadowIsDrawnJustInTime)
{
    Host host;
    ZuImage& control = host.control(100, 100);
    control.setScaleMethod(3);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(60, 60, Qt::blue)));
    control.setShadowDepth(0);
    control.setShadowOpacity(100);
    control.OffsetShadow(8, 8);
    control.setShadowEnabled(true);
    ASSERT_FALSE(control.hasShadowImage());
    const QImage shown = painted(control);
    EXPECT_LE(distance(shown.pixelColor(85, 85), QColor(0x40, 0x40, 0x40)), 1);
    EXPECT_EQ(shown.pixelColor(85, 15), QColor(Qt::white));
}

TEST(ZuImagePaint, RepaintOfAStripOfShadowDrawsIt)
{
    Host host;
    ZuImage& control = shadowed(host, 0x0000FF, 100);
    // The strip right of the picture (which ends at x 175) and inside the
    // shadow (which ends at x 185): the picture's rectangle is not touched.
    const QRegion strip(QRect(176, 40, 9, 140));
    const QImage shown = painted(control, strip);
    EXPECT_LE(distance(shown.pixelColor(180, 100), Qt::red), 1);
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::white)); // not repainted

    const QImage elsewhere = painted(control, QRegion(QRect(0, 0, 20, 20)));
    EXPECT_EQ(elsewhere.pixelColor(10, 10), QColor(Qt::white));
}

TEST(ZuImagePaint, PartialRepaintOfACachedPictureMatchesAWholeOne)
{
    Host host;
    ZuImage& control = host.control(120, 90);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(100, 60, QColor(30, 160, 90))));
    control.setAutoRedraw(true);
    control.setRotateEnabled(true);
    control.setRotation(20);
    ASSERT_TRUE(control.hasRenderCache());
    const QImage whole = painted(control);
    const QRect part(30, 20, 40, 30);
    const QImage piece = painted(control, QRegion(part));
    for (int y = part.top(); y <= part.bottom(); y += 3)
        for (int x = part.left(); x <= part.right(); x += 3)
            ASSERT_EQ(piece.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
}

TEST(ZuImagePaint, InversionAndBrightness)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(20, 20, QColor(10, 20, 30))));
    control.setInversedImage(true);
    EXPECT_EQ(painted(control).pixelColor(5, 5), QColor(245, 235, 225));
    control.setInversedImage(false);
    control.setIntensityOffset(50.0f);
    const QColor brighter = painted(control).pixelColor(5, 5);
    EXPECT_GT(brighter.red(), 10);
    EXPECT_GT(brighter.blue(), 30);
}

TEST(ZuImagePaint, MaskColourShowsWhatLiesBehind)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    QImage picture = zutest::solid(20, 20, QColor(0, 255, 0));
    QPainter(&picture).fillRect(QRect(5, 5, 10, 10), QColor(200, 0, 50));
    ASSERT_TRUE(control.LoadImage_FromHandle(picture));
    control.setMaskColor(0x00FF00); // green
    control.setMaskUsed(1);
    QImage shown = painted(control);
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(200, 0, 50));

    control.setMaskColor(0x3200C8); // the square's colour instead
    shown = painted(control);
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::white));
}

TEST(ZuImagePaint, BorderOutlinesTheClientArea)
{
    Host host;
    ZuImage& control = host.control(30, 20);
    control.setBorder(QStringLiteral("1"));
    QImage shown = painted(control);
    EXPECT_NE(shown.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_NE(shown.pixelColor(29, 19), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(15, 10), QColor(Qt::white));
    control.setBorder(QStringLiteral("x")); // leaves it
    EXPECT_NE(painted(control).pixelColor(0, 0), QColor(Qt::white));
    control.setBorder(QStringLiteral("0"));
    EXPECT_EQ(painted(control).pixelColor(0, 0), QColor(Qt::white));
}

} // namespace
