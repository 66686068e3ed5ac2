/*
 * Drives the bitmap class through its public calls and checks what it reports after each step.
 * Most tests make an image with InitializeDIB, touch it through a row view, the drawing surface or
 * a setter, and read the result back through another route. Row counts from the top of the picture
 * and StoredRow from the bottom, over one block of memory. Small helpers move whole 32-bit pixels
 * in and out of a row, and iconFile builds icon bytes for the size listing. The last tests turn
 * capabilities off, some through switches that last for one scope.
 */
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cZLIBbridge.h"
#include "imaging/fixtures/ScopedImagingSwitches.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

using namespace tavimo;

namespace {

bool allZero(std::span<const std::uint8_t> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// Copies four bytes with memcpy, so the row needs no 32-bit alignment. The caller keeps x inside
// the row. On a little-endian machine 0xFF102030 lies in memory as B 30, G 20, R 10, A FF.
void putPixel(std::span<std::uint8_t> row, int x, std::uint32_t bgra)
{
    std::memcpy(row.data() + x * 4, &bgra, 4);
}

std::uint32_t pixelAt(std::span<const std::uint8_t> row, int x)
{
    std::uint32_t bgra = 0;
    std::memcpy(&bgra, row.data() + x * 4, 4);
    return bgra;
}

TEST(c32bppDIB, NewAndDestroyedInstancesHoldNoImage)
{
    c32bppDIB dib;
    EXPECT_EQ(dib.Handle(), 0u);
    // A new instance has the same kind number as a blank image, 0, while a destroyed one has
    // imgError, -1. The kind alone therefore does not tell whether an image exists; Handle does.
    EXPECT_EQ(dib.ImageType(), 0);
    EXPECT_FALSE(dib.Alpha());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_TRUE(dib.BitsPointer().empty());
    dib.DestroyDIB();
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgError);
}

TEST(c32bppDIB, InitializeDIBMakesABlankImageOrNone)
{
    struct Case {
        std::int32_t width, height;
        bool made;
        std::int32_t madeWidth, madeHeight;
    };
    // A negative height gives its absolute value, as -5 gives 5, but a negative width is refused.
    // INT_MIN has no positive counterpart in 32 bits. 46341 squared is 2147488281, above the
    // largest signed 32-bit value even before the four bytes per pixel are counted.
    const Case cases[] = {
        {10, -5, true, 10, 5},      {3, 2, true, 3, 2},          {0, 5, false, 0, 0}, {5, 0, false, 0, 0},
        {-1, 5, false, 0, 0},       {46341, 46341, false, 0, 0}, // bytes beyond 2^31
        {8192, 8193, false, 0, 0},                               // one row beyond the pixel limit
        {10, INT_MIN, false, 0, 0}, {INT_MAX, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        c32bppDIB dib;
        ASSERT_TRUE(dib.InitializeDIB(4, 4)); // replaced or dropped by the next call
        // A kind that neither outcome may leave behind: success must turn it into imgBlank and
        // failure into imgError.
        dib.SetImageType(c32bppDIB::imgPNG);
        EXPECT_EQ(dib.InitializeDIB(c.width, c.height), c.made);
        EXPECT_EQ(dib.Handle() != 0, c.made);
        EXPECT_EQ(dib.Width(), c.madeWidth);
        EXPECT_EQ(dib.Height(), c.madeHeight);
        EXPECT_EQ(dib.Alpha(), c.made);
        EXPECT_EQ(dib.ImageType(), c.made ? c32bppDIB::imgBlank : c32bppDIB::imgError);
        if (c.made) {
            EXPECT_EQ(dib.scanWidth(), c.madeWidth * 4);
            EXPECT_EQ(dib.BitsPointer().size(), std::size_t(c.madeWidth * 4 * c.madeHeight));
            EXPECT_TRUE(allZero(dib.BitsPointer()));
        }
    }
}

TEST(c32bppDIB, EachImageHasItsOwnHandle)
{
    c32bppDIB dib;
    ASSERT_TRUE(dib.InitializeDIB(2, 2));
    const std::uintptr_t first = dib.Handle();
    // Same size as before, so a changed handle shows that it belongs to the image and not to its
    // dimensions.
    ASSERT_TRUE(dib.InitializeDIB(2, 2));
    EXPECT_NE(dib.Handle(), first);
    EXPECT_NE(dib.Handle(), 0u);
}

TEST(c32bppDIB, EraseDIBClearsPixelsAndResetsTheKind)
{
    c32bppDIB dib;
    dib.EraseDIB(); // without an image: nothing
    EXPECT_EQ(dib.ImageType(), 0);
    EXPECT_FALSE(dib.Alpha());

    ASSERT_TRUE(dib.InitializeDIB(3, 2));
    // Pixel, alpha flag and kind are all moved away from their blank values first, so that
    // EraseDIB has to reset each of them.
    putPixel(dib.StoredRow(1), 2, 0xFF102030);
    dib.SetAlpha(false);
    dib.SetImageType(c32bppDIB::imgBitmap);
    dib.EraseDIB();
    EXPECT_TRUE(allZero(dib.BitsPointer()));
    EXPECT_EQ(dib.ImageType(), c32bppDIB::imgBlank);
    EXPECT_TRUE(dib.Alpha());
}

TEST(c32bppDIB, SourceBytesLiveUntilTheImageIsDestroyed)
{
    c32bppDIB dib;
    // Starts with content to show that a call that returns false also empties its output.
    QByteArray out("stale");
    EXPECT_FALSE(dib.GetOrginalFormat(out));
    EXPECT_TRUE(out.isEmpty());

    // Bytes set on an instance without image survive the next InitializeDIB...
    dib.SetOriginalBytes("source");
    ASSERT_TRUE(dib.InitializeDIB(1, 1));
    EXPECT_TRUE(dib.GetOrginalFormat(out));
    EXPECT_EQ(out, "source");
    // ...and go with the image.
    dib.DestroyDIB();
    EXPECT_FALSE(dib.GetOrginalFormat(out));

    ASSERT_TRUE(dib.InitializeDIB(1, 1));
    dib.SetOriginalBytes("kept");
    // Setting empty bytes drops what was kept, even though the image itself stays.
    dib.SetOriginalBytes({});
    EXPECT_FALSE(dib.GetOrginalFormat(out));
}

TEST(c32bppDIB, OwnSurfaceIsKeptOrReleasedAsManageOwnDCSays)
{
    c32bppDIB dib;
    EXPECT_EQ(dib.LoadDIBinDC(true), nullptr); // no image

    ASSERT_TRUE(dib.InitializeDIB(4, 3));
    dib.ManageOwnDC(true);
    DrawSurface* dc = dib.LoadDIBinDC(true);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dib.LoadDIBinDC(true), dc); // selected once
    ASSERT_NE(dc->image(), nullptr);
    {
        // The painter lives in its own block because it must finish before the pixels are read and
        // the image is selected out.
        QPainter painter(dc->image());
        painter.fillRect(0, 0, 4, 1, QColor(0, 0, 255)); // the picture's top row
    }
    EXPECT_EQ(pixelAt(dib.Row(0), 3), 0xFF0000FFu);
    // In a picture three rows high, stored row 2 is the top row, so it shows the same blue pixel
    // as Row(0).
    EXPECT_EQ(pixelAt(dib.StoredRow(2), 3), 0xFF0000FFu);

    EXPECT_EQ(dib.LoadDIBinDC(false), nullptr);
    EXPECT_EQ(dc->image(), nullptr); // selected out, surface kept
    EXPECT_EQ(dib.LoadDIBinDC(true), dc);
    EXPECT_EQ(dc->image(), &dib.Image());

    // From here on dc may point to a released surface and is not used again. The new pointer is
    // not compared with it, since an allocator may hand out the same address twice.
    dib.ManageOwnDC(false); // selects out and releases
    EXPECT_FALSE(dib.ManageOwnDC());
    DrawSurface* fresh = dib.LoadDIBinDC(true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->image(), &dib.Image());
    dib.LoadDIBinDC(false);

    dib.ManageOwnDC(true);
    ASSERT_NE(dib.LoadDIBinDC(true), nullptr);
    dib.DestroyDIB(); // drops the surface even while managed
    // Destroying the image leaves the setting itself on; what is gone is the image that a surface
    // could select.
    EXPECT_TRUE(dib.ManageOwnDC());
    EXPECT_EQ(dib.LoadDIBinDC(true), nullptr);
}

TEST(c32bppDIB, WritingDoesNotReachSharedCopies)
{
    c32bppDIB dib;
    ASSERT_TRUE(dib.InitializeDIB(2, 2));
    // QImage copies share their pixels until one side writes. The bitmap has to detach before it
    // hands out writable memory, or the two writes below would show up in this copy.
    const QImage before = dib.Image();
    putPixel(dib.StoredRow(0), 0, 0xFFFFFFFF);
    // Byte 4 is the blue of the second pixel in the top row, while stored row 0 above was the
    // bottom row. Both writable views are covered this way.
    dib.BitsPointer()[4] = 7;
    EXPECT_EQ(before.pixel(0, 1), 0u);
    EXPECT_EQ(before.constBits()[4], 0);
    EXPECT_EQ(pixelAt(dib.Row(1), 0), 0xFFFFFFFFu);
}

TEST(c32bppDIB, StoredRowsCountFromTheBottom)
{
    c32bppDIB dib;
    ASSERT_TRUE(dib.InitializeDIB(3, 4));
    // A row number outside the picture gives an empty span, on both sides of the range.
    EXPECT_TRUE(dib.StoredRow(-1).empty());
    EXPECT_TRUE(dib.StoredRow(4).empty());
    EXPECT_TRUE(dib.Row(4).empty());
    EXPECT_EQ(dib.StoredRow(0).size(), 12u);
    EXPECT_EQ(dib.StoredRow(0).data(), dib.Row(3).data());
    EXPECT_EQ(dib.StoredRow(3).data(), dib.BitsPointer().data()); // memory is top row first

    // A pixel in stored row 0 is the bottom row of the drawn picture...
    const std::uint32_t red = 0xFFFF0000; // B 0, G 0, R 255, A 255
    putPixel(dib.StoredRow(0), 1, red);
    QImage canvas(3, 4, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, dib.Image());
    }
    EXPECT_EQ(canvas.pixel(1, 3), red);
    EXPECT_EQ(canvas.pixel(1, 0), 0u);

    // ...the pixel GetPixel finds on the bottom row...
    std::int32_t alpha = 0;
    // GetPixel gives red in the low byte, so the stored 0xFFFF0000 comes back as 0x0000FF, with
    // alpha returned apart.
    EXPECT_EQ(dib.GetPixel(1, 3, alpha), 0x0000FF);
    EXPECT_EQ(alpha, 255);

    // ...and in the first data row of the picture saved as a BMP.
    QByteArray bmp;
    ASSERT_TRUE(dib.SaveToStream(bmp)); // 32 bits: the image has alpha
    // The BMP file header takes 14 bytes and the info header 40. Rows of 3 pixels at 32 bits are
    // 12 bytes and need no padding.
    constexpr int dataOffset = 54;
    ASSERT_EQ(bmp.size(), dataOffset + 4 * 12);
    std::uint32_t firstDataRowPixel = 0;
    // The extra 4 skips pixel 0, because the red pixel is at x = 1. A BMP with positive height
    // starts with its bottom row.
    std::memcpy(&firstDataRowPixel, bmp.constData() + dataOffset + 4, 4);
    EXPECT_EQ(firstDataRowPixel, red);
}

TEST(c32bppDIB, ImageTypeCodesAreTheStoredNumbers)
{
    // The numbers are written out so that a renumbered constant fails here. Code that uses bare
    // numbers, like the icon test below, depends on them.
    const std::pair<std::int32_t, std::int32_t> codes[] = {
        {c32bppDIB::imgError, -1},   {c32bppDIB::imgBlank, 0},       {c32bppDIB::imgBitmap, 1},
        {c32bppDIB::imgWMF, 2},      {c32bppDIB::imgIcon, 3},        {c32bppDIB::imgEMF, 4},
        {c32bppDIB::imgCursor, 5},   {c32bppDIB::imgBmpARGB, 6},     {c32bppDIB::imgBmpPARGB, 7},
        {c32bppDIB::imgIconARGB, 8}, {c32bppDIB::imgGIF, 9},         {c32bppDIB::imgPNG, 10},
        {c32bppDIB::imgPNGicon, 11}, {c32bppDIB::imgCursorARGB, 12}, {c32bppDIB::imgCheckerBoard, 64},
    };
    c32bppDIB dib;
    for (const auto& [code, number] : codes) {
        EXPECT_EQ(code, number);
        dib.SetImageType(code);
        EXPECT_EQ(dib.ImageType(), number);
    }
}

TEST(c32bppDIB, SourceIconSizesListsAnIconWithoutSourceBytes)
{
    c32bppDIB dib;
    std::vector<c32bppDIB::IconSize> sizes;
    EXPECT_EQ(dib.SourceIconSizes(sizes), 0);
    ASSERT_TRUE(dib.InitializeDIB(16, 24));
    dib.SetImageType(c32bppDIB::imgBitmap);
    EXPECT_EQ(dib.SourceIconSizes(sizes), 0);
    // These are imgIcon, imgCursor, imgIconARGB, imgPNGicon and imgCursorARGB. Other kinds, such
    // as the bitmap tried above, list nothing.
    for (std::int32_t iconKind : {3, 5, 8, 11, 12}) {
        dib.SetImageType(iconKind);
        ASSERT_EQ(dib.SourceIconSizes(sizes), 1) << iconKind;
        // Without source bytes the one entry describes the image itself: its own size at 32 bits,
        // with -1 as the colour count.
        EXPECT_EQ(sizes.front(), (c32bppDIB::IconSize{16, 24, 32, -1}));
    }
}

struct IconEntry {
    int width, height, bits;
};

// Appends the low count bytes of value, lowest first: 40 in 4 bytes becomes 28 00 00 00 in hex.
// The shift limits count to 4.
void appendLe(QByteArray& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Rows are padded to whole 32-bit units. 16 pixels at 1 bit need 2 bytes and take 4; 48 pixels at
// 24 bits take 144.
int rowBytes(int bits, int width) { return ((width * bits + 31) / 32) * 4; }

// An icon file of blank bitmap entries: directory, then per entry a 40-byte
// header, its colour table, colour rows and AND mask.
QByteArray iconFile(const std::vector<IconEntry>& entries)
{
    QByteArray file;
    appendLe(file, 0, 2);
    appendLe(file, 1, 2);
    appendLe(file, static_cast<std::uint32_t>(entries.size()), 2);
    std::vector<QByteArray> images;
    for (const IconEntry& e : entries) {
        QByteArray image;
        appendLe(image, 40, 4);
        appendLe(image, static_cast<std::uint32_t>(e.width), 4);
        // An icon's header counts the colour rows and the mask rows together, so the height is
        // doubled.
        appendLe(image, static_cast<std::uint32_t>(e.height * 2), 4);
        appendLe(image, 1, 2);
        appendLe(image, static_cast<std::uint32_t>(e.bits), 2);
        // The fields above fill 16 bytes; 24 zeros complete the 40-byte header.
        image.append(24, '\0');
        // Four bytes for each of the 2^bits colours: 8 bytes at 1 bit, 1024 at 8 bits. Deeper
        // entries have no table.
        const int tableBytes = e.bits <= 8 ? 4 << e.bits : 0;
        image.append(tableBytes + (rowBytes(e.bits, e.width) + rowBytes(1, e.width)) * e.height, '\0');
        images.push_back(image);
    }
    // The first image follows the 6-byte header and one 16-byte directory record per entry, at 102
    // for six entries. Every offset must match the order in which the images are appended at the
    // end.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IconEntry& e = entries[i];
        // One byte cannot hold 256, so the mask turns it into 0, which stands for 256 in an icon
        // directory. The full size is in the image header.
        appendLe(file, static_cast<std::uint32_t>(e.width & 0xFF), 1);
        appendLe(file, static_cast<std::uint32_t>(e.height & 0xFF), 1);
        appendLe(file, 0, 2);
        appendLe(file, 1, 2);
        appendLe(file, static_cast<std::uint32_t>(e.bits), 2);
        appendLe(file, static_cast<std::uint32_t>(images[i].size()), 4);
        appendLe(file, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const QByteArray& image : images)
        file += image;
    return file;
}

TEST(c32bppDIB, SourceIconSizesListsTheKeptIconFile)
{
    c32bppDIB dib;
    ASSERT_TRUE(dib.InitializeDIB(32, 32));
    dib.SetImageType(c32bppDIB::imgIcon);
    // The kept file decides the listing: six entries come back although the instance itself holds
    // one 32 x 32 image.
    dib.SetOriginalBytes(
        iconFile({{16, 16, 1}, {16, 16, 4}, {32, 32, 8}, {32, 32, 16}, {48, 48, 24}, {256, 256, 32}}));
    std::vector<c32bppDIB::IconSize> sizes;
    ASSERT_EQ(dib.SourceIconSizes(sizes), 6);
    const std::vector<c32bppDIB::IconSize> expected = {
        {16, 16, 1, 2},
        {16, 16, 4, 16},
        {32, 32, 8, 256},
        {32, 32, 16, 0xFFFF00},
        {48, 48, 24, static_cast<std::int32_t>(0xFF000000u)},
        {256, 256, 32, -1},
    };
    EXPECT_EQ(sizes, expected);

    // Kept bytes that cannot be read as an icon give an empty list; the size of the image does not
    // step in for them.
    dib.SetOriginalBytes(QByteArray(100, 'x')); // kept bytes that are no icon file
    EXPECT_EQ(dib.SourceIconSizes(sizes), 0);
}

TEST(c32bppDIB, CapabilityFlagsGateTheRoutes)
{
    c32bppDIB modern;
    EXPECT_TRUE(modern.isAlphaBlendFriendly());
    EXPECT_TRUE(modern.isGDIplusEnabled());
    EXPECT_TRUE(modern.HighQualityInterpolation());
    modern.isAlphaBlendFriendly(false);
    EXPECT_FALSE(modern.isAlphaBlendFriendly());
    modern.isAlphaBlendFriendly(true);
    EXPECT_TRUE(modern.isAlphaBlendFriendly());
    modern.isGDIplusEnabled(false);
    EXPECT_FALSE(modern.isGDIplusEnabled());
    // HighQualityInterpolation does not follow the switch, but it is false for an instance that
    // was barred from the start, as below.
    EXPECT_TRUE(modern.HighQualityInterpolation()); // nothing else changes

    c32bppDIB withoutBlend(0);
    // What the constructor argument leaves out cannot be switched on later; the setter is ignored.
    withoutBlend.isAlphaBlendFriendly(true);
    EXPECT_FALSE(withoutBlend.isAlphaBlendFriendly());

    c32bppDIB barred(c32bppDIB::ImagingServiceBarred);
    EXPECT_FALSE(barred.isGDIplusEnabled());
    EXPECT_FALSE(barred.HighQualityInterpolation());
}

TEST(c32bppDIB, ZlibIsAskedForOnEachRead)
{
    // The instance exists before the switch changes, so an answer stored at construction would
    // fail in the block below.
    const c32bppDIB dib;
    EXPECT_TRUE(dib.isZlibEnabled());
    {
        const test::ScopedImagingSwitches none({.zlib = ZlibAvailability::Absent});
        EXPECT_FALSE(dib.isZlibEnabled());
    }
    EXPECT_TRUE(dib.isZlibEnabled());
}

TEST(c32bppDIB, ImagingServiceThatCannotStartStaysOff)
{
    // Held in an optional so that it can be constructed while the service is absent and still be
    // used after the switch is restored.
    std::optional<c32bppDIB> dib;
    {
        const test::ScopedImagingSwitches absent({.servicePresent = false});
        dib.emplace();
        EXPECT_FALSE(dib->isGDIplusEnabled());
        EXPECT_FALSE(dib->HighQualityInterpolation());
    }
    // The failed start is not final: with the service back, asking for it again succeeds.
    dib->isGDIplusEnabled(true);
    EXPECT_TRUE(dib->isGDIplusEnabled());
}

} // namespace
