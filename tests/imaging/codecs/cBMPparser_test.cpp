/*
 * Checks how pictures get into and out of c32bppDIB. cBMPparser fills a host bitmap from a range
 * of bytes, a picture object or an image handle, and the tests then look at its size, image type,
 * alpha flag and raw bytes, which are blue, green, red, alpha with premultiplied colours. Refused
 * bytes must leave their cause in LastError. The saving tests fill a bitmap through the parser
 * first, then write it as BMP or PNG and decode the result, so they depend on loading being right.
 */
#include "imaging/codecs/cBMPparser.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/fixtures/PictureFixtures.h"
#include "imaging/fixtures/ScopedImagingSwitches.h"
#include "imaging/service/cGDIPlus.h"

#include <QPainter>
#include <QPicture>

#include <gmock/gmock.h>

#include <climits>

namespace tavimo {
namespace {

using fixtures::Bgra;
using fixtures::BmpFields;

// Returns blue, green, red, alpha, the order of the stored bytes. They are widened to int, which a
// failed comparison prints as numbers and not as characters.
std::array<int, 4> bytesAt(const c32bppDIB& dib, int x, int y)
{
    const std::span<const std::uint8_t> row = dib.Row(y);
    return {row[std::size_t(x) * 4], row[std::size_t(x) * 4 + 1], row[std::size_t(x) * 4 + 2],
            row[std::size_t(x) * 4 + 3]};
}

std::array<int, 4> asArray(Bgra p) { return {p.b, p.g, p.r, p.a}; }

// Offers the whole array as the range: offset 0 and its full length.
bool load(const QByteArray& bytes, c32bppDIB& host, cBMPparser& parser)
{
    return parser.LoadStream(bytes, host, 0, std::int32_t(bytes.size()));
}

// --- Bitmaps through the own reader -------------------------------------------------

TEST(cBMPparser, ClassifiesTheAlphaOf32BitBitmaps)
{
    struct Case {
        const char* what;
        std::vector<Bgra> pixels; // 2 x 2, top row first
        std::int32_t type;
        bool alpha;
        std::vector<Bgra> expected;
    };
    // The cases differ in how alpha relates to colour. Alpha that is 0 throughout counts as
    // unused, so the picture is opaque. A colour byte above its alpha, such as 200 over 130,
    // cannot be premultiplied, so the data is straight and gets multiplied with the fraction
    // dropped: 200 * 130 / 255 = 101.96 becomes 101, and 50 becomes 25. Where no colour byte
    // exceeds its alpha, the pixels are taken as premultiplied already.
    const Case cases[] = {
        {"alpha all 0: opaque",
         {{10, 20, 30, 0}, {40, 50, 60, 0}, {1, 2, 3, 0}, {0, 0, 0, 0}},
         c32bppDIB::imgBitmap,
         false,
         {{10, 20, 30, 255}, {40, 50, 60, 255}, {1, 2, 3, 255}, {0, 0, 0, 255}}},
        {"alpha all 255: opaque",
         {{10, 20, 30, 255}, {40, 50, 60, 255}, {1, 2, 3, 255}, {0, 0, 0, 255}},
         c32bppDIB::imgBitmap,
         false,
         {{10, 20, 30, 255}, {40, 50, 60, 255}, {1, 2, 3, 255}, {0, 0, 0, 255}}},
        {"straight: premultiplied on loading",
         {{50, 100, 200, 130}, {9, 9, 9, 0}, {10, 20, 30, 255}, {0, 0, 0, 0}},
         c32bppDIB::imgBmpARGB,
         true,
         {{25, 50, 101, 130}, {0, 0, 0, 0}, {10, 20, 30, 255}, {0, 0, 0, 0}}},
        {"premultiplied: unchanged",
         {{25, 50, 100, 128}, {0, 0, 0, 0}, {10, 20, 30, 255}, {1, 1, 1, 1}},
         c32bppDIB::imgBmpPARGB,
         true,
         {{25, 50, 100, 128}, {0, 0, 0, 0}, {10, 20, 30, 255}, {1, 1, 1, 1}}},
    };
    // The expected pixels are top row first for both row orders, so a reader that ignored the sign
    // of the height would fail one of the two.
    for (const Case& c : cases)
        for (bool bottomUp : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (bottomUp ? ", bottom-up" : ", top-down"));
            c32bppDIB host;
            cBMPparser parser;
            ASSERT_TRUE(load(fixtures::bmp32({2, c.pixels, bottomUp}), host, parser));
            EXPECT_EQ(host.ImageType(), c.type);
            EXPECT_EQ(host.Alpha(), c.alpha);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(bytesAt(host, i % 2, i / 2), asArray(c.expected[std::size_t(i)])) << "pixel " << i;
        }
}

TEST(cBMPparser, ReadsTheRangeItIsGiven)
{
    const QByteArray bmp = fixtures::bmp32({1, {{1, 2, 3, 255}, {4, 5, 6, 255}}});
    const QByteArray framed = QByteArray("junk before") + bmp + QByteArray("junk after");
    c32bppDIB host;
    cBMPparser parser;
    // "junk before" is 11 characters long, so the bitmap starts at offset 11.
    ASSERT_TRUE(parser.LoadStream(framed, host, 11, std::int32_t(bmp.size())));
    EXPECT_EQ(bytesAt(host, 0, 0), (std::array<int, 4>{1, 2, 3, 255}));
    EXPECT_EQ(bytesAt(host, 0, 1), (std::array<int, 4>{4, 5, 6, 255}));
    // The length is that of the whole array but counts from offset 11, so the range ends 11 bytes
    // past the data.
    EXPECT_FALSE(parser.LoadStream(framed, host, 11, std::int32_t(framed.size())));
    EXPECT_EQ(parser.LastError(), BmpError::BadRange);
}

TEST(cBMPparser, HostileHeadersAreRefusedWithoutReadingOutside)
{
    const std::vector<Bgra> four(4, Bgra{1, 2, 3, 255});
    struct Case {
        const char* what;
        BmpFields fields;
        BmpError error;
    };
    // Starts from a valid 2 x 2 picture and changes a field or two, so each case has one reason to
    // be refused.
    auto tweaked = [&](auto tweak) {
        BmpFields s{2, four};
        tweak(s);
        return s;
    };
    // Several values are picked to break 32-bit arithmetic. A width of 2^30 at four bytes a pixel
    // gives 2^32 bytes a row, which wraps to 0. An offset of 0x7FFFFFF0 plus the 16 bytes of
    // pixels is 2^31, one past the largest signed value. A height of INT_MIN, negative as for
    // top-down rows, has no positive counterpart in 32 bits.
    const Case cases[] = {
        {"width -1", tweaked([](BmpFields& s) { s.widthOverride = -1; }), BmpError::BadSize},
        {"height 0", tweaked([](BmpFields& s) {
             // The pixels go too, so that the data agrees with a height of 0.
             s.heightOverride = 0;
             s.pixels.clear();
         }),
         BmpError::BadSize},
        {"negative data offset", tweaked([](BmpFields& s) { s.dataOffset = -40; }), BmpError::BadPixelData},
        {"offset past the end", tweaked([](BmpFields& s) { s.dataOffset = 0x7FFFFFF0; }),
         BmpError::BadPixelData},
        {"height INT_MIN", tweaked([](BmpFields& s) { s.heightOverride = INT_MIN; }), BmpError::BadPixelData},
        {"width 2^30", tweaked([](BmpFields& s) { s.widthOverride = 1 << 30; }), BmpError::BadPixelData},
        {"rows times row bytes past 32 bits", tweaked([](BmpFields& s) {
             // 65,536 rows of 262,144 bytes make 2^34, which a 32-bit product would turn into 0
             // and so let pass as fitting.
             s.widthOverride = 0x10000;
             s.heightOverride = 0x10000;
         }),
         BmpError::BadPixelData},
        {"largest width and height", tweaked([](BmpFields& s) {
             // INT_MIN + 1 can be negated, unlike INT_MIN, but the product with four bytes a pixel
             // comes close to 2^64 and does not fit a signed 64-bit integer.
             s.widthOverride = INT_MAX;
             s.heightOverride = INT_MIN + 1;
         }),
         BmpError::BadPixelData},
        {"24-bit, huge", tweaked([](BmpFields& s) {
             // Three bytes a pixel give rows of 196,608 bytes, already a multiple of four; 65,536
             // of them make 3 * 2^32, again 0 in 32 bits.
             s.bitCount = 24;
             s.widthOverride = 0x10000;
             s.heightOverride = 0x10000;
         }),
         BmpError::BadPixelData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c32bppDIB host;
        cBMPparser parser;
        EXPECT_FALSE(load(fixtures::bmp32(c.fields), host, parser));
        EXPECT_EQ(parser.LastError(), c.error);
        // A refused header must not leave an allocated bitmap behind.
        EXPECT_EQ(host.Handle(), 0u);
    }
}

TEST(cBMPparser, TruncatedPixelDataGivesNoPicture)
{
    QByteArray bmp = fixtures::bmp32({2, std::vector<Bgra>(6, Bgra{1, 2, 3, 255})});
    // The pixels are 2 x 3, 24 bytes in rows of 8: the cuts take a single byte, one full row and
    // the lot. Rows that are still complete are not handed out as a partial picture.
    for (int cut : {1, 8, 24}) { // 24: no pixel left
        SCOPED_TRACE(cut);
        c32bppDIB host;
        cBMPparser parser;
        EXPECT_FALSE(load(bmp.left(bmp.size() - cut), host, parser));
        EXPECT_EQ(parser.LastError(), BmpError::BadPixelData);
        EXPECT_EQ(host.Handle(), 0u);
    }
}

TEST(cBMPparser, OtherBitmapsAndPicturesLoadAsOpaqueBitmaps)
{
    QImage pixels(5, 4, QImage::Format_RGB32);
    pixels.fill(qRgb(200, 100, 50));
    for (const char* format : {"bmp", "jpeg"}) { // the own reader, the platform's loader
        SCOPED_TRACE(format);
        c32bppDIB host;
        cBMPparser parser;
        ASSERT_TRUE(load(fixtures::encoded(pixels, format), host, parser));
        EXPECT_EQ(host.ImageType(), c32bppDIB::imgBitmap);
        EXPECT_FALSE(host.Alpha());
        EXPECT_EQ(host.Width(), 5);
        const std::array<int, 4> p = bytesAt(host, 2, 2);
        // JPEG is lossy, hence the tolerance; index 2 is red.
        EXPECT_NEAR(p[2], 200, 3);
        EXPECT_EQ(p[3], 255);
    }
    c32bppDIB host;
    cBMPparser parser;
    // Text that neither the own reader nor the platform's loader recognises ends as NotReadable,
    // not as a bitmap error.
    EXPECT_FALSE(load("neither a bitmap nor anything else that a loader would take", host, parser));
    EXPECT_EQ(parser.LastError(), BmpError::NotReadable);
}

// --- Picture objects and handles -------------------------------------------

TEST(cBMPparser, BitmapHandlesKeepTheirAlpha)
{
    // The first pixel has red 200 above alpha 130, which only straight alpha allows; in the
    // premultiplied image below, 100 stays under 128.
    QImage straight(2, 1, QImage::Format_ARGB32);
    straight.setPixel(0, 0, qRgba(200, 100, 50, 130));
    straight.setPixel(1, 0, qRgba(9, 9, 9, 0));
    QImage premultiplied(2, 1, QImage::Format_ARGB32_Premultiplied);
    premultiplied.setPixel(0, 0, qRgba(100, 50, 25, 128));
    premultiplied.setPixel(1, 0, qRgba(0, 0, 0, 0));
    QImage rgb(2, 1, QImage::Format_RGB888);
    rgb.fill(qRgb(1, 2, 3));
    struct Case {
        const char* what;
        QImage handle;
        std::int32_t type;
        bool alpha;
        std::array<int, 4> first;
    };
    for (const Case& c :
         {Case{"straight", straight, c32bppDIB::imgBmpARGB, true, {25, 50, 101, 130}},
          Case{"premultiplied", premultiplied, c32bppDIB::imgBmpPARGB, true, {25, 50, 100, 128}},
          Case{"24-bit", rgb, c32bppDIB::imgBitmap, false, {3, 2, 1, 255}}}) {
        SCOPED_TRACE(c.what);
        c32bppDIB host;
        // With no picture object the handle is the source. The straight pixel comes out as in the
        // byte tests, 200 at alpha 130 becoming 101, while the premultiplied one must not be
        // multiplied again.
        ASSERT_TRUE(cBMPparser().ConvertstdPicTo32bpp(nullptr, c.handle, host, 0));
        EXPECT_EQ(host.ImageType(), c.type);
        EXPECT_EQ(host.Alpha(), c.alpha);
        EXPECT_EQ(bytesAt(host, 0, 0), c.first);
    }
    c32bppDIB host;
    // With neither a picture nor a usable handle there is nothing to convert. An empty picture
    // object fails in the same way.
    EXPECT_FALSE(cBMPparser().ConvertstdPicTo32bpp(nullptr, QImage(), host, 0));
    const StdPicture none;
    EXPECT_FALSE(cBMPparser().ConvertstdPicTo32bpp(&none, QImage(), host, 0));
}

// The counterpart to the handle test: a half transparent image wrapped as a Bitmap picture comes
// out with alpha 255 and without the alpha flag, where the same kind of image passed as a handle
// keeps its alpha.
TEST(cBMPparser, BitmapPicturesBecomeOpaque)
{
    QImage pixels(3, 2, QImage::Format_ARGB32);
    pixels.fill(qRgba(200, 100, 50, 128));
    const StdPicture picture = StdPicture::fromImage(pixels, StdPicture::Bitmap);
    c32bppDIB host;
    ASSERT_TRUE(cBMPparser().ConvertstdPicTo32bpp(&picture, QImage(), host, 0));
    EXPECT_EQ(host.Width(), 3);
    EXPECT_EQ(host.Height(), 2);
    EXPECT_EQ(host.ImageType(), c32bppDIB::imgBitmap);
    EXPECT_FALSE(host.Alpha());
    EXPECT_EQ(bytesAt(host, 1, 1)[3], 255);
}

TEST(cBMPparser, MetafilePicturesAreOpaqueWhereTheyDraw)
{
    QPicture drawing;
    {
        // The painter has its own scope because the recording is complete once the painter is
        // destroyed, and the picture is used right after.
        QPainter p(&drawing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRect(0, 0, 100, 100));
    }
    // The drawing's 100 x 100 frame is scaled to this size. 40 pixels are about 1058 hundredths of
    // a millimetre, and 1058 * 96 / 2540 = 39.99 rounds back to 40.
    const QSize himetric(StdPicture::pixelsToHimetric(40), StdPicture::pixelsToHimetric(40));
    for (int type : {int(StdPicture::Metafile), int(StdPicture::EnhMetafile)}) {
        SCOPED_TRACE(type);
        const StdPicture picture = StdPicture::fromMetafile(drawing, QRect(0, 0, 100, 100), himetric, type);
        c32bppDIB host;
        ASSERT_TRUE(cBMPparser().ConvertstdPicTo32bpp(&picture, QImage(), host, 0));
        EXPECT_EQ(host.Width(), 40);
        // The bitmap takes over the picture's own type, so WMF and EMF sources can still be told
        // apart.
        EXPECT_EQ(host.ImageType(), type);
        EXPECT_TRUE(host.Alpha());
        EXPECT_EQ(bytesAt(host, 0, 0), (std::array<int, 4>{0, 0, 0, 0}));
        EXPECT_EQ(bytesAt(host, 39, 39), (std::array<int, 4>{0, 0, 0, 0}));
        // The brush colour 200, 30, 30 in stored order, with blue first.
        EXPECT_EQ(bytesAt(host, 20, 20), (std::array<int, 4>{30, 30, 200, 255}));
        for (int x = 0; x < 40; ++x) // nothing half transparent
            EXPECT_THAT(bytesAt(host, x, 20)[3], testing::AnyOf(0, 255));
    }
}

// An inch is 2540 units, so the result is units * 96 / 2540, rounded to nearest: 26 gives 0.98 and
// so 1, 13 gives 0.49 and so 0, 1323 gives 50.003 and so 50. The flag makes no difference to these
// results.
TEST(cBMPparser, HimetricToPixelsRoundsAtNinetySixDotsPerInch)
{
    for (auto [himetric, pixels] : {std::pair{2540, 96}, {26, 1}, {13, 0}, {1323, 50}, {0, 0}}) {
        EXPECT_EQ(cBMPparser::HimetricToPixels(himetric, true), pixels) << himetric;
        EXPECT_EQ(cBMPparser::HimetricToPixels(himetric, false), pixels) << himetric;
    }
}

// --- Saving ----------------------------------------------------------------

TEST(c32bppDIBSave, BmpBytesOfAThreeByTwoPicture)
{
    // Both depths give the same size at this width. Three pixels take 9 bytes at 24 bits, padded
    // to 12, and 12 bytes at 32 bits; two rows make 24, and with 54 bytes of headers the file has
    // 78.
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha);
        c32bppDIB dib;
        cBMPparser parser;
        ASSERT_TRUE(load(fixtures::bmp32({3, std::vector<Bgra>(6, Bgra{10, 20, 30, 255})}), dib, parser));
        // The flag alone selects the depth when saving: 32 bits with alpha, 24 without. The pixels
        // are opaque in both passes.
        dib.SetAlpha(alpha);
        QByteArray bytes;
        ASSERT_TRUE(dib.SaveToStream(bytes));
        ASSERT_EQ(bytes.size(), 78);
        EXPECT_TRUE(bytes.startsWith("BM"));
        // Little-endian header fields: file size at 2, start of the pixels at 10, height at 22,
        // bits per pixel at 28, bytes of pixel data at 34.
        EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + 2), 78);
        EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + 10), 54);
        EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + 22), 2); // bottom-up
        EXPECT_EQ(qFromLittleEndian<std::uint16_t>(bytes.constData() + 28), alpha ? 32 : 24);
        EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + 34), 24);
        EXPECT_EQ(QImage::fromData(bytes, "bmp").pixel(2, 1), qRgb(30, 20, 10));
    }
    c32bppDIB empty;
    // Filled beforehand to show that a failed save empties the output and leaves no old bytes for
    // a caller to take as a picture.
    QByteArray bytes("stale");
    EXPECT_FALSE(empty.SaveToStream(bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(c32bppDIBSave, BmpRoundTripKeepsPremultipliedPixels)
{
    const std::vector<Bgra> pixels{{25, 50, 100, 128}, {0, 0, 0, 0}, {10, 20, 30, 255}, {1, 1, 1, 1}};
    c32bppDIB dib;
    cBMPparser parser;
    // Loaded from top-down rows but saved bottom-up, so a missed flip would swap the rows in the
    // comparison.
    ASSERT_TRUE(load(fixtures::bmp32({2, pixels, false}), dib, parser));
    QByteArray bytes;
    ASSERT_TRUE(dib.SaveToStream(bytes));
    c32bppDIB back;
    ASSERT_TRUE(load(bytes, back, parser));
    // No colour byte exceeds its alpha, so the saved pixels are recognised as premultiplied again.
    // Taken for straight, they would be multiplied a second time and 25 at alpha 128 would become
    // 12.
    EXPECT_EQ(back.ImageType(), c32bppDIB::imgBmpPARGB);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bytesAt(back, i % 2, i / 2), asArray(pixels[std::size_t(i)]));
}

TEST(c32bppDIBSave, PngBytesStartWithTheSignature)
{
    c32bppDIB dib;
    cBMPparser parser;
    ASSERT_TRUE(load(fixtures::bmp32({2, std::vector<Bgra>(4, Bgra{10, 20, 30, 255})}), dib, parser));
    for (bool service : {true, false}) { // without the service the own writer runs
        SCOPED_TRACE(service);
        // Built anew in each pass and destroyed at its end, so the two settings do not overlap.
        const test::ScopedImagingSwitches switches({.servicePresent = service});
        QByteArray bytes;
        const bool written = dib.SaveToStream_PNG(bytes);
        ASSERT_TRUE(written);
        // The signature's eight bytes contain no zero, so comparing with a C string covers them in
        // full. The \x89 escape ends before the P, which is not a hex digit.
        EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1A\n"));
        EXPECT_EQ(QImage::fromData(bytes, "png").pixel(1, 1), qRgb(30, 20, 10));
    }
    QByteArray bytes;
    c32bppDIB empty;
    // A bitmap without pixels is refused here as in the BMP writer.
    EXPECT_FALSE(empty.SaveToStream_PNG(bytes));
}

} // namespace
} // namespace tavimo
