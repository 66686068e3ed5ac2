/*
 * Exports pictures to files in a temporary folder and reads them back with Qt, libtiff, giflib or
 * a small JPEG parser, so the writer is not checked by its own code. The tests cover how a file
 * name selects the format, which colours survive, and how JPEG quality and the TIFF options show
 * in the bytes. SavePicture gives the reason for a failure and SavePictureByExtension a plain yes
 * or no; both take quality, TIFF compression and TIFF colour depth after the path. The failure
 * tests also look at what is left on disk, and at the count of running service tokens.
 */
#include "imaging/service/ModuleGDIPlus.h"

#include "imaging/service/cGDIPlus.h"

#include "imaging/fixtures/ScopedImagingSwitches.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gif_lib.h>
#include <gmock/gmock.h>
#include <tiffio.h>

#include <array>
#include <cstdarg>

namespace tavimo {
namespace {

using ModuleGDIPlus::ExportError;

// An opaque picture with a distinct colour in almost every pixel.
QImage pagePixels(int width = 37, int height = 23)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // At the default size red never wraps (36 * 7 = 252) and green never does (22 * 11 = 242), so
    // a pixel's colour tells its column and row. The 851 colours are also more than a palette of
    // 256 can hold.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 & 0xFF, y * 11 & 0xFF, (x ^ y) * 5 & 0xFF));
    return image;
}

StdPicture pagePicture(int width = 37, int height = 23)
{
    return StdPicture::fromImage(pagePixels(width, height), StdPicture::Bitmap);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing export fails the comparison that
    // follows.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh fixture and with it an empty folder, which is removed with its files when
// the test ends. Tests can therefore reuse names such as page.png.
class ExportTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// A file extension with the bytes a file of that kind begins with.
struct Format {
    const char* extension;
    QByteArray magic;
};

// The TIFF mark contains a zero byte, so its length is given; built from the plain literal it
// would stop after three bytes. "II" marks little-endian order, so a big-endian TIFF would not
// pass.
const std::array<Format, 11> kFormats{{
    {"jpeg", "\xFF\xD8\xFF"},
    {"jpg", "\xFF\xD8\xFF"},
    {"jpe", "\xFF\xD8\xFF"},
    {"jfif", "\xFF\xD8\xFF"},
    {"jfi", "\xFF\xD8\xFF"},
    {"gif", "GIF8"},
    {"png", "\x89PNG\r\n\x1A\n"},
    {"bmp", "BM"},
    {"dib", "BM"},
    {"tiff", QByteArray("II*\0", 4)},
    {"tif", QByteArray("II*\0", 4)},
}};

// TIFF tags and size as libtiff reads them back.
struct TiffLayout {
    // Stays false when libtiff cannot open the file, which separates that failure from tags that
    // really are 0.
    bool opened = false;
    uint32_t width = 0, height = 0;
    uint16_t compression = 0, bitsPerSample = 0, samplesPerPixel = 0, photometric = 0;
};

// Answering 1 tells libtiff that the message has been dealt with, so it does not go on to the
// global handler and print it.
int silent(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TiffLayout readTiff(const QString& path)
{
    TiffLayout layout;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, silent, nullptr);
    TIFF* tif = TIFFOpenExt(QFile::encodeName(path).constData(), "r", options);
    // libtiff takes over the settings while opening, so the options can be freed at once, before
    // the result is checked. That way neither path leaks them.
    TIFFOpenOptionsFree(options);
    if (!tif)
        return layout;
    layout.opened = true;
    // TIFFGetField writes through untyped variable arguments, so the compiler cannot check the
    // field widths. Width and length need 32-bit variables, and the tags below need 16-bit ones.
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &layout.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &layout.height);
    // The Defaulted form fills in the standard's default when a writer left the tag out, so an
    // omitted tag and an explicit default read alike.
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &layout.compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &layout.bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &layout.samplesPerPixel);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &layout.photometric);
    TIFFClose(tif);
    return layout;
}

// Every pixel of a TIFF as libtiff's RGBA reader gives it, top row first.
QImage readTiffPixels(const QString& path)
{
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif)
        return {};
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    std::vector<uint32_t> raster(std::size_t(w) * h);
    QImage image;
    // The orientation is asked for because libtiff's plain RGBA reader puts the bottom row first.
    // If decoding fails, the image stays null and the caller sees that.
    if (TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
        image = QImage(int(w), int(h), QImage::Format_RGB32);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                // libtiff packs the channels in another order than QRgb, so they are taken apart
                // and put together again. Alpha is dropped, as the image is RGB32.
                const uint32_t p = raster[y * w + x];
                image.setPixel(int(x), int(y), qRgb(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p))));
            }
    }
    TIFFClose(tif);
    return image;
}

QSize gifScreenSize(const QString& path)
{
    int error = 0;
    // Opening a GIF already reads its screen descriptor, so the size is known without decoding any
    // frame.
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif)
        return {};
    const QSize size(gif->SWidth, gif->SHeight);
    DGifCloseFile(gif, &error);
    return size;
}

QSize pixelSizeOf(const QString& path, const char* extension)
{
    const QByteArray ext(extension);
    // Covers both tif and tiff. A TIFF that does not open gives 0 x 0, which fails the size check.
    if (ext.startsWith("tif")) {
        const TiffLayout layout = readTiff(path);
        return QSize(int(layout.width), int(layout.height));
    }
    if (ext == "gif")
        return gifScreenSize(path);
    QImageReader reader(path);
    // The content decides, not the name, so extensions such as jfi or dib that Qt may not link to
    // a format are read as well.
    reader.setDecideFormatFromContent(true);
    // The picture is decoded in full and not just its header, so a file with damaged pixel data
    // does not pass by its size alone.
    return reader.read().size();
}

TEST_F(ExportTest, EveryExtensionInEitherCaseWritesItsFormat)
{
    for (const Format& format : kFormats)
        for (const QString& extension : {QString(format.extension), QString(format.extension).toUpper()}) {
            SCOPED_TRACE(extension.toStdString());
            const QString file = path("page." + extension);
            ASSERT_TRUE(ModuleGDIPlus::SavePictureByExtension(pagePicture(), file, 85, 0, 0));
            EXPECT_TRUE(fileBytes(file).startsWith(format.magic));
            EXPECT_EQ(pixelSizeOf(file, format.extension), QSize(37, 23));
        }
}

TEST_F(ExportTest, NamesWithoutATableExtensionWriteNothing)
{
    // A real folder with a dot in its name makes my.png/page a path that could be written. It must
    // still be refused, because the dot belongs to the folder and not to the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("my.png"));
    for (const QString name : {"page", "page.jpeg.txt", "page.webp", "page.", "my.png/page", ".jpgx"}) {
        SCOPED_TRACE(name.toStdString());
        // The last dot counts, so page.jpeg.txt is a txt file, and the match is on the whole
        // extension, so .jpgx is not jpg.
        EXPECT_EQ(ModuleGDIPlus::SavePicture(pagePicture(), path(name), 85, 0, 0),
                  ExportError::UnknownExtension);
        EXPECT_FALSE(QFile::exists(path(name)));
    }
}

TEST_F(ExportTest, ANameThatIsAnExtensionIsTakenWhole)
{
    // Without a dot the whole name is looked up, so a file called just "png" is written as PNG,
    // while "page" in the test above is refused.
    ASSERT_TRUE(ModuleGDIPlus::SavePictureByExtension(pagePicture(), path("png"), 85, 0, 0));
    EXPECT_TRUE(fileBytes(path("png")).startsWith("\x89PNG"));
}

TEST_F(ExportTest, LosslessFormatsKeepTheColoursAndDropAlpha)
{
    QImage pixels = pagePixels();
    // QImage::setPixel stores this value as it is in a premultiplied image. The exported colour
    // must be 64, 32, 16 again, neither divided by the alpha nor blended with white.
    pixels.setPixel(3, 4, qRgba(64, 32, 16, 128)); // premultiplied: the colour over black
    const StdPicture picture = StdPicture::fromImage(pixels, StdPicture::Bitmap);
    for (const char* extension : {"png", "bmp", "tif"}) {
        SCOPED_TRACE(extension);
        const QString file = path(QStringLiteral("page.") + extension);
        // Depth 24 keeps the TIFF in full colour; a palette could not hold all the colours of the
        // page.
        ASSERT_TRUE(ModuleGDIPlus::SavePictureByExtension(picture, file, 85, 0, 24));
        const QImage back = QByteArray(extension) == "tif" ? readTiffPixels(file) : QImage(file);
        ASSERT_EQ(back.size(), pixels.size());
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                ASSERT_EQ(back.pixel(x, y), pixels.pixel(x, y) | 0xFF000000u) << x << "," << y;
    }
}

TEST_F(ExportTest, PicturesOfOtherPixelFormatsExportTheirColours)
{
    // This format has three bytes per pixel and no alpha, so an export that took the rows for
    // 32-bit pixels would garble them.
    const QImage rgb = pagePixels().convertToFormat(QImage::Format_RGB888);
    const QString file = path("rgb.png");
    ASSERT_TRUE(ModuleGDIPlus::SavePictureByExtension(StdPicture::fromImage(rgb, StdPicture::Bitmap), file,
                                                      85, 0, 0));
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), rgb.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ExportTest, GifOfFewColoursIsExact)
{
    // Ten steps of red times twenty of green make 200 colours, which fit a GIF palette of 256. No
    // colour has to be merged, so the file must match exactly.
    QImage pixels(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.setPixel(x, y, qRgb((x % 10) * 25, (y % 20) * 12, 200)); // 200 colours
    const QString file = path("few.gif");
    ASSERT_TRUE(ModuleGDIPlus::SavePictureByExtension(StdPicture::fromImage(pixels, StdPicture::Bitmap), file,
                                                      85, 0, 0));
    const QImage back = QImage(file).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(back, pixels);
}

// --- JPEG quality ----------------------------------------------------------

// The standard luminance table (JPEG Annex K.1), natural order.
constexpr std::array<int, 64> kLuminance{
    16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
    69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};

// Zig-zag position i holds natural position kNatural[i].
constexpr std::array<int, 64> kNatural{0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                       12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                       35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                       58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Computes the table an encoder with the usual libjpeg scaling writes. Quality 85 gives a scale of
// 200 - 170 = 30, so the first entry 16 becomes (480 + 50) / 100 = 5. Quality 10 gives a scale of
// 500, and 16 becomes 80.
std::array<int, 64> scaledLuminance(int quality)
{
    // Raising 0 to 1 also keeps the division below from dividing by zero.
    quality = std::clamp(quality, 1, 100);
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    std::array<int, 64> table{};
    // At quality 100 the scale is 0 and each entry would be 0, which cannot serve as a divisor, so
    // entries are held to at least 1. The upper limit of 255 keeps them in one byte.
    for (std::size_t i = 0; i < 64; ++i)
        table[i] = std::clamp((kLuminance[i] * scale + 50) / 100, 1, 255);
    return table;
}

// The first (luminance, id 0) quantisation table of a JPEG, natural order.
std::array<int, 64> luminanceTableOf(const QByteArray& jpeg)
{
    std::array<int, 64> table{};
    // Skips the two-byte start marker. From there each segment is 0xFF, a marker byte, and a
    // big-endian length that counts its own two bytes but not the marker, hence the step of 2 +
    // length.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const int marker = uchar(jpeg[at + 1]);
        const int length = uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]);
        // 0xDB marks a quantisation table segment. The low four bits of its first byte are the
        // table's id, and the 64 entries follow in zig-zag order.
        if (marker == 0xDB && (uchar(jpeg[at + 4]) & 0x0F) == 0 && at + 5 + 64 <= jpeg.size()) {
            for (std::size_t i = 0; i < 64; ++i)
                table[std::size_t(kNatural[i])] = uchar(jpeg[at + 5 + qsizetype(i)]);
            return table;
        }
        at += 2 + length;
    }
    // The failure is recorded but does not stop the test. The table returned is all zeros, which
    // no expected table can match, as its entries are at least 1.
    ADD_FAILURE() << "no luminance DQT";
    return table;
}

TEST_F(ExportTest, JpegQualityIsClampedAndShowsInTheQuantisationTable)
{
    // The quality asked for, and the one whose table should be found in the file.
    struct Case {
        int quality;
        int written;
    };
    // 120 must act as 100 and -5 as 0. A written quality of 0 is compared with the table for 1,
    // because scaledLuminance raises it.
    for (const Case c : {Case{85, 85}, Case{50, 50}, Case{10, 10}, Case{100, 100}, Case{120, 100},
                         Case{-5, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.quality);
        const QString file = path("q.jpg");
        ASSERT_TRUE(ModuleGDIPlus::SavePictureByExtension(pagePicture(), file, c.quality, 0, 0));
        EXPECT_EQ(luminanceTableOf(fileBytes(file)), scaledLuminance(c.written));
    }
}

// --- TIFF options ----------------------------------------------------------

TEST_F(ExportTest, TiffOptionsShowInTheTags)
{
    // The compression and depth passed to the export, then the tag values expected in the file.
    struct Case {
        int compression, depth;
        uint16_t tag, bits, samples, photometric;
    };
    // Depths 0 and 16 come out as 24-bit colour, and the unknown compression 7 as no compression.
    // Depths 4 and 8 use a palette with one sample per pixel, and 32 adds a fourth sample. In the
    // last row the fax coding wins over the depth of 24.
    const Case cases[] = {
        {0, 0, COMPRESSION_NONE, 8, 3, PHOTOMETRIC_RGB},
        {0, 16, COMPRESSION_NONE, 8, 3, PHOTOMETRIC_RGB},
        {7, 24, COMPRESSION_NONE, 8, 3, PHOTOMETRIC_RGB},
        {1, 24, COMPRESSION_PACKBITS, 8, 3, PHOTOMETRIC_RGB},
        {2, 8, COMPRESSION_LZW, 8, 1, PHOTOMETRIC_PALETTE},
        {2, 32, COMPRESSION_LZW, 8, 4, PHOTOMETRIC_RGB},
        {0, 4, COMPRESSION_NONE, 4, 1, PHOTOMETRIC_PALETTE},
        {1, 1, COMPRESSION_PACKBITS, 1, 1, PHOTOMETRIC_MINISWHITE},
        {3, 1, COMPRESSION_CCITTFAX3, 1, 1, PHOTOMETRIC_MINISWHITE},
        {4, 1, COMPRESSION_CCITTFAX4, 1, 1, PHOTOMETRIC_MINISWHITE},
        {4, 24, COMPRESSION_CCITTFAX4, 1, 1, PHOTOMETRIC_MINISWHITE}, // CCITT is black and white only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.compression << "/" << c.depth);
        // The mixed case must be recognised too. The same file is written again for each row, so
        // an export also has to replace an existing file.
        const QString file = path("page.Tif");
        ASSERT_TRUE(ModuleGDIPlus::SavePictureByExtension(pagePicture(), file, 85, c.compression, c.depth));
        const TiffLayout layout = readTiff(file);
        ASSERT_TRUE(layout.opened);
        EXPECT_EQ(layout.width, 37u);
        EXPECT_EQ(layout.height, 23u);
        EXPECT_EQ(layout.compression, c.tag);
        EXPECT_EQ(layout.bitsPerSample, c.bits);
        EXPECT_EQ(layout.samplesPerPixel, c.samples);
        EXPECT_EQ(layout.photometric, c.photometric);
        EXPECT_FALSE(readTiffPixels(file).isNull()); // every coding decodes
    }
}

TEST_F(ExportTest, BlackAndWhiteTiffThresholdsAtHalfBrightness)
{
    QImage pixels(16, 2, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    // The left half of the top row is grey 100, below half brightness, and should turn black.
    // Eight pixels fill exactly one byte of a 1-bit row, so column 8 is the first pixel of the
    // next byte.
    for (int x = 0; x < 8; ++x)
        pixels.setPixel(x, 0, qRgb(100, 100, 100));
    const QString file = path("bw.tif");
    ASSERT_TRUE(ModuleGDIPlus::SavePictureByExtension(StdPicture::fromImage(pixels, StdPicture::Bitmap), file,
                                                      85, 4, 1));
    // libtiff's RGBA reader applies the photometric tag, so swapped black and white would show
    // here.
    const QImage back = readTiffPixels(file);
    ASSERT_EQ(back.size(), pixels.size());
    EXPECT_EQ(back.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(back.pixel(8, 0), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(0, 1), qRgb(255, 255, 255));
}

// --- Failures --------------------------------------------------------------

TEST_F(ExportTest, AnUnwritableFolderAnswersFalse)
{
    // A plain file in the place of a folder makes the path impossible. Neither this nor a missing
    // folder depends on access rights, so both cases fail for any user account.
    QFile blocker(path("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString name : {"missing/page.png", "not-a-folder/page.jpg"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ModuleGDIPlus::SavePicture(pagePicture(), path(name), 85, 0, 0), ExportError::WriteFailed);
    }
}

TEST_F(ExportTest, AFailedExportLeavesTheExistingFileIntact)
{
    // Wider than GIF and JPEG can describe: the encoders refuse it.
    const StdPicture tooWide = pagePicture(70000, 1);
    for (const char* name : {"old.gif", "old.jpg"}) {
        SCOPED_TRACE(name);
        QFile old(path(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the previous export");
        old.close();
        EXPECT_EQ(ModuleGDIPlus::SavePicture(tooWide, path(name), 85, 0, 0), ExportError::WriteFailed);
        EXPECT_EQ(fileBytes(path(name)), QByteArray("the previous export"));
        // Counts the files to show that no partial or temporary one is left behind. The first pass
        // expects just old.gif; the second expects 2, since old.gif is still there beside old.jpg.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1 + (QByteArray(name) == "old.jpg"));
    }
}

TEST_F(ExportTest, PicturesWithoutABitmapAnswerFalse)
{
    const QImage icon = pagePixels();
    // The first picture holds nothing. The second has pixels but is an icon, so it is the type
    // that decides and not whether there is an image.
    for (const StdPicture& picture : {StdPicture(), StdPicture::fromImage(icon, StdPicture::Icon)}) {
        EXPECT_EQ(ModuleGDIPlus::SavePicture(picture, path("page.png"), 85, 0, 0), ExportError::NoBitmap);
        EXPECT_FALSE(QFile::exists(path("page.png")));
    }
}

TEST_F(ExportTest, WithoutTheServiceNothingIsWritten)
{
    // The named object keeps the service switched off until the test ends; a temporary would be
    // gone before the export.
    const test::ScopedImagingSwitches absent({.servicePresent = false});
    const ExportError error = ModuleGDIPlus::SavePicture(pagePicture(), path("page.png"), 85, 0, 0);
    EXPECT_EQ(error, ExportError::ServiceUnavailable);
    EXPECT_FALSE(QFile::exists(path("page.png")));
}

TEST_F(ExportTest, EachExportShutsItsServiceDown)
{
    // Compared with the count at the start and not with zero, as something else in the process may
    // hold a token.
    const int before = cGDIPlus::runningTokens();
    ModuleGDIPlus::SavePictureByExtension(pagePicture(), path("page.png"), 85, 0, 0);
    // The folder does not exist, so this export fails, and the service must be shut down on that
    // path as well.
    ModuleGDIPlus::SavePictureByExtension(pagePicture(), path("missing/page.png"), 85, 0, 0);
    EXPECT_EQ(cGDIPlus::runningTokens(), before);
}

TEST_F(ExportTest, LoadPictureFromFileGivesAnOpaqueBitmapPicture)
{
    const QString file = path("page.png");
    ASSERT_TRUE(ModuleGDIPlus::SavePictureByExtension(pagePicture(), file, 85, 0, 0));
    const StdPicture loaded = ModuleGDIPlus::LoadPictureFromFile(file);
    EXPECT_EQ(loaded.Type(), StdPicture::Bitmap);
    // Both sides are brought to RGB32, so the colours are compared whatever format the loader
    // chose.
    EXPECT_EQ(loaded.image().convertToFormat(QImage::Format_RGB32),
              pagePixels().convertToFormat(QImage::Format_RGB32));
    // A missing file gives a picture with handle 0, which a caller can test for.
    EXPECT_EQ(ModuleGDIPlus::LoadPictureFromFile(path("none.png")).Handle(), 0u);
}

} // namespace
} // namespace tavimo
