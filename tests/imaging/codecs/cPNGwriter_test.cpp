/*
 * Checks the PNG writer by taking its output apart in several independent ways. Small bitmaps are
 * painted pixel by pixel and written to memory or to a file. The bytes are then split into chunks
 * to check form, order and contents, inflated to see the row filters, and decoded by both the
 * project's own parser and libpng to compare pixels. Table-driven cases cover colour forms,
 * filters, texts, time and background colour. Further tests cover refused input, failures and the
 * static helpers for keywords, texts and flags.
 */
#include "imaging/codecs/cPNGwriter.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cPNGparser.h"
#include "imaging/service/cGDIPlus.h"

#include "doubles/FakeServices.h"

#include "imaging/fixtures/PngOracle.h"
#include "imaging/fixtures/ScopedImagingSwitches.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <csetjmp>
#include <functional>
#include <optional>
#include <string>

using tavimo::c32bppDIB;
using tavimo::cPNGparser;
using tavimo::cPNGwriter;
using tavimo::PngWriteError;
using Availability = tavimo::ZlibAvailability;
using Bytes = std::vector<std::uint8_t>;

namespace {

// One PNG chunk without its length and CRC fields. The type keeps its case, which is significant
// in PNG.
struct Chunk {
    std::string type;
    Bytes data;
};

// Walks the file from byte 8, just after the PNG signature. A chunk is a 4-byte length, a 4-byte
// type, the data and a 4-byte CRC, so the next one starts length + 12 bytes further on. The CRC is
// stepped over and not compared here; the decoders in ExpectRoundTrip read the file on their own.
// Expects complete chunks.
std::vector<Chunk> Chunks(const QByteArray& png)
{
    std::vector<Chunk> chunks;
    const auto* p = reinterpret_cast<const std::uint8_t*>(png.constData());
    // 12 bytes is a chunk with no data, so an empty IEND at the very end still gets into the list.
    for (qsizetype pos = 8; pos + 12 <= png.size();) {
        // PNG lengths are big-endian. The top byte is widened first, because shifting it by 24 as
        // an int could run into the sign bit.
        const std::size_t len = (std::size_t{p[pos]} << 24) | (p[pos + 1] << 16) | (p[pos + 2] << 8)
            | p[pos + 3];
        chunks.push_back({std::string(png.constData() + pos + 4, 4), Bytes(p + pos + 8, p + pos + 8 + len)});
        pos += static_cast<qsizetype>(len) + 12;
    }
    return chunks;
}

// Returns the first chunk of that type, or null if there is none. The pointer points into the
// given vector, so the vector has to be a named one that outlives it. Types that occur more than
// once, such as tEXt, are checked through ChunkTypes instead.
const Chunk* Find(const std::vector<Chunk>& chunks, const std::string& type)
{
    for (const Chunk& c : chunks)
        if (c.type == type)
            return &c;
    return nullptr;
}

// A bitmap filled by `pixel(x, y, bgra)` with premultiplied bytes.
void Fill(c32bppDIB& dib, int w, int h, bool alpha, const std::function<void(int, int, std::uint8_t*)>& pixel)
{
    // A fatal assertion in a helper leaves only the helper: the test that called Fill carries on,
    // with the failure recorded.
    ASSERT_TRUE(dib.InitializeDIB(w, h));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = dib.Row(y).data();
        for (int x = 0; x < w; ++x)
            pixel(x, y, row + x * 4);
    }
    dib.SetAlpha(alpha);
}

// Stores the colour in blue, green, red, alpha order. With alpha 255 the premultiplied bytes equal
// the plain colour. Values above 255 keep their low 8 bits, which several pictures rely on: 257 is
// stored as 1.
void Opaque(std::uint8_t* p, int r, int g, int b)
{
    p[0] = static_cast<std::uint8_t>(b);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(r);
    p[3] = 255;
}

// Copies the raw bytes of the whole bitmap, so comparing two results is exact in colour and alpha,
// with no tolerance.
Bytes Pixels(const c32bppDIB& dib)
{
    const auto bits = dib.BitsPointer();
    return Bytes(bits.begin(), bits.end());
}

// The filter type byte of every row, from the inflated IDAT.
std::vector<int> RowFilters(const QByteArray& png)
{
    const std::vector<Chunk> chunks = Chunks(png);
    const Bytes& ihdr = chunks.front().data;
    // IHDR holds the width in bytes 0 to 3, the height in bytes 4 to 7, the bit depth in byte 8
    // and the colour type in byte 9.
    const std::size_t width = (std::size_t{ihdr[0]} << 24) | (ihdr[1] << 16) | (ihdr[2] << 8) | ihdr[3];
    const std::size_t height = (std::size_t{ihdr[4]} << 24) | (ihdr[5] << 16) | (ihdr[6] << 8) | ihdr[7];
    // Bytes in a row at 8 bits a sample: 4 per pixel for RGBA (type 6), 3 for RGB (type 2), and 1
    // for gray (0) and palette (3).
    const std::size_t rowBytes = width * (ihdr[9] == 6 ? 4 : ihdr[9] == 2 ? 3 : 1);
    // Only the first IDAT is inflated, so the writer has to put the whole zlib stream into one
    // chunk for this helper to work.
    const Chunk* idat = Find(chunks, "IDAT");
    // Each row is preceded by its filter byte, hence the + 1. A 13 x 9 gray picture inflates to 9
    // * 14 = 126 bytes.
    Bytes raw(height * (rowBytes + 1));
    // Passed in as the room available and handed back as the inflated length, so the comparison
    // below catches a stream that ends before the last row.
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &size, idat->data.data(), idat->data.size()), Z_OK);
    EXPECT_EQ(size, raw.size());
    std::vector<int> filters;
    for (std::size_t y = 0; y < height; ++y)
        filters.push_back(raw[y * (rowBytes + 1)]);
    return filters;
}

std::vector<std::string> ChunkTypes(const QByteArray& png)
{
    std::vector<std::string> types;
    for (const Chunk& c : Chunks(png))
        types.push_back(c.type);
    return types;
}

// What libpng reads of the optional chunks, before and after IDAT.
struct LibpngMetadata {
    struct Text {
        std::string keyword;
        std::string text; // Latin-1 bytes
        // One of libpng's PNG_TEXT_COMPRESSION values, which tells a tEXt chunk from a zTXt chunk.
        int compression;
    };
    std::vector<Text> texts;
    std::optional<png_time> time;
    std::optional<png_color_16> background;
};

// Reads the file with libpng alone, so the optional chunks are judged by a reader that shares no
// code with the writer. Returns nullopt as soon as libpng reports an error.
std::optional<LibpngMetadata> ReadMetadata(const QByteArray& file)
{
    struct Reader {
        const QByteArray* data;
        qsizetype pos;
    } reader{&file, 0};
    // The null error handler selects libpng's own, which ends in a longjmp to the setjmp below.
    // Warnings go to an empty function and do not fail the read.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                             [](png_structp, png_const_charp) {});
    png_infop info = png_create_info_struct(png);
    LibpngMetadata meta;
    // Errors raised by the libpng calls below come back here with a nonzero value. The setjmp must
    // therefore run before the first call that can fail, and this branch has to free the read
    // structures itself.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    // libpng expects exactly n bytes from this callback. A file that ends too soon is turned into
    // a libpng error and not into a short read.
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        if (static_cast<std::size_t>(r->data->size() - r->pos) < n)
            png_error(p, "short");
        std::memcpy(out, r->data->constData() + r->pos, n);
        r->pos += static_cast<qsizetype>(n);
    });
    // Reads to the end of the file into the one info structure, so chunks after IDAT, such as tIME
    // and the later texts, are found as well as those before it.
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    // The texts, the time and the background returned by the getters belong to the info structure,
    // so they are copied into meta before it is destroyed.
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i)
        meta.texts.push_back(
            {texts[i].key, std::string(texts[i].text, texts[i].text_length), texts[i].compression});
    png_timep time = nullptr;
    if (png_get_tIME(png, info, &time))
        meta.time = *time;
    png_color_16p background = nullptr;
    if (png_get_bKGD(png, info, &background))
        meta.background = *background;
    png_destroy_read_struct(&png, &info, nullptr);
    return meta;
}

// Shared base for the tests that write and read back. It holds the imaging switches for the length
// of each test and offers writing and round-trip checks.
class PngWriting : public ::testing::Test {
protected:
    // The own reader reads back what the own writer wrote.
    const test::ScopedImagingSwitches own_{
        {.servicePresent = false, .pngOrder = tavimo::PngReaderOrder::OwnFirst}};

    // Writes with a fresh writer, so no filter choice, text, time or background from an earlier
    // call can affect the result.
    QByteArray Write(const c32bppDIB& dib)
    {
        cPNGwriter writer;
        return Write(writer, dib);
    }

    // The empty path makes the writer deliver the file in the byte array. A failed write is
    // recorded but does not stop the test, so the caller may get an empty array back.
    QByteArray Write(cPNGwriter& writer, const c32bppDIB& dib)
    {
        QByteArray png;
        EXPECT_TRUE(writer.WritePNG(dib, QString(), png)) << tavimo::PngWriteErrorText(writer.LastError());
        return png;
    }

    // Written, then read back by the own reader and by libpng: the same
    // pixels.
    void ExpectRoundTrip(const c32bppDIB& dib, const QByteArray& png)
    {
        c32bppDIB back;
        cPNGparser parser;
        ASSERT_TRUE(parser.LoadStream(
            {reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size())},
            back));
        // The return value of LoadStream is not enough on its own: the bitmap must also have a
        // handle, and LastError gives the reason when it has none.
        ASSERT_NE(back.Handle(), 0u) << tavimo::PngErrorText(parser.LastError());
        EXPECT_EQ(back.Width(), dib.Width());
        EXPECT_EQ(back.Height(), dib.Height());
        EXPECT_TRUE(Pixels(back) == Pixels(dib));
        // A second, independent decoder is needed because a mistake made alike in the own writer
        // and the own reader would cancel out in the check above.
        const std::optional<test::OraclePicture> oracle = test::LibpngDecode(Bytes(png.begin(), png.end()));
        ASSERT_TRUE(oracle.has_value());
        EXPECT_TRUE(oracle->pixels == Pixels(dib));
    }
};

// Every premultiplied (colour, alpha) pair survives writing and reading.
TEST_F(PngWriting, EveryColourAlphaPairComesBackExactly)
{
    c32bppDIB dib;
    // The column is the colour and the row is the alpha, so 256 x 256 pixels cover all pairs for
    // red. Blue runs the other way and green at half the pace, so swapped channels would show up.
    Fill(dib, 256, 256, true, [](int c, int a, std::uint8_t* p) {
        const auto pm = [a](int v) { return static_cast<std::uint8_t>(v * a / 255); };
        p[0] = pm(255 - c);
        p[1] = pm(c / 2);
        p[2] = pm(c);
        p[3] = static_cast<std::uint8_t>(a);
    });
    const QByteArray png = Write(dib);
    EXPECT_EQ(Chunks(png).front().data[9], 6); // RGBA
    ExpectRoundTrip(dib, png);

    // Checks the inverse directly: the unpremultiplied value must give the stored byte again when
    // multiplied and truncated. For colour 200 at alpha 128 the stored byte is 100; 199 would be
    // the nearest quotient but comes back as 99, while 200 comes back as 100. Alpha 0 is left out
    // because only colour 0 is possible there.
    for (int a = 1; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            const int p = c * a / 255;
            ASSERT_EQ(cPNGwriter::Unpremultiply(static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(a))
                          * a / 255,
                      p);
        }
}

// A picture together with the form the writer should choose for it. A palette count of 0 means no
// PLTE chunk, and empty trns means no tRNS chunk. FilterPictures reuses the type, but its test
// looks only at colorType and not at these two.
struct FormCase {
    const char* name;
    int width, height;
    bool alpha;
    std::function<void(int, int, std::uint8_t*)> pixel;
    int colorType;
    std::size_t paletteEntries;
    Bytes trns;
};

std::vector<FormCase> FormCases()
{
    // Gives up to count different opaque colours on a picture 16 pixels wide; red alone already
    // tells them apart.
    auto distinct = [](int count) {
        return [count](int x, int y, std::uint8_t* p) {
            const int i = (y * 16 + x) % count;
            Opaque(p, i, 255 - i, i / 2 + 1);
        };
    };
    // The cases sit on the borders between the forms. 16 x 16 different colours just fill a
    // palette, while 17 x 16 give 272 and need RGB; blue marks the indexes from 256 on, where red
    // wraps. Four gray levels go to gray although a palette could hold them. Transparency in gray
    // and RGB is a single key colour, stored as two bytes a channel, so it needs a colour that no
    // opaque pixel uses.
    return {
        {"256 colours", 16, 16, false, distinct(256), 3, 256, {}},
        {"257 colours without alpha",
         17,
         16,
         false,
         [](int x, int y, std::uint8_t* p) { Opaque(p, y * 17 + x, 0, (y * 17 + x) >> 8); },
         2,
         0,
         {}},
        {"two grays",
         4,
         4,
         false,
         [](int x, int, std::uint8_t* p) { Opaque(p, x * 60, x * 60, x * 60); },
         0,
         0,
         {}},
        {"gray and transparent, level 0 free",
         4,
         4,
         true,
         [](int x, int, std::uint8_t* p) {
             // The opaque levels are 101 to 103, so 0 is free to stand for transparent and the key
             // is {0, 0}.
             if (x == 0)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, 100 + x, 100 + x, 100 + x);
         },
         0,
         0,
         {0, 0}},
        {"gray and transparent, black in use",
         4,
         4,
         true,
         [](int x, int, std::uint8_t* p) {
             // Black is an opaque level here and cannot be the key. Levels 0, 1 and 2 are taken,
             // so the first free one is 3.
             if (x == 0)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, x - 1, x - 1, x - 1); // levels 0, 1, 2
         },
         0,
         0,
         {0, 3}},
        {"200 colours, two half transparent",
         20,
         10,
         true,
         [](int x, int y, std::uint8_t* p) {
             // Pixels 0 and 1 have alpha 128 and the other 198 are opaque, all with different
             // colours, which makes 200 entries. tRNS has just two bytes because the transparent
             // entries come first and PNG treats entries past its end as opaque.
             const int i = y * 20 + x;
             if (i < 2) {
                 p[0] = 10;
                 p[1] = 20;
                 p[2] = static_cast<std::uint8_t>(30 + i);
                 p[3] = 128;
             } else {
                 Opaque(p, i, 3, 7);
             }
         },
         3,
         200,
         {128, 128}},
        {"many colours, transparent black",
         32,
         32,
         true,
         [](int x, int y, std::uint8_t* p) {
             // 31 * 32 = 992 opaque colours are too many for a palette. Blue runs from 1 to 62, so
             // black is unused and can be the transparent key.
             if (x == 0)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, x * 8, y * 8, x + y); // blue never 0
         },
         2,
         0,
         {0, 0, 0, 0, 0, 0}},
        {"blue uses every value",
         32,
         32,
         true,
         [](int x, int y, std::uint8_t* p) {
             // The 256 opaque colours and the transparent one make 257, one too many for a
             // palette. Blue takes each value from 0 to 255, so it has no free level. Green is
             // always 0 and its first free level is 1, which gives the key 1, 1, 1.
             if (x == 31 && y == 31)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, x + 5, 0, (y * 32 + x) % 256);
         },
         2,
         0,
         {0, 1, 0, 1, 0, 1}},
        {"every channel uses every value",
         32,
         32,
         true,
         [](int x, int y, std::uint8_t* p) {
             // There are again 256 opaque colours plus transparent black, but now red, green and
             // blue each take all 256 values. No channel has a free level to build a key from, so
             // the writer is expected to fall back to RGBA.
             const int i = y * 32 + x;
             if (i == 1023)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, i % 256, (i + 1) % 256, (i + 2) % 256);
         },
         6,
         0,
         {}},
        {"opaque red 1 x 1", 1, 1, false, [](int, int, std::uint8_t* p) { Opaque(p, 255, 0, 0); }, 3, 1, {}},
    };
}

TEST_F(PngWriting, ChoosesTheFormThatKeepsThePicture)
{
    for (const FormCase& c : FormCases()) {
        SCOPED_TRACE(c.name);
        c32bppDIB dib;
        Fill(dib, c.width, c.height, c.alpha, c.pixel);
        const QByteArray png = Write(dib);
        const std::vector<Chunk> chunks = Chunks(png);
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.front().data[8], 8);
        EXPECT_EQ(chunks.front().data[9], c.colorType);
        const Chunk* plte = Find(chunks, "PLTE");
        // A PLTE entry is three bytes, and an absent chunk counts as 0 entries, so one comparison
        // covers forms with and without a palette.
        EXPECT_EQ(plte ? plte->data.size() / 3 : 0, c.paletteEntries);
        const Chunk* trns = Find(chunks, "tRNS");
        EXPECT_TRUE((trns ? trns->data : Bytes{}) == c.trns);
        EXPECT_EQ(chunks.back().type, "IEND");
        ExpectRoundTrip(dib, png);
    }
}

TEST_F(PngWriting, PaletteHoldsTransparentColoursFirstThenOpaqueDescending)
{
    c32bppDIB dib;
    Fill(dib, 4, 1, true, [](int x, int, std::uint8_t* p) {
        if (x == 0) {
            p[0] = 0;
            p[1] = 0;
            p[2] = 100;
            p[3] = 200; // red 100 of 200
        } else {
            Opaque(p, x * 10, 0, 0);
        }
    });
    const std::vector<Chunk> chunks = Chunks(Write(dib));
    // The transparent red is stored unpremultiplied: 100 * 255 / 200 is 127.5, and it has to be
    // 128, since 127 * 200 / 255 truncates to 99 and would not come back as 100.
    const Bytes expected = {128, 0, 0, 30, 0, 0, 20, 0, 0, 10, 0, 0};
    EXPECT_TRUE(Find(chunks, "PLTE")->data == expected);
    EXPECT_TRUE(Find(chunks, "tRNS")->data == Bytes{200});
    const std::vector<std::string> order = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"};
    ASSERT_EQ(chunks.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(chunks[i].type, order[i]);
}

TEST_F(PngWriting, WithoutCompress2TheOutputIsStillSound)
{
    const test::ScopedImagingSwitches forced({.zlib = Availability::WithoutCompress2});
    c32bppDIB dib;
    // 600 pixels with 512 different colours, because red and blue wrap after x = 255. That is too
    // many for a palette, so full RGB rows are compressed.
    Fill(dib, 300, 2, false, [](int x, int y, std::uint8_t* p) { Opaque(p, x, y, x ^ y); });
    ExpectRoundTrip(dib, Write(dib));
}

TEST_F(PngWriting, FailuresWriteNothing)
{
    c32bppDIB empty;
    // The old content makes it visible that a failed call empties the array and does not leave it
    // as it was.
    QByteArray png = "old";
    cPNGwriter writer;
    EXPECT_FALSE(writer.WritePNG(empty, QString(), png));
    EXPECT_EQ(writer.LastError(), PngWriteError::NoImage);
    EXPECT_TRUE(png.isEmpty());

    c32bppDIB dib;
    Fill(dib, 2, 2, true, [](int, int, std::uint8_t* p) { Opaque(p, 1, 2, 3); });
    {
        const test::ScopedImagingSwitches none({.zlib = Availability::Absent});
        png = "old";
        EXPECT_FALSE(writer.WritePNG(dib, QString(), png));
        EXPECT_EQ(writer.LastError(), PngWriteError::ZlibUnavailable);
        EXPECT_TRUE(png.isEmpty());
    }

    // 300 different colours rule out a palette: where red wraps at x = 256, green has reached 128,
    // so no colour repeats.
    Fill(dib, 300, 1, true, [](int x, int, std::uint8_t* p) { Opaque(p, x, x / 2, 9); });
    dib.Row(0)[3] = 5; // blue 9 above alpha 5
    EXPECT_FALSE(writer.WritePNG(dib, QString(), png));
    EXPECT_EQ(writer.LastError(), PngWriteError::NotPremultiplied);
}

TEST_F(PngWriting, WritesAFileOrReportsThatItCannot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.png");
    c32bppDIB dib;
    Fill(dib, 3, 3, false, [](int x, int y, std::uint8_t* p) { Opaque(p, x * 80, y * 80, 5); });
    // The call needs an array even when it has a path; the test reads the result from the file
    // instead.
    QByteArray unused;
    cPNGwriter writer;
    ASSERT_TRUE(writer.WritePNG(dib, path, unused));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExpectRoundTrip(dib, file.readAll());

    // The parent folders do not exist. The writer must report this and not create them.
    EXPECT_FALSE(writer.WritePNG(dib, dir.filePath("missing/folder/page.png"), unused));
    EXPECT_EQ(writer.LastError(), PngWriteError::WriteFailed);
}

TEST(cPNGwriter, NormalizesKeywordsAndTexts)
{
    // The return value is a single bit for a known keyword, -1 for a custom one and 0 for one that
    // is refused, which also empties the string. Outer spaces go and inner runs shrink to one.
    // Known keywords match in any case, but the string keeps its own: "comment" gives 512 and
    // stays in lower case.
    const struct {
        const char* in;
        int flag;
        const char* out;
    } keywords[] = {
        {"", 0, ""},
        {"  title ", 1, "title"},
        {"Creation  Time", 16, "Creation Time"},
        {"comment", 512, "comment"},
        {"My   own", -1, "My own"},
        {"tab\there", 0, ""},
    };
    for (const auto& k : keywords) {
        QString keyword = QString::fromUtf8(k.in);
        EXPECT_EQ(cPNGwriter::NormalizePNGKeyword(keyword), k.flag) << k.in;
        EXPECT_EQ(keyword, QString::fromUtf8(k.out)) << k.in;
    }
    // A no-break space is treated as an ordinary space, so the result is a valid custom keyword.
    QString nbsp = QString("A") + QChar(160) + "B";
    EXPECT_EQ(cPNGwriter::NormalizePNGKeyword(nbsp), -1);
    EXPECT_EQ(nbsp, "A B");

    // CR LF and a lone CR both become LF. A tab is allowed in a text although it is refused in a
    // keyword. Other control characters empty the whole text, and long texts are cut to 32700
    // characters.
    EXPECT_EQ(cPNGwriter::NormalizePNGText("a\r\nb\rc\td"), "a\nb\nc\td");
    EXPECT_EQ(cPNGwriter::NormalizePNGText(QString("bell") + QChar(7)), QString());
    EXPECT_EQ(cPNGwriter::NormalizePNGText(QString(40000, 'x')).size(), 32700);

    // The valid flags are the 14 single bits from 1 to 8192. Zero, combined bits, the next bit up
    // and negative numbers must all be refused.
    for (int flag = 1; flag <= 8192; flag <<= 1)
        EXPECT_TRUE(cPNGwriter::IsSingleFlag(flag));
    for (int flag : {0, 3, 1024 + 1, 16384, -2})
        EXPECT_FALSE(cPNGwriter::IsSingleFlag(flag));
}

// One picture of each form, noisy enough that every filter predicts badly
// somewhere.
std::vector<FormCase> FilterPictures()
{
    const auto noise = [](int x, int y) { return (x * 37 + y * 91 + (x * y) % 13) % 256; };
    // The palette picture has 13 * 9 = 117 pixels and so cannot exceed 256 colours. The one-pixel
    // column has no left neighbour in any row, which exercises the edge of Sub, Average and Paeth;
    // its 300 colours all differ, so it stays RGB.
    return {
        {"gray",
         13,
         9,
         false,
         [=](int x, int y, std::uint8_t* p) { Opaque(p, noise(x, y), noise(x, y), noise(x, y)); },
         0,
         0,
         {}},
        {"palette",
         13,
         9,
         false,
         [=](int x, int y, std::uint8_t* p) { Opaque(p, noise(x, y) % 40, 7, x); },
         3,
         0,
         {}},
        {"RGB",
         31,
         17,
         false,
         [=](int x, int y, std::uint8_t* p) { Opaque(p, noise(x, y), noise(y, x), x * 8); },
         2,
         0,
         {}},
        {"RGBA",
         31,
         17,
         true,
         [=](int x, int y, std::uint8_t* p) {
             // Alpha lies between 209 and 255 here. Multiplying the colours by it keeps them at or
             // below alpha, as premultiplied pixels must be.
             const int a = 255 - (x + y) % 200;
             p[0] = static_cast<std::uint8_t>(noise(x, y) * a / 255);
             p[1] = static_cast<std::uint8_t>(noise(y, x) * a / 255);
             p[2] = static_cast<std::uint8_t>(x * 8 * a / 255);
             p[3] = static_cast<std::uint8_t>(a);
         },
         6,
         0,
         {}},
        {"one RGB column",
         1,
         300,
         false,
         [=](int, int y, std::uint8_t* p) { Opaque(p, y % 256, y / 2, 255 - y % 256); },
         2,
         0,
         {}},
    };
}

TEST_F(PngWriting, EveryFilterChoiceRoundTrips)
{
    for (const FormCase& picture : FilterPictures()) {
        c32bppDIB dib;
        Fill(dib, picture.width, picture.height, picture.alpha, picture.pixel);
        for (unsigned choice = 0; choice <= 7; ++choice) {
            SCOPED_TRACE(std::string(picture.name) + ", choice " + std::to_string(choice));
            cPNGwriter writer;
            writer.SetFilterChoice(choice);
            const QByteArray png = Write(writer, dib);
            ASSERT_EQ(Chunks(png).front().data[9], picture.colorType);
            const std::vector<int> filters = RowFilters(png);
            const bool trueColour = picture.colorType == 2 || picture.colorType == 6;
            for (std::size_t y = 0; y < filters.size(); ++y) {
                // Choices 1 to 5 force PNG filter types 0 to 4: None, Sub, Up, Average, Paeth.
                // Choice 6 picks a filter for each row, and in the first row, with no row above,
                // only None or Sub is expected. Choices 0 and 7 give Paeth for RGB and RGBA and
                // None for gray and palette.
                if (choice >= 1 && choice <= 5)
                    EXPECT_EQ(filters[y], static_cast<int>(choice) - 1);
                else if (choice == 6)
                    EXPECT_LE(filters[y], y == 0 ? 1 : 4);
                else
                    EXPECT_EQ(filters[y], trueColour ? 4 : 0);
            }
            ExpectRoundTrip(dib, png);
        }
    }
}

// Gray rows (bytes as they are filtered) and the filter the adaptive choice
// gives each row.
TEST_F(PngWriting, AdaptiveFilterTakesTheCheapestRowFilter)
{
    // The expected filters fit a cost that sums the distances between byte and prediction before
    // they wrap to 8 bits, with the later filter winning a tie. After 1, 0, 1, 0 a row of 255s
    // costs 255 with Sub but 254 with Paeth. For 200, 110 below 50, 100, Up costs 150 + 10 = 160
    // and Average 175 + 40 = 215. For 50, 100 below 100, 100, Average costs 0 + 25 and Up 50.
    const struct {
        const char* name;
        std::vector<std::vector<int>> rows;
        std::vector<int> filters;
    } cases[] = {
        {"small bytes stay unfiltered", {{1, 0, 1, 0}}, {0}},
        {"a bright first row: None passes the limit, Sub wins", {{255, 255, 255, 255}}, {1}},
        {"a zero row: None costs 0, recorded as 1, and Sub ties it", {{0, 0, 0, 0}}, {1}},
        {"a cost of 0 counts as 1, so Paeth's cost of 1 still ties", {{1, 0, 0, 0}, {0, 0, 0, 0}}, {0, 4}},
        {"a repeated row: Paeth ties Up and wins", {{255, 255, 255, 255}, {255, 255, 255, 255}}, {1, 4}},
        {"Paeth wins after a dark row", {{1, 0, 1, 0}, {255, 255, 255, 255}}, {0, 4}},
        {"Up wins", {{50, 100}, {200, 110}}, {1, 2}},
        {"Average wins", {{100, 100}, {50, 100}}, {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c32bppDIB dib;
        Fill(dib, static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size()), false,
             [&](int x, int y, std::uint8_t* p) {
                 const int v = c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                 Opaque(p, v, v, v);
             });
        cPNGwriter writer;
        writer.SetFilterChoice(6);
        const QByteArray png = Write(writer, dib);
        // Only in the gray form are the filtered bytes the levels from the table, so the form is
        // settled before the filters are compared.
        ASSERT_EQ(Chunks(png).front().data[9], 0);
        EXPECT_EQ(RowFilters(png), c.filters);
        ExpectRoundTrip(dib, png);
    }
}

TEST_F(PngWriting, OptionalChunksComeInTheirPlacesAndLibpngReadsThem)
{
    tavimo::FakeServices services;
    // 04:30:15 at an offset of 3 hours 30 minutes is 01:00:15 UTC, the value expected in tIME.
    // SetCreationTime without an argument takes the time from this clock.
    services.clock.set(QDateTime(QDate(2027, 3, 21), QTime(4, 30, 15), QTimeZone(3 * 3600 + 1800)));
    c32bppDIB dib;
    Fill(dib, 3, 2, true, [](int x, int y, std::uint8_t* p) {
        if (x == 0 && y == 0)
            std::memset(p, 0, 4);
        else
            Opaque(p, x * 50, y * 50, 9);
    });
    // Longer than 1024 bytes, so as a custom text it goes into a zTXt chunk.
    const QString longNotes = QString("Week ").repeated(300); // 1500 bytes
    cPNGwriter writer;
    // Set out of chunk order: the order of the file does not follow the calls.
    ASSERT_TRUE(writer.SetText("Comment", "last of the keywords"));
    ASSERT_TRUE(writer.SetText("Notes", longNotes));
    ASSERT_TRUE(writer.SetText("  page  number ", "12"));
    ASSERT_TRUE(writer.SetText("description", QString::fromUtf8("caf\u00e9\r\nline")));
    ASSERT_TRUE(writer.SetText("Copyright", ""));
    ASSERT_TRUE(writer.SetText("Author", "someone"));
    ASSERT_TRUE(writer.SetText("Title", "first"));
    ASSERT_TRUE(writer.SetText("Title", "March"));    // replaces
    // The keyword is normalized before the lookup, so this finds the entry set as "  page  number
    // ". The entry keeps its place after Notes.
    ASSERT_TRUE(writer.SetText("page number", "13")); // replaces the custom entry
    ASSERT_TRUE(writer.SetCreationTime());
    // The colour has red in its low byte: 0x32 is 50. The pixel at x = 1, y = 0 has exactly this
    // colour, so the palette does not need to grow.
    writer.SetBackgroundColor(0x00090032); // red 50, green 0, blue 9: an entry
    const QByteArray png = Write(writer, dib);

    // Title and Author come before the palette; the other texts follow the pixel data, after tIME.
    // PNG requires bKGD and tRNS to stand between PLTE and IDAT.
    const std::vector<std::string> order = {"IHDR", "tEXt", "tEXt", "PLTE", "bKGD", "tRNS", "IDAT",
                                            "tIME", "tEXt", "tEXt", "tEXt", "zTXt", "tEXt", "IEND"};
    EXPECT_EQ(ChunkTypes(png), order);
    const std::vector<Chunk> chunks = Chunks(png);
    // The year is two bytes, high byte first: 0x07EB is 2027.
    EXPECT_TRUE(Find(chunks, "tIME")->data == (Bytes{0x07, 0xEB, 3, 21, 1, 0, 15}));
    ExpectRoundTrip(dib, png);

    const std::optional<LibpngMetadata> meta = ReadMetadata(png);
    ASSERT_TRUE(meta.has_value());
    const struct {
        std::string keyword;
        std::string text;
        int compression;
    } texts[] = {
        {"Title", "March", PNG_TEXT_COMPRESSION_NONE},
        {"Author", "someone", PNG_TEXT_COMPRESSION_NONE},
        {"Description", "caf\xE9\nline", PNG_TEXT_COMPRESSION_NONE},
        {"Copyright", "", PNG_TEXT_COMPRESSION_NONE},
        {"Comment", "last of the keywords", PNG_TEXT_COMPRESSION_NONE},
        {"Notes", longNotes.toStdString(), PNG_TEXT_COMPRESSION_zTXt}, // custom texts in the order set
        {"page number", "13", PNG_TEXT_COMPRESSION_NONE},
    };
    ASSERT_EQ(meta->texts.size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i].keyword);
        EXPECT_EQ(meta->texts[i].keyword, texts[i].keyword);
        EXPECT_EQ(meta->texts[i].text, texts[i].text);
        EXPECT_EQ(meta->texts[i].compression, texts[i].compression);
    }
    ASSERT_TRUE(meta->time.has_value());
    EXPECT_EQ(meta->time->year, 2027);
    EXPECT_EQ(meta->time->month, 3);
    EXPECT_EQ(meta->time->day, 21);
    EXPECT_EQ(meta->time->hour, 1);
    EXPECT_EQ(meta->time->minute, 0);
    EXPECT_EQ(meta->time->second, 15);
    ASSERT_TRUE(meta->background.has_value());
    const Bytes& plte = Find(chunks, "PLTE")->data;
    // For a palette picture bKGD stores an index, so the colour has to be looked up in PLTE. The
    // position depends on the sort order, which is why the test compares the colour and not the
    // index.
    const std::size_t index = meta->background->index;
    ASSERT_LT(index * 3 + 2, plte.size());
    EXPECT_TRUE((Bytes{plte[index * 3], plte[index * 3 + 1], plte[index * 3 + 2]}) == (Bytes{50, 0, 9}));
}

TEST_F(PngWriting, LongCustomTextsAreCompressedByTheirLatin1Size)
{
    // The limit is counted in Latin-1 bytes: 1024 times U+00E9 would be 2048 bytes in UTF-8 but
    // stays uncompressed.
    const struct {
        const char* name;
        QString text;
        const char* chunk;
    } cases[] = {
        {"1024 bytes", QString(1024, 'a'), "tEXt"},
        {"1024 characters beyond ASCII are still 1024 bytes", QString(1024, QChar(0xE9)), "tEXt"},
        {"1025 bytes", QString(1025, 'a'), "zTXt"},
    };
    c32bppDIB dib;
    Fill(dib, 1, 1, false, [](int, int, std::uint8_t* p) { Opaque(p, 1, 2, 3); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cPNGwriter writer;
        ASSERT_TRUE(writer.SetText("Long", c.text));
        const QByteArray png = Write(writer, dib);
        // A single opaque pixel is written as a palette picture, so the chunks are IHDR, PLTE,
        // IDAT and then the custom text at index 3.
        EXPECT_EQ(ChunkTypes(png)[3], c.chunk);
        const std::optional<LibpngMetadata> meta = ReadMetadata(png);
        ASSERT_TRUE(meta.has_value());
        ASSERT_EQ(meta->texts.size(), 1u);
        EXPECT_EQ(meta->texts[0].text, c.text.toLatin1().toStdString());
    }
}

TEST_F(PngWriting, BackgroundColourInEachForm)
{
    const auto grays = [](int x, int, std::uint8_t* p) { Opaque(p, x * 60, x * 60, x * 60); };
    const auto reds = [](int x, int, std::uint8_t* p) { Opaque(p, x * 10, 0, 0); };
    const auto many = [](int x, int y, std::uint8_t* p) { Opaque(p, x, y, 7); };
    // Colours carry red in the low byte, then green, then blue. bKGD is one index byte for a
    // palette and two bytes a channel for gray and RGB. A background that is not in the palette is
    // appended: blue 255 becomes entry 4 after the four reds. With 256 entries taken there is no
    // room, so the chunk is left out. An empty optional means that no bKGD is expected.
    const struct {
        const char* name;
        int width, height;
        bool alpha;
        std::function<void(int, int, std::uint8_t*)> pixel;
        std::uint32_t colour;
        std::optional<Bytes> bkgd;
        std::size_t paletteEntries;
    } cases[] = {
        {"gray takes the red byte", 4, 1, false, grays, 0x00302010, Bytes{0, 0x10}, 0},
        {"palette entry found", 4, 1, false, reds, 0x0000001E, Bytes{0}, 4}, // opaque entries descend
        {"palette entry appended", 4, 1, false, reds, 0x00FF0000, Bytes{4}, 5},
        {"full palette: no bKGD", 16, 16, false, [](int x, int y, std::uint8_t* p) { Opaque(p, x, y, 1); },
         0x00FF0000, std::nullopt, 256},
        {"full palette, colour in it", 16, 16, false,
         [](int x, int y, std::uint8_t* p) { Opaque(p, x, y, 1); }, 0x00010F0F, Bytes{0}, 256},
        {"RGB", 20, 20, false, many, 0x00332211, Bytes{0, 0x11, 0, 0x22, 0, 0x33}, 0},
        {"RGBA", 20, 20, true,
         [](int x, int y, std::uint8_t* p) {
             // Red and green reach at most 19 and alpha starts at 100, so the pixels are validly
             // premultiplied. The varying alpha rules out a single transparent key, and 400
             // different pixels rule out a palette.
             p[0] = 0;
             p[1] = static_cast<std::uint8_t>(y);
             p[2] = static_cast<std::uint8_t>(x);
             p[3] = static_cast<std::uint8_t>(100 + x);
         },
         0x00332211, Bytes{0, 0x11, 0, 0x22, 0, 0x33}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c32bppDIB dib;
        Fill(dib, c.width, c.height, c.alpha, c.pixel);
        cPNGwriter writer;
        writer.SetBackgroundColor(c.colour);
        const QByteArray png = Write(writer, dib);
        const std::vector<Chunk> chunks = Chunks(png);
        const Chunk* bkgd = Find(chunks, "bKGD");
        ASSERT_EQ(bkgd != nullptr, c.bkgd.has_value());
        if (bkgd) {
            EXPECT_TRUE(bkgd->data == *c.bkgd);
        }
        const Chunk* plte = Find(chunks, "PLTE");
        EXPECT_EQ(plte ? plte->data.size() / 3 : 0, c.paletteEntries);
        // An appended background entry must not disturb the pixels or their indexes.
        ExpectRoundTrip(dib, png);
        const std::optional<LibpngMetadata> meta = ReadMetadata(png);
        ASSERT_TRUE(meta.has_value());
        EXPECT_EQ(meta->background.has_value(), c.bkgd.has_value());
        // Only a palette picture has an index to look up. The entry must hold the requested colour
        // whether it was found or appended.
        if (plte && meta->background) {
            const std::size_t i = meta->background->index;
            EXPECT_TRUE(
                (Bytes(plte->data.begin() + static_cast<std::ptrdiff_t>(i * 3),
                       plte->data.begin() + static_cast<std::ptrdiff_t>(i * 3 + 3)))
                == (Bytes{static_cast<std::uint8_t>(c.colour), static_cast<std::uint8_t>(c.colour >> 8),
                          static_cast<std::uint8_t>(c.colour >> 16)}));
        }
    }
}

TEST_F(PngWriting, CreationTimeIsKeptInUtc)
{
    // 02:00 on 1 January 2027 at an offset of 3 hours 30 minutes is 22:30 on 31 December 2026, so
    // day, month and year all change; 0x07EA is 2026. The year field has two bytes, so 65536 is
    // the first year that does not fit.
    const struct {
        const char* name;
        QDateTime when;
        std::optional<Bytes> time;
    } cases[] = {
        {"UTC as it is", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), QTimeZone::utc()),
         Bytes{0x07, 0xCF, 12, 31, 23, 59, 59}},
        {"an offset crosses back into the old year",
         QDateTime(QDate(2027, 1, 1), QTime(2, 0), QTimeZone(3 * 3600 + 1800)),
         Bytes{0x07, 0xEA, 12, 31, 22, 30, 0}},
        {"invalid", QDateTime(), std::nullopt},
        {"year beyond two bytes", QDateTime(QDate(65536, 1, 1), QTime(0, 0), QTimeZone::utc()), std::nullopt},
    };
    c32bppDIB dib;
    Fill(dib, 2, 1, false, [](int x, int, std::uint8_t* p) { Opaque(p, x, 0, 0); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cPNGwriter writer;
        // A refused time returns false and leaves the writer usable: the picture is still written,
        // just without tIME.
        EXPECT_EQ(writer.SetCreationTime(c.when), c.time.has_value());
        const std::vector<Chunk> chunks = Chunks(Write(writer, dib));
        const Chunk* time = Find(chunks, "tIME");
        ASSERT_EQ(time != nullptr, c.time.has_value());
        if (time) {
            EXPECT_TRUE(time->data == *c.time);
        }
    }
}

TEST(cPNGwriter, RefusedTextsChangeNothing)
{
    const struct {
        const char* keyword;
        QString text;
    } refused[] = {
        {"", "text"},
        {"tab\there", "text"},
        {"Title", QString("bell") + QChar(7)},
    };
    c32bppDIB dib;
    ASSERT_TRUE(dib.InitializeDIB(1, 1));
    QByteArray plain;
    // Written by a writer with nothing set. Comparing whole files against it shows that a refused
    // SetText left no trace, not even an empty chunk.
    ASSERT_TRUE(cPNGwriter().WritePNG(dib, QString(), plain));
    for (const auto& r : refused) {
        cPNGwriter writer;
        EXPECT_FALSE(writer.SetText(QString::fromUtf8(r.keyword), r.text)) << r.keyword;
        QByteArray png;
        ASSERT_TRUE(writer.WritePNG(dib, QString(), png));
        EXPECT_EQ(png, plain) << r.keyword;
    }
}

TEST(cPNGwriter, FindsTextSlots)
{
    cPNGwriter writer;
    ASSERT_TRUE(writer.SetText("Alpha", "1"));
    ASSERT_TRUE(writer.SetText("Beta", "2"));
    // Setting Alpha again replaces its text in place, so Alpha keeps the first custom slot and
    // Beta the second.
    ASSERT_TRUE(writer.SetText("Alpha", "3"));
    // A known keyword's slot is the position of its bit: 1 gives 0, 16 gives 4 and 512 gives 9,
    // and the keyword argument can stay empty. Custom texts are found by keyword, in the order
    // they were first set. The result is -1 for an unknown keyword, for a flag without a slot such
    // as the background, and for a value that is not a single flag.
    const struct {
        int flag;
        const char* keyword;
        int slot;
    } cases[] = {
        {1, "", 0},
        {16, "", 4},
        {512, "", 9},
        {cPNGwriter::FlagTime, "", cPNGwriter::TimeSlot},
        {cPNGwriter::FlagCustomText, "Alpha", cPNGwriter::FirstCustomSlot},
        {cPNGwriter::FlagCustomText, "Beta", cPNGwriter::FirstCustomSlot + 1},
        {cPNGwriter::FlagCustomText, "alpha", -1}, // exact match only
        {cPNGwriter::FlagCustomText, "Gamma", -1},
        {cPNGwriter::FlagCustomText, "Alph", -1},
        {cPNGwriter::FlagBackground, "", -1},
        {8192, "", -1},
        {3, "", -1},
        {0, "", -1},
        {-1, "", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writer.FindTextSlot(c.flag, QString::fromUtf8(c.keyword)), c.slot)
            << c.flag << " " << c.keyword;
}

} // namespace
