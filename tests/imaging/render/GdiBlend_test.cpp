/*
 * Checks the blending, gradient and colour-key copy calls by running them on small pictures and
 * comparing the pixels with values worked out by hand or with a second way of drawing. Pictures go
 * in through viewOf, and results are read back with pixelAt in blue, green, red, alpha order or
 * with QImage::pixel as 0xAARRGGBB. The calls answer true or false, so the tests assert the answer
 * before they look at the pixels. The layer test joins two paths: a blend straight into a picture,
 * and a layer that a QPainter then draws over the same background.
 */
#include "imaging/render/GdiBlend.h"

#include "imaging/fixtures/RenderFixtures.h"

#include <gtest/gtest.h>

namespace {

using tavimo::GdiBlend::AlphaBlend;
using tavimo::GdiBlend::BlendFunction;
using test::Bgra;
using test::pixelAt;

QImage uniform(int w, int h, Bgra value) { return test::surface(w, h, value); }

TEST(GdiBlendAlphaBlend, CompositesSourceOverWithConstantAlpha)
{
    // Source colours are premultiplied, so the result is source plus target times (255 - source
    // alpha) / 255. Half red {0, 0, 128, 128} leaves 127 of the white in each channel, and red
    // becomes 128 + 127 = 255. A constant alpha scales the whole source first: 200 * 128 / 255
    // gives 100 and alpha 128, so red ends at 100 + 127 = 227.
    struct Case {
        Bgra source;
        std::uint8_t constantAlpha;
        bool sourceAlpha;
        Bgra expected; // over opaque white
    };
    const Case cases[] = {
        {{10, 20, 30, 255}, 255, true, {10, 20, 30, 255}},   // opaque replaces
        {{0, 0, 128, 128}, 255, true, {127, 127, 255, 255}}, // half red over white
        {{0, 0, 0, 0}, 255, true, {255, 255, 255, 255}},     // transparent leaves
        {{0, 0, 200, 255}, 128, true, {127, 127, 227, 255}}, // half opacity
        // Without per-pixel alpha the source is opaque whatever its alpha bytes.
        {{40, 40, 40, 0}, 255, false, {40, 40, 40, 255}},
    };
    for (const Case& c : cases) {
        QImage target = uniform(2, 2, {255, 255, 255, 255});
        const QImage source = uniform(2, 2, c.source);
        ASSERT_TRUE(AlphaBlend(tavimo::viewOf(target), QRect(0, 0, 2, 2), tavimo::viewOf(source),
                               QRect(0, 0, 2, 2), BlendFunction{c.constantAlpha, c.sourceAlpha}));
        EXPECT_EQ(pixelAt(target, 1, 1), c.expected) << int(c.source[3]) << " c " << int(c.constantAlpha);
    }
}

TEST(GdiBlendAlphaBlend, RefusesBadRectanglesAndDrawsNothing)
{
    const QImage source = uniform(4, 4, {1, 2, 3, 255});
    // Each pair is target rectangle, then source rectangle. The source must lie wholly inside its
    // 4 x 4 bitmap, unlike the target, which may hang over its edges.
    const QRect bad[][2] = {
        {QRect(0, 0, 4, 4), QRect(1, 1, 4, 4)},  // source runs past the bitmap
        {QRect(0, 0, 4, 4), QRect(-1, 0, 2, 2)}, // source before the bitmap
        {QRect(0, 0, 0, 4), QRect(0, 0, 4, 4)},  // empty target
        {QRect(0, 0, 4, 4), QRect(0, 0, 4, 0)},  // empty source
        {QRect(0, 0, -4, 4), QRect(0, 0, 4, 4)}, // no mirroring
    };
    for (const auto& rects : bad) {
        QImage target = uniform(4, 4, {9, 9, 9, 255});
        // Taken before the call, so that a refusal which had already drawn some rows would show as
        // a difference.
        const QImage before = target;
        EXPECT_FALSE(AlphaBlend(tavimo::viewOf(target), rects[0], tavimo::viewOf(source), rects[1], {}));
        EXPECT_EQ(target, before);
    }
}

TEST(GdiBlendAlphaBlend, ClipsToTheTargetAndStretches)
{
    QImage source(2, 1, QImage::Format_ARGB32_Premultiplied);
    source.setPixel(0, 0, 0xFFFF0000u);
    source.setPixel(1, 0, 0xFF0000FFu);
    QImage target = uniform(3, 2, {0, 0, 0, 255});
    // 2 x 1 stretched onto 4 x 2 at x -1: the first red column falls outside.
    ASSERT_TRUE(AlphaBlend(tavimo::viewOf(target), QRect(-1, 0, 4, 2), tavimo::viewOf(source),
                           QRect(0, 0, 2, 1), {}));
    // Target column 0 is stretched column 1, which still falls in the red half (1 * 2 / 4 = 0).
    // Columns 1 and 2 are stretched columns 2 and 3, the blue half.
    EXPECT_EQ(target.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(1, 1), 0xFF0000FFu);
    EXPECT_EQ(target.pixel(2, 1), 0xFF0000FFu);
}

// A picture stretched far beyond the target is resampled only where it
// shows, and the part that shows is the same as from a whole-size stretch.
TEST(GdiBlendAlphaBlend, StretchedFarPastTheTargetShowsTheSamePart)
{
    const auto dib = test::randomDib(40, 30, 17);
    const QRect huge(-3000, -2000, 40000, 30000);
    // Over fully clear pixels a source-over blend gives back the premultiplied source unchanged,
    // so the target can be compared with the bitmap's own pixels.
    QImage clipped = uniform(64, 48, {0, 0, 0, 0});
    ASSERT_TRUE(AlphaBlend(tavimo::viewOf(clipped), huge, tavimo::viewOf(*dib), QRect(0, 0, 40, 30), {}));
    // Pixel (x, y) of the target is pixel (x + 3000, y + 2000) of the
    // stretched picture: source column 3 and row 2 at 1000 times.
    EXPECT_EQ(pixelAt(clipped, 0, 0), pixelAt(*dib, 3, 2)) << "nearest pixel";
    // The far corner is stretched pixel (3063, 2047), still inside the 1000 x 1000 block of source
    // pixel (3, 2).
    EXPECT_EQ(pixelAt(clipped, 63, 47), pixelAt(*dib, 3, 2));
    QImage smooth = uniform(64, 48, {0, 0, 0, 0});
    // The last argument switches on smooth resampling, where a pixel also depends on its
    // neighbours. Clipping must therefore not cut the source off at the visible edge or shift the
    // sampling positions.
    ASSERT_TRUE(AlphaBlend(tavimo::viewOf(smooth), QRect(-10, -10, 200, 150), tavimo::viewOf(*dib),
                           QRect(0, 0, 40, 30), {}, true));
    QImage whole = uniform(200, 150, {0, 0, 0, 0});
    ASSERT_TRUE(AlphaBlend(tavimo::viewOf(whole), QRect(0, 0, 200, 150), tavimo::viewOf(*dib),
                           QRect(0, 0, 40, 30), {}, true));
    // The target at (-10, -10) shows the stretched picture from (10, 10) on, hence the offset of
    // the copy.
    EXPECT_EQ(smooth, whole.copy(10, 10, 64, 48));
}

TEST(GdiBlendAlphaBlend, LayerOverAPainterMatchesTheBlend)
{
    const auto dib = test::randomDib(16, 8, 7);
    QImage direct = uniform(20, 10, {200, 100, 50, 255});
    // Copied before the blend, so both ways of drawing start from the same background.
    QImage painted = direct;
    const BlendFunction half{128, true};
    ASSERT_TRUE(AlphaBlend(tavimo::viewOf(direct), QRect(2, 1, 16, 8), tavimo::viewOf(*dib),
                           QRect(0, 0, 16, 8), half));
    QImage layer;
    // The target rectangle lies wholly inside the visible area, 18 of 20 columns and 9 of 10 rows,
    // so the layer is uncut and can be drawn at the rectangle's own corner.
    ASSERT_TRUE(tavimo::GdiBlend::AlphaBlendLayer(QRect(2, 1, 16, 8), painted.rect(), tavimo::viewOf(*dib),
                                                  QRect(0, 0, 16, 8), half, false, layer));
    ASSERT_FALSE(layer.isNull());
    QPainter painter(&painted);
    painter.drawImage(QPoint(2, 1), layer);
    painter.end();
    // The layer is rounded once when the opacity is applied and again when the painter composes
    // it, so a channel may differ by one from the direct blend.
    EXPECT_LE(test::maxDifference(direct, painted), 1);
    // At full constant alpha the layer is the source's own pixels, unchanged.
    ASSERT_TRUE(tavimo::GdiBlend::AlphaBlendLayer(QRect(2, 1, 16, 8), painted.rect(), tavimo::viewOf(*dib),
                                                  QRect(0, 0, 16, 8), BlendFunction{}, false, layer));
    EXPECT_EQ(layer.convertToFormat(QImage::Format_ARGB32_Premultiplied), dib->Image());
    // Outside the visible area there is nothing to lay; bad rectangles still fail.
    EXPECT_TRUE(tavimo::GdiBlend::AlphaBlendLayer(QRect(2, 1, 16, 8), QRect(40, 40, 5, 5),
                                                  tavimo::viewOf(*dib), QRect(0, 0, 16, 8), half, false,
                                                  layer));
    EXPECT_TRUE(layer.isNull());
    // The source rectangle is 17 wide on a bitmap of 16 columns.
    EXPECT_FALSE(tavimo::GdiBlend::AlphaBlendLayer(QRect(2, 1, 16, 8), painted.rect(), tavimo::viewOf(*dib),
                                                   QRect(0, 0, 17, 8), half, false, layer));
}

TEST(GdiBlendGradientFill, RunsFromTheFirstColourAcrossTheRectangle)
{
    QImage target = uniform(4, 3, {0, 0, 0, 0});
    // A vertex is x, y, then red, green and blue in 16 bits, of which the high byte reaches the
    // pixel. The second vertex is the exclusive corner of the rectangle, so (4, 3) covers the
    // whole picture.
    const tavimo::GdiBlend::GradientVertex from{0, 0, 0, 0, 0};
    const tavimo::GdiBlend::GradientVertex to{4, 3, 0xFF00, 0x8000, 0};
    ASSERT_TRUE(tavimo::GdiBlend::GradientFill(tavimo::viewOf(target), from, to,
                                               tavimo::GdiBlend::GradientDirection::Horizontal));
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(pixelAt(target, 0, y), (Bgra{0, 0, 0, 255}));
        // Column 2 of 4 is halfway: red 0xFF00 / 2 = 0x7F80 gives 0x7F and green 0x8000 / 2 gives
        // 0x40. The target began fully clear, so alpha 255 shows that the fill writes opaque
        // pixels.
        EXPECT_EQ(pixelAt(target, 2, y), (Bgra{0, 0x40, 0x7F, 255}));
    }
    QImage vertical = uniform(2, 4, {0, 0, 0, 0});
    ASSERT_TRUE(tavimo::GdiBlend::GradientFill(tavimo::viewOf(vertical), {0, 0, 0, 0, 0xFF00},
                                               {2, 4, 0, 0, 0},
                                               tavimo::GdiBlend::GradientDirection::Vertical));
    EXPECT_EQ(pixelAt(vertical, 1, 0)[0], 0xFF);
    // The last row is three quarters of the way, not at the end colour: a quarter of 0xFF00 is
    // 0x3FC0, which gives 0x3F.
    EXPECT_EQ(pixelAt(vertical, 1, 3)[0], 0x3F);
    // Both vertices have x = 1, so the rectangle has no width and is refused.
    EXPECT_FALSE(tavimo::GdiBlend::GradientFill(tavimo::viewOf(vertical), {1, 1, 0, 0, 0}, {1, 3, 0, 0, 0},
                                                tavimo::GdiBlend::GradientDirection::Vertical));
}

TEST(GdiBlendTransparentBlt, SkipsTheKeyColour)
{
    QImage source(2, 1, QImage::Format_ARGB32_Premultiplied);
    source.setPixel(0, 0, 0xFFFF00FFu); // magenta: the key
    source.setPixel(1, 0, 0xFF102030u);
    QImage target = uniform(2, 1, {7, 7, 7, 255});
    ASSERT_TRUE(tavimo::GdiBlend::TransparentBlt(tavimo::viewOf(target), QRect(0, 0, 2, 1),
                                                 tavimo::viewOf(source), QRect(0, 0, 2, 1), 0xFF00FF));
    EXPECT_EQ(pixelAt(target, 0, 0), (Bgra{7, 7, 7, 255}));
    EXPECT_EQ(target.pixel(1, 0), 0xFF102030u);
    // The source starts at column 1 and is 2 wide, one column past the bitmap, so the call is
    // refused as in AlphaBlend.
    EXPECT_FALSE(tavimo::GdiBlend::TransparentBlt(tavimo::viewOf(target), QRect(0, 0, 2, 1),
                                                  tavimo::viewOf(source), QRect(1, 0, 2, 1), 0));
}

} // namespace
