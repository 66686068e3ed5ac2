// Drawing through a kept opacity layer gives, byte for byte, what the
// bitmap's own Render gives, on every route and target, and the layer follows
// the bitmap, its Alpha flag and the opacity.
#include "imaging/render/OpacityLayer.h"

#include "imaging/bitmap/DrawSurface.h"
#include "imaging/fixtures/RenderFixtures.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using tavimo::c32bppDIB;
using tavimo::DrawSurface;
using tavimo::OpacityLayer;

// Opaque has alpha bytes of 255, while AlphaBytesIgnored keeps random ones. Both have the Alpha
// flag off, so the pair shows whether the bytes leak into the result when the flag says to ignore
// them.
enum class Bitmap { Translucent, Opaque, AlphaBytesIgnored };

std::unique_ptr<c32bppDIB> bitmap(Bitmap kind, bool imagingService)
{
    // The fixed seed matters: a failing case can be repeated with the same pixels.
    auto dib = test::randomDib(37, 29, 7, imagingService);
    if (kind == Bitmap::Opaque)
        for (int y = 0; y < dib->Height(); ++y)
            for (int x = 0; x < dib->Width(); ++x) {
                const test::Bgra p = test::pixelAt(*dib, x, y);
                test::setPixel(*dib, x, y, {p[0], p[1], p[2], 255});
            }
    // Without Alpha the blend takes every pixel as opaque, whatever its bytes.
    dib->SetAlpha(kind == Bitmap::Translucent);
    return dib;
}

// What lies behind: varied colours, opaque or translucent.
QImage backdrop(bool translucent)
{
    const auto pixels = test::randomDib(60, 50, 11);
    // The deep copy keeps the pixels independent of the dib, which is freed on return. With a
    // fixed seed two calls give equal backdrops, and the comparison of two separate drawings rests
    // on that.
    QImage image = pixels->Image().copy();
    if (!translucent)
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, image.pixel(x, y) | 0xFF000000u);
    return image;
}

using Setup = std::function<void(QPainter&)>;

// One way of drawing. A part has a target rectangle and a source corner, and its size serves for
// both sides, so the bitmap itself is never stretched by the call; scaling comes from the painter
// alone. The defaults describe a plain drawing, and each entry in the table changes just what its
// name says.
struct Case {
    const char* name;
    Bitmap kind = Bitmap::Translucent;
    bool imagingService = true;
    QRect target{5, 4, 37, 29}; // the first part drawn
    QPoint source{0, 0};
    // Takes 12 x 9 pixels from (17, 3), well inside the 37 x 29 bitmap. The second draw finds the
    // layer left by the first, so a layer that held just the first part's pixels would show here.
    QRect secondTarget{20, 30, 12, 9}; // a second part, from the same layer
    QPoint secondSource{17, 3};
    float light = 0.0f;
    bool translucentBackdrop = false;
    bool throughPainter = true; // else onto the surface's own bitmap
    Setup setup = [](QPainter&) {};
};

// Draws both parts with `draw` over a fresh backdrop; answers the picture and
// both answers.
template <class Draw> QImage drawn(const Case& c, Draw draw, bool answers[2])
{
    QImage target = backdrop(c.translucentBackdrop);
    if (c.throughPainter) {
        QPainter painter(&target);
        // The painter gets its shift, clip, scale or opacity before the surface is made on it, so
        // both routes meet the same state.
        c.setup(painter);
        DrawSurface surface(&painter);
        answers[0] = draw(surface, c.target, c.source);
        answers[1] = draw(surface, c.secondTarget, c.secondSource);
    } else {
        DrawSurface surface(&target);
        answers[0] = draw(surface, c.target, c.source);
        answers[1] = draw(surface, c.secondTarget, c.secondSource);
    }
    // The surface and painter have been destroyed with their block by now, in that order, so
    // painting on the picture has ended before it is handed out.
    return target;
}

TEST(OpacityLayer, DrawsWhatRenderDraws)
{
    // Some parts reach past an edge on purpose. The part from (20, 15) of 30 x 20 would need 50 x
    // 35 source pixels where the bitmap has 37 x 29, and the second part at (50, 44) runs off the
    // 60 x 50 target.
    const Case cases[] = {
        {.name = "translucent bitmap"},
        {.name = "opaque bitmap without Alpha", .kind = Bitmap::Opaque},
        {.name = "alpha bytes ignored", .kind = Bitmap::AlphaBytesIgnored},
        {.name = "over a translucent backdrop", .translucentBackdrop = true},
        {.name = "without the imaging service", .imagingService = false},
        {.name = "parts off the target's edges",
         .target = {-6, -3, 30, 20},
         .source = {2, 1},
         .secondTarget = {50, 44, 20, 15},
         .secondSource = {3, 4}},
        {.name = "a part past the bitmap's edge", .target = {5, 4, 30, 20}, .source = {20, 15}},
        {.name = "brightness", .light = 40.0f},
        {.name = "onto the surface's bitmap", .throughPainter = false},
        {.name = "shifted painter", .setup = [](QPainter& p) { p.translate(-9, 6); }},
        {.name = "clipped painter", .setup = [](QPainter& p) { p.setClipRect(QRect(10, 8, 20, 30)); }},
        {.name = "scaled painter", .setup = [](QPainter& p) { p.scale(1.5, 1.25); }},
        {.name = "painter with its own opacity", .setup = [](QPainter& p) { p.setOpacity(0.6); }},
    };
    // The opacities include 150 and -30, outside the percentage range. No result is written down
    // for them; the layer has to treat them just as Render does.
    for (const Case& c : cases)
        for (int opacity : {100, 99, 70, 50, 1, 0, 150, -30}) {
            SCOPED_TRACE(testing::Message() << c.name << ", opacity " << opacity);
            const auto dib = bitmap(c.kind, c.imagingService);
            bool expectedAnswers[2] = {};
            const QImage expected = drawn(
                c,
                [&](DrawSurface& surface, QRect to, QPoint from) {
                    // The size is given twice, as destination and as source, which keeps this call
                    // unscaled like the layer's, which takes one size.
                    return dib->Render(&surface, to.x(), to.y(), to.width(), to.height(), from.x(), from.y(),
                                       to.width(), to.height(), opacity, true, true, nullptr, -1, c.light);
                },
                expectedAnswers);
            // New for each case and opacity, so nothing kept from an earlier case can help or
            // spoil this one. Within the case both parts go through it.
            OpacityLayer layer;
            bool answers[2] = {};
            const QImage shown = drawn(
                c,
                [&](DrawSurface& surface, QRect to, QPoint from) {
                    return layer.Render(*dib, &surface, to.x(), to.y(), to.width(), to.height(), from.x(),
                                        from.y(), opacity, true, c.light);
                },
                answers);
            // Answers are compared and not simply expected to be true, since a refusal by Render
            // must be a refusal by the layer too.
            EXPECT_EQ(answers[0], expectedAnswers[0]);
            EXPECT_EQ(answers[1], expectedAnswers[1]);
            EXPECT_EQ(test::maxDifference(shown, expected), 0);
        }
}

// One drawing of the whole bitmap at (3, 2) onto a painter, both ways.
void expectSameAsRender(c32bppDIB& dib, OpacityLayer& layer, int opacity)
{
    // A failed ASSERT below leaves just this helper; the calling test goes on with its next step.
    QImage expected = backdrop(false);
    QImage shown = expected;
    {
        // The block ends the painter before the picture is compared.
        QPainter painter(&expected);
        DrawSurface surface(&painter);
        ASSERT_TRUE(dib.Render(&surface, 3, 2, dib.Width(), dib.Height(), 0, 0, 0, 0, opacity));
    }
    {
        QPainter painter(&shown);
        DrawSurface surface(&painter);
        ASSERT_TRUE(layer.Render(dib, &surface, 3, 2, dib.Width(), dib.Height(), 0, 0, opacity, true, 0.0f));
    }
    EXPECT_EQ(test::maxDifference(shown, expected), 0);
}

TEST(OpacityLayer, FollowsTheBitmapItsAlphaAndTheOpacity)
{
    const auto dib = bitmap(Bitmap::Translucent, true);
    // One layer lives through the whole test, so each step starts with whatever the step before
    // left in it. The order of the steps is therefore part of the test.
    OpacityLayer layer;
    expectSameAsRender(*dib, layer, 70);
    EXPECT_TRUE(layer.holdsLayer());

    // These traces last to the end of the test and pile up. In a failure message the most recent
    // one names the step that failed.
    SCOPED_TRACE("pixels changed");
    // The bitmap object, its size, flag and opacity stay the same here, so the layer has to notice
    // the change of pixels itself.
    for (int x = 0; x < dib->Width(); ++x)
        test::setPixel(*dib, x, 10, {0, 90, 200, 255});
    expectSameAsRender(*dib, layer, 70);
    SCOPED_TRACE("Alpha off");
    dib->SetAlpha(false);
    expectSameAsRender(*dib, layer, 70);
    SCOPED_TRACE("another opacity");
    expectSameAsRender(*dib, layer, 30);
    SCOPED_TRACE("a new image of the same size");
    // The new image has the old size, so a layer that compared sizes alone would go on showing the
    // old pixels.
    ASSERT_TRUE(dib->InitializeDIB(37, 29));
    test::setPixel(*dib, 4, 4, {10, 20, 30, 40});
    expectSameAsRender(*dib, layer, 30);

    SCOPED_TRACE("full opacity with Alpha draws from the bitmap and drops the layer");
    dib->SetAlpha(true);
    expectSameAsRender(*dib, layer, 100);
    EXPECT_FALSE(layer.holdsLayer());
    // The layer has just been dropped, so this checks that it is built again when an opacity below
    // 100 returns.
    expectSameAsRender(*dib, layer, 50);
    EXPECT_TRUE(layer.holdsLayer());
    layer.clear();
    EXPECT_FALSE(layer.holdsLayer());
}

} // namespace
