// How the picture control sizes and places its picture, when it keeps a
// shadow image, and which points hit it.
#include "page_objects/picture/ZuImageTestSupport.h"

#include "page_objects/picture/ZuImage.h"
#include "platform/gui/PropertyBag.h"
#include "platform/host/AmbientProperties.h"

#include <gtest/gtest.h>

using tavimo::ZuImage;
using zutest::Host;

namespace {

// One picture in one client area, and the layout expected of it. Sizes and offsets are in pixels.
struct LayoutCase {
    const char* what;
    QSize picture;
    QSize client;
    int scaleMethod;
    bool rotate;
    bool autoSize;
    QSize scaled;
    QPoint offsets;
    int diagonal;      // checked while rotated
    QSize controlSize; // afterwards
    bool actualSize;
};

// Fit uses the smaller ratio: 200x100 in 100x100 is halved to 100x50 and centred at y 25. When
// rotated, the picture's diagonal has to fit instead: 300x400 has 500, so a box 100 high gives
// 0.2, hence 60x80. Rotated stretch scales each side by its own ratio to 500: 200/500 makes 300
// into 120 and 100/500 makes 400 into 80. Rotated offsets centre the square on the diagonal: (200
// - 144) / 2 = 28 and (100 - 144) / 2 = -22. Unrotated offsets stop at 0.
const LayoutCase kLayoutCases[] = {
    {"fit reduces", {200, 100}, {100, 100}, 0, false, false, {100, 50}, {0, 25}, 0, {100, 100}, false},
    {"fit enlarges", {10, 10}, {100, 50}, 2, false, false, {50, 50}, {25, 0}, 0, {100, 50}, false},
    {"fit -1 is 0", {200, 100}, {100, 100}, -1, false, false, {100, 50}, {0, 25}, 0, {100, 100}, false},
    {"fit at its own size", {40, 30}, {80, 30}, 0, false, false, {40, 30}, {20, 0}, 0, {80, 30}, true},
    {"stretch fills", {37, 11}, {100, 60}, 1, false, false, {100, 60}, {0, 0}, 0, {100, 60}, false},
    {"actual size is clipped",
     {300, 300},
     {100, 100},
     3,
     false,
     false,
     {300, 300},
     {0, 0},
     0,
     {100, 100},
     true},
    {"AutoSize takes the fitted size",
     {200, 100},
     {100, 100},
     0,
     false,
     true,
     {100, 50},
     {0, 0},
     0,
     {100, 50},
     false},
    {"AutoSize at actual size", {30, 20}, {100, 100}, 3, false, true, {30, 20}, {0, 0}, 0, {30, 20}, true},
    {"rotated fit by the diagonal",
     {300, 400},
     {100, 100},
     0,
     true,
     false,
     {60, 80},
     {0, 0},
     100,
     {100, 100},
     false},
    {"rotated fit, wide box",
     {300, 400},
     {200, 100},
     0,
     true,
     false,
     {60, 80},
     {50, 0},
     100,
     {200, 100},
     false},
    {"rotated stretch", {300, 400}, {200, 100}, 1, true, false, {120, 80}, {28, -22}, 144, {200, 100}, false},
    {"rotated AutoSize is a square",
     {300, 400},
     {200, 100},
     0,
     true,
     true,
     {60, 80},
     {0, 0},
     100,
     {100, 100},
     false},
    {"rotated actual size may be negative",
     {300, 400},
     {100, 100},
     3,
     true,
     false,
     {300, 400},
     {-200, -200},
     500,
     {100, 100},
     false},
};

TEST(ZuImageLayout, ScaleMethodsRotationAndAutoSize)
{
    for (const LayoutCase& test : kLayoutCases) {
        SCOPED_TRACE(test.what);
        Host host;
        ZuImage& control = host.control(test.client.width(), test.client.height());
        control.setScaleMethod(test.scaleMethod);
        control.setRotateEnabled(test.rotate);
        ASSERT_TRUE(control.LoadImage_FromHandle(
            zutest::solid(test.picture.width(), test.picture.height(), Qt::red)));
        // Set last, so that a control of the full client size is already laid out when AutoSize
        // shrinks it to the picture.
        control.setAutoSize(test.autoSize);
        EXPECT_EQ(control.scaledSize(), test.scaled);
        EXPECT_EQ(control.centringOffsets(), test.offsets);
        // The table holds 0 as a filler for the unrotated cases, so the diagonal is compared only
        // where it is meant.
        if (test.rotate) {
            EXPECT_EQ(control.diagonal(), test.diagonal);
        }
        EXPECT_EQ(control.size(), test.controlSize);
        EXPECT_EQ(control.isActualSize(), test.actualSize);
    }
}

TEST(ZuImageLayout, AutoSizeFollowsEveryResize)
{
    Host host;
    ZuImage& control = host.control(100, 100, true);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(200, 100, Qt::red)));
    EXPECT_EQ(control.size(), QSize(100, 50));
    // Move takes twips, 15 to the pixel, so this asks for 60x90. The 200x100 picture fits that at
    // 0.3, and AutoSize then cuts the control to 60x30.
    control.Move(0, 0, 60 * 15, 90 * 15);
    EXPECT_EQ(control.size(), QSize(60, 30));
    control.setAutoSize(false);
    control.Move(0, 0, 80 * 15, 90 * 15);
    // With AutoSize off the control keeps the size it was given, although the fitted picture is
    // only 80x40.
    EXPECT_EQ(control.size(), QSize(80, 90));
}

TEST(ZuImageLayout, AnEmptyAutoSizedControlKeepsItsSize)
{
    Host host;
    ZuImage& control = host.control(80, 60, true);
    EXPECT_EQ(control.size(), QSize(80, 60));
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(40, 40, Qt::red)));
    // The 40x40 picture is fitted into the 80x60 that the control kept while empty: the smaller
    // ratio is 60/40 = 1.5, which gives 60x60.
    EXPECT_EQ(control.size(), QSize(60, 60));
}

TEST(ZuImageLayout, ResizeIsRaisedFirst)
{
    Host host;
    ZuImage& control = host.control(50, 50, true);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(20, 10, Qt::red)));
    int resizes = 0;
    QSize scaledSeen;
    // Connected after the load, because fitting the control to the picture there resizes it too
    // and would be counted.
    control.Resize.connect([&] {
        ++resizes;
        // Only the first event shows the layout from before the move; by the second one the new
        // layout exists.
        if (resizes == 1)
            scaledSeen = control.scaledSize();
    });
    control.Move(0, 0, 80 * 15, 80 * 15);
    // The resize that AutoSize makes raises Resize too, and lays out nothing.
    EXPECT_EQ(resizes, 2);
    // The 20x10 picture was fitted into 50x50 as 50x25. Handlers of the first Resize still see
    // that size; the 80x40 for the new client area is worked out after they return.
    EXPECT_EQ(scaledSeen, QSize(50, 25)); // not yet laid out anew
    EXPECT_EQ(control.size(), QSize(80, 40));
}

TEST(ZuImageLayout, CustomSizeStaysAndCentresWithoutGoingNegative)
{
    Host host;
    ZuImage& control = host.control(100, 100);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(30, 40, Qt::red)));
    // Method 3 lays the picture out at 30x40, and method 4 then keeps whatever size was last in
    // use.
    control.setScaleMethod(3);
    control.setScaleMethod(4);
    control.setRotateEnabled(true);
    EXPECT_EQ(control.scaledSize(), QSize(30, 40));
    // Even with rotation enabled the offsets come from the sides, (100 - 30) / 2 = 35 and (100 -
    // 40) / 2 = 30. The diagonal of 50 would have given 25 for both.
    EXPECT_EQ(control.centringOffsets(), QPoint(35, 30));

    // A stored custom size is read from ScaleCx and ScaleCy, so this control never passes through
    // another method first. At 300x250 it is larger than the client area on both sides.
    const tavimo::PropertyBag bag{
        {QStringLiteral("Image"), zutest::encoded(zutest::solid(30, 40, Qt::red), "png")},
        {QStringLiteral("Scaler"), 4},
        {QStringLiteral("ScaleCx"), 300},
        {QStringLiteral("ScaleCy"), 250},
        {QStringLiteral("Props"), int(ZuImage::RotateEnabledBit)}};
    auto* large = new ZuImage(&host.window);
    large->Move(0, 0, 100 * 15, 100 * 15);
    large->readProperties(bag);
    EXPECT_EQ(large->scaledSize(), QSize(300, 250));
    // (100 - 300) / 2 would be -100. Method 4 stops at 0 here, while a rotated picture under
    // method 3 may go negative.
    EXPECT_EQ(large->centringOffsets(), QPoint(0, 0));
}

TEST(ZuImageLayout, SmallPicturesAtTheirOwnSizeGetTheirShadowJustInTime)
{
    struct Case {
        QSize picture;
        int scaleMethod;
        bool rotate;
        bool shadowImage;
    };
    // No shadow image is kept only when the picture is unrotated, at its own size and no more than
    // 128 pixels on either side. The sides count, not the area: 129x1 keeps one. Stretching to
    // 150x150 or enabling rotation makes even a 100x100 picture keep one.
    const Case cases[] = {
        {{100, 100}, 3, false, false}, {{128, 128}, 3, false, false}, {{129, 100}, 3, false, true},
        {{129, 1}, 3, false, true},    {{100, 100}, 1, false, true},  {{100, 100}, 3, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.picture.width() << "x" << test.picture.height() << " method "
                                        << test.scaleMethod << " rotate " << test.rotate);
        Host host;
        ZuImage& control = host.control(150, 150);
        control.setScaleMethod(test.scaleMethod);
        control.setRotateEnabled(test.rotate);
        // Enabled before the picture is there, so it is the load that has to decide whether to
        // build the shadow image.
        control.setShadowEnabled(true);
        ASSERT_TRUE(control.LoadImage_FromHandle(
            zutest::solid(test.picture.width(), test.picture.height(), Qt::red)));
        EXPECT_EQ(control.hasShadowImage(), test.shadowImage);
        control.setShadowEnabled(false);
        EXPECT_FALSE(control.hasShadowImage());
    }
}

TEST(ZuImageLayout, RenderCacheFollowsAutoRedraw)
{
    Host host;
    ZuImage& control = host.control(60, 60);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(20, 20, Qt::red)));
    EXPECT_FALSE(control.hasRenderCache());
    control.setAutoRedraw(true);
    // The size has to change here, because the move is what brings about the next layout.
    control.Move(0, 0, 70 * 15, 60 * 15); // built at the next layout
    EXPECT_TRUE(control.hasRenderCache());
    // Clearing drops the cache but leaves AutoRedraw on, which is why the next load builds a cache
    // without any further call.
    control.ClearImage();
    EXPECT_FALSE(control.hasRenderCache());
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(20, 20, Qt::red)));
    EXPECT_TRUE(control.hasRenderCache());
    control.setAutoRedraw(false);
    EXPECT_FALSE(control.hasRenderCache());
}

// A 100 x 100 picture whose visible part is a 40 x 40 square at (30, 30).
QByteArray marginedPicture()
{
    return zutest::encoded(zutest::framed(100, 100, QRect(30, 30, 40, 40), Qt::darkGreen), "png");
}

TEST(ZuImageLayout, HitAreaFollowsHitTest)
{
    struct Case {
        int hitTest;
        QPoint point;
        bool hits;
    };
    // HitTest 0 takes the whole client area, transparent margins included. For 1 and 3 only the
    // visible square counts, which covers 30 to 69 on both axes: x 69 is its last column, 70 and
    // 29 are just outside.
    const Case cases[] = {
        {0, {2, 2}, true},   {0, {99, 99}, true},  {1, {10, 10}, false}, {1, {50, 50}, true},
        {1, {69, 30}, true}, {1, {70, 30}, false}, {3, {50, 50}, true},  {3, {29, 50}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << "HitTest " << test.hitTest << " at " << test.point.x() << "," << test.point.y());
        Host host;
        ZuImage& control = host.control(100, 100);
        // At its own size the picture fills the control exactly, so picture pixels and control
        // points are the same numbers.
        control.setScaleMethod(3);
        ASSERT_TRUE(control.LoadImage_FromArray(marginedPicture()));
        control.setHitTest(test.hitTest);
        EXPECT_EQ(control.hitsAt(QPointF(test.point)), test.hits);
    }
}

TEST(ZuImageLayout, OffsetImageMovesTheHitArea)
{
    Host host;
    ZuImage& control = host.control(100, 100);
    control.setScaleMethod(3);
    ASSERT_TRUE(control.LoadImage_FromArray(marginedPicture()));
    control.setHitTest(1);
    std::int32_t x = 5;
    std::int32_t y = 6;
    std::int32_t sx = 0;
    std::int32_t sy = 4;
    // With true the four values are applied; with false, as below, the same arguments are filled
    // with the present offsets. They therefore have to be variables.
    control.OffsetImage(true, x, y, sx, sy);
    EXPECT_EQ(control.hitArea().boundingRect(), QRect(5, 6, 40, 40));
    std::int32_t gx = 0, gy = 0, gsx = 0, gsy = 0;
    control.OffsetImage(false, gx, gy, gsx, gsy);
    EXPECT_EQ(QPoint(gx, gy), QPoint(5, 6));
    EXPECT_EQ(QPoint(gsx, gsy), QPoint(2, 4)); // a 0 leaves the shadow offset
}

TEST(ZuImageLayout, DesignTimePlaceholderIsACheckerboard)
{
    Host host;
    // Built by hand instead of through the host, because the ambient properties have to be in
    // place before initNew runs.
    auto* control = new ZuImage(&host.window);
    tavimo::AmbientProperties design;
    design.userMode = false;
    control->setAmbient(design);
    control->initNew();
    control->setAutoSize(false);
    control->Move(0, 0, 50 * 15, 30 * 15);
    EXPECT_EQ(control->ImageType(), 0); // the placeholder is no picture
    const QImage shown = zutest::painted(*control);
    // The four points lie 12 pixels apart, one in each of four neighbouring squares, so the
    // colours must alternate along both axes.
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(12, 0), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(shown.pixelColor(12, 12), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(0, 12), QColor(0xC0, 0xC0, 0xC0));
    tavimo::PropertyBag bag;
    control->writeProperties(bag);
    // The placeholder must not be saved with the control, or it would come back as a real picture
    // when the properties are read.
    EXPECT_FALSE(bag.contains(QStringLiteral("Image")));
}

} // namespace
