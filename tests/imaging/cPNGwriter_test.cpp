/*
 * Writes bitmaps as PNG and checks both the file's structure and the pixels that come back from
 * it. Fill makes a picture, Write encodes it, Chunks takes the result apart, and ExpectRoundTrip
 * decodes it with the project's own reader and with libpng. The fixture puts that reader first and
 * takes the imaging service away, which are static settings that its destructor puts back. The
 * form table covers how the writer picks gray, palette, RGB or RGBA and how it stores
 * transparency. Failures, file output and the text helpers follow.
 */
#include "imaging/cPNGwriter.h"

#include "imaging/c32bppDIB.h"
#include "imaging/cGDIPlus.h"
#include "imaging/cPNGparser.h"

#include "PngOracle.h"
#include "ZlibAvailability.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>

using imaging::c32bppDIB;
using imaging::cPNGparser;
using imaging::cPNGwriter;
using imaging::PngWriteError;
using Availability = imaging::cZLIBbridge::Availability;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct Chunk {
    std::string type;
    Bytes data;
};

// Starts behind the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
// 4-byte CRC, hence the 12 bytes around the data. The CRC is passed over, and lengths are taken as
// the writer stored them.
std::vector<Chunk> Chunks(const QByteArray& png)
{
    std::vector<Chunk> chunks;
    const auto* p = reinterpret_cast<const std::uint8_t*>(png.constData());
    for (qsizetype pos = 8; pos + 12 <= png.size();) {
        // PNG lengths are big-endian. IHDR has 00 00 00 0D, that is 13 data bytes, so the next
        // chunk starts at 8 + 13 + 12 = 33.
        const std::size_t len = (std::size_t{p[pos]} << 24) | (p[pos + 1] << 16) | (p[pos + 2] << 8) | p[pos + 3];
        chunks.push_back({std::string(png.constData() + pos + 4, 4),
                          Bytes(p + pos + 8, p + pos + 8 + len)});
        pos += static_cast<qsizetype>(len) + 12;
    }
    return chunks;
}

// Gives the first chunk of that type, or null. The pointer leads into the caller's vector, which
// has to outlive it.
const Chunk* Find(const std::vector<Chunk>& chunks, const std::string& type)
{
    for (const Chunk& c : chunks)
        if (c.type == type)
            return &c;
    return nullptr;
}

// A bitmap filled by `pixel(x, y, bgra)` with premultiplied bytes.
void Fill(c32bppDIB& dib, int w, int h, bool alpha,
          const std::function<void(int, int, std::uint8_t*)>& pixel)
{
    // A failed ASSERT leaves Fill but not the calling test, which then goes on with whatever the
    // bitmap holds.
    ASSERT_TRUE(dib.InitializeDIB(w, h));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = dib.Row(y).data();
        for (int x = 0; x < w; ++x)
            pixel(x, y, row + x * 4);
    }
    dib.SetAlpha(alpha);
}

// Takes r, g, b but stores B, G, R, A. Values above 255 wrap in the cast, which some pictures
// below make use of. At alpha 255 premultiplied and straight colours are the same.
void Opaque(std::uint8_t* p, int r, int g, int b)
{
    p[0] = static_cast<std::uint8_t>(b);
    p[1] = static_cast<std::uint8_t>(g);
    p[2] = static_cast<std::uint8_t>(r);
    p[3] = 255;
}

Bytes Pixels(const c32bppDIB& dib)
{
    const auto bits = dib.BitsPointer();
    return Bytes(bits.begin(), bits.end());
}

// Both settings belong to the process and not to an instance, so without the destructor they would
// carry over into later tests. It sets fixed values and does not remember earlier ones.
class PngWriting : public ::testing::Test {
protected:
    PngWriting()
    {
        cPNGparser::SetOrder(cPNGparser::Order::OwnFirst);
        imaging::cGDIPlus::setServicePresent(false);
    }
    ~PngWriting() override
    {
        cPNGparser::SetOrder(cPNGparser::Order::ServiceFirst);
        imaging::cGDIPlus::setServicePresent(true);
    }

    // An empty path sends the picture to the byte array. A failure is recorded with its text, and
    // the array is returned all the same.
    QByteArray Write(const c32bppDIB& dib)
    {
        QByteArray png;
        cPNGwriter writer;
        EXPECT_TRUE(writer.WritePNG(dib, QString(), png)) << imaging::PngWriteErrorText(writer.LastError());
        return png;
    }

    // Written, then read back by the own reader: the same pixels; and libpng
    // reads the file too.
    void ExpectRoundTrip(const c32bppDIB& dib, const QByteArray& png)
    {
        c32bppDIB back;
        cPNGparser parser;
        ASSERT_TRUE(parser.LoadStream({reinterpret_cast<const std::uint8_t*>(png.constData()),
                                       static_cast<std::size_t>(png.size())},
                                      back));
        // The handle is checked besides the return value, so that a load which made no image is
        // reported with the parser's error.
        ASSERT_NE(back.Handle(), 0u) << imaging::PngErrorText(parser.LastError());
        EXPECT_EQ(back.Width(), dib.Width());
        EXPECT_EQ(back.Height(), dib.Height());
        // Compared inside EXPECT_TRUE, so a mismatch does not print the whole pixel array. From
        // libpng it is enough that it accepts the file.
        EXPECT_TRUE(Pixels(back) == Pixels(dib));
        EXPECT_TRUE(test::LibpngDecode(Bytes(png.begin(), png.end())).has_value());
    }
};

// Every premultiplied (colour, alpha) pair survives writing and reading.
TEST_F(PngWriting, EveryColourAlphaPairComesBackExactly)
{
    c32bppDIB dib;
    // x is the colour and y the alpha, so the 256 x 256 pixels cover every pair. The product is
    // cut, not rounded: colour 200 at alpha 100 is stored as 20000 / 255 = 78.
    Fill(dib, 256, 256, true, [](int c, int a, std::uint8_t* p) {
        const auto pm = [a](int v) { return static_cast<std::uint8_t>(v * a / 255); };
        p[0] = pm(255 - c);
        p[1] = pm(c / 2);
        p[2] = pm(c);
        p[3] = static_cast<std::uint8_t>(a);
    });
    const QByteArray png = Write(dib);
    // Byte 9 of IHDR is the colour type, after 4 bytes each of width and height and one of bit
    // depth.
    EXPECT_EQ(Chunks(png).front().data[9], 6); // RGBA
    ExpectRoundTrip(dib, png);

    // The straight colour need not be the original one, but it must give the same stored byte. For
    // 78 at alpha 100 the values 199 to 201 do; 198 would fall to 77. Alpha 0 is left out because
    // no colour can be recovered from it.
    for (int a = 1; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            const int p = c * a / 255;
            ASSERT_EQ(cPNGwriter::Unpremultiply(static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(a)) * a / 255, p);
        }
}

// The colour types are 0 gray, 2 RGB, 3 palette and 6 RGBA. Zero palette entries and an empty trns
// mean that the chunk is absent.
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
    // Red is the index itself, so the pixels have exactly count different colours for counts up to
    // 256.
    auto distinct = [](int count) {
        return [count](int x, int y, std::uint8_t* p) {
            const int i = (y * 16 + x) % count;
            Opaque(p, i, 255 - i, i / 2 + 1);
        };
    };
    // A palette holds at most 256 entries. The 17 x 16 picture exceeds that with 272 colours: red
    // wraps after 255, but blue then changes from 0 to 1.
    return {
        {"256 colours", 16, 16, false, distinct(256), 3, 256, {}},
        {"257 colours without alpha", 17, 16, false,
         [](int x, int y, std::uint8_t* p) { Opaque(p, y * 17 + x, 0, (y * 17 + x) >> 8); }, 2, 0, {}},
        {"two grays", 4, 4, false, [](int x, int, std::uint8_t* p) { Opaque(p, x * 60, x * 60, x * 60); }, 0, 0, {}},
        {"gray and transparent, level 0 free", 4, 4, true,
         [](int x, int, std::uint8_t* p) {
             // The opaque grays are 101 to 103. Level 0 is free to mark transparency, and tRNS
             // stores it as a 16-bit number, 0 0.
             if (x == 0)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, 100 + x, 100 + x, 100 + x);
         },
         0, 0, {0, 0}},
        {"gray and transparent, black in use", 4, 4, true,
         [](int x, int, std::uint8_t* p) {
             // Levels 0 to 2 are taken by opaque pixels, so the transparent one moves to 3, the
             // lowest free level.
             if (x == 0)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, x - 1, x - 1, x - 1); // levels 0, 1, 2
         },
         0, 0, {0, 3}},
        {"200 colours, two half transparent", 20, 10, true,
         [](int x, int y, std::uint8_t* p) {
             const int i = y * 20 + x;
             // Two colours at alpha 128 and 198 opaque ones make 200 entries. tRNS has just two
             // bytes, as entries beyond its end count as opaque.
             if (i < 2) {
                 p[0] = 10;
                 p[1] = 20;
                 p[2] = static_cast<std::uint8_t>(30 + i);
                 p[3] = 128;
             } else {
                 Opaque(p, i, 3, 7);
             }
         },
         3, 200, {128, 128}},
        {"many colours, transparent black", 32, 32, true,
         [](int x, int y, std::uint8_t* p) {
             // 992 different opaque colours are too many for a palette. None of them is black, so
             // 0, 0, 0 can mark the transparent pixels and no alpha channel is needed.
             if (x == 0)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, x * 8, y * 8, x + y); // blue never 0
         },
         2, 0, {0, 0, 0, 0, 0, 0}},
        {"blue uses every value", 32, 32, true,
         [](int x, int y, std::uint8_t* p) {
             // 256 opaque colours and the transparent one make 257, one too many for a palette.
             // Blue leaves no value free, but green is 0 in all of them, so a key with 1 in each
             // channel matches no opaque pixel.
             if (x == 31 && y == 31)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, x + 5, 0, (y * 32 + x) % 256);
         },
         2, 0, {0, 1, 0, 1, 0, 1}},
        {"every channel uses every value", 32, 32, true,
         [](int x, int y, std::uint8_t* p) {
             const int i = y * 32 + x;
             // Again 257 colours, but now red, green and blue each take all 256 values. The
             // expected answer is a full alpha channel, type 6.
             if (i == 1023)
                 std::memset(p, 0, 4);
             else
                 Opaque(p, i % 256, (i + 1) % 256, (i + 2) % 256);
         },
         6, 0, {}},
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
        // Samples have 8 bits in every form, even for a picture with two grays.
        EXPECT_EQ(chunks.front().data[8], 8);
        EXPECT_EQ(chunks.front().data[9], c.colorType);
        const Chunk* plte = Find(chunks, "PLTE");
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
            // Stored red 100 at alpha 200 becomes 128 in the palette: 128 * 200 / 255 gives 100
            // again, while 127 would give 99. With this entry first, tRNS can end after one byte.
            p[0] = 0; p[1] = 0; p[2] = 100; p[3] = 200; // red 100 of 200
        } else {
            Opaque(p, x * 10, 0, 0);
        }
    });
    const std::vector<Chunk> chunks = Chunks(Write(dib));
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
    test::ZlibAvailability forced(Availability::WithoutCompress2);
    c32bppDIB dib;
    // Red wraps at 256, yet the two rows still have 512 different colours, so this goes through
    // the form without palette.
    Fill(dib, 300, 2, false, [](int x, int y, std::uint8_t* p) { Opaque(p, x, y, x ^ y); });
    ExpectRoundTrip(dib, Write(dib));
}

TEST_F(PngWriting, FailuresWriteNothing)
{
    c32bppDIB empty;
    // The old content shows that a failed call empties the output. The same writer is used
    // throughout, so its error has to change with each call.
    QByteArray png = "old";
    cPNGwriter writer;
    EXPECT_FALSE(writer.WritePNG(empty, QString(), png));
    EXPECT_EQ(writer.LastError(), PngWriteError::NoImage);
    EXPECT_TRUE(png.isEmpty());

    c32bppDIB dib;
    Fill(dib, 2, 2, true, [](int, int, std::uint8_t* p) { Opaque(p, 1, 2, 3); });
    {
        test::ZlibAvailability none(Availability::Absent);
        png = "old";
        EXPECT_FALSE(writer.WritePNG(dib, QString(), png));
        EXPECT_EQ(writer.LastError(), PngWriteError::ZlibUnavailable);
        EXPECT_TRUE(png.isEmpty());
    }

    Fill(dib, 300, 1, true, [](int x, int, std::uint8_t* p) { Opaque(p, x, x / 2, 9); });
    // A premultiplied channel cannot exceed its alpha, so no straight colour exists for this pixel
    // and the writer refuses the picture.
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
    QByteArray unused;
    cPNGwriter writer;
    ASSERT_TRUE(writer.WritePNG(dib, path, unused));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExpectRoundTrip(dib, file.readAll());

    // The folders do not exist in the fresh temporary directory, so the file cannot be opened.
    EXPECT_FALSE(writer.WritePNG(dib, dir.filePath("missing/folder/page.png"), unused));
    EXPECT_EQ(writer.LastError(), PngWriteError::WriteFailed);
}

TEST(cPNGwriter, NormalizesKeywordsAndTexts)
{
    // The flag is the number of a known keyword, -1 for a keyword of one's own and 0 for none.
    // Known ones match in lower case and keep it. Outer spaces go, inner runs shrink to one, and a
    // tab makes the keyword invalid and empties it.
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
    // A no-break space counts as a space here and is replaced by a plain one.
    QString nbsp = QString("A") + QChar(160) + "B";
    EXPECT_EQ(cPNGwriter::NormalizePNGKeyword(nbsp), -1);
    EXPECT_EQ(nbsp, "A B");

    // CR LF and a lone CR both become one LF, and a tab stays. Another control character, as in
    // the next check, rejects the whole text, while excess length is cut to 32700.
    EXPECT_EQ(cPNGwriter::NormalizePNGText("a\r\nb\rc\td"), "a\nb\nc\td");
    EXPECT_EQ(cPNGwriter::NormalizePNGText(QString("bell") + QChar(7)), QString());
    EXPECT_EQ(cPNGwriter::NormalizePNGText(QString(40000, 'x')).size(), 32700);

    for (int flag = 1; flag <= 8192; flag <<= 1)
        EXPECT_TRUE(cPNGwriter::IsSingleFlag(flag));
    // Besides 0 and values with several bits set, 16384 fails: it is a single bit, but above the
    // highest flag, 8192.
    for (int flag : {0, 3, 1024 + 1, 16384, -2})
        EXPECT_FALSE(cPNGwriter::IsSingleFlag(flag));
}

} // namespace
