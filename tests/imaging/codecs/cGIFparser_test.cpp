/*
 * Builds small GIFs in memory, decodes them with cGIFparser into a c32bppDIB and compares the
 * pixels with those Qt's GIF reader gives for the same bytes. Where a fault or a special layout is
 * wanted, the built file is patched at fixed offsets, counted from the 13 bytes of signature and
 * screen descriptor and then 3 bytes for each colour table entry. Two answers are checked apart
 * from each other: the bool from LoadStream and the code from LastError. A broken GIF gives true
 * with an error and an empty bitmap, while one left to other readers gives false.
 */
#include "imaging/codecs/cGIFparser.h"

#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/fixtures/GifBuilder.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <set>

using tavimo::c32bppDIB;
using tavimo::cGIFparser;
using tavimo::GifError;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Qt's first frame, as premultiplied B, G, R, A bytes, top row first; a
// rectangle of it when given.
Bytes QtFirstFrame(const Bytes& file, QRect area = {})
{
    // QBuffer works on this array through a pointer, so the array has to live as long as the
    // reader does.
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    // On a little-endian machine this format lays each pixel out as B, G, R, A bytes, the same
    // order as the bitmap's.
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A default QRect is null, so without an area the whole image is compared.
    if (!area.isNull())
        image = image.copy(area);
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

struct Load {
    bool result;
    GifError error;
};

// Each call has its own parser, so the error belongs to this load alone. The bitmap is the
// caller's and may already hold a picture, which the failure tests use to see whether it gets
// cleared.
Load Decode(const Bytes& gif, c32bppDIB& dib)
{
    cGIFparser parser;
    const bool r = parser.LoadStream(gif, dib);
    return {r, parser.LastError()};
}

// Each frame covers the whole screen, so Qt's picture and the parser's have the same size without
// cutting. Alpha is expected just for the two frames that name a transparent index, 3 and 0; index
// 0 is there because it must not be taken for "none".
TEST(cGIFparser, FirstFramesDecodeLikeQtsReader)
{
    const struct {
        const char* name;
        std::vector<std::uint8_t> global;
        test::GifFrame frame;
        bool alpha;
    } cases[] = {
        {"global table",
         test::GifTable(4),
         {0, 0, 13, 7, {}, {}, false, [](int x, int y) { return (x + 2 * y) % 4; }},
         false},
        {"transparent, local table",
         test::GifTable(2),
         {0, 0, 9, 9, test::GifTable(8), 3, false, [](int x, int y) { return (x * y) % 8; }},
         true},
        {"interlaced",
         test::GifTable(16),
         {0, 0, 11, 19, {}, {}, true, [](int x, int y) { return (x + y) % 16; }},
         false},
        {"256 colours",
         test::GifTable(256),
         {0, 0, 32, 8, {}, 0, false, [](int x, int y) { return (y * 32 + x) % 256; }},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes gif = test::BuildGif(c.frame.width, c.frame.height, c.global, {c.frame});
        c32bppDIB dib;
        const Load load = Decode(gif, dib);
        // The bool alone proves little, since broken GIFs answer true as well; the error has to be
        // None too.
        ASSERT_TRUE(load.result);
        ASSERT_EQ(load.error, GifError::None) << tavimo::GifErrorText(load.error);
        EXPECT_EQ(dib.Width(), c.frame.width);
        EXPECT_EQ(dib.Height(), c.frame.height);
        EXPECT_EQ(dib.Alpha(), c.alpha);
        EXPECT_EQ(dib.ImageType(), c32bppDIB::imgGIF);
        EXPECT_TRUE(Pixels(dib) == QtFirstFrame(gif));
    }
}

// The first frame is 6 x 4 at (5, 5) on a 20 x 20 screen. The bitmap takes the frame's size, so
// Qt's picture is cut to that rectangle. The first frame uses indices 0 to 2 and the second only
// 3, so pixels from the wrong frame would show.
TEST(cGIFparser, AnAnimationGivesItsFirstFrameAtItsOwnSize)
{
    test::GifFrame first{5, 5, 6, 4, {}, {}, false, [](int x, int) { return x % 3; }};
    test::GifFrame second{0, 0, 20, 20, {}, {}, false, [](int, int) { return 3; }};
    const Bytes gif = test::BuildGif(20, 20, test::GifTable(4), {first, second});
    c32bppDIB dib;
    ASSERT_EQ(Decode(gif, dib).error, GifError::None);
    EXPECT_EQ(dib.Width(), 6);
    EXPECT_EQ(dib.Height(), 4);
    EXPECT_TRUE(Pixels(dib) == QtFirstFrame(gif, QRect(5, 5, 6, 4)));
}

// giflib writes "GIF89a"; the signature's case and version decide.
TEST(cGIFparser, SignatureInAnyCaseOfTheTwoVersions)
{
    const Bytes gif = test::BuildGif(8, 8, test::GifTable(2), {test::GifFrame{}});
    const struct {
        const char* signature;
        bool accepted;
    } cases[] = {{"GIF89a", true}, {"gif89a", true}, {"Gif87A", true}, {"GIF90a", false}, {"GIF8 a", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signature);
        // The signature is overwritten in a copy, so nothing but those six bytes differs between
        // the cases.
        Bytes b = gif;
        std::copy_n(c.signature, 6, b.begin());
        c32bppDIB dib;
        const Load load = Decode(b, dib);
        EXPECT_EQ(load.result, c.accepted);
        EXPECT_EQ(dib.Handle() != 0, c.accepted);
    }
}

// Pixels alternate between indices 0 and 1. The inserted extension names 0 as transparent and the
// builder's own names 1, so the alpha bytes tell which of the two was used.
TEST(cGIFparser, TheLastGraphicControlExtensionCounts)
{
    const test::GifFrame frame{0, 0, 4, 1, {}, 1, false, [](int x, int) { return x % 2; }};
    Bytes gif = test::BuildGif(4, 1, test::GifTable(2), {frame});
    const std::size_t control = 13 + 6; // after the header and the 2-entry table
    // Checks the offset sum before anything is inserted: 0x21 introduces an extension.
    ASSERT_EQ(gif[control], 0x21);
    const Bytes earlier = {0x21, 0xF9, 4, 1, 0, 0, 0, 0}; // index 0 transparent
    gif.insert(gif.begin() + control, earlier.begin(), earlier.end());
    // Inserted at the same offset, these land in front of the extension added just before: two
    // zeros, the earlier extension, then the original one.
    gif.insert(gif.begin() + control, {0, 0}); // stray zero bytes are stepped over
    c32bppDIB dib;
    ASSERT_EQ(Decode(gif, dib).error, GifError::None);
    EXPECT_EQ(dib.Row(0)[3], 255); // index 0
    EXPECT_EQ(dib.Row(0)[7], 0);   // index 1
    EXPECT_TRUE(dib.Alpha());
}

TEST(cGIFparser, AControlExtensionWithoutTheFlagLoadsOpaque)
{
    const test::GifFrame frame{0, 0, 4, 4, {}, 1, false, [](int x, int) { return x % 2; }};
    Bytes gif = test::BuildGif(4, 4, test::GifTable(2), {frame});
    // The extension starts with 0x21, the label 0xF9 and the block size, so its flags are at + 3.
    // Index 1 is still stored behind them but no longer counts.
    gif[13 + 6 + 3] = 0; // clear the transparency flag
    c32bppDIB dib;
    ASSERT_EQ(Decode(gif, dib).error, GifError::None);
    EXPECT_FALSE(dib.Alpha());
    EXPECT_TRUE(Pixels(dib) == QtFirstFrame(gif));
}

// A 4-entry table with LZW data of 8-bit codes: indices past the table
// come out opaque black, and nothing is read beyond the table.
TEST(cGIFparser, IndicesPastTheColourTableAreOpaqueBlack)
{
    // Uses each index from 0 to 255 once, in reading order, so pixel i has index i.
    const test::GifFrame frame{0, 0, 16, 16, {}, {}, false, [](int x, int y) { return y * 16 + x; }};
    Bytes gif = test::BuildGif(16, 16, test::GifTable(256), {frame});
    // The low three bits n of byte 10 give a table of 2^(n + 1) entries, so 1 means 4. The image
    // data still holds indices up to 255.
    gif[10] = static_cast<std::uint8_t>((gif[10] & ~7) | 1); // 4 entries
    // The table starts at 13; its first 12 bytes stay and the other 756 go, so the image follows
    // the shortened table directly.
    gif.erase(gif.begin() + 13 + 12, gif.begin() + 13 + 768);
    c32bppDIB dib;
    ASSERT_EQ(Decode(gif, dib).error, GifError::None);
    const Bytes pixels = Pixels(dib);
    const Bytes table = test::GifTable(4);
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* p = &pixels[static_cast<std::size_t>(i) * 4];
        if (i < 4) {
            // Red is byte 2 of a pixel but byte 0 of a table entry. The file's bytes come from the
            // 256-entry table, so GifTable has to give the same first reds for both sizes.
            EXPECT_EQ(p[2], table[static_cast<std::size_t>(i) * 3]);
        } else {
            EXPECT_EQ(p[0] | p[1] | p[2], 0) << i;
        }
        EXPECT_EQ(p[3], 255);
    }
}

TEST(cGIFparser, BrokenGifsAnswerTrueWithAnEmptyHost)
{
    const Bytes gif = test::BuildGif(30, 30, test::GifTable(16), {test::GifFrame{0, 0, 30, 30}});
    Bytes noImage(gif.begin(), gif.begin() + 13 + 48);
    noImage.push_back(0x3B);
    Bytes hugeFrame = gif;
    // The image descriptor follows the 48-byte table: a separator, left and top of two bytes each,
    // then the width, low byte first, at + 5.
    hugeFrame[13 + 48 + 5] = 0xFF; // width 65535 x 30 from a few bytes
    hugeFrame[13 + 48 + 6] = 0xFF;
    const struct {
        const char* name;
        Bytes data;
        GifError error;
    } cases[] = {
        {"truncated in the image", Bytes(gif.begin(), gif.end() - 10), GifError::Truncated},
        {"header only", Bytes(gif.begin(), gif.begin() + 10), GifError::Truncated},
        {"trailer and no image", noImage, GifError::NoImage},
        {"frame far larger than its data", hugeFrame, GifError::ImageDataTooShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c32bppDIB dib;
        // The host starts with a picture, so a zero handle afterwards shows that the failed load
        // cleared it.
        dib.InitializeDIB(2, 2);
        const Load load = Decode(c.data, dib);
        EXPECT_TRUE(load.result);
        EXPECT_EQ(load.error, c.error) << tavimo::GifErrorText(load.error);
        EXPECT_EQ(dib.Handle(), 0u);
    }
}

TEST(cGIFparser, AGifWithoutColourTablesIsLeftToTheOtherReaders)
{
    test::GifFrame frame;
    Bytes gif = test::BuildGif(8, 8, test::GifTable(2), {frame});
    // The top bit of byte 10 announces a global table. With the bit cleared and the 6 table bytes
    // removed, the image descriptor moves up to offset 13.
    gif[10] &= 0x7F; // no global table
    gif.erase(gif.begin() + 13, gif.begin() + 19);
    c32bppDIB dib;
    dib.InitializeDIB(3, 3);
    const Load load = Decode(gif, dib);
    EXPECT_FALSE(load.result);
    EXPECT_EQ(load.error, GifError::NoColorTable);
    // The declined file must leave the 3 x 3 picture as it was, unlike the broken files below.
    EXPECT_EQ(dib.Width(), 3);

    // The other readers get it only when its data could fill the logical
    // screen and the frame (the platform's loader makes a picture of the
    // screen's size); else it is a broken GIF.
    Bytes hugeScreen = gif, hugeFrame = gif;
    // Bytes 7 and 9 are the high bytes of the screen's width and height, whose low bytes stay 8:
    // 0x0F08 is 3848.
    hugeScreen[7] = hugeScreen[9] = 0x0F; // 3848 x 3848 (and 65535 x 8 below) from a few bytes
    hugeFrame[13 + 5] = hugeFrame[13 + 6] = 0xFF;
    for (const Bytes& broken : {hugeScreen, hugeFrame}) {
        const Load brokenLoad = Decode(broken, dib);
        EXPECT_TRUE(brokenLoad.result);
        EXPECT_EQ(brokenLoad.error, GifError::ImageDataTooShort);
        EXPECT_EQ(dib.Handle(), 0u);
    }
}

// Files named after the fault they once triggered.
TEST(cGIFparser, CrashRegressionFilesAreReadSafely)
{
    const struct {
        const char* file;
        GifError error;
    } cases[] = {
        {"index_past_table.gif", GifError::None},
        {"truncated_in_image.gif", GifError::Truncated},
        {"huge_frame.gif", GifError::ImageTooLarge},
        {"application_block_past_end.gif", GifError::Truncated},
        {"cut_after_6k_of_8192x8191.gif", GifError::Truncated},
        {"no_colour_table_frame_8192x8191.gif", GifError::ImageDataTooShort},
        {"no_colour_table_screen_8192x8191.gif", GifError::ImageDataTooShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = test::readData(QString("gif/") + c.file);
        // An empty array would say nothing about the named case, so the test stops here.
        ASSERT_FALSE(bytes.isEmpty());
        c32bppDIB dib;
        const Load load = Decode(Bytes(bytes.begin(), bytes.end()), dib);
        EXPECT_TRUE(load.result);
        EXPECT_EQ(load.error, c.error) << tavimo::GifErrorText(load.error);
        EXPECT_EQ(dib.Handle() != 0, c.error == GifError::None);
    }
}

TEST(GifErrorText, EveryErrorHasItsOwnText)
{
    // A set drops duplicates, so its size equals the number of errors only if each text differs.
    // OutOfMemory has to stay the last value; an error added after it needs the loop's bound
    // moved.
    std::set<std::string_view> texts;
    for (int e = 0; e <= static_cast<int>(GifError::OutOfMemory); ++e)
        texts.insert(tavimo::GifErrorText(static_cast<GifError>(e)));
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(GifError::OutOfMemory) + 1);
}

} // namespace
