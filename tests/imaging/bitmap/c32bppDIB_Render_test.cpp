// Drawing a bitmap through each of its routes: the platform's alpha blend,
// the imaging service and the own pixel routines.
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/bitmap/DrawSurface.h"
#include "imaging/fixtures/RenderFixtures.h"
#include "imaging/service/cGDIPlus.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using tavimo::c32bppDIB;
using tavimo::DrawSurface;
using test::Bgra;
using test::pixelAt;

enum class Route { Own, AlphaBlend, Service };
const char* nameOf(Route route)
{
    switch (route) {
    case Route::Own:
        return "own";
    case Route::AlphaBlend:
        return "alpha blend";
    case Route::Service:
        return "service";
    }
    return "";
}

// Sets the switches that send a 1:1 drawing down `route`: the own pixel
// routines without the service or the alpha blend; the alpha blend with the
// service on and no token; the service for every drawing once a token is set.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tavimo::cGDIPlus().isGDIplusOk(token_, true)); }
    void TearDown() override { tavimo::cGDIPlus().StartOrShutdown(token_, true); }

    void use(c32bppDIB& dib, Route route) const
    {
        dib.isGDIplusEnabled(route != Route::Own);
        dib.isAlphaBlendFriendly(route == Route::AlphaBlend);
        dib.gdiToken(route == Route::Service ? token_ : 0);
    }

    std::uint32_t token_ = 0;
};

TEST_F(RenderTest, OpacityZeroLeavesTheTargetUntouched)
{
    struct Drawing {
        const char* name;
        int destWidth, destHeight;
        float angle;
    } const drawings[]
        = {{"plain", 0, 0, 0}, {"stretched", 50, 40, 0}, {"mirrored", -30, 20, 0}, {"rotated", 0, 0, 45}};
    for (Route route : {Route::Own, Route::AlphaBlend, Route::Service})
        for (const Drawing& d : drawings)
            for (int opacity : {0, -30}) {
                auto dib = test::randomDib(30, 20, 1);
                use(*dib, route);
                QImage target = test::surface(60, 50, {10, 20, 30, 255});
                const QImage before = target;
                DrawSurface surface(&target);
                EXPECT_TRUE(dib->Render(&surface, 5, 5, d.destWidth, d.destHeight, 0, 0, 0, 0, opacity, true,
                                        true, nullptr, -1, 0, d.angle))
                    << nameOf(route) << " " << d.name;
                EXPECT_EQ(target, before) << nameOf(route) << " " << d.name;
            }
    c32bppDIB empty;
    QImage target = test::surface(4, 4, {0, 0, 0, 255});
    DrawSurface surface(&target);
    EXPECT_FALSE(empty.Render(&surface, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(empty.Render(&surface));
    auto dib = test::randomDib(4, 4, 2);
    EXPECT_FALSE(dib->Render(nullptr));
}

// The own route's arithmetic, into a host bitmap whose alpha is blended too.
TEST_F(RenderTest, OwnRouteBlendsByItsIntegerFormulas)
{
    struct Case {
        Bgra source;
        int opacity;
        int grayScale;
        Bgra host;
        Bgra expected;
    } const cases[] = {
        {{10, 20, 30, 255}, 100, -1, {200, 200, 200, 255}, {10, 20, 30, 255}},
        // Half transparent over white: ((255 - 128) * 255) / 255 + s.
        {{0, 64, 128, 128}, 100, -1, {255, 255, 255, 255}, {127, 191, 255, 255}},
        // Half opacity: d / 2 + s / 2, rounded once.
        {{0, 64, 128, 255}, 50, -1, {255, 255, 255, 255}, {128, 160, 192, 255}},
        // A transparent host takes the picture at half its alpha.
        {{0, 64, 128, 255}, 50, -1, {0, 0, 0, 0}, {0, 32, 64, 128}},
        {{0, 64, 128, 128}, 25, -1, {0, 0, 0, 0}, {0, 16, 32, 32}},
        {{0, 0, 0, 0}, 100, -1, {1, 2, 3, 4}, {1, 2, 3, 4}},
        // Luma weights: round(10 * .114 + 20 * .587 + 30 * .299) = 22.
        {{10, 20, 30, 255}, 100, 0, {0, 0, 0, 255}, {22, 22, 22, 255}},
        {{10, 20, 30, 255}, 100, 3, {0, 0, 0, 255}, {27, 27, 27, 255}},
    };
    for (const Case& c : cases) {
        auto dib = test::uniformDib(2, 2, c.source);
        use(*dib, Route::Own);
        auto host = test::uniformDib(2, 2, c.host);
        ASSERT_TRUE(
            dib->Render(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, c.opacity, true, true, host.get(), c.grayScale));
        EXPECT_EQ(pixelAt(*host, 1, 1), c.expected) << int(c.source[3]) << " at " << c.opacity;
    }
}

TEST_F(RenderTest, OpacityAboveAHundredWrapsAround)
{
    const auto draw = [&](int opacity) {
        auto dib = test::randomDib(8, 8, 4);
        use(*dib, Route::Own);
        QImage target = test::surface(8, 8, {90, 90, 90, 255});
        DrawSurface surface(&target);
        EXPECT_TRUE(dib->Render(&surface, 0, 0, 0, 0, 0, 0, 0, 0, opacity));
        return target;
    };
    EXPECT_EQ(draw(150), draw(50));
    EXPECT_EQ(draw(200), draw(100));
    EXPECT_NE(draw(50), draw(100));
}

// The service and the own pixels are two implementations of one drawing:
// on random premultiplied pictures they agree within one level.
TEST_F(RenderTest, ServiceAndOwnRouteAgreeWithinOneLevel)
{
    struct Case {
        int opacity;
        int grayScale;
        float light;
    } const cases[] = {
        {100, -1, 0}, {73, -1, 0}, {50, -1, 0}, {1, -1, 0},    {100, 0, 0},    {100, 1, 0},    {100, 2, 0},
        {100, 5, 0},  {100, 7, 0}, {60, 6, 0},  {100, -1, 40}, {100, -1, -60}, {100, -1, 100}, {45, -1, 25},
    };
    const auto draw = [&](Route route, const Case& c) {
        auto dib = test::randomDib(64, 48, 11);
        use(*dib, route);
        QImage target = test::surface(70, 50, {200, 120, 40, 255});
        DrawSurface surface(&target);
        EXPECT_TRUE(dib->Render(&surface, 3, 1, 0, 0, 0, 0, 0, 0, c.opacity, true, true, nullptr, c.grayScale,
                                c.light));
        return target;
    };
    for (const Case& c : cases) {
        const QImage own = draw(Route::Own, c);
        EXPECT_LE(test::maxDifference(draw(Route::Service, c), own), 1)
            << "opacity " << c.opacity << " gray " << c.grayScale << " light " << c.light;
        if (c.grayScale == -1 && c.light == 0) {
            EXPECT_LE(test::maxDifference(draw(Route::AlphaBlend, c), own), 1) << c.opacity;
        }
    }
}

// A 4 x 2 picture whose pixels are all different, drawn at 1:1 so that the
// target's top-left pixel tells which corner of the picture landed there.
TEST_F(RenderTest, MirrorsByTheSignsOfTheSizes)
{
    struct Case {
        int destWidth, destHeight, srcWidth, srcHeight;
        int cornerX, cornerY; // the picture's pixel at the target's top-left
    } const cases[] = {
        {4, 2, 4, 2, 0, 0},  {-4, 2, 4, 2, 3, 0},  {4, 2, -4, 2, 3, 0}, {-4, 2, -4, 2, 0, 0},
        {4, -2, 4, 2, 0, 1}, {-4, -2, 4, 2, 3, 1}, {4, 2, 4, -2, 0, 1}, {0, 0, -4, -2, 3, 1},
    };
    for (Route route : {Route::Own, Route::Service})
        for (const Case& c : cases) {
            auto dib = test::uniformDib(4, 2, {0, 0, 0, 255});
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x)
                    test::setPixel(*dib, x, y, {std::uint8_t(40 * x), std::uint8_t(100 * y), 7, 255});
            use(*dib, route);
            auto host = test::uniformDib(4, 2, {0, 0, 0, 0});
            ASSERT_TRUE(dib->Render(nullptr, 0, 0, c.destWidth, c.destHeight, 0, 0, c.srcWidth, c.srcHeight,
                                    100, true, false, host.get()));
            EXPECT_EQ(pixelAt(*host, 0, 0), pixelAt(*dib, c.cornerX, c.cornerY))
                << nameOf(route) << " " << c.destWidth << "x" << c.destHeight << " from " << c.srcWidth << "x"
                << c.srcHeight;
        }
}

TEST_F(RenderTest, DrawingLeftOfTheTargetCutsInsteadOfShifting)
{
    for (bool mirrored : {false, true})
        for (bool stretched : {false, true}) {
            auto dib = test::uniformDib(30, 4, {0, 0, 0, 255});
            for (int x = 0; x < 30; ++x)
                for (int y = 0; y < 4; ++y)
                    test::setPixel(*dib, x, y, {std::uint8_t(x), 0, 0, 255});
            use(*dib, Route::Own);
            QImage target = test::surface(40, 8, {0, 0, 0, 255});
            DrawSurface surface(&target);
            const int width = (stretched ? 60 : 30) * (mirrored ? -1 : 1);
            ASSERT_TRUE(dib->Render(&surface, -10, 0, width, 4));
            const int column = stretched ? 5 : 10;
            EXPECT_EQ(pixelAt(target, 0, 0)[0], mirrored ? 29 - column : column)
                << "mirrored " << mirrored << " stretched " << stretched;
        }
}

// A painter on a device whose pixels cannot be read back gets the same
// picture as a bitmap surface.
TEST_F(RenderTest, PainterSurfacesMatchBitmapSurfaces)
{
    struct Case {
        Route route;
        int destWidth, opacity;
    } const cases[] = {{Route::Own, 0, 60},
                       {Route::Own, -50, 100},
                       {Route::AlphaBlend, 0, 35},
                       {Route::AlphaBlend, 40, 100}};
    for (const Case& c : cases) {
        auto dib = test::randomDib(32, 24, 5);
        use(*dib, c.route);
        QImage direct = test::surface(60, 40, {30, 60, 90, 255});
        QImage painted = direct;
        DrawSurface bitmapSurface(&direct);
        ASSERT_TRUE(dib->Render(&bitmapSurface, 4, 6, c.destWidth, 0, 0, 0, 0, 0, c.opacity));
        QPainter painter(&painted);
        DrawSurface painterSurface(&painter);
        ASSERT_TRUE(dib->Render(&painterSurface, 4, 6, c.destWidth, 0, 0, 0, 0, 0, c.opacity));
        painter.end();
        EXPECT_LE(test::maxDifference(direct, painted), 1) << nameOf(c.route) << " " << c.destWidth;
    }
}

// A painter whose coordinates are shifted (as on a child widget) sees the
// drawing where a bitmap surface shifted the same way does, also when the
// drawing is stretched far past the device.
TEST_F(RenderTest, ShiftedPainterSeesTheSameDrawing)
{
    auto dib = test::randomDib(30, 20, 14);
    use(*dib, Route::AlphaBlend);
    dib->HighQualityInterpolation(false);
    QImage direct = test::surface(50, 40, {30, 60, 90, 255});
    QImage painted = direct;
    DrawSurface bitmapSurface(&direct);
    ASSERT_TRUE(dib->Render(&bitmapSurface, -200 + 7, -100 + 4, 3000, 2000, 0, 0, 0, 0, 80));
    QPainter painter(&painted);
    painter.translate(7, 4);
    DrawSurface painterSurface(&painter);
    ASSERT_TRUE(dib->Render(&painterSurface, -200, -100, 3000, 2000, 0, 0, 0, 0, 80));
    painter.end();
    EXPECT_EQ(painted, direct);
}

TEST_F(RenderTest, ServiceTurnsByFractionsOfADegreeAndOwnRotationByWholeOnes)
{
    const auto draw = [&](Route route, float angle) {
        auto dib = test::randomDib(40, 30, 8);
        use(*dib, route);
        auto host = test::uniformDib(80, 80, {0, 0, 0, 0});
        EXPECT_TRUE(
            dib->Render(nullptr, 40, 40, 0, 0, 0, 0, 0, 0, 100, true, true, host.get(), -1, 0, angle, true));
        return host->Image().copy();
    };
    EXPECT_EQ(draw(Route::Own, 30.5f), draw(Route::Own, 30.0f));
    EXPECT_NE(draw(Route::Service, 30.5f), draw(Route::Service, 30.0f));
    // Angle 720 is no rotation at all.
    EXPECT_EQ(draw(Route::Own, 720.0f), draw(Route::Own, 0.0f));
}

TEST_F(RenderTest, QuarterTurnAgreesBetweenServiceAndOwnRoute)
{
    const auto draw = [&](Route route) {
        auto dib = test::uniformDib(40, 20, {0, 200, 0, 255});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                test::setPixel(*dib, x, y, {0, 0, 255, 255});
        use(*dib, route);
        dib->HighQualityInterpolation(false);
        auto host = test::uniformDib(60, 60, {0, 0, 0, 0});
        EXPECT_TRUE(
            dib->Render(nullptr, 30, 30, 0, 0, 0, 0, 0, 0, 100, true, true, host.get(), -1, 0, 90, true));
        return host;
    };
    for (Route route : {Route::Own, Route::Service}) {
        const auto host = draw(route);
        // Upright, 20 wide and 40 high about (30, 30); the red corner at the top-right.
        EXPECT_EQ(pixelAt(*host, 30, 30)[1], 200) << nameOf(route);
        EXPECT_EQ(pixelAt(*host, 30, 8)[3], 0) << nameOf(route);
        EXPECT_EQ(pixelAt(*host, 37, 30)[3], 255) << nameOf(route);
        EXPECT_EQ(pixelAt(*host, 43, 30)[3], 0) << nameOf(route);
        EXPECT_EQ(pixelAt(*host, 38, 12)[2], 255) << nameOf(route);
        EXPECT_EQ(pixelAt(*host, 22, 12)[2], 0) << nameOf(route);
    }
}

} // namespace
