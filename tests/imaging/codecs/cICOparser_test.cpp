/*
 * Runs cICOparser on icon and cursor files put together in memory from BitmapPlan descriptions,
 * and on a few stored ones. Pictures are compared with what Qt's ico reader makes of the same
 * bytes, with a tolerance where the two premultiply differently; other expectations are worked out
 * by hand. False from LoadStream means that the file was refused, whereas true with an error means
 * that it counts as an icon but its picture could not be read. Accessors such as Width and
 * ColorCount number the entries from 1.
 */
#include "imaging/codecs/cICOparser.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cPNGparser.h"
#include "imaging/service/cGDIPlus.h"

#include "imaging/fixtures/IcoBuilder.h"
#include "imaging/fixtures/PngBuilder.h"
#include "imaging/fixtures/ScopedImagingSwitches.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <set>
#include <string>

using tavimo::c32bppDIB;
using tavimo::cICOparser;
using tavimo::IcoError;
using test::BitmapPlan;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Qt's ico reader, as the bitmap's bytes (top row first, B, G, R, A
// premultiplied). Qt premultiplies with rounding where we truncate.
Bytes QtDecode(const Bytes& file, int& width, int& height)
{
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The size goes back separately because the bytes alone do not tell it. If Qt cannot read the
    // file, the image is null and the result is 0 x 0 with no bytes.
    width = image.width();
    height = image.height();
    Bytes out;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = image.constScanLine(y);
        out.insert(out.end(), row, row + image.width() * 4);
    }
    return out;
}

Bytes Pixels(const c32bppDIB& dib)
{
    const auto bits = dib.BitsPointer();
    return Bytes(bits.begin(), bits.end());
}

// The middle byte is 255 - i, so no two of up to 256 entries are equal and a wrong index shows as
// a wrong colour. Entry 0 is 0x00FF00 and entry 1 is 0x25FE0B.
std::vector<std::uint32_t> Palette(int n)
{
    std::vector<std::uint32_t> p;
    for (int i = 0; i < n; ++i)
        p.push_back(static_cast<std::uint32_t>((i * 37 % 256) << 16 | (255 - i) << 8 | (i * 11 % 256)));
    return p;
}

// True marks a pixel as masked out. The blocks are 3 wide and 2 high: in row 0, columns 0 to 2 are
// masked, 3 to 8 are not, and 9 starts the pattern again.
bool Checker(int x, int y) { return (x / 3 + y / 2) % 3 == 0; }

struct DepthCase {
    const char* name;
    BitmapPlan plan;
    int imageType;
    bool alpha;
    // The largest difference allowed for a byte. Just the 32-bit case needs 1, since pixels that
    // are fully opaque or fully transparent premultiply without rounding.
    int tolerance = 0; // Qt rounds when it premultiplies
};

std::vector<DepthCase> DepthCases()
{
    // The pixel function gives a palette index up to 8 bits and a colour at 24 and 32 bits. Masks
    // are on unless switched off.
    auto plan = [](int w, int h, int bits, std::vector<std::uint32_t> palette,
                   std::function<std::uint32_t(int, int)> pixel, bool mask = true) {
        BitmapPlan s;
        s.width = w;
        s.height = h;
        s.bits = bits;
        s.palette = std::move(palette);
        s.pixel = std::move(pixel);
        if (mask)
            s.masked = Checker;
        return s;
    };
    // Several widths leave a row short of a 4-byte boundary: 17 pixels of 4 bits fill 9 bytes but
    // take 12 in the file. A width of 256 does not fit the directory's single byte, which holds 0
    // for it.
    return {
        {"1 bit", plan(20, 12, 1, Palette(2), [](int x, int y) { return std::uint32_t((x ^ y) & 1); }), 3,
         true},
        {"4 bits", plan(17, 9, 4, Palette(16), [](int x, int y) { return std::uint32_t((x + y) % 16); }), 3,
         true},
        {"8 bits",
         plan(33, 7, 8, Palette(256), [](int x, int y) { return std::uint32_t((x * 7 + y) % 256); }), 3,
         true},
        // Qt applies no AND mask to 24-bit entries; the mask rule shows in
        // the depths below 24.
        {"24 bits",
         plan(
             15, 10, 24, {}, [](int x, int y) { return std::uint32_t(x * 16 << 16 | y * 20 << 8 | 99); },
             false),
         3, false},
        {"32 bits with alpha",
         plan(16, 16, 32, {},
              [](int x, int y) { return std::uint32_t((x * 16) << 24 | (y * 15) << 16 | 200 << 8 | 7); }),
         8, true, 1},
        {"256 wide, 1 bit", plan(256, 3, 1, Palette(2), [](int x, int) { return std::uint32_t(x % 5 == 0); }),
         3, true},
        {"256 wide, 8 bits",
         plan(256, 256, 8, Palette(256), [](int x, int y) { return std::uint32_t((x + y) % 256); }), 3, true},
    };
}

TEST(cICOparser, EntriesOfEveryDepthDecodeLikeQtsReader)
{
    for (const DepthCase& c : DepthCases()) {
        SCOPED_TRACE(c.name);
        const Bytes file = test::BuildIco({test::BitmapImage(c.plan)});
        c32bppDIB dib;
        cICOparser parser;
        ASSERT_TRUE(parser.LoadStream(file, 0, 0, &dib));
        ASSERT_EQ(parser.LastError(), IcoError::None) << tavimo::IcoErrorText(parser.LastError());
        EXPECT_EQ(parser.Width(1), c.plan.width);
        EXPECT_EQ(dib.ImageType(), c.imageType);
        EXPECT_EQ(dib.Alpha(), c.alpha);
        int w = 0, h = 0;
        const Bytes expected = QtDecode(file, w, h);
        // Sizes are compared before the bytes, since 20 x 12 and 12 x 20 pictures have equally
        // many.
        ASSERT_EQ(dib.Width(), w);
        ASSERT_EQ(dib.Height(), h);
        const Bytes own = Pixels(dib);
        ASSERT_EQ(own.size(), expected.size());
        // The bytes are promoted to int before the subtraction, so 3 - 4 is -1 and passes a
        // tolerance of 1 instead of wrapping.
        for (std::size_t i = 0; i < own.size(); ++i)
            ASSERT_LE(std::abs(own[i] - expected[i]), c.tolerance) << "byte " << i;
    }
}

// Qt reads no 16-bit icons: 5-5-5 fields, each shifted left by 3.
TEST(cICOparser, SixteenBitEntriesSpreadTheirFiveBitFields)
{
    BitmapPlan s;
    s.width = 3;
    s.height = 2;
    s.bits = 16;
    s.pixel = [](int x, int y) { return std::uint32_t(31 << 10 | (x * 10) << 5 | y); };
    s.masked = [](int x, int y) { return x == 2 && y == 1; };
    c32bppDIB dib;
    cICOparser parser;
    ASSERT_TRUE(parser.LoadStream(test::BuildIco({test::BitmapImage(s)}), 0, 0, &dib));
    // Pixel (1, 0) has fields 31, 10 and 0, so red is 31 * 8 = 248 and green 10 * 8 = 80, stored
    // as 0, 80, 248, 255. In the second row the blue field 1 becomes 8. The last pixel is masked,
    // so all four of its bytes are 0.
    const Bytes expected
        = {0, 0, 248, 255, 0, 80, 248, 255, 0, 160, 248, 255, 8, 0, 248, 255, 8, 80, 248, 255, 0, 0, 0, 0};
    EXPECT_TRUE(Pixels(dib) == expected);
    EXPECT_TRUE(dib.Alpha());
}

TEST(cICOparser, CursorsTakeTheCursorTypes)
{
    BitmapPlan s;
    s.bits = 4;
    s.palette = Palette(16);
    s.pixel = [](int x, int) { return std::uint32_t(x % 16); };
    // Masks the diagonal only, so in row 3 pixel 3 must be transparent and its neighbour opaque.
    s.masked = [](int x, int y) { return x == y; };
    c32bppDIB dib;
    cICOparser parser;
    ASSERT_TRUE(parser.LoadStream(test::BuildIco({test::BitmapImage(s)}, 2), 0, 0, &dib));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgCursor);
    EXPECT_EQ(dib.Row(3)[3 * 4 + 3], 0);
    EXPECT_EQ(dib.Row(3)[4 * 4 + 3], 255);
    // The same plan goes on with its diagonal mask; only depth and pixels change.
    s.bits = 32;
    s.pixel = [](int, int) { return 0x80402010u; };
    ASSERT_TRUE(parser.LoadStream(test::BuildIco({test::BitmapImage(s)}, 2), 0, 0, &dib));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgCursorARGB);
    // Pixel (0, 0) lies on the masked diagonal and still keeps its colour, since a 32-bit entry
    // goes by its own alpha. Blue is 16 * 128 / 255, truncated to 8.
    EXPECT_EQ(dib.Row(0)[0], 0x10 * 0x80 / 255);
}

// A colour table shorter than 2^bits, as the header's count says: the rows
// start right after it.
TEST(cICOparser, ColourTablesAreAsLongAsTheHeaderSays)
{
    BitmapPlan s;
    s.width = 8;
    s.height = 8;
    s.bits = 8;
    s.palette = Palette(16);
    s.colorsUsed = 16;
    s.pixel = [](int x, int y) { return std::uint32_t((x + y) % 16); };
    const Bytes file = test::BuildIco({test::BitmapImage(s)});
    c32bppDIB dib;
    cICOparser parser;
    ASSERT_TRUE(parser.LoadStream(file, 0, 0, &dib));
    EXPECT_EQ(parser.ColorCount(1), 16);
    // The file header has 6 bytes, the directory entry 16, the bitmap header 40 and the 16 colours
    // 64, so the rows start at 126. Counting 256 colours would put them at 1086.
    EXPECT_EQ(parser.ColorByteOffset(1), 6 + 16 + 40 + 16 * 4);
    int w = 0, h = 0;
    EXPECT_TRUE(Pixels(dib) == QtDecode(file, w, h));
}

TEST(cICOparser, ThirtyTwoBitAlphaOfZeroIsTransparentWhateverTheMask)
{
    BitmapPlan s;
    s.bits = 32;
    // The colour is not black but its alpha is 0, so premultiplying has to bring each byte down to
    // 0.
    s.pixel = [](int, int) { return 0x00FF8040u; };
    c32bppDIB dib;
    cICOparser parser;
    ASSERT_TRUE(parser.LoadStream(test::BuildIco({test::BitmapImage(s)}), 0, 0, &dib));
    const Bytes pixels = Pixels(dib);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_TRUE(dib.Alpha());
}

// An image of one opaque colour, for the tests in which size, depth or length matters and the
// picture does not.
test::IcoImage Square(int size, int bits = 32)
{
    BitmapPlan s;
    s.width = size;
    s.height = size;
    s.bits = bits;
    s.pixel = [size](int, int) { return 0xFF000000u | static_cast<std::uint32_t>(size); };
    return test::BitmapImage(s);
}

TEST(cICOparser, ChoosesTheEntryThatFitsTheWantedSize)
{
    const Bytes file = test::BuildIco({Square(16), Square(32), Square(48)});
    // An exact size wins. Otherwise the next larger entry is expected, 48 for 40 and 16 for 8, and
    // the largest one if all are too small, 48 for 64. A wanted size of 0 gives 32.
    const struct {
        int wanted;
        int chosenWidth;
    } cases[] = {{32, 32}, {40, 48}, {64, 48}, {16, 16}, {0, 32}, {8, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        c32bppDIB dib;
        cICOparser parser;
        ASSERT_TRUE(parser.LoadStream(file, c.wanted, c.wanted, &dib, 32));
        EXPECT_EQ(dib.Width(), c.chosenWidth);
    }
    c32bppDIB dib;
    cICOparser parser;
    ASSERT_TRUE(parser.LoadStream(test::BuildIco({Square(48)}), 16, 16, &dib));
    EXPECT_EQ(dib.Width(), 48); // a single entry, whatever is wanted
}

TEST(cICOparser, PngEntriesLoadThroughThePngReader)
{
    const test::ScopedImagingSwitches own({.pngOrder = tavimo::PngReaderOrder::OwnFirst});
    // Red holds the column and green the row; alpha is 255, so premultiplying leaves the values
    // alone.
    const Bytes rows
        = test::RawRows(256, 256, 4, false, [](std::uint32_t x, std::uint32_t y, std::uint8_t* p) {
              p[0] = static_cast<std::uint8_t>(x);
              p[1] = static_cast<std::uint8_t>(y);
              p[2] = 9;
              p[3] = 255;
          });
    const Bytes png = test::PngBuilder().IHDR(256, 256, 8, 6).IDAT(rows).IEND().Data();
    const Bytes file = test::BuildIco({{png, 0, 0, 0}, Square(16)});
    c32bppDIB dib;
    cICOparser parser;
    ASSERT_TRUE(parser.LoadStream(file, 256, 256, &dib));
    EXPECT_TRUE(parser.IsIconPNG(1));
    EXPECT_FALSE(parser.IsIconPNG(2));
    EXPECT_EQ(parser.Width(1), 256);
    // The PNG header gives 8 bits a channel and colour type 6, which has four channels, hence 32.
    EXPECT_EQ(parser.bitDepth(1), 32);
    EXPECT_EQ(dib.Width(), 256);
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgPNGicon);
    // Byte 1 is green, which equals the row number; a picture read upside down would give 248
    // here.
    EXPECT_EQ(dib.Row(7)[1], 7);
}

TEST(cICOparser, DeclinesWhatIsNotASoundIconFile)
{
    const Bytes good = test::BuildIco({Square(16)});
    // Changes one byte in a copy of a valid file with one entry. The 6-byte header holds the
    // reserved word at 0, the type at 2 and the entry count at 4, each with its low byte first.
    auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    Bytes farOffset = good;
    // The offset is the last field of the 16-byte directory entry. Its low byte goes from 22 to
    // 240, so the image would end beyond the file.
    farOffset[6 + 12] = 0xF0; // image offset far past the end
    Bytes noBits = test::BuildIco({Square(16)});
    // The depth stands both in the directory and in the bitmap header, so both are cleared. It is
    // below 256, so one byte each is enough.
    noBits[6 + 6] = 0;       // directory bit count 0
    noBits[6 + 16 + 14] = 0; // header bit count 0
    const struct {
        const char* name;
        Bytes data;
        IcoError error;
    } cases[] = {
        {"5 bytes", Bytes(good.begin(), good.begin() + 5), IcoError::TooShort},
        {"reserved 1", with(0, 1), IcoError::BadHeader},
        {"type 3", with(2, 3), IcoError::BadHeader},
        {"no entries", with(4, 0), IcoError::BadHeader},
        {"directory past the end", with(4, 0xFF), IcoError::DirectoryPastEnd},
        {"images past the end", Bytes(good.begin(), good.end() - 1), IcoError::DirectoryPastEnd},
        {"offset past the end", farOffset, IcoError::EntryPastEnd},
        {"no bit count", noBits, IcoError::NoBitCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c32bppDIB dib;
        cICOparser parser;
        EXPECT_FALSE(parser.LoadStream(c.data, 0, 0, &dib));
        EXPECT_EQ(parser.LastError(), c.error) << tavimo::IcoErrorText(parser.LastError());
        EXPECT_EQ(dib.Handle(), 0u);
    }
}

// Rows or mask beyond the entry's own bytes: the file is an icon, its
// picture cannot be read.
TEST(cICOparser, EntriesTooShortForTheirRowsGiveNoPicture)
{
    test::IcoImage image = Square(32, 24);
    // The data is cut before the file is built, so the directory agrees with the shorter length
    // and only the picture lacks bytes. Rows and mask need 32 * 96 = 3072 and 32 * 4 = 128; taking
    // off 200 reaches into the rows.
    image.data.resize(image.data.size() - 200);
    c32bppDIB dib;
    cICOparser parser;
    EXPECT_TRUE(parser.LoadStream(test::BuildIco({image}), 0, 0, &dib));
    EXPECT_EQ(parser.LastError(), IcoError::EntryDataTooShort);
    EXPECT_EQ(dib.Handle(), 0u);

    test::IcoImage wide = Square(16, 8);
    // The bytes suffice for 16 columns only, so the reader has to measure rows by the claimed
    // width before it reads them.
    wide.widthByte = 0; // claims 256 columns
    EXPECT_TRUE(parser.LoadStream(test::BuildIco({wide}), 0, 0, &dib));
    EXPECT_EQ(parser.LastError(), IcoError::EntryDataTooShort);
}

TEST(cICOparser, WithoutAHostOnlyTheDirectoryIsRead)
{
    // A null host is allowed: the accessors can then be used without a picture being decoded.
    cICOparser parser;
    ASSERT_TRUE(parser.LoadStream(test::BuildIco({Square(16), Square(48, 8)}), 0, 0, nullptr));
    EXPECT_EQ(parser.IconCount(), 2);
    EXPECT_EQ(parser.Width(2), 48);
    EXPECT_EQ(parser.bitDepth(2), 8);
    // No colour count is given for this entry, so the depth decides: 2^8 is 256.
    EXPECT_EQ(parser.ColorCount(2), 256);
    // A number past the last entry gives 0.
    EXPECT_EQ(parser.Width(3), 0);
}

// Files named after the fault they once triggered.
TEST(cICOparser, CrashRegressionFilesFailCleanly)
{
    const test::ScopedImagingSwitches own(
        {.servicePresent = false, .pngOrder = tavimo::PngReaderOrder::OwnFirst});
    const struct {
        const char* file;
        IcoError error;
    } cases[] = {
        {"width_256_one_byte.ico", IcoError::EntryDataTooShort},
        {"short_colour_table.ico", IcoError::EntryDataTooShort},
        {"rows_past_entry.ico", IcoError::EntryDataTooShort},
        {"png_entry_no_data.ico", IcoError::PngEntryFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = test::readData(QString("ico/") + c.file);
        ASSERT_FALSE(bytes.isEmpty());
        c32bppDIB dib;
        cICOparser parser;
        // True for each of these files: the directory can be read and the chosen entry's picture
        // cannot.
        EXPECT_TRUE(parser.LoadStream(Bytes(bytes.begin(), bytes.end()), 0, 0, &dib));
        EXPECT_EQ(parser.LastError(), c.error) << tavimo::IcoErrorText(parser.LastError());
        EXPECT_EQ(dib.Handle(), 0u);
    }
}

TEST(IcoErrorText, EveryErrorHasItsOwnText)
{
    // Equal texts fall together in the set and make it smaller than the number of errors. The loop
    // counts on values running without gaps from 0 to PngEntryFailed, so an error added behind
    // that one needs a new bound.
    std::set<std::string_view> texts;
    for (int e = 0; e <= static_cast<int>(IcoError::PngEntryFailed); ++e)
        texts.insert(tavimo::IcoErrorText(static_cast<IcoError>(e)));
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(IcoError::PngEntryFailed) + 1);
}

} // namespace
