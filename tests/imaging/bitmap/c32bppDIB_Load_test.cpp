/*
 * Feeds c32bppDIB pictures from byte streams, files, picture objects, image handles, the clipboard
 * and resource folders, then checks the type, size and alpha that come out. Small helpers encode
 * the inputs in memory or write them to a temporary folder, and stored data files supply the
 * truncated and oversized ones. The rule behind the tests is that a load either replaces the
 * picture or returns false and leaves handle, type, pixels and kept source bytes alone. Source
 * bytes are kept only when a load's last argument asks for it, and keptBytes reads them back for
 * comparison.
 */
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/codecs/GifWriter.h"
#include "imaging/fixtures/MetafileBuilder.h"
#include "imaging/fixtures/PictureFixtures.h"
#include "imaging/fixtures/ScopedImagingSwitches.h"
#include "imaging/service/cGDIPlus.h"
#include "support/Cost.h"
#include "support/TestData.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

namespace tavimo {
namespace {

using fixtures::Bgra;

// A picture large enough for every format to pass the 56-byte floor.
QImage sample(QImage::Format format = QImage::Format_ARGB32)
{
    // The left half is opaque and the right half has alpha 128, so a format with alpha has
    // something to preserve. With Format_RGB32 the alpha is dropped and the same picture is
    // opaque. Colours stay in range: x * 10 ends at 230 and y * 15 at 225.
    QImage image(24, 16, format);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            image.setPixel(x, y, qRgba(x * 10, y * 15, 100, x < 12 ? 255 : 128));
    return image;
}

QByteArray gifBytes()
{
    // The buffer writes straight into the local array, so the array must outlive it. Being
    // declared first, it is destroyed last.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    GifWriter::write(sample(QImage::Format_RGB32), buffer);
    return bytes;
}

std::vector<QRgb> tiffPixels()
{
    // Yields 384 pixels in row order, one for each position of a 24 x 16 picture. Red wraps after
    // 255, so the last pixel has red 383 % 256 = 127. Even positions get alpha 128 and odd ones
    // 255.
    std::vector<QRgb> pixels;
    for (int i = 0; i < 24 * 16; ++i)
        pixels.push_back(qRgba(i % 256, 50, 100, i % 2 ? 255 : 128));
    return pixels;
}

// The file is closed when the QFile leaves scope, so its bytes are on disk before a caller opens
// the returned path. A folder named inside the file name has to exist already, because QFile does
// not create one.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// The call's own result is dropped; callers read an empty array as nothing kept.
QByteArray keptBytes(const c32bppDIB& dib)
{
    QByteArray kept;
    dib.GetOrginalFormat(kept);
    return kept;
}

// --- The readers' order ----------------------------------------------------

TEST(LoadPictureDispatch, EachFormatReachesItsReader)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        std::int32_t type;
        bool alpha;
    };
    // Red 200 exceeds its alpha 130, which premultiplied colour can never do, so these pixels can
    // only be straight alpha. The first pixel also carries colour under alpha 0.
    const std::vector<Bgra> straight{{10, 20, 30, 0}, {50, 100, 200, 130}, {1, 2, 3, 255}, {4, 5, 6, 255}};
    // No channel here exceeds its alpha, so the pixels are valid as premultiplied colour: 100, 50
    // and 25 all lie below 128.
    const std::vector<Bgra> premultiplied{{0, 0, 0, 0}, {25, 50, 100, 128}, {1, 2, 3, 255}, {4, 5, 6, 255}};
    // Colour with alpha 0 in all 16 pixels means the fourth byte carries no alpha, so the picture
    // is expected as a plain bitmap and not as an invisible one.
    const std::vector<Bgra> opaque(16, Bgra{1, 2, 3, 0});
    const Case cases[] = {
        {"PNG", fixtures::encoded(sample(), "png"), c32bppDIB::imgPNG, true},
        {"32-bit BMP, straight", fixtures::bmp32({2, straight}), c32bppDIB::imgBmpARGB, true},
        {"32-bit BMP, premultiplied", fixtures::bmp32({2, premultiplied}), c32bppDIB::imgBmpPARGB, true},
        {"32-bit BMP, alpha all 0", fixtures::bmp32({4, opaque, false}), c32bppDIB::imgBitmap, false},
        {"24-bit BMP", fixtures::encoded(sample(QImage::Format_RGB32), "bmp"), c32bppDIB::imgBitmap, false},
        {"JPEG", fixtures::encoded(sample(QImage::Format_RGB32), "jpeg"), c32bppDIB::imgBitmap, false},
        {"TIFF with alpha", fixtures::tiff(24, 16, tiffPixels(), true), c32bppDIB::imgPNG, true},
        {"TIFF without alpha", fixtures::tiff(24, 16, tiffPixels(), false), c32bppDIB::imgPNG, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case keeps the type and alpha of one format from passing for those
        // of the next.
        c32bppDIB dib;
        ASSERT_TRUE(dib.LoadPicture_Stream(c.bytes));
        EXPECT_EQ(dib.ImageType(), c.type);
        EXPECT_EQ(dib.Alpha(), c.alpha);
        EXPECT_GT(dib.Width(), 1);
    }
}

TEST(LoadPictureDispatch, IconFilesReachTheIconReader)
{
    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Stream(fixtures::encoded(sample(), "ico")));
    // An icon file may hold its picture as a bitmap or as a PNG, so the test accepts three icon
    // types and fixes only the width.
    EXPECT_THAT(dib.ImageType(),
                testing::AnyOf(c32bppDIB::imgIcon, c32bppDIB::imgIconARGB, c32bppDIB::imgPNGicon));
    EXPECT_EQ(dib.Width(), 24);
}

TEST(LoadPictureDispatch, MetafilesReachThePictureLoader)
{
    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Stream(fixtures::wmfEllipse(100, 50, 96, 0x00FF00)));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgWMF);
    EXPECT_EQ(QSize(dib.Width(), dib.Height()), QSize(100, 50));
    // The second load goes into the same object and must replace the type left by the first. An
    // ellipse does not fill its bounding box, so the corners stay transparent and Alpha is true.
    ASSERT_TRUE(dib.LoadPicture_Stream(fixtures::emfEllipse(40, 30, 0x0000FF)));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgEMF);
    EXPECT_TRUE(dib.Alpha());
}

TEST(LoadPictureDispatch, GifIsRead)
{
    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Stream(gifBytes()));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgGIF);
    EXPECT_EQ(dib.Width(), 24);
    EXPECT_EQ(dib.Height(), 16);
}

TEST(LoadPictureDispatch, AFailedLoadKeepsTheCurrentPicture)
{
    const QByteArray png = fixtures::encoded(sample(), "png");
    QTemporaryDir dir;
    // At 200 bytes this file passes the size floor, so it is refused for its content. The next one
    // is a real PNG cut to 56 bytes, which is exactly at the floor.
    const QString junkFile = writeFile(dir, "junk.png", QByteArray(200, 'x'));
    const QString shortFile = writeFile(dir, "short.png", png.left(56));
    const QPicture emptyDrawing;

    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Stream(png, 0, 0, 0, 0, true));
    const std::uintptr_t handle = dib.Handle();
    // Some of these loads ask for their source bytes to be kept, so a failure that stored them too
    // early would show as a changed keptBytes. The lambdas capture by reference and all act on the
    // one object loaded above.
    const std::vector<std::function<bool()>> failures{
        [&] { return dib.LoadPicture_Stream(QByteArray(200, 'x'), 0, 0, 0, 0, true); },
        [&] { return dib.LoadPicture_Stream(QByteArray()); },
        [&] { return dib.LoadPicture_File(junkFile, 0, 0, true); },
        [&] { return dib.LoadPicture_File(shortFile); },
        [&] { return dib.LoadPicture_File(dir.filePath("missing.png")); },
        [&] { return dib.LoadPicture_StdPicture(StdPicture()); },
        [&] { return dib.LoadPicture_ByHandle(QImage()); },
    };
    for (std::size_t i = 0; i < failures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(failures[i]());
        // An equal handle shows that the bitmap was not swapped, but type and kept bytes are
        // separate state and need their own checks.
        EXPECT_EQ(dib.Handle(), handle);
        EXPECT_EQ(dib.ImageType(), c32bppDIB::imgPNG);
        EXPECT_EQ(keptBytes(dib), png);
    }
}

TEST(LoadPictureDispatch, SourcesOf56BytesOrFewerAreRefused)
{
    // A 1 x 1 bitmap whose single pixel overlaps the header's last bytes: the
    // reader takes it at 57 bytes (offset 53) and at 56 (offset 52).
    auto tiny = [](std::int32_t offset) {
        QByteArray bmp = fixtures::bmp32({1, {Bgra{9, 8, 7, 255}}, true, offset});
        // The cut falls right after the four bytes of the pixel: 53 + 4 = 57 bytes, or 52 + 4 =
        // 56.
        return bmp.left(offset + 4);
    };
    QTemporaryDir dir;
    c32bppDIB dib;
    EXPECT_TRUE(dib.LoadPicture_File(writeFile(dir, "57.bmp", tiny(53))));
    EXPECT_FALSE(c32bppDIB().LoadPicture_File(writeFile(dir, "56.bmp", tiny(52))));
    EXPECT_TRUE(c32bppDIB().LoadPicture_Stream(tiny(53)));
    EXPECT_FALSE(c32bppDIB().LoadPicture_Stream(tiny(52)));
    // The fourth argument is the start offset, and a length of 0 means the rest of the array. From
    // byte 90 only 10 of the 100 bytes remain, so the array's own size does not help it over the
    // floor.
    EXPECT_FALSE(c32bppDIB().LoadPicture_Stream(QByteArray(100, '\0'), 0, 0, 90, 0));
}

// --- Kept source bytes -----------------------------------------------------

TEST(LoadPictureDispatch, KeepsExactlyTheSourceBytes)
{
    const QByteArray png = fixtures::encoded(sample(), "png");
    QTemporaryDir dir;
    const QString pngFile = writeFile(dir, "a.png", png);
    // The PNG sits between 13 leading and 7 trailing foreign bytes. Loading from offset 13 with
    // the PNG's length must keep that range alone, not the whole array.
    const QByteArray framed = QByteArray(13, 'a') + png + QByteArray(7, 'z');

    c32bppDIB fromFile;
    ASSERT_TRUE(fromFile.LoadPicture_File(pngFile, 0, 0, true));
    EXPECT_EQ(keptBytes(fromFile), png);

    c32bppDIB fromRange;
    ASSERT_TRUE(fromRange.LoadPicture_Stream(framed, 0, 0, 13, std::int32_t(png.size()), true));
    EXPECT_EQ(keptBytes(fromRange), png);

    c32bppDIB notKept;
    ASSERT_TRUE(notKept.LoadPicture_Stream(png, 0, 0, 0, 0, false));
    EXPECT_TRUE(keptBytes(notKept).isEmpty());
}

TEST(LoadPictureDispatch, APictureOnlyTheServiceReadsIsKeptAsPng)
{
    const QByteArray tiff = fixtures::tiff(24, 16, tiffPixels(), true);
    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Stream(tiff, 0, 0, 0, 0, true));
    const QByteArray kept = keptBytes(dib);
    // The TIFF bytes themselves are not what is kept. The eight-byte PNG signature shows the
    // picture was encoded anew, and the reload below shows that the result is a complete file.
    EXPECT_TRUE(kept.startsWith("\x89PNG\r\n\x1A\n"));

    c32bppDIB again;
    ASSERT_TRUE(again.LoadPicture_Stream(kept));
    EXPECT_EQ(again.Width(), 24);

    c32bppDIB notKept;
    ASSERT_TRUE(notKept.LoadPicture_Stream(tiff, 0, 0, 0, 0, false));
    EXPECT_TRUE(keptBytes(notKept).isEmpty());
}

TEST(LoadPictureDispatch, WithoutTheServiceOnlyTheOwnReadersRun)
{
    // The switch holds for the lifetime of this object, so it has to stay in scope across both
    // loads. The TIFF then has no reader, while the 32-bit bitmap still loads.
    const test::ScopedImagingSwitches absent({.servicePresent = false});
    c32bppDIB dib;
    const bool tiff = dib.LoadPicture_Stream(fixtures::tiff(24, 16, tiffPixels(), true));
    const bool bmp = dib.LoadPicture_Stream(fixtures::bmp32({2, std::vector<Bgra>(4, Bgra{1, 2, 3, 255})}));
    EXPECT_FALSE(tiff);
    EXPECT_TRUE(bmp);
}

TEST(LoadPictureDispatch, FromOrignalFormatReloadsTheKeptBytes)
{
    c32bppDIB without;
    // With no kept bytes there is nothing to reload, and the object stays empty with handle 0.
    EXPECT_FALSE(without.LoadPicture_FromOrignalFormat());
    EXPECT_EQ(without.Handle(), 0u);

    const QByteArray png = fixtures::encoded(sample(), "png");
    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Stream(png, 0, 0, 0, 0, true));
    const std::uintptr_t first = dib.Handle();
    ASSERT_TRUE(dib.LoadPicture_FromOrignalFormat());
    // A different handle proves that the bytes were decoded again into a new bitmap. They must
    // also survive the reload, so that it can be repeated.
    EXPECT_NE(dib.Handle(), first);
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgPNG);
    EXPECT_EQ(keptBytes(dib), png);
}

// --- Hostile files ---------------------------------------------------------

// Each is refused, or read, within its time (a second, more under the
// sanitizers) and within the memory it may cost: what the source needs, and
// for a picture read, the picture twice (the load's scratch bitmap and the
// picture).
TEST(LoadPictureDispatch, HostileFilesAreRefusedOrReadWithinTheirBounds)
{
    // The shift by 20 turns bytes into MiB. For scale, 8192 x 8191 pixels at four bytes each take
    // 268,402,688 bytes, just 32,768 short of 256 MiB, so a 16 MiB limit rules out allocating such
    // a picture before refusing it.
    constexpr std::int64_t picture = std::int64_t(c32bppDIB::MaxPixelBytes >> 20); // MiB
    struct Case {
        const char* what;
        QByteArray bytes;
        bool loads;
        std::int64_t mebibytes;
        double seconds = 1;
    };
    auto file = [](const char* name) { return test::readData(name); };
    const Case cases[] = {
        {"bmp/24bit_8192x8191_in_60_bytes.bmp", file("bmp/24bit_8192x8191_in_60_bytes.bmp"), false, 16},
        {"bmp/32bit_8192x8191_in_60_bytes.bmp", file("bmp/32bit_8192x8191_in_60_bytes.bmp"), false, 16},
        {"bmp/100x100_in_60_bytes.bmp", file("bmp/100x100_in_60_bytes.bmp"), false, 16},
        // RLE may end the bitmap at once: a picture of the largest size, all
        // transparent; its cost is that of making two such pictures.
        {"bmp/rle8_8192x8191_end_of_bitmap_only.bmp", file("bmp/rle8_8192x8191_end_of_bitmap_only.bmp"), true,
         2 * picture + 16, 2},
        {"gif/cut_after_6k_of_8192x8191.gif", file("gif/cut_after_6k_of_8192x8191.gif"), false, 16},
        {"gif/no_colour_table_frame_8192x8191.gif", file("gif/no_colour_table_frame_8192x8191.gif"), false,
         16},
        {"gif/no_colour_table_screen_8192x8191.gif", file("gif/no_colour_table_screen_8192x8191.gif"), false,
         16},
        {"WMF of 10 MB of records", fixtures::wmfLines(714000), false, 48},
        {"EMF of 16 MB of records", fixtures::emfRectangles(666000), false, 64},
        {"EMF: a wide pen along 1,000 crossing points", fixtures::emfZigzag(1000, 1000, 3), true, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An input at or below the size floor would be refused for its length alone, and the case
        // would prove nothing about the readers.
        ASSERT_GT(c.bytes.size(), 56);
        c32bppDIB dib;
        bool loaded = false;
        // Only the load is measured; the input was built beforehand. The result leaves the lambda
        // through the captured flag and is compared after the limits are checked.
        test::expectWithin(c.what, test::measure([&] { loaded = dib.LoadPicture_Stream(c.bytes); }),
                           c.seconds, c.mebibytes * double(test::MiB));
        EXPECT_EQ(loaded, c.loads);
    }
}

TEST(LoadPictureDispatch, ATruncatedBitmapLeavesTheCurrentPictureAsItWas)
{
    QImage colour(100, 100, QImage::Format_RGB32);
    colour.fill(qRgb(10, 200, 30));
    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Stream(fixtures::encoded(colour, "bmp")));
    const std::uintptr_t handle = dib.Handle();
    for (const char* name : {"bmp/100x100_in_60_bytes.bmp", "bmp/24bit_8192x8191_in_60_bytes.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(dib.LoadPicture_Stream(test::readData(name)));
        EXPECT_EQ(dib.Handle(), handle);
        // The handle alone would not reveal rows written into the existing bitmap, so the pixels
        // are compared too. QImage equality also compares formats, hence the conversion.
        EXPECT_EQ(dib.Image(), colour.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// --- Picture objects, handles, clipboard, resources ------------------------

TEST(LoadPictureDispatch, PictureObjectsAndHandlesConvert)
{
    QImage straight(2, 1, QImage::Format_ARGB32);
    straight.setPixel(0, 0, qRgba(200, 100, 50, 130));
    straight.setPixel(1, 0, qRgba(9, 9, 9, 0));
    QPicture drawing;
    {
        // The inner scope ends the painter, which completes the recording before the picture is
        // used. The 10 x 5 fill covers a quarter of the 20 x 10 frame given below.
        QPainter p(&drawing);
        p.fillRect(QRect(0, 0, 10, 5), Qt::blue);
    }
    const QSize himetric(StdPicture::pixelsToHimetric(20), StdPicture::pixelsToHimetric(10));

    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_ByHandle(straight));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgBmpARGB);
    ASSERT_TRUE(dib.LoadPicture_StdPicture(StdPicture::fromImage(straight, StdPicture::Bitmap)));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgBmpARGB);
    ASSERT_TRUE(dib.LoadPicture_StdPicture(
        StdPicture::fromMetafile(drawing, QRect(0, 0, 20, 10), himetric, StdPicture::EnhMetafile)));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgEMF);
    EXPECT_TRUE(dib.Alpha()); // the right half is not drawn
    EXPECT_TRUE(keptBytes(dib).isEmpty());

    // The same image loaded as a Bitmap object reported imgBmpARGB; as an Icon object it has to
    // report the icon type.
    ASSERT_TRUE(dib.LoadPicture_StdPicture(StdPicture::fromImage(straight, StdPicture::Icon)));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgIconARGB);
    EXPECT_TRUE(dib.Alpha());
    // Premultiplied on the way in: 200 * 130 / 255, truncated.
    EXPECT_EQ(dib.Row(0)[2], 101);
    EXPECT_EQ(dib.Row(0)[3], 130);
    // Rows hold four bytes a pixel in blue, green, red, alpha order, so index 7 is the second
    // pixel's alpha: 1 * 4 + 3.
    EXPECT_EQ(dib.Row(0)[7], 0);
}

TEST(LoadPictureDispatch, ClipboardPicturesLoadAsBitmaps)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(sample(QImage::Format_RGB32));
    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_ClipBoard());
    EXPECT_EQ(dib.Width(), 24);
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgBitmap);
    clipboard->clear();
    // A new object is used, so the false result comes from the empty clipboard and not from a
    // picture loaded earlier.
    EXPECT_FALSE(c32bppDIB().LoadPicture_ClipBoard());
}

TEST(LoadPictureDispatch, ResourcesLoadByTypeOrPictureKind)
{
    QTemporaryDir dir;
    // Resources are looked up as files named by number inside a folder named by type. Both folders
    // are made first because writeFile cannot create them.
    QDir(dir.path()).mkpath("PNG");
    QDir(dir.path()).mkpath("bitmap");
    writeFile(dir, "PNG/101", fixtures::encoded(sample(), "png"));
    writeFile(dir, "bitmap/7", fixtures::encoded(sample(QImage::Format_RGB32), "bmp"));

    c32bppDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Resource(101, QStringLiteral("PNG"), dir.path()));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgPNG);
    // A numeric kind takes the place of the type name here: kind 0 finds number 7 in the bitmap
    // folder.
    ASSERT_TRUE(dib.LoadPicture_Resource(7, 0, dir.path()));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgBitmap);
    EXPECT_FALSE(dib.LoadPicture_Resource(102, QStringLiteral("PNG"), dir.path()));
}

} // namespace
} // namespace tavimo
