/*
 * Feeds whole BMP files to the reader and checks the error it returns, the kind it assigns and the
 * pixels it stores. The first part runs the files of a BMP suite against reference pictures,
 * decoded by libpng and compared byte by byte. The second builds small files in memory, where each
 * expected pixel can be worked out by hand: run-length data, colour tables, channel masks and row
 * order. The last part damages headers one field at a time and expects a refusal that leaves no
 * image behind.
 */
#include "imaging/codecs/BmpReader.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/fixtures/BmpBuilder.h"
#include "imaging/fixtures/PngOracle.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gmock/gmock.h>

#include <array>
#include <climits>
#include <map>
#include <set>

namespace tavimo {
namespace {

using fixtures::bytes;
using Pixel = std::array<int, 4>; // B, G, R, A as stored: premultiplied

constexpr Pixel T{0, 0, 0, 0}; // never written

BmpError read(const QByteArray& file, c32bppDIB& dib)
{
    // A fresh reader for each file, so nothing can carry over from one read to the next.
    return BmpReader().Read(
        {reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size())}, dib);
}

// Rows count from the top of the picture, whatever order the file had. x and y must lie inside it.
Pixel at(const c32bppDIB& dib, int x, int y)
{
    const std::span<const std::uint8_t> p = dib.Row(y).subspan(std::size_t(x) * 4, 4);
    return {p[0], p[1], p[2], p[3]};
}

std::vector<Pixel> rowOf(const c32bppDIB& dib, int y)
{
    std::vector<Pixel> row;
    for (int x = 0; x < dib.Width(); ++x)
        row.push_back(at(dib, x, y));
    return row;
}

// --- The public-domain BMP suite -------------------------------------------

// The reference renderings listed for each file of the suite.
std::map<QString, QStringList> suiteReferences()
{
    std::map<QString, QStringList> refs;
    QFile file(test::dataPath("bmpsuite/refs.tsv"));
    // Without the list the map stays empty, and the lookup of the first file's key then fails the
    // test.
    if (!file.open(QIODevice::ReadOnly))
        return refs;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.isEmpty())
            continue;
        // The key comes before the first tab; the names of the acceptable references follow it,
        // separated by spaces.
        refs[line.section('\t', 0, 0)] = line.section('\t', 1).split(' ');
    }
    return refs;
}

// The largest difference of any byte from the reference (as libpng decodes
// it, premultiplied); INT_MAX for another size.
int differenceFrom(const c32bppDIB& dib, const QString& reference)
{
    const QByteArray png = test::readData("bmpsuite/" + reference);
    const auto picture = test::LibpngDecode(std::vector<std::uint8_t>(png.begin(), png.end()));
    // Two bytes differ by 255 at most, so INT_MAX exceeds every tolerance. An undecodable
    // reference therefore counts as a mismatch.
    if (!picture || picture->width != dib.Width() || picture->height != dib.Height())
        return INT_MAX;
    int largest = 0;
    for (int y = 0; y < dib.Height(); ++y) {
        const std::span<const std::uint8_t> row = dib.Row(y);
        // The reference's rows lie one behind the other without padding, so byte i of row y is at
        // y * width * 4 + i.
        for (std::size_t i = 0; i < row.size(); ++i)
            largest
                = std::max(largest, std::abs(int(row[i]) - picture->pixels[std::size_t(y) * row.size() + i]));
    }
    return largest;
}

// The reference a read matches exactly, or empty.
QString matchingReference(const c32bppDIB& dib, const QStringList& candidates)
{
    // Some files allow more than one rendering. The first exact match is returned, and an empty
    // name makes the calling test fail.
    for (const QString& reference : candidates)
        if (differenceFrom(dib, reference) == 0)
            return reference;
    return {};
}

TEST(BmpReader, EveryGoodFileOfTheSuiteMatchesItsReference)
{
    const std::map<QString, QStringList> refs = suiteReferences();
    const QStringList files = QDir(test::dataPath("bmpsuite/g")).entryList({"*.bmp"}, QDir::Files);
    // The exact count guards the loop: with a missing folder the list would be empty and the test
    // would pass without reading a file.
    ASSERT_EQ(files.size(), 27);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString key = "g/" + name;
        ASSERT_EQ(refs.count(key), 1u);
        c32bppDIB dib;
        ASSERT_EQ(read(test::readData("bmpsuite/" + key), dib), BmpError::None);
        EXPECT_FALSE(matchingReference(dib, refs.at(key)).isEmpty());
        EXPECT_EQ(dib.ImageType(), c32bppDIB::imgBitmap);
        EXPECT_FALSE(dib.Alpha());
    }
}

// What the reader makes of each questionable file: refused with an error,
// or read and matching one reference, within `levels` of it where the
// file's channels are wider or narrower than 8 bits (the 16-bit references
// give their high byte, truncated; the reader rounds).
TEST(BmpReader, QuestionableFilesOfTheSuiteGiveTheirChosenAnswers)
{
    // The type is looked at only after a successful read, so the 0 in refused rows has no meaning.
    // A null reference with no error means that the file must be read but its pixels are not
    // compared.
    struct Case {
        const char* file;
        BmpError error;
        const char* reference; // when read
        int levels;
        std::int32_t type;
    };
    // The three kinds a read can end in here: no transparency, alpha taken from the file's pixels,
    // and gaps that run-length data left unwritten.
    constexpr std::int32_t opaque = c32bppDIB::imgBitmap, straight = c32bppDIB::imgBmpARGB,
                           holes = c32bppDIB::imgBmpPARGB;
    const Case cases[] = {
        {"pal1huffmsb.bmp", BmpError::UnsupportedCompression, nullptr, 0, 0},
        {"pal1p1.bmp", BmpError::None, "pal1p1.png", 0, opaque},
        {"pal2.bmp", BmpError::None, "pal2.png", 0, opaque},
        {"pal2color.bmp", BmpError::None, "pal2color.png", 0, opaque},
        {"pal4rlecut.bmp", BmpError::None, "pal4rlecut.png", 0, holes},
        {"pal4rletrns.bmp", BmpError::None, "pal4rletrns.png", 0, holes},
        {"pal8offs.bmp", BmpError::None, "pal8.png", 0, opaque},
        {"pal8os2-hs.bmp", BmpError::None, "pal8.png", 0, opaque},
        {"pal8os2-sz.bmp", BmpError::None, "pal8.png", 0, opaque},
        {"pal8os2sp.bmp", BmpError::None, "pal8.png", 0, opaque},
        {"pal8os2v2-16.bmp", BmpError::None, "pal8.png", 0, opaque},
        {"pal8os2v2-40sz.bmp", BmpError::None, "pal8.png", 0, opaque},
        {"pal8os2v2-sz.bmp", BmpError::None, "pal8.png", 0, opaque},
        {"pal8os2v2.bmp", BmpError::None, "pal8.png", 0, opaque},
        {"pal8oversizepal.bmp", BmpError::None, "pal8.png", 0, opaque},
        {"pal8rlecut.bmp", BmpError::None, "pal8rlecut.png", 0, holes},
        {"pal8rletrns.bmp", BmpError::None, "pal8rletrns.png", 0, holes},
        {"rgb16-231.bmp", BmpError::None, "rgb16-231.png", 0, opaque},
        {"rgb16-3103.bmp", BmpError::None, "rgb16-3103.png", 0, opaque},
        {"rgb16faketrns.bmp", BmpError::None, "rgb16.png", 0, opaque}, // the unused top bit stays unused
        {"rgb24jpeg.bmp", BmpError::UnsupportedCompression, nullptr, 0, 0},
        {"rgb24largepal.bmp", BmpError::None, "rgb24.png", 0, opaque},
        {"rgb24lprof.bmp", BmpError::None, "rgb24.png", 0, opaque}, // colour profiles are not applied
        {"rgb24png.bmp", BmpError::UnsupportedCompression, nullptr, 0, 0},
        {"rgb24prof.bmp", BmpError::None, "rgb24.png", 0, opaque},
        {"rgb24prof2.bmp", BmpError::None, nullptr, 0, opaque}, // as stored: its profile is not applied
        {"rgb24rle24.bmp", BmpError::UnsupportedCompression, nullptr, 0, 0},
        {"rgb32-111110.bmp", BmpError::None, "rgb24.png", 1, opaque},
        {"rgb32-7187.bmp", BmpError::None, "rgb32-7187.png", 1, opaque},
        {"rgb32-xbgr.bmp", BmpError::None, "rgb24.png", 0, opaque},
        {"rgb32fakealpha.bmp", BmpError::None, "fakealpha.png", 0, straight}, // BI_RGB: classified
        {"rgb32h52.bmp", BmpError::None, "rgb24.png", 0, opaque},
        {"rgba16-1924.bmp", BmpError::None, "rgba16-1924.png", 0, straight},
        {"rgba16-4444.bmp", BmpError::None, "rgba16-4444.png", 0, straight},
        {"rgba16-5551.bmp", BmpError::None, "rgba16-5551.png", 0, straight},
        {"rgba32-1.bmp", BmpError::None, "rgba32.png", 0, straight},
        {"rgba32-1010102.bmp", BmpError::None, "rgba32-1010102.png", 0, straight},
        {"rgba32-2.bmp", BmpError::None, "rgba32.png", 0, straight},
        {"rgba32-61754.bmp", BmpError::None, "rgba32-61754.png", 1, straight},
        {"rgba32-81284.bmp", BmpError::None, "rgba32-81284.png", 1, straight},
        {"rgba32abf.bmp", BmpError::None, "rgba32.png", 0, straight},
        {"rgba32h56.bmp", BmpError::None, "rgba32.png", 0, straight},
        {"rgba64.bmp", BmpError::BadBitCount, nullptr, 0, 0},
    };
    // The table must have as many rows as the folder has files, so a file added without an
    // expected answer is noticed.
    EXPECT_EQ(QDir(test::dataPath("bmpsuite/q")).entryList({"*.bmp"}, QDir::Files).size(),
              int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c32bppDIB dib;
        const BmpError error = read(test::readData(QString("bmpsuite/q/") + c.file), dib);
        EXPECT_EQ(error, c.error) << BmpErrorText(error);
        EXPECT_EQ(dib.Handle() != 0, c.error == BmpError::None);
        // A refused file has no kind or pixels to compare.
        if (error != BmpError::None)
            continue;
        EXPECT_EQ(dib.ImageType(), c.type);
        if (c.reference != nullptr) {
            // With 0 levels the picture must match exactly; with 1, each byte may be off by one
            // from rounding.
            EXPECT_LE(differenceFrom(dib, QString("ref/") + c.reference), c.levels);
        }
    }
}

// Bad files are refused, or read as far as they hold together (under the
// sanitizers: without a byte read outside them).
TEST(BmpReader, BadFilesOfTheSuiteAreRefusedOrReadWithinTheirBounds)
{
    // Here an answer of None means that damage in an unneeded field, or in part of the pixel data,
    // does not stop the read. Refusals are kept for headers that make no sense and for missing
    // pixel data.
    struct Case {
        const char* file;
        BmpError error;
        std::int32_t type;
    };
    constexpr std::int32_t opaque = c32bppDIB::imgBitmap, holes = c32bppDIB::imgBmpPARGB;
    const Case cases[] = {
        {"badbitcount.bmp", BmpError::BadBitCount, 0},
        {"badbitssize.bmp", BmpError::None, opaque}, // the image size field is not needed
        {"baddens1.bmp", BmpError::None, opaque},    // nor the density
        {"baddens2.bmp", BmpError::None, opaque},
        {"badfilesize.bmp", BmpError::None, opaque}, // nor the file size
        {"badheadersize.bmp", BmpError::BadHeader, 0},
        {"badpalettesize.bmp", BmpError::None, opaque}, // at most 2^bits colours are read
        {"badplanes.bmp", BmpError::BadHeader, 0},
        {"badrle.bmp", BmpError::None, holes}, // decoding stops at the damage
        {"badrle4.bmp", BmpError::None, holes},
        {"badrle4bis.bmp", BmpError::None, holes},
        {"badrle4ter.bmp", BmpError::None, holes},
        {"badrlebis.bmp", BmpError::None, holes},
        {"badrleter.bmp", BmpError::None, holes},
        {"badwidth.bmp", BmpError::BadSize, 0},
        {"pal8badindex.bmp", BmpError::None, opaque}, // indices past the table are black
        {"reallybig.bmp", BmpError::BadPixelData, 0},
        {"rgb16-880.bmp", BmpError::None, opaque},
        {"rletopdown.bmp", BmpError::BadCompression, 0},
        {"shortfile.bmp", BmpError::BadPixelData, 0},
    };
    // As for the questionable files, the number of rows has to equal the number of files in the
    // folder.
    EXPECT_EQ(QDir(test::dataPath("bmpsuite/b")).entryList({"*.bmp"}, QDir::Files).size(),
              int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c32bppDIB dib;
        const BmpError error = read(test::readData(QString("bmpsuite/b/") + c.file), dib);
        EXPECT_EQ(error, c.error) << BmpErrorText(error);
        EXPECT_EQ(dib.Handle() != 0, c.error == BmpError::None);
        if (error == BmpError::None) {
            EXPECT_EQ(dib.ImageType(), c.type);
        }
    }
    // The loop above checks errors and kinds only, so this file is read once more to compare its
    // pixels.
    c32bppDIB dib;
    ASSERT_EQ(read(test::readData("bmpsuite/b/rgb16-880.bmp"), dib), BmpError::None);
    EXPECT_EQ(differenceFrom(dib, "ref/rgb16-880.png"), 0); // a channel without bits is 0
}

// --- RLE -------------------------------------------------------------------

// A 4 x 3 picture: two pixels, a delta over three, one pixel, an end of
// line, three pixels stored as they are, the end of the bitmap.
TEST(BmpReader, RlePixelsTheDataDoNotReachStayTransparent)
{
    const std::vector<std::uint32_t> palette{0x0000FF, 0x00FF00, 0xFF0000};
    const Pixel c0{255, 0, 0, 255}, c1{0, 255, 0, 255}, c2{0, 0, 255, 255};
    // Traced from the bottom row up: 2,1 writes two pixels of colour 1. The delta 0,2,1,1 moves
    // one right and one up, to x = 3 of the middle row, where 1,2 writes one pixel. 0,0 goes to
    // the top row, and 0,3 stores 0, 1, 2 followed by a padding byte, since stored data fill whole
    // 16-bit units.
    const QByteArray rle8 = bytes({2, 1, 0, 2, 1, 1, 1, 2, 0, 0, 0, 3, 0, 1, 2, 0, 0, 1});
    // The same picture with two pixels to a byte. The stored run 0, 1, 2 takes 01 20, where the
    // last half byte is unused, and two bytes need no further padding.
    const QByteArray rle4 = bytes({2, 0x11, 0, 2, 1, 1, 1, 0x22, 0, 0, 0, 3, 0x01, 0x20, 0, 1});
    for (const auto& [bits, compression, data] : {std::tuple{8, 1u, rle8}, std::tuple{4, 2u, rle4}}) {
        SCOPED_TRACE(bits);
        c32bppDIB dib;
        ASSERT_EQ(read(fixtures::bmp({4, 3, std::uint16_t(bits), compression, {}, palette, 0, data}), dib),
                  BmpError::None);
        EXPECT_EQ(rowOf(dib, 0), (std::vector<Pixel>{c0, c1, c2, T}));
        EXPECT_EQ(rowOf(dib, 1), (std::vector<Pixel>{T, T, T, c2}));
        EXPECT_EQ(rowOf(dib, 2), (std::vector<Pixel>{c1, c1, T, T}));
        // The gaps make this a picture with alpha: they are all zero, while written pixels have
        // alpha 255.
        EXPECT_EQ(dib.ImageType(), c32bppDIB::imgBmpPARGB);
        EXPECT_TRUE(dib.Alpha());
    }
}

TEST(BmpReader, RleDecodingStopsAtTheFirstDamage)
{
    const std::vector<std::uint32_t> palette{0x0000FF, 0x00FF00};
    const Pixel c0{255, 0, 0, 255}, c1{0, 255, 0, 255};
    // The first data row is the bottom one, so top holds what came after the first end of line.
    struct Case {
        const char* what;
        QByteArray data; // over a 3 x 2 picture
        std::vector<Pixel> top, bottom;
    };
    // The element that breaks the bounds is dropped whole, and nothing behind it is drawn. In the
    // first case 2,1 fills two of three pixels; the run 2,0 has room for one but writes none, and
    // the later 3,1 is not reached. Data that simply end, as in the last case, keep what was
    // drawn.
    const Case cases[] = {
        {"a run past the row's end", bytes({2, 1, 2, 0, 0, 0, 3, 1}), {T, T, T}, {c1, c1, T}},
        {"stored pixels past the row's end",
         bytes({1, 0, 0, 3, 1, 1, 1, 0, 0, 0, 3, 1}),
         {T, T, T},
         {c0, T, T}},
        {"a delta past the row's end", bytes({1, 1, 0, 2, 3, 0, 1, 0}), {T, T, T}, {c1, T, T}},
        {"a delta past the top", bytes({1, 1, 0, 2, 0, 2, 1, 0}), {T, T, T}, {c1, T, T}},
        {"a run past the top row", bytes({3, 1, 0, 0, 3, 0, 0, 0, 3, 1}), {c0, c0, c0}, {c1, c1, c1}},
        {"data cut inside stored pixels", bytes({3, 0, 0, 0, 0, 3, 1}), {T, T, T}, {c0, c0, c0}},
        {"data cut inside a delta", bytes({2, 1, 0, 2, 1}), {T, T, T}, {c1, c1, T}},
        {"no end of bitmap", bytes({3, 1, 0, 0, 1, 0}), {c0, T, T}, {c1, c1, c1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c32bppDIB dib;
        // Damage inside run-length data is no error: the read succeeds with the part decoded
        // before it.
        ASSERT_EQ(read(fixtures::bmp({3, 2, 8, 1, {}, palette, 0, c.data}), dib), BmpError::None);
        EXPECT_EQ(rowOf(dib, 0), c.top);
        EXPECT_EQ(rowOf(dib, 1), c.bottom);
    }
}

TEST(BmpReader, RleThatReachesEveryPixelIsOpaque)
{
    c32bppDIB dib;
    // Both rows are filled to the end, so no gap is left and the kind is a plain bitmap, although
    // the data are run-length coded. The palette value 0x102030 is red 10, green 20, blue 30 in
    // hex, stored in reverse.
    ASSERT_EQ(read(fixtures::bmp({2, 2, 8, 1, {}, {0x102030}, 0, bytes({2, 0, 0, 0, 2, 0, 0, 1})}), dib),
              BmpError::None);
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgBitmap);
    EXPECT_FALSE(dib.Alpha());
    EXPECT_EQ(at(dib, 1, 0), (Pixel{0x30, 0x20, 0x10, 255}));
}

// --- Colour tables and channel masks -----------------------------------------

TEST(BmpReader, IndicesPastTheColourTableAreOpaqueBlack)
{
    for (int bits : {1, 2, 4, 8}) {
        SCOPED_TRACE(bits);
        // Index 1 in every depth: the table has one entry.
        const int shift = 8 - bits;
        c32bppDIB dib;
        // The first pixel is in the highest bits of the byte. At 1 bit the byte is 80 in hex, at 2
        // bits 40, at 4 bits 10 and at 8 bits 01. Each gives index 1 for the first pixel and 0 for
        // the second.
        ASSERT_EQ(read(fixtures::bmp(
                           {2, 1, std::uint16_t(bits), 0, {}, {0xFFFFFF}, 0, bytes({1 << shift, 0, 0, 0})}),
                       dib),
                  BmpError::None);
        // Index 1 lies behind the single entry. It must be drawn in opaque black, and the white
        // beside it shows that index 0 still finds the table.
        EXPECT_EQ(at(dib, 0, 0), (Pixel{0, 0, 0, 255}));
        EXPECT_EQ(at(dib, 1, 0), (Pixel{255, 255, 255, 255}));
    }
}

TEST(BmpReader, ChannelsAreScaledToEightBitsToTheNearestLevel)
{
    struct Case {
        std::uint32_t mask;
        std::uint32_t value; // in the channel's own bits
        int expected;
    };
    // The result is value * 255 / largest, rounded. 3 of 31 gives 24.7 and so 25, where shifting
    // left by three would give 24. 512 of 1023 gives 127.6 and so 128, and 1 of 1023 falls to 0.
    // The largest value of a channel has to reach 255.
    const Case cases[] = {
        {0x1F, 1, 8},      {0x1F, 3, 25},   {0x1F, 16, 132},        {0x1F, 31, 255}, // 5 bits
        {0x3F, 1, 4},      {0x3F, 63, 255}, {0x01, 1, 255},         {0x01, 0, 0},    // 6 and 1 bits
        {0x3FF, 512, 128}, {0x3FF, 1, 0},   {0x3FFFF, 131072, 128},                  // 10 and 18 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mask << " " << c.value);
        // Blue takes the channel; a 32-bit pixel, so that every mask fits.
        QByteArray pixel(4, '\0');
        qToLittleEndian(c.value, pixel.data());
        c32bppDIB dib;
        // Compression 3 takes the channels from the masks. Red and green have empty masks and come
        // out as 0; without an alpha mask the pixel is opaque.
        ASSERT_EQ(read(fixtures::bmp({1, 1, 32, 3, {0, 0, c.mask}, {}, 0, pixel}), dib), BmpError::None);
        EXPECT_EQ(at(dib, 0, 0), (Pixel{c.expected, 0, 0, 255}));
    }
}

TEST(BmpReader, AnAlphaMaskGivesStraightAlphaOnlyWhenItVaries)
{
    auto file = [](std::vector<std::uint16_t> pixels) { // 4-4-4-4 bits, one row
        QByteArray data;
        // Each 16-bit pixel goes in with its low byte first.
        for (std::uint16_t p : pixels)
            data.append(char(p & 0xFF)).append(char(p >> 8));
        // Rows end on a multiple of four bytes. Two pixels fill that exactly, so the loop matters
        // for odd counts.
        while (data.size() % 4)
            data.append('\0');
        // Compression 6 adds a fourth mask, for alpha. The order is red, green, blue, alpha, so
        // 0x8F00 is alpha 8 and red 15.
        return fixtures::bmp(
            {std::int32_t(pixels.size()), 1, 16, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}, {}, 0, data});
    };
    struct Case {
        const char* what;
        std::vector<std::uint16_t> pixels;
        std::int32_t type;
        Pixel first;
    };
    // Alpha 8 of 15 becomes 136, and full red premultiplied by it is 136 too. When all pixels
    // share alpha 15 the picture is a plain bitmap. When all have alpha 0 the channel is ignored
    // and the colours stay visible, as red 255 shows.
    const Case cases[] = {
        {"varying", {0x8F00, 0x0FFF}, c32bppDIB::imgBmpARGB, {0, 0, 136, 136}},
        {"all opaque", {0xFF00, 0xF0F0}, c32bppDIB::imgBitmap, {0, 0, 255, 255}},
        {"all zero: opaque, as every reader takes it",
         {0x0F00, 0x00F0},
         c32bppDIB::imgBitmap,
         {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c32bppDIB dib;
        ASSERT_EQ(read(file(c.pixels), dib), BmpError::None);
        EXPECT_EQ(dib.ImageType(), c.type);
        EXPECT_EQ(dib.Alpha(), c.type == c32bppDIB::imgBmpARGB);
        EXPECT_EQ(at(dib, 0, 0), c.first);
    }
}

TEST(BmpReader, TopDownRowsOfEveryUncompressedDepthStartAtTheTop)
{
    const std::vector<std::uint32_t> palette{0x000000, 0xFFFFFF};
    // Each row is one pixel padded to four bytes, so the second row starts at byte 4 in every
    // depth.
    struct Case {
        std::uint16_t bits;
        QByteArray data; // two rows of one pixel: white, then black
    };
    // White is index 1 at 1 and 8 bits, which is the top bit of the byte at 1 bit. At 16 bits it
    // is 0x7FFF, low byte first, with all fifteen colour bits set; at 24 bits it is three bytes of
    // 255.
    const Case cases[] = {
        {1, bytes({0x80, 0, 0, 0, 0, 0, 0, 0})},
        {8, bytes({1, 0, 0, 0, 0, 0, 0, 0})},
        {16, bytes({0xFF, 0x7F, 0, 0, 0, 0, 0, 0})},
        {24, bytes({255, 255, 255, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        c32bppDIB dib;
        // The negative height marks rows stored from the top down. Read the usual way, white and
        // black would change places. The palette is passed only for depths that use one.
        ASSERT_EQ(
            read(fixtures::bmp(
                     {1, -2, c.bits, 0, {}, c.bits <= 8 ? palette : std::vector<std::uint32_t>{}, 0, c.data}),
                 dib),
            BmpError::None);
        EXPECT_EQ(at(dib, 0, 0), (Pixel{255, 255, 255, 255}));
        EXPECT_EQ(at(dib, 0, 1), (Pixel{0, 0, 0, 255}));
    }
}

// --- Hostile headers ---------------------------------------------------------

TEST(BmpReader, HeadersTheDataCannotHoldAreRefusedBeforeAnyAllocation)
{
    const QByteArray row = bytes({1, 2, 3, 0});
    // Takes the file by value, so the base files below stay as they are. It overwrites four bytes,
    // low byte first, even where the field itself has two.
    auto withField = [](QByteArray file, int at, std::uint32_t value) {
        qToLittleEndian(value, file.data() + at);
        return file;
    };
    // These three files are the starting points, and most cases change one or two fields in them.
    // The offsets used are 10 for the start of the pixel data, 18 width, 22 height, 28 bits per
    // pixel, 30 compression and 46 colours used.
    const QByteArray rgb24 = fixtures::bmp({1, 1, 24, 0, {}, {}, 0, row});
    const QByteArray pal8 = fixtures::bmp({4, 1, 8, 0, {}, {0x102030, 0x405060}, 0, row});
    const QByteArray rle8 = fixtures::bmp({4, 1, 8, 1, {}, {0x102030}, 0, bytes({0, 1})});
    struct Case {
        const char* what;
        QByteArray file;
        BmpError error;
    };
    // 8192 x 8191 pixels would need 201302016 bytes of 24-bit rows, which the file does not have.
    // Run-length data have no fixed size to compare with, so 65536 x 65536 is stopped by the pixel
    // limit; its product, 2^32, would be 0 in 32 bits. The write at offset 28 covers two fields,
    // bits in the low half and compression in the high half. Without a colour count the 8-bit
    // table is not assumed to have 256 entries.
    const Case cases[] = {
        {"cut inside the info header", rgb24.left(40), BmpError::BadHeader},
        {"only the file header", rgb24.left(14), BmpError::BadHeader},
        {"bit fields without room for their masks", fixtures::bmp({1, 1, 32, 3, {}, {}, 0, {}}),
         BmpError::BadHeader},
        {"more colours used than the data hold", withField(pal8, 46, 200), BmpError::BadColorTable},
        {"a colour table cut short", withField(pal8, 10, 200).left(58), BmpError::BadColorTable},
        {"no colour count: the table ends at the pixels", withField(pal8, 46, 0), BmpError::None},
        {"8192 x 8191 rows in a few bytes", withField(withField(rgb24, 18, 8192), 22, 8191),
         BmpError::BadPixelData},
        {"a data offset past the end", withField(rgb24, 10, 0xFFFFFFF0u), BmpError::BadPixelData},
        {"height INT_MIN", withField(rgb24, 22, 0x80000000u), BmpError::BadPixelData},
        {"RLE over more pixels than a picture holds", withField(withField(rle8, 18, 65536), 22, 65536),
         BmpError::TooLarge},
        {"RLE with a data offset past the end", withField(rle8, 10, 5000), BmpError::BadPixelData},
        {"RLE8 at 4 bits", withField(rle8, 28, 4 | 1u << 16), BmpError::BadCompression}, // bits, compression
        {"an unknown compression", withField(rgb24, 30, 9), BmpError::BadCompression},
        {"bit fields at 24 bits", withField(rgb24, 30, 3), BmpError::BadCompression},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c32bppDIB dib;
        const BmpError error = read(c.file, dib);
        EXPECT_EQ(error, c.error) << BmpErrorText(error);
        // A refused file must leave no image in the bitmap, so the handle has to agree with the
        // error in both directions.
        EXPECT_EQ(dib.Handle() != 0, c.error == BmpError::None);
    }
}

// Files named after the fault they once triggered.
TEST(BmpReader, CrashRegressionFilesGiveTheirAnswers)
{
    // The uncompressed files promise more rows than they contain and are refused. The run-length
    // file is valid at full size: its end marker comes first, so no pixel gets written.
    const struct {
        const char* file;
        BmpError error;
    } cases[] = {
        {"24bit_8192x8191_in_60_bytes.bmp", BmpError::BadPixelData},
        {"32bit_8192x8191_in_60_bytes.bmp", BmpError::BadPixelData},
        {"100x100_in_60_bytes.bmp", BmpError::BadPixelData},
        {"rle8_8192x8191_end_of_bitmap_only.bmp", BmpError::None}, // all transparent
    };
    // Every file in the folder needs a row here, so a newly added one cannot go unread.
    EXPECT_EQ(QDir(test::dataPath("bmp")).entryList({"*.bmp"}, QDir::Files).size(), int(std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        c32bppDIB dib;
        const BmpError error = read(test::readData(QString("bmp/") + c.file), dib);
        EXPECT_EQ(error, c.error) << BmpErrorText(error);
        EXPECT_EQ(dib.Handle() != 0, c.error == BmpError::None);
    }
}

TEST(BmpErrorText, EveryErrorHasItsOwnText)
{
    std::set<std::string_view> texts;
    // Walks the error numbers from 0 to ConversionFailed. They have to stay consecutive with
    // ConversionFailed last, or an error behind it would go unchecked.
    for (int e = 0; e <= int(BmpError::ConversionFailed); ++e)
        texts.insert(BmpErrorText(BmpError(e)));
    // A set keeps equal texts once, so two errors that share a text make the count too small.
    EXPECT_EQ(texts.size(), std::size_t(BmpError::ConversionFailed) + 1);
}

} // namespace
} // namespace tavimo
