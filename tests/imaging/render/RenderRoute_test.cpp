/*
 * Checks how a drawing request is turned into a decision, without drawing anything. Prepare takes
 * a raw request and the image size, and fills in sizes, signs, opacity and position; Choose then
 * picks a route from that result and from what the system can do. The Choose tests build the
 * prepared drawing by hand, so a fault in Prepare cannot hide one in Choose. ChooseCopy makes a
 * similar choice for copying an image to a new size.
 */
#include "imaging/render/RenderRoute.h"

#include <gtest/gtest.h>

namespace {

using namespace tavimo::RenderRoute;

// Sizes left at 0 ask Prepare for a default: the image's size for the source, and the source's
// size for the destination. The position (100, 50) is uneven enough to tell x from y in the
// centring test.
Request request(std::int32_t destWidth, std::int32_t destHeight, std::int32_t srcWidth = 0,
                std::int32_t srcHeight = 0)
{
    Request r;
    r.destX = 100;
    r.destY = 50;
    r.destWidth = destWidth;
    r.destHeight = destHeight;
    r.srcWidth = srcWidth;
    r.srcHeight = srcHeight;
    return r;
}

TEST(RenderRoutePrepare, ResolvesSizesAndMirroring)
{
    // Signs carry the mirroring. A negative source size flips the destination's sign and becomes
    // positive, so two negatives cancel: -40 onto -40 gives 40, not mirrored. In request(80, 0, 0,
    // -30) the missing height becomes 30 and is then turned to -30. Stretching compares sizes
    // without their signs, so -40 against 40 is not a stretch.
    struct Case {
        Request in;
        std::int32_t destWidth, destHeight, srcWidth, srcHeight;
        bool mirrored, stretched;
    } const cases[] = {
        {request(0, 0), 40, 30, 40, 30, false, false},
        {request(-40, 30), -40, 30, 40, 30, true, false},
        // A negative source size turns the destination's sign.
        {request(40, 30, -40, 0), -40, 30, 40, 30, true, false},
        {request(-40, 30, -40, 0), 40, 30, 40, 30, false, false},
        {request(80, 0, 0, -30), 80, -30, 40, 30, true, true},
        // The source rectangle is cut to the image.
        {request(10, 10, 500, 500), 10, 10, 40, 30, false, true},
    };
    for (const Case& c : cases) {
        const Drawing d = Prepare(c.in, 40, 30);
        EXPECT_EQ(d.destWidth, c.destWidth);
        EXPECT_EQ(d.destHeight, c.destHeight);
        EXPECT_EQ(d.srcWidth, c.srcWidth);
        EXPECT_EQ(d.srcHeight, c.srcHeight);
        EXPECT_EQ(d.mirrored, c.mirrored);
        EXPECT_EQ(d.stretched, c.stretched);
        EXPECT_TRUE(d.hasSource);
    }
    Request outside = request(0, 0);
    // Column 40 is the first one past a 40-wide image, so nothing is left to draw.
    outside.srcX = 40;
    EXPECT_FALSE(Prepare(outside, 40, 30).hasSource);
    Request negative = request(0, 0);
    // A negative start moves to 0 and the width stays the full 40; it is not shortened by the 5
    // columns.
    negative.srcX = -5;
    negative.srcY = -5;
    EXPECT_EQ(Prepare(negative, 40, 30).srcX, 0);
    EXPECT_EQ(Prepare(negative, 40, 30).srcWidth, 40);
}

TEST(RenderRoutePrepare, OpacityBrightnessAndAngle)
{
    // Opacity above 100 wraps and is not held at 100: 150 gives 50, while 200 gives 100 and not 0.
    // A brightness of 120 is out of range and counts as none, but -100 is still accepted. Whole
    // turns such as 720 are no rotation, yet 360.25 is, so the fraction of a degree must survive.
    struct Case {
        std::int32_t opacity;
        float light, angle;
        std::int32_t expectedOpacity;
        float expectedLight;
        bool rotated;
    } const cases[] = {
        {100, 0, 0, 100, 0, false},       {50, 0, 0, 50, 0, false},        {150, 0, 0, 50, 0, false},
        {200, 0, 0, 100, 0, false},       {1, 0, 0, 1, 0, false},          {100, 120, 0, 100, 0, false},
        {100, -100, 0, 100, -100, false}, {100, 0, 720, 100, 0, false},    {100, 0, 0.5f, 100, 0, true},
        {100, 0, -90, 100, 0, true},      {100, 0, 360.25f, 100, 0, true},
    };
    for (const Case& c : cases) {
        Request r = request(0, 0);
        r.opacity = c.opacity;
        r.lightAdjustment = c.light;
        r.angle = c.angle;
        const Drawing d = Prepare(r, 40, 30);
        EXPECT_EQ(d.opacity, c.expectedOpacity) << c.opacity;
        EXPECT_EQ(d.lightAdjustment, c.expectedLight) << c.light;
        EXPECT_EQ(d.rotated, c.rotated) << c.angle;
    }
}

TEST(RenderRoutePrepare, CentresOnTheDestinationPoint)
{
    Request r = request(-41, 31);
    r.centerOnDestXY = true;
    Drawing d = Prepare(r, 40, 30);
    // Unrotated, half the size without its sign is taken off: 41 / 2 = 20 and 31 / 2 = 15.
    EXPECT_EQ(d.destX, 100 - 20);
    EXPECT_EQ(d.destY, 50 - 15);
    r.angle = 45;
    d = Prepare(r, 40, 30);
    // Rotated: the signed halves, rounded toward zero.
    EXPECT_EQ(d.destX, 100 + 20);
    // The height is positive, so its signed half gives the same 35 as before. For the width, -41 /
    // 2 is -20, and taking that off adds 20.
    EXPECT_EQ(d.destY, 50 - 15);
}

TEST(RenderRouteChoose, PicksTheRouteTheRequestNeeds)
{
    // Builds a prepared drawing directly. A grey value of -1 means no grey conversion, while 0
    // already asks for one.
    auto drawing = [](bool mirrored, bool stretched, int gray, float light, bool rotated) {
        Drawing d;
        d.hasSource = true;
        d.mirrored = mirrored;
        d.stretched = stretched;
        d.grayScale = gray;
        d.lightAdjustment = light;
        d.rotated = rotated;
        return d;
    };
    // The four flags are, in order, imaging service available, token at hand, blend-friendly
    // system and high quality.
    const Capabilities program{true, false, true, true}; // service on, no token, friendly, HQ
    const Capabilities withToken{true, true, true, true};
    const Capabilities noService{false, false, true, true};
    const Capabilities noServiceNearest{false, false, true, false};
    const Capabilities unfriendly{false, false, false, false};
    // A plain drawing uses AlphaBlend even with the service on, unless a token is at hand.
    // Stretching, mirroring, grey or brightness need the service, and rotation has its own route.
    // Without the service, mirroring and high-quality stretching fall to OwnPixels, but a
    // nearest-pixel stretch can stay with AlphaBlend. Where the system is not friendly, even a
    // plain drawing takes OwnPixels.
    struct Case {
        Drawing d;
        Capabilities caps;
        Route expected;
    } const cases[] = {
        {drawing(false, false, -1, 0, false), program, Route::AlphaBlend},
        {drawing(false, false, -1, 0, false), withToken, Route::ImagingService},
        {drawing(false, true, -1, 0, false), program, Route::ImagingService},
        {drawing(true, false, -1, 0, false), program, Route::ImagingService},
        {drawing(false, false, 0, 0, false), program, Route::ImagingService},
        {drawing(false, false, -1, 10, false), program, Route::ImagingService},
        {drawing(false, false, -1, 0, true), program, Route::Rotated},
        {drawing(false, false, -1, 0, false), noService, Route::AlphaBlend},
        {drawing(false, true, -1, 0, false), noService, Route::OwnPixels},
        {drawing(false, true, -1, 0, false), noServiceNearest, Route::AlphaBlend},
        {drawing(true, false, -1, 0, false), noService, Route::OwnPixels},
        {drawing(false, false, -1, 0, false), unfriendly, Route::OwnPixels},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Choose(cases[i].d, cases[i].caps), cases[i].expected) << "case " << i;
    // A default drawing has no source, which is refused whatever the capabilities are.
    Drawing empty;
    EXPECT_EQ(Choose(empty, program), Route::Refused);
}

TEST(RenderRouteChooseCopy, PicksTheCopyRoute)
{
    // A size of 0 or the image's own size is an exact copy and needs no capability at all. With
    // the service on, a nearest-pixel copy that may use halftone still goes to Render, and
    // noHalftone sends it to the service. Without the service a negative size is a Mirror, and a
    // plain resize goes to Stretch if quality is high or halftone is ruled out, else to Render.
    struct Case {
        std::int32_t newWidth, newHeight;
        Capabilities caps;
        bool noHalftone;
        CopyRoute expected;
    } const cases[] = {
        {0, 0, {true, false, true, true}, false, CopyRoute::Exact},
        {40, 30, {false, false, false, false}, false, CopyRoute::Exact},
        {80, 60, {true, false, true, true}, false, CopyRoute::ImagingService},
        {80, 60, {true, false, true, false}, true, CopyRoute::ImagingService},
        {80, 60, {true, false, true, false}, false, CopyRoute::Render},
        {-40, 30, {false, false, true, false}, false, CopyRoute::Mirror},
        {80, 60, {false, false, true, false}, false, CopyRoute::Render},
        {80, 60, {false, false, true, false}, true, CopyRoute::Stretch},
        {80, 60, {false, false, true, true}, false, CopyRoute::Stretch},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(
            ChooseCopy(40, 30, cases[i].newWidth, cases[i].newHeight, cases[i].caps, cases[i].noHalftone),
            cases[i].expected)
            << "case " << i;
}

} // namespace
