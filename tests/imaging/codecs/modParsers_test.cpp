/*
 * Exercises helpers for row sizes, byte order, address arithmetic, alpha classification, files,
 * pictures and library lookup. The arithmetic and alpha checks run from tables of inputs and
 * expected results. The file checks share a fixture with a temporary directory, and read back
 * through plain QFile what the routines left on disk. The picture checks encode a small generated
 * image in memory, sometimes alter its bytes, and decode it again; a Handle of 0 means that the
 * picture was refused.
 */
#include "imaging/codecs/GifWriter.h"
#include "imaging/codecs/modParsers.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

using namespace tavimo;

namespace {

// A row's bits are rounded up to a multiple of 32: 3 pixels of 24 bits are 72 bits, which take 96
// bits or 12 bytes, and 9 pixels of 1 bit still take 4 bytes.
TEST(RowBytes, PadsRowsToFourBytes)
{
    struct Case {
        std::uint32_t bits;
        std::int32_t width;
        std::int64_t expected;
    };
    const Case cases[] = {
        {24, 3, 12},
        {1, 9, 4},
        {32, 5, 20},
        {8, 0, 0},
        {4, 1, 4},
        {24 + 256, 3, 12},                            // only the low byte of the bit count counts
        {32, INT32_MAX, std::int64_t{INT32_MAX} * 4}, // no 32-bit wrap
    };
    for (const Case& c : cases)
        EXPECT_EQ(modParsers::RowBytes(c.bits, c.width), c.expected) << c.bits << " x " << c.width;
}

// INT32_MIN is 0x80000000, which reversed is 0x00000080 or 128, so the sign bit has to move like
// the other bits and must not be smeared by a signed shift.
TEST(SwapBytes32, ReversesTheFourBytes)
{
    struct Case {
        std::int32_t value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {0x01020304, 0x04030201},
        {INT32_MIN, 128},
        {-1, -1},
        {0, 0},
        {0x000000FF, static_cast<std::int32_t>(0xFF000000u)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modParsers::SwapBytes32(c.value), c.expected) << std::hex << c.value;
}

// A sum that leaves the address range gives 0 and does not wrap: top - 15 + 32 passes the top, and
// 10 - 20 falls below zero. Crossing the 2 GB line is an ordinary addition, because addresses are
// unsigned.
TEST(AddToAddress, StaysInsideTheAddressRange)
{
    constexpr std::uintptr_t top = std::numeric_limits<std::uintptr_t>::max();
    constexpr std::uintptr_t twoGB = std::uintptr_t{1} << 31;
    EXPECT_EQ(modParsers::AddToAddress(top - 15, 32), 0u);
    EXPECT_EQ(modParsers::AddToAddress(twoGB - 16, 32), twoGB + 16);
    EXPECT_EQ(modParsers::AddToAddress(1234, 0), 1234u);
    EXPECT_EQ(modParsers::AddToAddress(10, -20), 0u);
    EXPECT_EQ(modParsers::AddToAddress(30, -20), 10u);
    // The most negative offset has no positive counterpart in its own type, so its size must be
    // worked out unsigned. The expected value takes 2^63 off the top, which needs 64-bit
    // addresses.
    EXPECT_EQ(modParsers::AddToAddress(top, std::numeric_limits<std::intptr_t>::min()),
              top - (std::uintptr_t{1} << 63));
}

struct Pixel {
    std::uint8_t b, g, r, a;
};

// Lays the fields out one by one as blue, green, red, alpha, the byte order in which ClassifyAlpha
// gets its buffer.
std::vector<std::uint8_t> bytesOf(const std::vector<Pixel>& pixels)
{
    std::vector<std::uint8_t> bytes;
    for (const Pixel& p : pixels)
        bytes.insert(bytes.end(), {p.b, p.g, p.r, p.a});
    return bytes;
}

// The slot goes in as 0 to ask for a scan or -1 to skip it, and comes back as the type found: 1
// for no alpha, 6 for straight, 7 for premultiplied. The return value is true for 6 and 7. With
// convert set, type 1 is made opaque, type 6 is premultiplied and type 7 stays as it is; without
// it the bytes must not change.
TEST(ClassifyAlpha, DecidesAbsentPremultipliedOrStraight)
{
    struct Case {
        const char* name;
        std::vector<Pixel> pixels;
        std::int32_t slot;
        bool hasAlpha;
        std::int32_t type;
        // Premultiplying multiplies by alpha / 255 and drops the fraction: at alpha 100, 200 gives
        // 78.4 and becomes 78, while 10 gives 3.9 and becomes 3.
        std::vector<Pixel> converted;
    };
    // Premultiplied data cannot hold a colour above its alpha, so one such pixel decides for
    // straight: 40 over alpha 0, or 200 over alpha 100. Colour under alpha 0 comes both before and
    // after an opaque pixel, since the order must not matter. If alpha is 0 throughout, or 255
    // throughout, the picture counts as having none.
    const std::vector<Case> cases = {
        {"all alpha 0 with colour",
         {{10, 20, 30, 0}, {0, 0, 0, 0}},
         0,
         false,
         1,
         {{10, 20, 30, 255}, {0, 0, 0, 255}}},
        {"all alpha 0, no colour",
         {{0, 0, 0, 0}, {0, 0, 0, 0}},
         0,
         false,
         1,
         {{0, 0, 0, 255}, {0, 0, 0, 255}}},
        {"all opaque",
         {{1, 2, 3, 255}, {200, 100, 50, 255}},
         0,
         false,
         1,
         {{1, 2, 3, 255}, {200, 100, 50, 255}}},
        {"coloured transparent before opaque",
         {{40, 0, 0, 0}, {1, 2, 3, 255}, {100, 100, 100, 128}},
         0,
         true,
         6,
         {{0, 0, 0, 0}, {1, 2, 3, 255}, {50, 50, 50, 128}}},
        {"coloured transparent after opaque",
         {{1, 2, 3, 255}, {0, 0, 9, 0}},
         0,
         true,
         6,
         {{1, 2, 3, 255}, {0, 0, 0, 0}}},
        {"colour above its alpha",
         {{0, 0, 0, 0}, {200, 10, 10, 100}},
         0,
         true,
         6,
         {{0, 0, 0, 0}, {78, 3, 3, 100}}},
        {"valid premultiplied",
         {{0, 0, 0, 0}, {64, 0, 128, 128}, {5, 6, 7, 255}},
         0,
         true,
         7,
         {{0, 0, 0, 0}, {64, 0, 128, 128}, {5, 6, 7, 255}}},
        {"slot -1: no scan",
         {{40, 0, 0, 0}, {64, 0, 128, 128}},
         -1,
         false,
         1,
         {{40, 0, 0, 255}, {64, 0, 128, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool convert : {false, true}) {
            std::vector<std::uint8_t> bytes = bytesOf(c.pixels);
            // ClassifyAlpha overwrites the slot and may change the bytes, so each run starts from
            // fresh copies of both.
            std::int32_t slot = c.slot;
            EXPECT_EQ(modParsers::ClassifyAlpha(bytes, convert, slot), c.hasAlpha);
            EXPECT_EQ(slot, c.type);
            EXPECT_EQ(bytes, bytesOf(convert ? c.converted : c.pixels)) << "convert " << convert;
        }
    }
}

// gtest builds a new fixture object for each test, so no file carries over from one test to the
// next, and QTemporaryDir removes the directory when the object goes.
class FileRoutines : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // The QFile destructor closes the file on return, so the bytes are flushed before the caller
    // opens the same path.
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // The owner's permission bits (the "user" bits say what the running user
    // may do, which for root is everything).
    static QFileDevice::Permissions ownerBits(const QString& file)
    {
        return QFile::permissions(file)
            & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A file that cannot be opened reads as empty, so comparing with non-empty text also fails
    // when the file is missing.
    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(FileRoutines, OpenForReadingNeedsAnExistingRegularFile)
{
    EXPECT_EQ(modParsers::OpenFileHandle(path("missing.png"), true), nullptr);
    // Existing is not enough: a directory is refused just like a missing file.
    EXPECT_EQ(modParsers::OpenFileHandle(dir_.path(), true), nullptr);
    EXPECT_EQ(modParsers::OpenFileHandle(QString(), true), nullptr);

    write(path("a.bin"), "abc");
    auto file = modParsers::OpenFileHandle(path("a.bin"), true);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->readAll(), "abc");
}

TEST_F(FileRoutines, OpenForWritingCreatesOrReplacesOnCommit)
{
    auto created = modParsers::OpenFileHandle(path("new.png"), false);
    ASSERT_NE(created, nullptr);
    created->write("fresh");
    EXPECT_TRUE(modParsers::CommitFileHandle(*created));
    EXPECT_EQ(read(path("new.png")), "fresh");

    // Hidden by its dot-name and private by its permissions: both survive.
    const QString hidden = path(".hidden.png");
    write(hidden, "old contents");
    ASSERT_TRUE(QFile::setPermissions(hidden, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    auto replaced = modParsers::OpenFileHandle(hidden, false);
    ASSERT_NE(replaced, nullptr);
    replaced->write("new");
    EXPECT_TRUE(modParsers::CommitFileHandle(*replaced));
    EXPECT_EQ(read(hidden), "new");
    EXPECT_EQ(ownerBits(hidden), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // ownerBits masks out everyone but the owner, so group and others are checked here; a
    // replacement made with default permissions could let them read a private file.
    EXPECT_EQ(QFile::permissions(hidden) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(FileRoutines, AnUncommittedWriteLeavesTheOldFile)
{
    write(path("keep.png"), "precious");
    {
        // The inner scope destroys the handle without CommitFileHandle before the file is read
        // back. What was written must then be discarded, and the old content must not have been
        // truncated by the open.
        auto file = modParsers::OpenFileHandle(path("keep.png"), false);
        ASSERT_NE(file, nullptr);
        file->write("half");
    }
    EXPECT_EQ(read(path("keep.png")), "precious");
}

TEST_F(FileRoutines, AReadOnlyFileIsNotOpenedForWriting)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    write(path("ro.png"), "locked");
    ASSERT_TRUE(QFile::setPermissions(path("ro.png"), QFileDevice::ReadOwner));
    EXPECT_EQ(modParsers::OpenFileHandle(path("ro.png"), false), nullptr);
    EXPECT_EQ(read(path("ro.png")), "locked");
}

TEST_F(FileRoutines, DeleteFileForcedRemovesReadOnlyFiles)
{
    write(path("ro.tmp"), "x");
    ASSERT_TRUE(QFile::setPermissions(path("ro.tmp"), QFileDevice::ReadOwner));
    EXPECT_TRUE(modParsers::TestFileExists(path("ro.tmp")));
    EXPECT_TRUE(modParsers::DeleteFileForced(path("ro.tmp")));
    EXPECT_FALSE(modParsers::TestFileExists(path("ro.tmp")));
    // The file is already gone, so true from DeleteFileForced means that something was really
    // removed.
    EXPECT_FALSE(modParsers::DeleteFileForced(path("ro.tmp")));
}

TEST_F(FileRoutines, DeleteFileForcedRemovesALinkNotItsTarget)
{
    write(path("target"), "x");
    ASSERT_TRUE(QFile::setPermissions(path("target"), QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::link(path("target"), path("link")));
    EXPECT_TRUE(modParsers::DeleteFileForced(path("link")));
    // QFileInfo::exists follows links, so false shows that the link is gone only as long as the
    // target is still there; the permission check that follows confirms that.
    EXPECT_FALSE(QFileInfo::exists(path("link")));
    // Changing permissions through a link acts on its target, so a forced delete that first made
    // the link writable would alter this file.
    EXPECT_EQ(ownerBits(path("target")), QFileDevice::ReadOwner);
}

// Qt writes every format but GIF; giflib (through our writer) writes that.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The string_view makes this a comparison of characters; two plain char pointers would be
    // compared by address.
    const bool written = std::string_view(format) == "gif" ? GifWriter::write(image, buffer)
                                                           : image.save(&buffer, format);
    EXPECT_TRUE(written) << format;
    return bytes;
}

// The single blue pixel at the top-left lets a test notice a picture that was decoded flipped or
// from the wrong offset.
QImage sample(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 10));
    image.setPixel(0, 0, qRgb(0, 0, 255));
    return image;
}

TEST(PictureFromBytes, ReadsWhatThePlatformLoaderRead)
{
    struct Case {
        const char* format;
        int type;
    };
    const Case cases[] = {{"bmp", StdPicture::Bitmap},
                          {"jpeg", StdPicture::Bitmap},
                          {"gif", StdPicture::Bitmap},
                          {"ico", StdPicture::Icon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const QByteArray bytes = encoded(sample(48, 24), c.format);
        const StdPicture picture = modParsers::PictureFromBytes(bytes, 0, bytes.size());
        ASSERT_NE(picture.Handle(), 0u);
        EXPECT_EQ(picture.Type(), c.type);
        EXPECT_EQ(picture.image().size(), QSize(48, 24));
        EXPECT_EQ(picture.Width(), 1270); // 48 pixels at 96 per inch, in 0.01 mm
        // By the same rule, 24 pixels are a quarter of an inch, and a quarter of 2540 is 635.
        EXPECT_EQ(picture.Height(), 635);
    }
}

// Icon and cursor files share one directory layout and differ in the type at byte 2, which is 1
// for an icon, so patching one byte is enough. The picture still reports itself as an Icon.
TEST(PictureFromBytes, ReadsCursors)
{
    QByteArray cursor = encoded(sample(32, 32), "ico");
    cursor[2] = 2; // the directory's type: a cursor file
    const StdPicture picture = modParsers::PictureFromBytes(cursor, 0, cursor.size());
    ASSERT_NE(picture.Handle(), 0u);
    EXPECT_EQ(picture.Type(), StdPicture::Icon);
}

TEST(PictureFromBytes, ReadsOnlyTheGivenRange)
{
    const QByteArray bmp = encoded(sample(5, 3), "bmp");
    const QByteArray padded = QByteArray("junk!") + bmp + QByteArray("tail");
    const StdPicture picture = modParsers::PictureFromBytes(padded, 5, bmp.size());
    ASSERT_NE(picture.Handle(), 0u);
    EXPECT_EQ(picture.image().pixel(0, 0), qRgb(0, 0, 255));

    // Refused in turn: a range that starts on the junk before the header, a negative offset, a
    // length that runs 5 bytes past the end, an empty range at the very end, and a range that
    // stops halfway through the bitmap.
    EXPECT_EQ(modParsers::PictureFromBytes(padded, 0, bmp.size()).Handle(), 0u);
    EXPECT_EQ(modParsers::PictureFromBytes(padded, -1, 10).Handle(), 0u);
    EXPECT_EQ(modParsers::PictureFromBytes(padded, 5, padded.size()).Handle(), 0u);
    EXPECT_EQ(modParsers::PictureFromBytes(padded, padded.size(), 0).Handle(), 0u);
    EXPECT_EQ(modParsers::PictureFromBytes(padded, 5, bmp.size() / 2).Handle(), 0u); // truncated
}

// The PNG and TIFF bytes are complete and well formed, so the refusal depends on the format and
// not on damage.
TEST(PictureFromBytes, RefusesFormatsOfOtherRoutesAndJunk)
{
    for (const char* format : {"png", "tiff"}) {
        const QByteArray bytes = encoded(sample(8, 8), format);
        EXPECT_EQ(modParsers::PictureFromBytes(bytes, 0, bytes.size()).Handle(), 0u) << format;
    }
    const QByteArray junk(300, '\x5A');
    EXPECT_EQ(modParsers::PictureFromBytes(junk, 0, junk.size()).Handle(), 0u);
}

TEST(PictureFromBytes, RefusesPicturesBeyondThePixelLimit)
{
    // A 24-bit BMP header claiming 30000 x 30000 pixels over a few bytes.
    QByteArray bmp = encoded(sample(4, 4), "bmp");
    // BMP header fields are little-endian, so the low byte goes first: 30000 is 0x7530 and is
    // stored as 30 75 00 00.
    auto put32 = [&bmp](int at, std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // Offsets 18 and 22 hold the width and the height in a BMP file, which together now claim 900
    // million pixels.
    put32(18, 30000);
    put32(22, 30000);
    EXPECT_EQ(modParsers::PictureFromBytes(bmp, 0, bmp.size()).Handle(), 0u);
}

TEST(PictureFromHandle, WrapsBitmapsAndIcons)
{
    const QImage image = sample(96, 48);
    const StdPicture bitmap = modParsers::PictureFromHandle(image, StdPicture::Bitmap);
    ASSERT_NE(bitmap.Handle(), 0u);
    EXPECT_EQ(bitmap.Type(), StdPicture::Bitmap);
    // 96 pixels at 96 per inch are one inch, or 2540 hundredths of a millimetre; the height is
    // half of that.
    EXPECT_EQ(bitmap.Width(), 2540);
    EXPECT_EQ(bitmap.Height(), 1270);
    EXPECT_EQ(modParsers::PictureFromHandle(image, StdPicture::Icon).Type(), StdPicture::Icon);
    // A pixel image cannot be wrapped as a metafile, and a null image has nothing to wrap; both
    // give an empty picture.
    EXPECT_EQ(modParsers::PictureFromHandle(image, StdPicture::Metafile).Handle(), 0u);
    EXPECT_EQ(modParsers::PictureFromHandle(QImage(), StdPicture::Bitmap).Handle(), 0u);
}

// A missing routine and a library that cannot be loaded give the same plain false, so the caller
// cannot tell the two apart.
TEST(DllHasRoutine, LooksTheRoutineUp)
{
    EXPECT_TRUE(modParsers::DllHasRoutine("libz.so.1", "crc32"));
    EXPECT_FALSE(modParsers::DllHasRoutine("libz.so.1", "NoSuchRoutine"));
    EXPECT_FALSE(modParsers::DllHasRoutine("libno-such-library.so", "crc32"));
    EXPECT_FALSE(modParsers::DllHasRoutine("", "crc32"));
}

} // namespace
