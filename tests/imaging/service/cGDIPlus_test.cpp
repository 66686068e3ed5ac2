/*
 * Checks the imaging service by pixel values and by its count of running tokens: probing and
 * switching it off, loading pictures, writing PNG and drawing. A source picture enters a c32bppDIB
 * either through fill(), which copies premultiplied rows, or through LoadPicture(). Drawn results
 * land in a QImage wrapped by a DrawSurface, and bytesAt() reads their bytes in memory order.
 * Stored pixels are premultiplied, so the expected bytes are colours already scaled by their
 * alpha. Token counts are compared with one taken at the start of the test, not with zero.
 */
#include "imaging/service/cGDIPlus.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/DrawSurface.h"
#include "imaging/fixtures/PictureFixtures.h"
#include "imaging/fixtures/ScopedImagingSwitches.h"
#include "support/TestData.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cstring>

namespace tavimo {
namespace {

// host holds `pixels` (premultiplied ARGB32) as they are.
void fill(c32bppDIB& host, const QImage& pixels)
{
    // Gives each pixel four bytes whatever the input format, which the row copy below relies on. A
    // Format_RGB32 source comes out with alpha 255.
    const QImage pm = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A failed ASSERT leaves this function only; the test that called it goes on.
    ASSERT_TRUE(host.InitializeDIB(pm.width(), pm.height()));
    for (int y = 0; y < pm.height(); ++y)
        std::memcpy(host.Row(y).data(), pm.constScanLine(y), std::size_t(pm.width()) * 4);
    host.SetAlpha(true);
}

QImage transparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Zero is fully transparent in premultiplied form.
    image.fill(0);
    return image;
}

// Premultiplied pixel as B, G, R, A bytes.
std::array<int, 4> bytesAt(const QImage& image, int x, int y)
{
    // ARGB32 is one 0xAARRGGBB integer per pixel, so on a little-endian machine blue comes first
    // in memory.
    const uchar* p = image.constScanLine(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// --- Tokens and switch -----------------------------------------------------

TEST(cGDIPlusService, ProbingLeavesNoServiceRunning)
{
    const int before = cGDIPlus::runningTokens();
    std::uint32_t token = 0;
    // The second argument decides whether the service stays up. With false the count ends where it
    // began; with true one token stays open until it is handed back through StartOrShutdown().
    EXPECT_TRUE(cGDIPlus().isGDIplusOk(token, false));
    EXPECT_EQ(cGDIPlus::runningTokens(), before);

    EXPECT_TRUE(cGDIPlus().isGDIplusOk(token, true));
    EXPECT_NE(token, 0u);
    EXPECT_EQ(cGDIPlus::runningTokens(), before + 1);
    cGDIPlus().StartOrShutdown(token, true);
    EXPECT_EQ(cGDIPlus::runningTokens(), before);
}

TEST(cGDIPlusService, AbsentServiceAnswersFalseEverywhere)
{
    c32bppDIB host;
    fill(host, QImage(2, 2, QImage::Format_RGB32));
    QImage target = transparent(2, 2);
    DrawSurface surface(&target);
    // Host, surface and PNG are all made before the switch below, so the refusals come from the
    // absent service and not from poor input.
    const QByteArray png = fixtures::encoded(QImage(60, 60, QImage::Format_RGB32), "png");

    const test::ScopedImagingSwitches absent({.servicePresent = false});
    // Starts non-zero so that the 0 afterwards shows the failed probe cleared it.
    std::uint32_t token = 7;
    EXPECT_FALSE(cGDIPlus().isGDIplusOk(token, false));
    EXPECT_EQ(token, 0u);
    QByteArray out;
    EXPECT_FALSE(cGDIPlus().SaveToPNG({}, out, host, 0));
    EXPECT_FALSE(cGDIPlus().DrawPicture(host, surface, 0, 100, 0, 0, 2, 2, 0, 0, 2, 2, false, -1, 0, 0));
    EXPECT_FALSE(c32bppDIB().isGDIplusEnabled());
    // Has to come after the save and the draw: a failed load empties the host, and those two would
    // then fail for want of a picture.
    EXPECT_FALSE(cGDIPlus().LoadPicture({}, png, host, 0));
    EXPECT_EQ(host.Handle(), 0u);
}

TEST(cGDIPlusService, EncodersAreFoundByMimeTypeWithoutCase)
{
    cGDIPlus::Encoder encoder{};
    // The result is the encoder's number, or -1 when there is none. Since -1 counts as true, it
    // can't be tested like a bool.
    EXPECT_EQ(cGDIPlus().FindEncoder(u"IMAGE/PNG", encoder), 5);
    EXPECT_EQ(encoder, cGDIPlus::Encoder::Png);
    EXPECT_EQ(cGDIPlus().FindEncoder(u"image/jpeg", encoder), 2);
    EXPECT_EQ(encoder, cGDIPlus::Encoder::Jpeg);
    EXPECT_EQ(cGDIPlus().FindEncoder(u"image/webp", encoder), -1);
}

// --- Loading ---------------------------------------------------------------

TEST(cGDIPlusLoad, TiffWithAlphaLoadsWithTheAlphaFlag)
{
    // Row by row: index 1 is the pixel at (1, 0) and index 2 the one at (0, 1). The alphas cover
    // partial, opaque, clear and barely visible.
    const std::vector<QRgb> pixels{qRgba(200, 100, 50, 130), qRgba(10, 20, 30, 255), qRgba(90, 90, 90, 0),
                                   qRgba(255, 255, 255, 1)};
    c32bppDIB host;
    ASSERT_TRUE(cGDIPlus().LoadPicture({}, fixtures::tiff(2, 2, pixels, true), host, 0));
    EXPECT_TRUE(host.Alpha());
    // The host reports imgPNG although the source is a TIFF.
    EXPECT_EQ(host.ImageType(), c32bppDIB::imgPNG);
    ASSERT_EQ(host.Width(), 2);
    // The TIFF decoder hands over premultiplied pixels, rounded its own way.
    const std::array<int, 4> first = bytesAt(host.Image(), 0, 0);
    // 200 * 130 / 255 is 101.96; integer division makes it 101, and the tolerance of 1 also lets a
    // decoder's rounded 102 pass.
    EXPECT_NEAR(first[2], 200 * 130 / 255, 1);
    EXPECT_EQ(first[3], 130);
    EXPECT_EQ(bytesAt(host.Image(), 1, 0), (std::array<int, 4>{30, 20, 10, 255}));
    EXPECT_EQ(bytesAt(host.Image(), 0, 1)[3], 0);
}

// PNG stores straight colours, so the scaling by alpha is checked to the exact byte here. Rounding
// instead of truncating would give 51 and 102 where 50 and 101 are expected.
TEST(cGDIPlusLoad, StraightAlphaIsPremultipliedTruncated)
{
    QImage straight(1, 1, QImage::Format_ARGB32);
    straight.setPixel(0, 0, qRgba(200, 100, 50, 130));
    c32bppDIB host;
    ASSERT_TRUE(cGDIPlus().LoadPicture({}, fixtures::encoded(straight, "png"), host, 0));
    EXPECT_TRUE(host.Alpha());
    // c * a / 255: 25.49, 50.98, 101.96
    EXPECT_EQ(bytesAt(host.Image(), 0, 0), (std::array<int, 4>{25, 50, 101, 130}));
}

TEST(cGDIPlusLoad, OpaqueTiffFromAFileLoadsWithoutTheAlphaFlag)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("rgb.tif");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(fixtures::tiff(3, 1, {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)}, false));
    // Closing flushes the bytes to disk; the load below opens the file by its path.
    out.close();

    c32bppDIB host;
    ASSERT_TRUE(cGDIPlus().LoadPicture(file, {}, host, 0));
    EXPECT_FALSE(host.Alpha());
    EXPECT_EQ(host.ImageType(), c32bppDIB::imgPNG);
    // The source has no alpha channel, yet the stored alpha byte must be 255.
    EXPECT_EQ(bytesAt(host.Image(), 2, 0), (std::array<int, 4>{9, 8, 7, 255}));
}

TEST(cGDIPlusLoad, UnreadableSourcesEmptyTheHost)
{
    const int before = cGDIPlus::runningTokens();
    // The second round gives neither a path nor any bytes, which must fail in the same way as
    // junk.
    for (const QByteArray& junk : {QByteArray("not a picture at all, just some text bytes"), QByteArray()}) {
        c32bppDIB host;
        // The host holds a picture first, so a zero handle afterwards proves that a failed load
        // drops the old one.
        fill(host, QImage(2, 2, QImage::Format_RGB32));
        EXPECT_FALSE(cGDIPlus().LoadPicture({}, junk, host, 0));
        EXPECT_EQ(host.Handle(), 0u);
    }
    c32bppDIB host;
    fill(host, QImage(2, 2, QImage::Format_RGB32));
    EXPECT_FALSE(cGDIPlus().LoadPicture("/nonexistent/picture.tif", {}, host, 0));
    EXPECT_EQ(host.Handle(), 0u);
    // Failed loads must give back any token they took.
    EXPECT_EQ(cGDIPlus::runningTokens(), before);
}

TEST(cGDIPlusLoad, DamagedGifAndBmpAndFilesThatAreNotRegularAreRefused)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.png");
    // Opening a pipe that has no writer blocks, so a loader that simply opened it would hang the
    // test.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // The last three names are no regular files: a pipe, a device that yields zeros without end,
    // and a directory.
    for (const QString& name : {test::dataPath("bmp/24bit_8192x8191_in_60_bytes.bmp"),
                                test::dataPath("gif/cut_after_6k_of_8192x8191.gif"), fifo,
                                QStringLiteral("/dev/zero"), dir.path()}) {
        SCOPED_TRACE(name.toStdString());
        c32bppDIB host;
        fill(host, QImage(2, 2, QImage::Format_RGB32));
        EXPECT_FALSE(cGDIPlus().LoadPicture(name, {}, host, 0));
        EXPECT_EQ(host.Handle(), 0u);
        EXPECT_FALSE(cGDIPlus().LoadPicture({}, test::readData("bmp/100x100_in_60_bytes.bmp"), host, 0));
    }
}

// --- Writing PNG -----------------------------------------------------------

TEST(cGDIPlusPng, WritesPngBytesOrAFile)
{
    c32bppDIB host;
    QImage pixels(5, 3, QImage::Format_ARGB32);
    pixels.fill(qRgba(200, 100, 50, 255));
    // Premultiplying by alpha 0 wipes out the blue, so only the alpha of this pixel can be
    // compared after the round trip.
    pixels.setPixel(1, 1, qRgba(0, 0, 255, 0));
    fill(host, pixels);

    // Old content shows whether the buffer is replaced: the PNG signature must stand at its very
    // start.
    QByteArray bytes("stale");
    ASSERT_TRUE(cGDIPlus().SaveToPNG({}, bytes, host, 0));
    EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1A\n"));
    const QImage back = QImage::fromData(bytes, "png").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(back.pixel(0, 0), qRgba(200, 100, 50, 255));
    EXPECT_EQ(qAlpha(back.pixel(1, 1)), 0);

    QTemporaryDir dir;
    QByteArray untouched;
    ASSERT_TRUE(cGDIPlus().SaveToPNG(dir.filePath("out.png"), untouched, host, 0));
    EXPECT_EQ(QImage(dir.filePath("out.png")).size(), QSize(5, 3));
    // A missing folder makes the save fail; it is not created.
    EXPECT_FALSE(cGDIPlus().SaveToPNG(dir.filePath("missing/out.png"), untouched, host, 0));

    c32bppDIB empty;
    EXPECT_FALSE(cGDIPlus().SaveToPNG({}, bytes, empty, 0));
}

// --- Drawing ---------------------------------------------------------------

class cGDIPlusDraw : public ::testing::Test {
protected:
    // Draws `source` whole into a transparent target of its size (or the
    // given one) with the given arguments.
    QImage draw(const c32bppDIB& source, int destWidth, int destHeight, int opacity = 100, float angle = 0,
                int grayScale = -1, float light = 0, QSize targetSize = {})
    {
        // A default QSize is invalid, which selects the source's size. The destination size can't
        // serve here because it may be negative.
        QImage target = transparent(targetSize.isValid() ? targetSize.width() : source.Width(),
                                    targetSize.isValid() ? targetSize.height() : source.Height());
        DrawSurface surface(&target);
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(cGDIPlus().DrawPicture(source, surface, angle, opacity, 0, 0, destWidth, destHeight, 0, 0,
                                           source.Width(), source.Height(), false, grayScale, 0, light));
        return target;
    }
};

TEST_F(cGDIPlusDraw, OpacityZeroDrawsNothing)
{
    c32bppDIB source;
    fill(source, QImage(2, 2, QImage::Format_RGB32));
    QImage target(2, 2, QImage::Format_ARGB32_Premultiplied);
    // Non-zero pixels, so that even clearing the target would show. No colour exceeds the alpha of
    // 4, which keeps the value valid as premultiplied.
    target.fill(qRgba(1, 2, 3, 4));
    const QImage before = target;
    DrawSurface surface(&target);
    // Opacity 0 counts as success: the call returns true and leaves the target as it was.
    EXPECT_TRUE(cGDIPlus().DrawPicture(source, surface, 0, 0, 0, 0, 2, 2, 0, 0, 2, 2, false, -1, 0, 0));
    EXPECT_EQ(target, before);
}

TEST_F(cGDIPlusDraw, NegativeSizesMirror)
{
    QImage pixels(2, 2, QImage::Format_ARGB32);
    pixels.setPixel(0, 0, qRgb(255, 0, 0));
    pixels.setPixel(1, 0, qRgb(0, 255, 0));
    pixels.setPixel(0, 1, qRgb(0, 0, 255));
    pixels.setPixel(1, 1, qRgb(255, 255, 255));
    c32bppDIB source;
    fill(source, pixels);
    struct Case {
        int w, h;
        QRgb topLeft, bottomRight;
    };
    // A negative size flips the picture in place, within the same 2 x 2 area at the origin. At -2
    // x 2 the green top right pixel moves to the top left, and the blue bottom left one to the
    // bottom right.
    for (const Case& c :
         {Case{2, 2, qRgb(255, 0, 0), qRgb(255, 255, 255)}, Case{-2, 2, qRgb(0, 255, 0), qRgb(0, 0, 255)},
          Case{2, -2, qRgb(0, 0, 255), qRgb(0, 255, 0)},
          Case{-2, -2, qRgb(255, 255, 255), qRgb(255, 0, 0)}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const QImage out = draw(source, c.w, c.h);
        EXPECT_EQ(out.pixel(0, 0), c.topLeft);
        EXPECT_EQ(out.pixel(1, 1), c.bottomRight);
    }
}

TEST_F(cGDIPlusDraw, AngleTurnsClockwiseAboutTheDestinationCentre)
{
    QImage pixels(3, 1, QImage::Format_ARGB32);
    pixels.setPixel(0, 0, qRgb(255, 0, 0));
    pixels.setPixel(1, 0, qRgb(0, 255, 0));
    pixels.setPixel(2, 0, qRgb(0, 0, 255));
    c32bppDIB source;
    fill(source, pixels);
    QImage target = transparent(3, 3);
    DrawSurface surface(&target);
    // The strip fills the middle row of a 3 x 3 target, so its centre is (1.5, 1.5) and a quarter
    // turn lands on whole pixels. The red left end at (0, 1) goes to the top at (1, 0), leaving
    // its old place clear.
    ASSERT_TRUE(cGDIPlus().DrawPicture(source, surface, 90, 100, 0, 1, 3, 1, 0, 0, 3, 1, false, -1, 0, 0));
    EXPECT_EQ(target.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(1, 2), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(target.pixel(0, 1)), 0);
}

TEST_F(cGDIPlusDraw, ColourMatrixAppliesGrayscaleBrightnessAndOpacity)
{
    QImage pixels(2, 1, QImage::Format_ARGB32);
    pixels.setPixel(0, 0, qRgb(200, 100, 50));
    pixels.setPixel(1, 0, qRgba(200, 100, 50, 128)); // premultiplied: 100, 50, 25
    c32bppDIB source;
    fill(source, pixels);
    // Grayscale and brightness leave the second pixel's alpha alone; only opacity 50 halves it, to
    // 64.
    const int p1a = 128;
    struct Case {
        const char* what;
        // A gray of -1 leaves the colours alone, while 0 already selects a grayscale formula.
        int opacity, gray;
        float light;
        std::array<int, 4> opaque, half; // B, G, R, A
    };
    // For a half-clear pixel the added light is scaled by its alpha too. Brightness 20 adds 0.2 *
    // 128 = 25.6 to the premultiplied 25, 50 and 100, giving 50.6, 75.6 and 125.6, rounded to 51,
    // 76 and 126.
    const Case cases[] = {
        // .299 * 200 + .587 * 100 + .114 * 50 = 124.2
        {"grayscale 0", 100, 0, 0, {124, 124, 124, 255}, {62, 62, 62, p1a}},
        // each straight colour + 0.2 * 255
        {"brightness 20", 100, -1, 20, {101, 151, 251, 255}, {51, 76, 126, p1a}},
        // never above alpha
        {"brightness 100", 100, -1, 100, {255, 255, 255, 255}, {128, 128, 128, p1a}},
        // alpha 127.5 rounds to 128, colours over it
        {"opacity 50", 50, -1, 0, {25, 50, 100, 128}, {12, 25, 50, 64}}, // 12.5 to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage out = draw(source, 2, 1, c.opacity, 0, c.gray, c.light);
        EXPECT_EQ(bytesAt(out, 0, 0), c.opaque);
        EXPECT_EQ(bytesAt(out, 1, 0), c.half);
    }
}

TEST_F(cGDIPlusDraw, DrawsThroughAnOpenPainter)
{
    c32bppDIB source;
    QImage pixels(2, 2, QImage::Format_ARGB32);
    pixels.fill(qRgb(9, 99, 199));
    fill(source, pixels);
    QImage target = transparent(4, 4);
    {
        // The inner block ends the painter before the target's pixels are read.
        QPainter painter(&target);
        DrawSurface surface(&painter);
        ASSERT_TRUE(cGDIPlus().DrawPicture(source, surface, 0, 100, 1, 1, 2, 2, 0, 0, 2, 2, true, -1, 0, 0));
    }
    EXPECT_EQ(target.pixel(1, 1), qRgb(9, 99, 199));
    // The 2 x 2 picture sits at (1, 1) in a 4 x 4 target, so opposite corners must stay clear.
    EXPECT_EQ(qAlpha(target.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(target.pixel(3, 3)), 0);
}

TEST_F(cGDIPlusDraw, RefusesSourceRectanglesOutsideThePicture)
{
    c32bppDIB source;
    fill(source, QImage(2, 2, QImage::Format_RGB32));
    QImage target = transparent(2, 2);
    DrawSurface surface(&target);
    // The source rectangle starts at x 1 and is 2 wide, so it ends at 3 in a picture only 2 wide.
    // The next call has a source width of 0.
    EXPECT_FALSE(cGDIPlus().DrawPicture(source, surface, 0, 100, 0, 0, 2, 2, 1, 0, 2, 2, false, -1, 0, 0));
    EXPECT_FALSE(cGDIPlus().DrawPicture(source, surface, 0, 100, 0, 0, 2, 2, 0, 0, 0, 2, false, -1, 0, 0));
    c32bppDIB empty;
    EXPECT_FALSE(cGDIPlus().DrawPicture(empty, surface, 0, 100, 0, 0, 2, 2, 0, 0, 2, 2, false, -1, 0, 0));
}

} // namespace
} // namespace tavimo
