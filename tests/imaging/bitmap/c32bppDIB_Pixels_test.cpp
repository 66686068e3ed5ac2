/*
 * Checks pixel reading, raw byte export and import, and image copying on c32bppDIB. The stored
 * pixels are premultiplied, so each test either asks for straight colour and follows the
 * conversion or uses opaque pixels, for which both forms are equal. Export and import are checked
 * against fixed bytes and against each other, by sending a picture out and back. Copies are
 * repeated under several switch settings, which must agree on the checked pixels.
 */
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/fixtures/RenderFixtures.h"

#include <gtest/gtest.h>

namespace {

using tavimo::c32bppDIB;
using test::Bgra;
using test::pixelAt;

TEST(c32bppDIBGetPixel, UnpremultipliesUnlessAsked)
{
    auto dib = test::uniformDib(3, 2, {0, 0, 0, 255});
    test::setPixel(*dib, 2, 1, {64, 0, 128, 128});
    std::int32_t alpha = -7;
    // The result has red in the low byte and blue in the third. Red is 128 * 255 / 128 = 255, and
    // blue is 64 * 255 / 128 = 127.5, cut to 127. The alpha starts at -7 so that a call which
    // never wrote it would be noticed.
    EXPECT_EQ(dib->GetPixel(2, 1, alpha), 255 | (127 << 16));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(dib->GetPixel(2, 1, alpha, true), 128 | (64 << 16));
    EXPECT_EQ(alpha, 128);
    // One point beyond each edge: x = 3 and y = 2 equal the width and height, so they are the
    // first positions outside. A colour fills at most 24 bits and is never negative, which leaves
    // -1 free to mean no pixel, and the alpha is reset to 0.
    for (const QPoint p : {QPoint(-1, 0), QPoint(3, 0), QPoint(0, 2), QPoint(0, -1)}) {
        alpha = 5;
        EXPECT_EQ(dib->GetPixel(p.x(), p.y(), alpha), -1);
        EXPECT_EQ(alpha, 0);
    }
    c32bppDIB empty;
    EXPECT_EQ(empty.GetPixel(0, 0, alpha), -1);
}

// An asymmetric 3 x 2 picture: every pixel and channel differs.
std::unique_ptr<c32bppDIB> asymmetric()
{
    auto dib = test::uniformDib(3, 2, {0, 0, 0, 255});
    // Blue tells the column (1, 11, 21), green the row (2, 22), and red rises with both (3 to 6),
    // so a swapped channel, row or column shows in the values. Full alpha keeps premultiplied and
    // straight colour the same.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            test::setPixel(
                *dib, x, y,
                {std::uint8_t(10 * x + 1), std::uint8_t(20 * y + 2), std::uint8_t(3 + x + y), 255});
    return dib;
}

TEST(c32bppDIBDIBbits, LaysOutEveryLayout)
{
    const auto dib = asymmetric();
    QByteArray bytes;
    // 24-bit word-aligned rows: 9 bytes padded to 12.
    ASSERT_TRUE(dib->GetDIBbits(bytes, false, true, false, true, false));
    ASSERT_EQ(bytes.size(), 24);
    // Three pixels fill bytes 0 to 8, and bytes 9 to 11 are padding that must be written as zero.
    // The second row therefore starts at byte 12.
    EXPECT_EQ(bytes.mid(9, 3), QByteArray(3, '\0'));
    EXPECT_EQ(std::uint8_t(bytes[12]), 1);  // second row, blue of x 0
    EXPECT_EQ(std::uint8_t(bytes[13]), 22); // its green
    // RGB order, bottom-up, 32 bits: the first pixel is the bottom-left one, red first.
    ASSERT_TRUE(dib->GetDIBbits(bytes, true, false, true, false, true));
    ASSERT_EQ(bytes.size(), 24);
    // The bottom-left pixel is x = 0, y = 1, so its red is 3 + 0 + 1 = 4 and its blue is 1.
    // Four-byte rows of three pixels are 12 bytes long, giving 24 bytes in all.
    EXPECT_EQ(std::uint8_t(bytes[0]), 4);
    EXPECT_EQ(std::uint8_t(bytes[2]), 1);
    EXPECT_EQ(std::uint8_t(bytes[3]), 255);

    for (bool bgr : {false, true})
        for (bool fourBytes : {false, true})
            for (bool aligned : {false, true})
                for (bool bottomUp : {false, true}) {
                    ASSERT_TRUE(dib->GetDIBbits(bytes, false, bgr, fourBytes, aligned, bottomUp));
                    // The copy starts black, so a pixel that the import misses stays different.
                    // All 16 layouts must return the same image; the three-byte ones can do so
                    // because the source is opaque and their missing alpha comes back as 255.
                    auto copy = test::uniformDib(3, 2, {0, 0, 0, 255});
                    ASSERT_TRUE(copy->SetDIBbits(bytes, bgr, fourBytes, aligned, bottomUp));
                    EXPECT_EQ(copy->Image(), dib->Image()) << bgr << fourBytes << aligned << bottomUp;
                }
}

TEST(c32bppDIBDIBbits, ExportsStraightColourAndCutsRectangles)
{
    auto dib = test::uniformDib(4, 3, {0, 0, 0, 0});
    test::setPixel(*dib, 1, 1, {64, 0, 128, 128});
    test::setPixel(*dib, 2, 1, {9, 9, 9, 0});
    QByteArray bytes;
    ASSERT_TRUE(dib->GetDIBbits(bytes, false, true, true, false, false, 1, 1, 2, 1, false));
    // The first pixel becomes straight colour: blue 64 gives 7f, red 128 gives ff, and alpha stays
    // 80 in hex. The second has alpha 0, so its colour 9 cannot be recovered and is exported as
    // zero.
    EXPECT_EQ(bytes, QByteArray::fromHex("7f00ff8000000000"));
    // A rectangle past the image is cut; one before it is refused.
    ASSERT_TRUE(dib->GetDIBbits(bytes, false, true, true, false, false, 2, 1, 10, 10));
    // Starting at column 2 and row 1 of a 4 x 3 picture leaves two columns and two rows, whatever
    // larger size was asked for.
    EXPECT_EQ(bytes.size(), 2 * 2 * 4);
    EXPECT_FALSE(dib->GetDIBbits(bytes, false, true, true, false, false, -1, 0));
    EXPECT_FALSE(dib->GetDIBbits(bytes, false, true, true, false, false, 4, 0));
}

TEST(c32bppDIBDIBbits, ImportsRectanglesAndClassifiesTheAlpha)
{
    // 24-bit RGB into a fresh image: alpha 0 everywhere, then opaque.
    c32bppDIB fresh;
    ASSERT_TRUE(fresh.InitializeDIB(2, 1));
    // The bytes are red first: 0a 14 1e is red 10, green 20, blue 30. Rows are unpadded, so two
    // pixels need exactly 6 bytes, and the 5 bytes tried below are one short.
    ASSERT_TRUE(fresh.SetDIBbits(QByteArray::fromHex("0a141e282d32"), false, false, false, false));
    EXPECT_FALSE(fresh.Alpha());
    EXPECT_EQ(pixelAt(fresh, 0, 0), (Bgra{30, 20, 10, 255}));
    EXPECT_EQ(pixelAt(fresh, 1, 0), (Bgra{50, 45, 40, 255}));

    // Too short, empty, or placed before the image: refused.
    EXPECT_FALSE(fresh.SetDIBbits(QByteArray(5, 'x'), true, false, false, false));
    EXPECT_FALSE(fresh.SetDIBbits(QByteArray(), true, false, false, false));
    EXPECT_FALSE(fresh.SetDIBbits(QByteArray(6, 'x'), true, false, false, false, -1, 0));

    // A sub-rectangle export imports back at the same place.
    const auto source = test::randomDib(6, 5, 21);
    QByteArray bytes;
    ASSERT_TRUE(source->GetDIBbits(bytes, false, true, true, false, false, 2, 1, 3, 3));
    // Another seed fills the target with different pixels, so the match below has to come from the
    // import.
    auto target = test::randomDib(6, 5, 22);
    ASSERT_TRUE(target->SetDIBbits(bytes, true, true, false, false, 2, 1, 3, 3));
    for (int y = 1; y < 4; ++y)
        for (int x = 2; x < 5; ++x)
            EXPECT_EQ(pixelAt(*target, x, y), pixelAt(*source, x, y));
}

// A straight-alpha rectangle imported into a premultiplied picture is
// premultiplied; the pixels around it are left as they were, never
// premultiplied a second time.
TEST(c32bppDIBDIBbits, ConvertsOnlyTheImportedRectangle)
{
    auto dib = test::uniformDib(4, 1, {100, 100, 100, 128});
    ASSERT_TRUE(dib->SetDIBbits(QByteArray::fromHex("ff000080"), true, true, false, false, 0, 0, 1, 1));
    // Blue 255 at alpha 128 becomes 255 * 128 / 255 = 128. Had the neighbours been converted
    // again, their 100 would have dropped to about 50.
    EXPECT_EQ(pixelAt(*dib, 0, 0), (Bgra{128, 0, 0, 128}));
    EXPECT_EQ(pixelAt(*dib, 3, 0), (Bgra{100, 100, 100, 128}));
    EXPECT_TRUE(dib->Alpha());
}

TEST(c32bppDIBCopyImageTo, SameSizeIsAnExactCopy)
{
    auto dib = test::randomDib(7, 5, 30);
    dib->SetImageType(c32bppDIB::imgPNG);
    dib->SetOriginalBytes("bytes");
    // Sizes of 0 stand for the source's own, and the last argument carries the kept source bytes
    // along. Type, alpha and bytes are state beside the pixels and must be copied with them.
    const auto copy = dib->CopyImageTo(0, 0, true);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Image(), dib->Image());
    EXPECT_EQ(copy->ImageType(), c32bppDIB::imgPNG);
    EXPECT_TRUE(copy->Alpha());
    QByteArray kept;
    EXPECT_TRUE(copy->GetOrginalFormat(kept));
    EXPECT_EQ(kept, "bytes");
    c32bppDIB empty;
    EXPECT_EQ(empty.CopyImageTo(), nullptr);
}

TEST(c32bppDIBCopyImageTo, ResizesMirrorsAndReplacesTheTarget)
{
    struct Case {
        // The three switches select how the resize is done; the four combinations have to give the
        // same result at the pixels checked below.
        bool imagingService, highQuality, friendly;
    } const routes[] = {{true, true, true}, {false, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& r : routes) {
        auto dib = test::uniformDib(4, 2, {0, 0, 255, 255});
        test::setPixel(*dib, 0, 0, {255, 0, 0, 255}); // blue top-left
        dib->isGDIplusEnabled(r.imagingService);
        dib->HighQualityInterpolation(r.highQuality);
        dib->isAlphaBlendFriendly(r.friendly);
        auto target = test::uniformDib(8, 4, {0, 0, 0, 0});
        dib->CopyImageTo(*target, 8, 4);
        // Doubling makes each source pixel a 2 x 2 block. The corners are the points farthest from
        // the blue and red border, so smoothing must leave their colours pure.
        EXPECT_EQ(pixelAt(*target, 0, 0), (Bgra{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(*target, 7, 3), (Bgra{0, 0, 255, 255}));
        // A target of the copy's size already holding a picture is replaced,
        // not drawn over: a half-transparent copy stays half transparent.
        auto faint = test::uniformDib(4, 2, {0, 0, 128, 128});
        faint->isGDIplusEnabled(r.imagingService);
        faint->HighQualityInterpolation(r.highQuality);
        faint->isAlphaBlendFriendly(r.friendly);
        auto held = test::uniformDib(8, 4, {0, 255, 0, 255});
        faint->CopyImageTo(*held, 8, 4);
        // Drawn over the opaque green, the half-transparent red would leave green near 127 and
        // alpha 255. Exact source values show that the old content was cleared first.
        EXPECT_EQ(pixelAt(*held, 3, 2), (Bgra{0, 0, 128, 128}));
        c32bppDIB mirrored;
        dib->CopyImageTo(mirrored, -4, 2);
        ASSERT_EQ(mirrored.Width(), 4);
        // A negative width mirrors the copy while its size stays positive. Blue moves from column
        // 0 to column 4 - 1 - 0 = 3, and to column 7 in the copy of width 8.
        EXPECT_EQ(pixelAt(mirrored, 3, 0), (Bgra{255, 0, 0, 255}));
        EXPECT_EQ(pixelAt(mirrored, 0, 0), (Bgra{0, 0, 255, 255}));
        c32bppDIB larger;
        dib->CopyImageTo(larger, -8, 4);
        ASSERT_EQ(larger.Width(), 8);
        EXPECT_EQ(pixelAt(larger, 7, 0), (Bgra{255, 0, 0, 255}));
    }
}

} // namespace
