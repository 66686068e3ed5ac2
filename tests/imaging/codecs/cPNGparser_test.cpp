#include "imaging/codecs/cPNGparser.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/PngPaeth.h"
#include "imaging/service/cGDIPlus.h"

#include "imaging/fixtures/PngBuilder.h"
#include "imaging/fixtures/PngOracle.h"
#include "imaging/fixtures/ScopedImagingSwitches.h"
#include "support/Cost.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <random>
#include <set>

#include <sys/stat.h>
#include <zlib.h>

using tavimo::c32bppDIB;
using tavimo::cPNGparser;
using tavimo::PngError;
using Availability = tavimo::ZlibAvailability;
using test::Bytes;
using test::PngBuilder;

namespace {

Bytes ToBytes(const QByteArray& a) { return Bytes(a.begin(), a.end()); }

// The own decoder alone: the imaging service is switched off.
class OwnPngPath : public ::testing::Test {
protected:
    const test::ScopedImagingSwitches own_{
        {.servicePresent = false, .pngOrder = tavimo::PngReaderOrder::OwnFirst}};

    struct Load {
        bool result;
        PngError error;
    };
    Load Decode(const Bytes& png, c32bppDIB& dib)
    {
        cPNGparser parser;
        const bool r = parser.LoadStream(png, dib);
        return {r, parser.LastError()};
    }
};

Bytes Pixels(const c32bppDIB& dib)
{
    Bytes out;
    for (int y = 0; y < dib.Height(); ++y) {
        const auto row = dib.Row(y);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void ExpectSameAsLibpng(const Bytes& png, const c32bppDIB& dib)
{
    const auto oracle = test::LibpngDecode(png);
    ASSERT_TRUE(oracle.has_value());
    ASSERT_NE(dib.Handle(), 0u);
    EXPECT_EQ(dib.Width(), oracle->width);
    EXPECT_EQ(dib.Height(), oracle->height);
    EXPECT_EQ(dib.Alpha(), oracle->hasAlpha);
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgPNG);
    EXPECT_TRUE(Pixels(dib) == oracle->pixels);
}

std::vector<QString> SuiteFiles(bool corrupt)
{
    std::vector<QString> names;
    for (const QString& name : QDir(test::dataPath("pngsuite")).entryList({"*.png"}, QDir::Files))
        if (name.startsWith('x') == corrupt)
            names.push_back(name);
    return names;
}

TEST_F(OwnPngPath, EverySuitePictureDecodesLikeLibpngWithAndWithoutZlib)
{
    const std::vector<QString> names = SuiteFiles(false);
    ASSERT_GT(names.size(), 150u);
    for (const Availability a : {Availability::Full, Availability::Absent}) {
        const test::ScopedImagingSwitches forced({.zlib = a});
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString() + (a == Availability::Absent ? " without zlib" : ""));
            const Bytes png = ToBytes(test::readData("pngsuite/" + name));
            c32bppDIB dib;
            const Load load = Decode(png, dib);
            EXPECT_TRUE(load.result);
            EXPECT_EQ(load.error, PngError::None) << tavimo::PngErrorText(load.error);
            ExpectSameAsLibpng(png, dib);
        }
    }
}

// The dispatch, with the imaging service first as the program runs, reads
// every suite picture as libpng does, every pixel written.
TEST(cPNGparser, EverySuitePictureLoadsThroughTheDispatchLikeLibpng)
{
    const test::ScopedImagingSwitches service(
        {.servicePresent = true, .pngOrder = tavimo::PngReaderOrder::ServiceFirst});
    for (const QString& name : SuiteFiles(false)) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = test::readData("pngsuite/" + name);
        // A picture of the same size loaded before leaves its pixels in the
        // memory that the next one may get.
        c32bppDIB before;
        ASSERT_TRUE(before.LoadPicture_Stream(bytes));
        std::fill(before.BitsPointer().begin(), before.BitsPointer().end(), std::uint8_t{0x5A});
        before.DestroyDIB();
        c32bppDIB dib;
        ASSERT_TRUE(dib.LoadPicture_Stream(bytes));
        ExpectSameAsLibpng(ToBytes(bytes), dib);
    }
}

struct CorruptCase {
    const char* file;
    bool result;
    PngError withZlib;
    PngError withoutZlib;
};

TEST_F(OwnPngPath, CorruptSuiteFilesGiveTheirFailure)
{
    const CorruptCase cases[] = {
        {"xs1n0g01.png", false, PngError::NotPng, PngError::NotPng},
        {"xs2n0g01.png", false, PngError::NotPng, PngError::NotPng},
        {"xs4n0g01.png", false, PngError::NotPng, PngError::NotPng},
        {"xs7n0g01.png", false, PngError::NotPng, PngError::NotPng},
        {"xcrn0g04.png", false, PngError::NotPng, PngError::NotPng},
        {"xlfn0g04.png", false, PngError::NotPng, PngError::NotPng},
        {"xc1n0g08.png", true, PngError::InvalidHeader, PngError::InvalidHeader},
        {"xc9n2c08.png", true, PngError::InvalidHeader, PngError::InvalidHeader},
        {"xd0n2c08.png", true, PngError::InvalidHeader, PngError::InvalidHeader},
        {"xd3n2c08.png", true, PngError::InvalidHeader, PngError::InvalidHeader},
        {"xd9n2c08.png", true, PngError::InvalidHeader, PngError::InvalidHeader},
        {"xdtn0g01.png", true, PngError::NoImageData, PngError::NoImageData},
        // Checksum errors only show where zlib computes CRCs.
        {"xhdn0g08.png", true, PngError::BadCrc, PngError::None},
        {"xcsn0g01.png", true, PngError::BadCrc, PngError::None},
    };
    ASSERT_EQ(SuiteFiles(true).size(), std::size(cases));
    for (const Availability a : {Availability::Full, Availability::Absent}) {
        const test::ScopedImagingSwitches forced({.zlib = a});
        for (const CorruptCase& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (a == Availability::Absent ? " without zlib" : ""));
            c32bppDIB dib;
            dib.InitializeDIB(3, 3); // a result of False leaves it as it was
            const Load load = Decode(ToBytes(test::readData(QString("pngsuite/") + c.file)), dib);
            const PngError expected = a == Availability::Full ? c.withZlib : c.withoutZlib;
            EXPECT_EQ(load.result, c.result);
            EXPECT_EQ(load.error, expected) << tavimo::PngErrorText(load.error);
            if (!c.result)
                EXPECT_EQ(dib.Width(), 3);
            else if (expected != PngError::None)
                EXPECT_EQ(dib.Handle(), 0u);
            else
                EXPECT_NE(dib.Handle(), 0u);
        }
    }
}

// A 2 x 2 RGB picture at 16 bits whose pixels share the key's high bytes.
TEST_F(OwnPngPath, SixteenBitKeyMatchesTheFullSamples)
{
    const Bytes rows = test::RawRows(2, 2, 6, false, [](std::uint32_t x, std::uint32_t y, std::uint8_t* p) {
        const std::uint8_t low = static_cast<std::uint8_t>(x + 2 * y); // 0, 1, 2, 3
        for (int c = 0; c < 3; ++c) {
            p[2 * c] = 0x40;
            p[2 * c + 1] = low;
        }
    });
    const Bytes png = PngBuilder()
                          .IHDR(2, 2, 16, 2)
                          .Chunk("tRNS", {0x40, 0x01, 0x40, 0x01, 0x40, 0x01})
                          .IDAT(rows)
                          .IEND()
                          .Data();
    c32bppDIB dib;
    ASSERT_EQ(Decode(png, dib).error, PngError::None);
    ExpectSameAsLibpng(png, dib);
    EXPECT_EQ(dib.Row(0)[4 + 3], 0); // (1, 0): the key exactly
    EXPECT_EQ(dib.Row(0)[3], 255);   // (0, 0): same high bytes only
    EXPECT_EQ(dib.Row(1)[3], 255);

    const Bytes gray = PngBuilder()
                           .IHDR(2, 1, 16, 0)
                           .Chunk("tRNS", {0x12, 0x35})
                           .IDAT({0, 0x12, 0x34, 0x12, 0x35})
                           .IEND()
                           .Data();
    ASSERT_EQ(Decode(gray, dib).error, PngError::None);
    ExpectSameAsLibpng(gray, dib);
    EXPECT_EQ(dib.Row(0)[3], 255);
    EXPECT_EQ(dib.Row(0)[7], 0);
}

// With zlib, CRCs of the chunks the reader uses are compared as they stand:
// a stored 0 is a CRC like any other, and a chunk whose CRC is 0 is sound.
TEST_F(OwnPngPath, CrcsAreComparedPlainly)
{
    const Bytes rows = {0, 10, 20, 30};
    Bytes data = test::ZlibPack(rows);
    Bytes typed = {'I', 'D', 'A', 'T'};
    typed.insert(typed.end(), data.begin(), data.end());
    const auto suffix = test::CrcForcingSuffix(typed, 0);
    data.insert(data.end(), suffix.begin(), suffix.end()); // ignored after the stream
    typed.insert(typed.end(), suffix.begin(), suffix.end());
    ASSERT_EQ(test::Crc32(typed), 0u);

    c32bppDIB dib;
    const Bytes zeroCrc = PngBuilder().IHDR(1, 1, 8, 2).Chunk("IDAT", data).IEND().Data();
    EXPECT_EQ(Decode(zeroCrc, dib).error, PngError::None);
    ExpectSameAsLibpng(zeroCrc, dib);

    const Bytes storedZero
        = PngBuilder().IHDR(1, 1, 8, 2).Chunk("IDAT", test::ZlibPack(rows), 0u).IEND().Data();
    EXPECT_EQ(Decode(storedZero, dib).error, PngError::BadCrc);
    EXPECT_EQ(dib.Handle(), 0u);
    {
        const test::ScopedImagingSwitches none({.zlib = Availability::Absent});
        EXPECT_EQ(Decode(storedZero, dib).error, PngError::None);
    }

    // A tRNS with a wrong CRC is ignored: the picture decodes opaque.
    const Bytes badTrns
        = PngBuilder().IHDR(1, 1, 8, 2).Chunk("tRNS", {0, 10, 0, 20, 0, 30}, 1234u).IDAT(rows).IEND().Data();
    EXPECT_EQ(Decode(badTrns, dib).error, PngError::None);
    EXPECT_FALSE(dib.Alpha());
    EXPECT_EQ(dib.Row(0)[3], 255);
}

TEST_F(OwnPngPath, FilterTypeAboveFourIsRefusedPlainAndInterlaced)
{
    for (const int interlace : {0, 1}) {
        SCOPED_TRACE(interlace);
        Bytes rows
            = test::RawRows(4, 4, 1, interlace == 1, [](std::uint32_t x, std::uint32_t y, std::uint8_t* p) {
                  *p = static_cast<std::uint8_t>(x * y);
              });
        rows[0] = 5;
        c32bppDIB dib;
        const Load load = Decode(PngBuilder().IHDR(4, 4, 8, 0, interlace).IDAT(rows).IEND().Data(), dib);
        EXPECT_TRUE(load.result);
        EXPECT_EQ(load.error, PngError::InvalidFilterType);
        EXPECT_EQ(dib.Handle(), 0u);
    }
}

// Narrow and flat interlaced pictures, where some passes have no columns or
// no rows and consume no bytes.
TEST_F(OwnPngPath, InterlacedPicturesWithEmptyPassesDecode)
{
    for (const auto& [w, h] : {std::pair{1u, 8u}, std::pair{8u, 1u}, std::pair{3u, 5u}, std::pair{1u, 1u}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Bytes rows
            = test::RawRows(w, h, 4, true, [](std::uint32_t x, std::uint32_t y, std::uint8_t* p) {
                  p[0] = static_cast<std::uint8_t>(x * 40);
                  p[1] = static_cast<std::uint8_t>(y * 30);
                  p[2] = 200;
                  p[3] = static_cast<std::uint8_t>(100 + x + y);
              });
        const Bytes png = PngBuilder().IHDR(w, h, 8, 6, 1).IDAT(rows).IEND().Data();
        c32bppDIB dib;
        ASSERT_EQ(Decode(png, dib).error, PngError::None);
        ExpectSameAsLibpng(png, dib);
    }
}

// Rows of random-ish bytes for each pass, filtered with the types 3, 4, 0,
// 1, 2, 3, ... row after row, so that Average and Paeth come on first rows
// and later ones; `raw` gets the rows unfiltered.
Bytes FilteredRows(std::uint32_t width, std::uint32_t height, std::size_t bitsPerPixel, bool interlaced,
                   Bytes* raw = nullptr)
{
    static const std::uint32_t passes[8][4] = {{0, 0, 1, 1}, {0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4},
                                               {0, 2, 4, 4}, {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}};
    const std::size_t step = std::max<std::size_t>(1, bitsPerPixel / 8);
    std::mt19937 rng(9);
    Bytes out;
    int filter = 3;
    for (int p = interlaced ? 1 : 0; p <= (interlaced ? 7 : 0); ++p) {
        const auto [rowStart, colStart, rowStep, colStep] = passes[p];
        if (colStart >= width || rowStart >= height)
            continue;
        const std::size_t n = ((width - colStart + colStep - 1) / colStep * bitsPerPixel + 7) / 8;
        Bytes above(n, 0);
        Bytes row(n);
        for (std::uint32_t y = rowStart; y < height; y += rowStep, filter = (filter + 1) % 5) {
            for (std::size_t i = 0; i < n; ++i)
                row[i] = static_cast<std::uint8_t>(i / 7 + y * 13 + rng() % 61);
            out.push_back(static_cast<std::uint8_t>(filter));
            for (std::size_t i = 0; i < n; ++i) {
                const int a = i >= step ? row[i - step] : 0;
                const int b = above[i];
                const int c = i >= step ? above[i - step] : 0;
                const int predicted[5] = {0, a, b, (a + b) / 2, tavimo::PaethPredictor(a, b, c)};
                out.push_back(static_cast<std::uint8_t>(row[i] - predicted[filter]));
            }
            if (raw)
                raw->insert(raw->end(), row.begin(), row.end());
            above = row;
        }
    }
    return out;
}

// Rows longer than the inflate's window are read in pieces, each unfiltered
// with the bytes left of it and above it: every filter type, pieces that
// split no pixel, plain and interlaced.
TEST_F(OwnPngPath, RowsLongerThanTheInflateWindowDecodeLikeLibpng)
{
    struct LongRows {
        std::uint32_t width, height;
        int depth, colorType, bitsPerPixel;
    };
    for (const LongRows& c :
         {LongRows{300000, 6, 8, 6, 32}, LongRows{200000, 4, 16, 2, 48}, LongRows{150000, 4, 16, 6, 64}}) {
        for (const int interlace : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " depth "
                         + std::to_string(c.depth) + (interlace ? " interlaced" : ""));
            const Bytes rows
                = FilteredRows(c.width, c.height, static_cast<std::size_t>(c.bitsPerPixel), interlace);
            const Bytes png = PngBuilder()
                                  .IHDR(c.width, c.height, c.depth, c.colorType, interlace)
                                  .IDAT(rows)
                                  .IEND()
                                  .Data();
            c32bppDIB dib;
            ASSERT_EQ(Decode(png, dib).error, PngError::None);
            ExpectSameAsLibpng(png, dib);
        }
    }
}

// The same below a byte a pixel, wider than libpng reads: two-bit gray.
TEST_F(OwnPngPath, LongRowsOfTwoBitGrayDecodeToTheirLevels)
{
    constexpr std::uint32_t Width = 5000000;
    Bytes raw;
    const Bytes png
        = PngBuilder().IHDR(Width, 2, 2, 0).IDAT(FilteredRows(Width, 2, 2, false, &raw)).IEND().Data();
    c32bppDIB dib;
    ASSERT_EQ(Decode(png, dib).error, PngError::None);
    const std::size_t rowBytes = Width / 4;
    for (int y = 0; y < 2; ++y) {
        const auto row = dib.Row(y);
        std::size_t wrong = 0;
        for (std::uint32_t x = 0; x < Width; ++x) {
            const unsigned sample = (raw[y * rowBytes + x / 4] >> (6 - 2 * (x % 4))) & 3;
            const std::uint8_t* px = &row[std::size_t{x} * 4];
            wrong += px[0] != 85 * sample || px[1] != 85 * sample || px[2] != 85 * sample || px[3] != 255;
        }
        EXPECT_EQ(wrong, 0u) << "row " << y;
    }
}

TEST_F(OwnPngPath, BrokenStructureGivesItsFailureAndNoPicture)
{
    const Bytes rgb = {0, 1, 2, 3};
    Bytes pastEnd = PngBuilder().IHDR(1, 1, 8, 2).IDAT(rgb).IEND().Data();
    pastEnd.pop_back(); // IEND's CRC one byte short
    Bytes hugeLength = PngBuilder().IHDR(1, 1, 8, 2).Data();
    hugeLength.insert(hugeLength.end(), {0x80, 0, 0, 0, 'I', 'D', 'A', 'T'});

    const struct {
        const char* name;
        Bytes png;
        PngError error;
    } cases[] = {
        {"chunk one byte past the end", pastEnd, PngError::TruncatedChunk},
        {"length above 2^31 - 1", hugeLength, PngError::BadChunkLength},
        {"no IEND", PngBuilder().IHDR(1, 1, 8, 2).IDAT(rgb).Data(), PngError::MissingIEND},
        {"no IHDR", PngBuilder().IDAT(rgb).IEND().Data(), PngError::MissingHeader},
        {"palette index beyond PLTE",
         PngBuilder().IHDR(2, 1, 8, 3).Chunk("PLTE", {1, 2, 3}).IDAT({0, 0, 1}).IEND().Data(),
         PngError::PaletteIndexOutOfRange},
        {"PLTE of 4 bytes",
         PngBuilder().IHDR(1, 1, 8, 3).Chunk("PLTE", {1, 2, 3, 4}).IDAT({0, 0}).IEND().Data(),
         PngError::BadPaletteLength},
        {"undecodable data",
         PngBuilder().IHDR(1, 1, 8, 2).Chunk("IDAT", {0x78, 0x9C, 0x07, 0, 0}).IEND().Data(),
         PngError::DecompressionFailed},
        {"palette at 16 bits", PngBuilder().IHDR(1, 1, 16, 3).IDAT({0, 0, 0}).IEND().Data(),
         PngError::InvalidHeader},
        {"too many pixels", PngBuilder().IHDR(65536, 1025, 8, 0).IDAT({0}).IEND().Data(),
         PngError::ImageTooLarge},
    };
    for (const Availability a : {Availability::Full, Availability::Absent}) {
        const test::ScopedImagingSwitches forced({.zlib = a});
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            c32bppDIB dib;
            const Load load = Decode(c.png, dib);
            EXPECT_TRUE(load.result);
            EXPECT_EQ(load.error, c.error) << tavimo::PngErrorText(load.error);
            EXPECT_EQ(dib.Handle(), 0u);
        }
    }
}

// A hundred bytes that claim a picture of 60 million pixels allocate
// nothing of that size.
TEST_F(OwnPngPath, HeaderSizesAreCheckedAgainstTheData)
{
    const Bytes png = PngBuilder().IHDR(8000, 8000, 8, 6).IDAT({0, 0, 0, 0, 0}).IEND().Data();
    ASSERT_LT(png.size(), 100u);
    c32bppDIB dib;
    EXPECT_EQ(Decode(png, dib).error, PngError::ImageDataTooShort);
    EXPECT_EQ(dib.Handle(), 0u);
}

TEST_F(OwnPngPath, WithZlibABadAdlerStillDecodesThroughTheOwnInflate)
{
    Bytes data = test::ZlibPack({0, 9, 8, 7});
    data.back() ^= 1;
    const Bytes png = PngBuilder().IHDR(1, 1, 8, 2).Chunk("IDAT", data).IEND().Data();
    c32bppDIB dib;
    EXPECT_EQ(Decode(png, dib).error, PngError::None);
    EXPECT_EQ(dib.Row(0)[0], 7);
    EXPECT_EQ(dib.Row(0)[2], 9);
}

TEST_F(OwnPngPath, PalettesOfGrayAndOfMissingPlte)
{
    c32bppDIB dib;
    // PLTE in a gray picture is ignored.
    const Bytes gray = PngBuilder().IHDR(2, 1, 2, 0).Chunk("PLTE", {9, 9, 9}).IDAT({0, 0x70}).IEND().Data();
    ASSERT_EQ(Decode(gray, dib).error, PngError::None);
    ExpectSameAsLibpng(gray, dib);
    EXPECT_EQ(dib.Row(0)[0], 85);
    EXPECT_EQ(dib.Row(0)[4], 255);
    // A one-bit palette picture without PLTE: black and white.
    const Bytes noPlte = PngBuilder().IHDR(2, 1, 1, 3).IDAT({0, 0x40}).IEND().Data();
    ASSERT_EQ(Decode(noPlte, dib).error, PngError::None);
    EXPECT_EQ(dib.Row(0)[0], 0);
    EXPECT_EQ(dib.Row(0)[4], 255);
    EXPECT_EQ(dib.Row(0)[7], 255);
}

TEST_F(OwnPngPath, DataThatAreNotPngLeaveTheBitmapAsItWas)
{
    c32bppDIB dib;
    dib.InitializeDIB(5, 5);
    const std::uintptr_t handle = dib.Handle();
    for (const Bytes& data : {Bytes{}, Bytes{0x89, 'P', 'N'}, Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}}) {
        const Load load = Decode(data, dib);
        EXPECT_FALSE(load.result);
        EXPECT_EQ(load.error, PngError::NotPng);
        EXPECT_EQ(dib.Handle(), handle);
    }
}

// The bytes of tests/data/png/<name>, gunzipped when it ends in ".gz"
// (the large hostile files are kept small that way).
Bytes RegressionFile(const QString& name)
{
    const QByteArray stored = test::readData("png/" + name);
    if (!name.endsWith(".gz"))
        return ToBytes(stored);
    Bytes out;
    z_stream zs{};
    inflateInit2(&zs, 16 + MAX_WBITS);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.constData()));
    zs.avail_in = static_cast<uInt>(stored.size());
    std::vector<std::uint8_t> buffer(1 << 20);
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = buffer.data();
        zs.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - zs.avail_out));
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : Bytes{};
}

// Hostile and edge-case files, each with what the own reader answers, what
// the loading dispatch (imaging service first) answers, and what either may
// cost. Every file is refused or read within a second (more under the
// sanitizers) and within its memory.
struct RegressionCase {
    const char* file;
    PngError own;      // the own reader's error; None when it reads the file
    bool loads;        // the dispatch's answer
    int width, height; // of the picture read
    double seconds;
    double mebibytes;
};

const RegressionCase RegressionCases[] = {
    {"chunk_past_end.png", PngError::TruncatedChunk, false, 0, 0, 1, 16},
    {"filter_type_5_interlaced.png", PngError::InvalidFilterType, false, 0, 0, 1, 16},
    {"huge_dimensions.png", PngError::ImageDataTooShort, false, 0, 0, 1, 16},
    {"length_above_2gb.png", PngError::BadChunkLength, false, 0, 0, 1, 16},
    {"no_idat.png", PngError::NoImageData, false, 0, 0, 1, 16},
    // The service reads indices past PLTE as black, as its decoder does.
    {"palette_index_past_plte.png", PngError::PaletteIndexOutOfRange, true, 4, 1, 1, 16},
    {"truncated_idat_stream.png", PngError::DecompressionFailed, false, 0, 0, 1, 16},
    {"zero_width.png", PngError::InvalidHeader, false, 0, 0, 1, 16},
    // A complete stream of two rows of four.
    {"half_the_rows.png.gz", PngError::ImageDataTooShort, false, 0, 0, 1, 16},
    // A stream that goes on after its last row: read, the rest unread.
    {"surplus_after_rows.png.gz", PngError::None, true, 4, 4, 1, 16},
    // One pixel over 4 GiB of zeros: decoding stops after the pixel.
    {"zeros_4gib_after_one_pixel.png.gz", PngError::None, true, 1, 1, 1, 16},
    {"zeros_4gib_no_iend.png.gz", PngError::MissingIEND, false, 0, 0, 1, 16},
    // A text chunk whose length field reads 1.7 GB in a 47 KB file.
    {"text_length_1_7gb.png.gz", PngError::TruncatedChunk, false, 0, 0, 1, 16},
    // The bitmap's largest picture, and one column more. 256 MiB of pixels
    // take longer than a second to fill on a busy machine.
    {"limit_8192x8192.png.gz", PngError::None, true, 8192, 8192, 2, 256 * 1.25},
    {"over_limit_8193x8192.png.gz", PngError::ImageTooLarge, false, 0, 0, 1, 16},
    // Adam7 one pixel wide: passes without columns hold no rows.
    {"adam7_one_column.png.gz", PngError::None, true, 1, 4000000, 1, 16 * 1.25 + 8},
    // The widest row a bitmap can store, at 16 bits: 512 MiB of filtered
    // row, read in pieces (the service leaves it to the own reader).
    {"one_row_67108863_16bit_rgba.png.gz", PngError::None, true, 67108863, 1, 2, 256 * 1.1},
};

TEST_F(OwnPngPath, RegressionFilesGiveTheirAnswerWithinTheirCost)
{
    const QStringList names = QDir(test::dataPath("png")).entryList({"*.png", "*.png.gz"}, QDir::Files);
    ASSERT_EQ(static_cast<std::size_t>(names.size()), std::size(RegressionCases));
    for (const RegressionCase& c : RegressionCases) {
        SCOPED_TRACE(c.file);
        const Bytes png = RegressionFile(c.file);
        ASSERT_FALSE(png.empty());
        const double bytes = c.mebibytes * double(test::MiB);
        {
            c32bppDIB dib;
            Load load{};
            test::expectWithin(std::string("own: ") + c.file, test::measure([&] { load = Decode(png, dib); }),
                               c.seconds, bytes);
            EXPECT_TRUE(load.result);
            EXPECT_EQ(load.error, c.own) << tavimo::PngErrorText(load.error);
            EXPECT_EQ(dib.Handle() != 0, c.own == PngError::None);
            if (c.own == PngError::None) {
                EXPECT_EQ(dib.Width(), c.width);
                EXPECT_EQ(dib.Height(), c.height);
            }
        }
        {
            const QByteArray data(reinterpret_cast<const char*>(png.data()),
                                  static_cast<qsizetype>(png.size()));
            const test::ScopedImagingSwitches service(
                {.servicePresent = true, .pngOrder = tavimo::PngReaderOrder::ServiceFirst});
            c32bppDIB dib;
            bool loaded = false;
            test::expectWithin(std::string("dispatch: ") + c.file,
                               test::measure([&] { loaded = dib.LoadPicture_Stream(data); }), c.seconds,
                               bytes);
            EXPECT_EQ(loaded, c.loads);
            if (c.loads) {
                EXPECT_EQ(dib.Width(), c.width);
                EXPECT_EQ(dib.Height(), c.height);
            }
        }
    }
}

// The surplus file's rows are the ones its stream starts with.
TEST_F(OwnPngPath, RowsBeforeSurplusDataAreRead)
{
    const Bytes png = RegressionFile("surplus_after_rows.png.gz");
    c32bppDIB dib;
    ASSERT_EQ(Decode(png, dib).error, PngError::None);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(dib.Row(y)[static_cast<std::size_t>(x * 4 + 2 - c)], 20 * y + 3 * x + c);
}

// A pipe or a device given as a file name is refused without being read
// (a pipe without a writer would block an open for ever, /dev/zero never ends).
TEST_F(OwnPngPath, FilesThatAreNotRegularAreNotRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        c32bppDIB dib;
        EXPECT_FALSE(cPNGparser().LoadFile(path, dib));
        EXPECT_FALSE(
            dib.LoadPicture_Resource(QStringLiteral("zero"), QStringLiteral("dev"), QStringLiteral("/")));
    }
    QFile::link(fifo, dir.filePath("res/PNG/1"));
    QDir(dir.path()).mkpath("res/PNG");
    QFile::link(fifo, dir.filePath("res/PNG/1"));
    c32bppDIB dib;
    EXPECT_FALSE(dib.LoadPicture_Resource(1, QStringLiteral("PNG"), dir.filePath("res")));
}

TEST_F(OwnPngPath, LoadsFilesByName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    const QByteArray bytes = test::readData("pngsuite/basi6a16.png");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    c32bppDIB dib;
    cPNGparser parser;
    EXPECT_TRUE(parser.LoadFile(path, dib));
    ExpectSameAsLibpng(ToBytes(bytes), dib);
    EXPECT_FALSE(parser.LoadFile(dir.filePath("missing.png"), dib));
}

TEST(cPNGparser, TheImagingServiceDecodesFirstByDefault)
{
    ASSERT_EQ(tavimo::ImagingSwitches::current().pngOrder, tavimo::PngReaderOrder::ServiceFirst);
    const Bytes png = ToBytes(test::readData("pngsuite/basn6a08.png"));
    c32bppDIB dib;
    cPNGparser parser;
    EXPECT_TRUE(parser.LoadStream(png, dib));
    EXPECT_NE(dib.Handle(), 0u);
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgPNG);
}

TEST(PngErrorText, EveryErrorHasItsOwnText)
{
    std::set<std::string_view> texts;
    for (int e = 0; e <= static_cast<int>(PngError::OutOfMemory); ++e)
        texts.insert(tavimo::PngErrorText(static_cast<PngError>(e)));
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(PngError::OutOfMemory) + 1);
}

} // namespace
