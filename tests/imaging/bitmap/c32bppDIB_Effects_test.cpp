/*
 * Tests the effects that build on or change a 32-bit bitmap: drop shadow, checkerboard, colour
 * inversion, key-colour transparency, mirroring and regions cut from the alpha. Sources come from
 * uniformDib or the seeded randomDib, and results are compared with a slow reference, a copy taken
 * beforehand or values worked out by hand. Pixels are premultiplied B, G, R, A, while colour
 * arguments carry red in the low byte. Several tests also check the Alpha flag and the image type,
 * which the effects must keep in step with the pixels, and what an empty bitmap returns.
 */
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/bitmap/DrawSurface.h"
#include "imaging/fixtures/RenderFixtures.h"

#include <gtest/gtest.h>

namespace {

using tavimo::c32bppDIB;
using test::Bgra;
using test::pixelAt;

// The shadow's alpha by its definition: the mean source alpha over the box
// ending at each pixel, summed the slow way.
int naiveShadowAlpha(const c32bppDIB& source, int depth, int x, int y)
{
    // The box is 2 * depth + 1 pixels wide and reaches up and left from (x, y), which is why the
    // shadow is 2 * depth larger than the source each way. At depth 1 it is 3 x 3.
    const int b = 2 * depth;
    int sum = 0;
    for (int sy = std::max(0, y - b); sy <= std::min(y, source.Height() - 1); ++sy)
        for (int sx = std::max(0, x - b); sx <= std::min(x, source.Width() - 1); ++sx)
            sum += pixelAt(source, sx, sy)[3];
    // Divides by the full box area even where the box hangs over the edge; the pixels outside
    // count as alpha 0, so the shadow fades out at its border.
    return sum / ((b + 1) * (b + 1));
}

TEST(c32bppDIBDropShadow, RunningSumMatchesTheBoxMean)
{
    const auto source = test::randomDib(23, 17, 9);
    // Depth 0 is a box of one pixel, a plain copy of the alpha. At depth 10 the box is 21 high,
    // more than the 17 source rows, so it can overhang top and bottom at once.
    for (int depth : {0, 1, 3, 10}) {
        const auto shadow = source->CreateDropShadow(depth, 0x00336699);
        ASSERT_TRUE(shadow);
        ASSERT_EQ(shadow->Width(), 23 + 2 * depth);
        ASSERT_EQ(shadow->Height(), 17 + 2 * depth);
        EXPECT_TRUE(shadow->Alpha());
        EXPECT_EQ(shadow->ImageType(), c32bppDIB::imgBmpPARGB);
        for (int y = 0; y < shadow->Height(); ++y)
            for (int x = 0; x < shadow->Width(); ++x)
                ASSERT_EQ(pixelAt(*shadow, x, y)[3], naiveShadowAlpha(*source, depth, x, y))
                    << "depth " << depth << " at " << x << "," << y;
    }
}

// Large enough to be made in bands side by side; probed on a lattice.
TEST(c32bppDIBDropShadow, BandsAgreeWithTheBoxMean)
{
    const auto source = test::randomDib(700, 600, 13);
    const auto shadow = source->CreateDropShadow(10, 0xFFFFFF);
    ASSERT_TRUE(shadow);
    // The reference adds up to 441 source pixels for each probe; steps of 7 and 13 leave 89 x 56 =
    // 4984 probes out of 720 x 620 pixels.
    for (int y = 0; y < shadow->Height(); y += 7)
        for (int x = 0; x < shadow->Width(); x += 13)
            ASSERT_EQ(pixelAt(*shadow, x, y)[3], naiveShadowAlpha(*source, 10, x, y)) << x << "," << y;
}

TEST(c32bppDIBDropShadow, ColourDepthAndCorners)
{
    // Depth 0: the source's alpha in the shadow's colour (red 0x99 in the low byte).
    const auto source = test::randomDib(5, 4, 2);
    const auto flat = source->CreateDropShadow(0, 0x00336699);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const int a = pixelAt(*source, x, y)[3];
            // Premultiplied with truncation: at alpha 100 the blue, green and red of 0x33, 0x66
            // and 0x99 become 20, 40 and 60.
            const Bgra expected = a == 255 ? Bgra{0x33, 0x66, 0x99, 255}
                : a == 0                   ? Bgra{0, 0, 0, 0}
                                           : Bgra{std::uint8_t(0x33 * a / 255), std::uint8_t(0x66 * a / 255),
                                std::uint8_t(0x99 * a / 255), std::uint8_t(a)};
            EXPECT_EQ(pixelAt(*flat, x, y), expected);
        }
    // 1 x 1 opaque at depth 1: nine pixels of 255 / 9.
    const auto dot = test::uniformDib(1, 1, {0, 0, 0, 255});
    // Each of the nine 3 x 3 boxes contains the single opaque pixel, so all get 255 / 9 = 28, and
    // white premultiplied by 28 is 28 too.
    const auto spread = dot->CreateDropShadow(1, 0xFFFFFF);
    ASSERT_EQ(spread->Width(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixelAt(*spread, x, y), (Bgra{28, 28, 28, 28}));
    // Depth is limited to 0..10: 20 acts as 10 and gives 1 + 2 * 10 = 21, and -4 acts as 0.
    EXPECT_EQ(dot->CreateDropShadow(20, 0)->Width(), 21);
    EXPECT_EQ(dot->CreateDropShadow(-4, 0)->Width(), 1);
    c32bppDIB empty;
    EXPECT_EQ(empty.CreateDropShadow(2, 0), nullptr);
}

TEST(c32bppDIBDropShadow, RenderedJustInTimeAtItsOwnSize)
{
    auto dot = test::uniformDib(2, 2, {0, 0, 0, 255});
    dot->isGDIplusEnabled(false);
    QImage target = test::surface(10, 10, {255, 255, 255, 255});
    tavimo::DrawSurface surface(&target);
    // At depth 0 the shadow is as large as the 2 x 2 source, so it covers x 3..4 and y 4..5 and
    // leaves (5, 5) white.
    ASSERT_TRUE(dot->RenderDropShadow_JIT(&surface, 3, 4, 0, 0x000000FF, 100));
    EXPECT_EQ(pixelAt(target, 3, 4), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(target, 4, 5), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(target, 5, 5), (Bgra{255, 255, 255, 255}));
    c32bppDIB empty;
    EXPECT_FALSE(empty.RenderDropShadow_JIT(&surface, 0, 0, 1, 0, 100));
}

TEST(c32bppDIBCheckerBoard, AlternatesSquaresFromTheTopLeft)
{
    auto dib = test::uniformDib(30, 20, {0, 0, 0, 0});
    // A square is white when x / 12 + y / 12 is even. (29, 19) gives 2 + 1 = 3, so silver; the
    // last column and row of squares are cut off at the bitmap's edge.
    ASSERT_TRUE(dib->CreateCheckerBoard(12, 0xFFFFFF, 0xC0C0C0));
    const Bgra white{255, 255, 255, 255}, silver{0xC0, 0xC0, 0xC0, 255};
    struct Probe {
        int x, y;
        Bgra expected;
    } const probes[] = {{0, 0, white},   {11, 11, white}, {12, 0, silver}, {24, 0, white},
                        {29, 11, white}, {0, 12, silver}, {12, 12, white}, {29, 19, silver}};
    for (const Probe& p : probes)
        EXPECT_EQ(pixelAt(*dib, p.x, p.y), p.expected) << p.x << "," << p.y;
    EXPECT_FALSE(dib->Alpha());
    EXPECT_EQ(dib->ImageType(), c32bppDIB::imgCheckerBoard);
    EXPECT_FALSE(dib->CreateCheckerBoard(0, 0, 0));
    c32bppDIB empty;
    EXPECT_FALSE(empty.CreateCheckerBoard());
}

TEST(c32bppDIBInverse, InvertsTheStraightColourAndTwiceRestores)
{
    auto dib = test::randomDib(9, 7, 6);
    // A deep copy, so that the inversion in place cannot reach the pixels compared against.
    const QImage before = dib->Image().copy();
    ASSERT_TRUE(dib->MakeImageInverse());
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            const Bgra was = pixelAt(before, x, y);
            const std::uint8_t a = was[3];
            // Inverting the straight colour is a - c on premultiplied values: 60 at alpha 100
            // becomes 40, and again 60. No rounding occurs, so the second call restores the image
            // exactly. It needs every colour to be at most its alpha, which randomDib ensures.
            EXPECT_EQ(
                pixelAt(*dib, x, y),
                (Bgra{std::uint8_t(a - was[0]), std::uint8_t(a - was[1]), std::uint8_t(a - was[2]), a}));
        }
    ASSERT_TRUE(dib->MakeImageInverse());
    EXPECT_EQ(dib->Image(), before);
    c32bppDIB empty;
    EXPECT_FALSE(empty.MakeImageInverse());
}

TEST(c32bppDIBMakeTransparent, KeyColourBecomesTransparentAndBack)
{
    auto dib = test::uniformDib(3, 1, {255, 255, 255, 255});
    test::setPixel(*dib, 1, 0, {255, 255, 254, 255}); // almost white stays
    test::setPixel(*dib, 2, 0, {200, 200, 200, 200}); // half white stays
    ASSERT_EQ(dib->ImageType(), c32bppDIB::imgBitmap);
    // Only fully opaque pixels of the exact key colour match. The third pixel is white too once
    // its alpha of 200 is divided out, yet it stays.
    ASSERT_TRUE(dib->MakeTransparent(0xFFFFFF));
    EXPECT_EQ(pixelAt(*dib, 0, 0), (Bgra{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(*dib, 1, 0), (Bgra{255, 255, 254, 255}));
    EXPECT_EQ(pixelAt(*dib, 2, 0), (Bgra{200, 200, 200, 200}));
    EXPECT_TRUE(dib->Alpha());
    EXPECT_EQ(dib->ImageType(), c32bppDIB::imgBmpPARGB);

    // Undone on an image whose other pixels are opaque: no alpha is left.
    auto opaque = test::uniformDib(2, 1, {1, 2, 3, 255});
    test::setPixel(*opaque, 0, 0, {0, 0, 255, 255}); // red key
    ASSERT_TRUE(opaque->MakeTransparent(0x0000FF));
    ASSERT_TRUE(opaque->Alpha());
    // With true the call runs backwards: the cleared pixel becomes opaque key colour again.
    ASSERT_TRUE(opaque->MakeTransparent(0x0000FF, true));
    EXPECT_EQ(pixelAt(*opaque, 0, 0), (Bgra{0, 0, 255, 255}));
    EXPECT_FALSE(opaque->Alpha());
    EXPECT_EQ(opaque->ImageType(), c32bppDIB::imgBitmap);

    // No match: nothing changes, not even the type.
    auto plain = test::uniformDib(2, 2, {5, 5, 5, 255});
    // Finding no pixel of the key colour still counts as success.
    ASSERT_TRUE(plain->MakeTransparent(0));
    EXPECT_EQ(plain->ImageType(), c32bppDIB::imgBitmap);
    EXPECT_FALSE(plain->Alpha());
}

TEST(c32bppDIBMirrorImage, FlipsInPlace)
{
    auto dib = test::randomDib(5, 3, 12);
    const QImage before = dib->Image().copy();
    ASSERT_TRUE(dib->MirrorImage(true, false));
    EXPECT_EQ(dib->Image(), before.mirrored(true, false));
    // Works on the already mirrored picture: the two horizontal flips cancel, leaving only the
    // vertical one.
    ASSERT_TRUE(dib->MirrorImage(true, true));
    EXPECT_EQ(dib->Image(), before.mirrored(false, true));
    EXPECT_FALSE(dib->MirrorImage(false, false));
}

TEST(c32bppDIBCreateRegion, FollowsTheAlphaByStyle)
{
    // Row 1: runs at 1..2 and 5; row 3: one pixel at 4.
    auto dib = test::uniformDib(8, 5, {0, 0, 0, 0});
    // Alpha 9 is enough to belong to the region; the pixel need not be opaque.
    for (const QPoint p : {QPoint(1, 1), QPoint(2, 1), QPoint(5, 1), QPoint(4, 3)})
        test::setPixel(*dib, p.x(), p.y(), {9, 9, 9, 9});
    dib->SetAlpha(true);
    const QRegion runs = QRegion(1, 1, 2, 1) + QRegion(5, 1, 1, 1) + QRegion(4, 3, 1, 1);
    const QRegion spans = QRegion(1, 1, 5, 1) + QRegion(4, 3, 1, 1);
    const QRegion box(1, 1, 5, 3);
    struct Case {
        int style;
        // Style 0 is the bounding box, 1 one span per row from its first to its last visible
        // pixel, 2 the separate runs. In row 1 style 1 bridges the gap at 3..4, style 2 leaves it
        // out.
        QRegion expected;
    } const cases[] = {{0, box}, {1, spans}, {2, runs}};
    for (const Case& c : cases) {
        const QRegion region = dib->CreateRegion(c.style);
        // An empty xor means equal areas, however the two regions are split into rectangles.
        EXPECT_TRUE(region.xored(c.expected).isEmpty()) << "style " << c.style;
        EXPECT_TRUE(dib->CreateRegion(c.style, 10, -1).xored(c.expected.translated(10, -1)).isEmpty());
    }
    // A style outside 0..2 gives an empty region.
    EXPECT_TRUE(dib->CreateRegion(3).isEmpty());
    EXPECT_TRUE(dib->CreateRegion(-1).isEmpty());

    // One opaque pixel: the same rectangle for every style.
    auto one = test::uniformDib(8, 6, {0, 0, 0, 0});
    test::setPixel(*one, 5, 3, {0, 0, 0, 255});
    one->SetAlpha(true);
    for (int style : {0, 1, 2})
        EXPECT_EQ(one->CreateRegion(style).boundingRect(), QRect(5, 3, 1, 1));
    // Without transparency the whole picture, whatever its pixels.
    one->SetAlpha(false);
    for (int style : {0, 1, 2})
        EXPECT_TRUE(one->CreateRegion(style).xored(QRegion(0, 0, 8, 6)).isEmpty());
    auto clear = test::uniformDib(4, 4, {0, 0, 0, 0});
    clear->SetAlpha(true);
    EXPECT_TRUE(clear->CreateRegion(2).isEmpty());
    c32bppDIB empty;
    EXPECT_TRUE(empty.CreateRegion(0).isEmpty());
}

} // namespace
