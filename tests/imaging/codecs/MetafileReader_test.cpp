/*
 * Feeds metafiles built in memory to MetafileReader::Read and checks the error it returns together
 * with the StdPicture it fills. Accepted files are followed further, either through cBMPparser
 * into a 32-bit bitmap whose pixels are compared, or through Render onto a white image. Damaged
 * and oversized files must report an error and leave the picture without a handle, a rule that
 * several tests share.
 */
#include "imaging/codecs/MetafileReader.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/DrawSurface.h"
#include "imaging/codecs/cBMPparser.h"
#include "imaging/fixtures/MetafileBuilder.h"

#include <gmock/gmock.h>

namespace tavimo {
namespace {

using MetafileReader::MetafileError;

// The span is a view and owns nothing. Passing a temporary array is fine as long as the call that
// reads the span ends within the same statement.
std::span<const std::uint8_t> spanOf(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Rows hold blue, green, red, alpha, so the bytes are swapped into QRgb order here.
QRgb pixelAt(const c32bppDIB& dib, int x, int y)
{
    const std::span<const std::uint8_t> p = dib.Row(y).subspan(std::size_t(x) * 4, 4);
    return qRgba(p[2], p[1], p[0], p[3]);
}

TEST(MetafileReader, MetafilesBecomePicturesOpaqueWhereTheyDraw)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        int type;
        QSize pixels;
        QRgb colour;
    };
    // Fixture colours are written 0x00BBGGRR, as in Windows metafiles: 0x0000FF in the EMF case is
    // red, while 0x00FF00 reads as green either way round.
    const Case cases[] = {
        // 100 x 50 units at 96 units an inch: 100 x 50 pixels
        {"WMF",
         fixtures::wmfEllipse(100, 50, 96, 0x00FF00),
         StdPicture::Metafile,
         {100, 50},
         qRgb(0, 255, 0)},
        // 200 x 100 units at 192 an inch: the same size
        {"WMF at 192",
         fixtures::wmfEllipse(200, 100, 192, 0x00FF00),
         StdPicture::Metafile,
         {100, 50},
         qRgb(0, 255, 0)},
        {"EMF", fixtures::emfEllipse(40, 30, 0x0000FF), StdPicture::EnhMetafile, {40, 30}, qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StdPicture picture;
        ASSERT_EQ(MetafileReader::Read(spanOf(c.bytes), picture), MetafileError::None);
        EXPECT_EQ(picture.Type(), c.type);
        // The picture keeps its size in hundredths of a millimetre, 2540 to the inch, so 100
        // pixels at 96 an inch are about 2646. The bitmap size checked below shows that converting
        // back loses no pixel.
        EXPECT_EQ(picture.Width(), StdPicture::pixelsToHimetric(c.pixels.width()));
        EXPECT_EQ(picture.Height(), StdPicture::pixelsToHimetric(c.pixels.height()));

        c32bppDIB dib;
        ASSERT_TRUE(cBMPparser().ConvertstdPicTo32bpp(&picture, QImage(), dib, 0));
        EXPECT_EQ(QSize(dib.Width(), dib.Height()), c.pixels);
        EXPECT_EQ(dib.ImageType(), c.type);
        EXPECT_TRUE(dib.Alpha());
        EXPECT_EQ(pixelAt(dib, 0, 0), qRgba(0, 0, 0, 0)); // the ellipse leaves the corners
        EXPECT_EQ(pixelAt(dib, c.pixels.width() - 1, c.pixels.height() - 1), qRgba(0, 0, 0, 0));
        // qRgb sets alpha to 255, so this also checks that the drawn centre is opaque.
        EXPECT_EQ(pixelAt(dib, c.pixels.width() / 2, c.pixels.height() / 2), c.colour);
    }
}

TEST(MetafileReader, BrokenMetafilesFailCleanly)
{
    const QByteArray wmf = fixtures::wmfEllipse(100, 50, 96, 0x00FF00);
    const QByteArray emf = fixtures::emfEllipse(40, 30, 0x0000FF);
    QByteArray zeroFrame = emf;
    qToLittleEndian<std::int32_t>(0, zeroFrame.data() + 32); // frame right = left
    QByteArray longDescription = emf;
    // At two bytes a character the description would run from byte 100 to byte 2100.
    qToLittleEndian<std::int32_t>(1000, longDescription.data() + 60); // characters, from offset 100 on
    qToLittleEndian<std::int32_t>(100, longDescription.data() + 64);
    QByteArray hugeRecord = wmf;
    // The offset skips the 22-byte placeable header; the field lies 12 bytes into the standard
    // header. It counts 16-bit words, so 0x40000000 stands for twice as many bytes.
    qToLittleEndian<std::uint32_t>(0x40000000, hugeRecord.data() + 22 + 12); // largest record: 2 GiB
    struct Case {
        const char* what;
        QByteArray bytes;
        MetafileError error;
    };
    // Cutting 20 bytes off the EMF takes away its closing record and leaves the earlier ones
    // whole, so the records are at fault here and not the header.
    const Case cases[] = {
        {"not a metafile", QByteArray("just some bytes, nothing more"), MetafileError::NotMetafile},
        {"empty", QByteArray(), MetafileError::NotMetafile},
        {"EMF with an empty frame", zeroFrame, MetafileError::BadHeader},
        {"EMF without EOF", emf.left(emf.size() - 20), MetafileError::BadRecords},
        {"WMF promising a record larger than itself", hugeRecord, MetafileError::BadHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StdPicture picture;
        EXPECT_EQ(MetafileReader::Read(spanOf(c.bytes), picture), c.error);
        EXPECT_EQ(picture.Handle(), 0u);
    }
    // Refused by the record checks or by the decoder, never read past the data.
    StdPicture described;
    EXPECT_NE(MetafileReader::Read(spanOf(longDescription), described), MetafileError::None);
    EXPECT_EQ(described.Handle(), 0u);
    // Truncated anywhere: a clean answer, whatever it is.
    for (const QByteArray& whole : {wmf, emf})
        for (qsizetype cut = 1; cut < whole.size(); cut += 7) {
            StdPicture picture;
            const MetafileError error = MetafileReader::Read(spanOf(whole.left(whole.size() - cut)), picture);
            // Holds in both directions: success comes with a handle, and an error never leaves a
            // half-filled picture behind. The cuts go up in steps of 7 and stop before the data is
            // empty.
            EXPECT_EQ(error == MetafileError::None, picture.Handle() != 0);
        }
}

// A metafile's cost follows its drawing, not its bytes: its records and the
// drawing they make are bounded, and what passes the bounds is read.
TEST(MetafileReader, MetafilesBeyondTheirLimitsAreRefused)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        MetafileError error;
    };
    QByteArray tooLarge = fixtures::wmfLines(10);
    // Pads a valid ten-line WMF with zeros to exactly 16,777,217 bytes, so its size is the reason
    // for refusal and not its drawing.
    tooLarge.append(QByteArray((16 << 20) - tooLarge.size() + 1, '\0'));
    // The record cases sit close to either side of 10,000. The zigzags are a single line each, and
    // even at eight bytes a point 200,000 points take about 1.6 MB, so neither the record limit
    // nor the byte limit would stop them; the size of the drawing has its own bound.
    const Case cases[] = {
        {"WMF of 9,990 records", fixtures::wmfLines(9987), MetafileError::None},
        {"WMF of 10,001 records", fixtures::wmfLines(9998), MetafileError::TooManyRecords},
        {"EMF of 9,992 records", fixtures::emfRectangles(9990), MetafileError::None},
        {"EMF of 10,002 records", fixtures::emfRectangles(10000), MetafileError::TooManyRecords},
        {"EMF of one line of 100,000 points", fixtures::emfZigzag(100000, 1000, 1), MetafileError::None},
        {"EMF of one line of 200,000 points", fixtures::emfZigzag(200000, 1000, 1),
         MetafileError::DrawingTooLarge},
        {"16 MiB and a byte", tooLarge, MetafileError::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StdPicture picture;
        EXPECT_EQ(MetafileReader::Read(spanOf(c.bytes), picture), c.error);
        EXPECT_EQ(picture.Handle() != 0, c.error == MetafileError::None);
    }
}

// Drawn with hard edges, as metafiles draw: a wide pen along a long
// self-crossing line is cheap then (Qt's antialiased stroker takes seconds
// for it), and every pixel is drawn or not.
TEST(MetafileReader, MetafilesDrawWithoutAntialiasing)
{
    StdPicture picture;
    // The metafile bytes are a temporary and are gone after this statement, so Render below has to
    // work from what the picture itself holds.
    ASSERT_EQ(MetafileReader::Read(spanOf(fixtures::emfZigzag(2000, 400, 5)), picture), MetafileError::None);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    // On a white ground a black line leaves pure black and pure white; a blended edge would show
    // up as grey.
    image.fill(Qt::white);
    DrawSurface surface(&image);
    ASSERT_TRUE(picture.Render(surface, image.rect()));
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A fatal assertion, so the first grey pixel ends the test instead of up to 160,000
            // failures being reported.
            ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << ", " << y;
            black += p == qRgb(0, 0, 0);
        }
    // Without this a picture that drew nothing would pass, as an untouched image is white
    // throughout.
    EXPECT_GT(black, 1000);
}

} // namespace
} // namespace tavimo
