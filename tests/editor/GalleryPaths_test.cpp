/*
 * Tests the mapping between short gallery keys, such as "Animal7", and picture files under a
 * program folder. ResolveGalleryPath turns a key into a path, GalleryKeyOf turns a path back into
 * a key, and LocateStoredPicture finds the present file for a key or an old path. Some tests use a
 * program folder without a gallery, where only the text rules count; others use the shipped
 * pictures or a temporary tree, where the letter case on disk matters. Input that matches no rule
 * comes back unchanged from the first and third, and as an empty string from the second.
 */
#include "editor/GalleryPaths.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tavimo;
using namespace tavimo::GalleryPaths;

namespace {

// A program folder with no gallery at all: resolution is pure text.
const QString App = QStringLiteral("/opt/app");

// The meaning of expected depends on the test: a path after App when resolving, a whole key or ""
// for none when writing back, and unused when locating stored pictures.
struct Case {
    const char* value;
    const char* expected; // after App; nullptr: unchanged
};

TEST(GalleryPathsTest, ResolvesTheKeyTable)
{
    // A key is a word plus an index from 0 to 100 without leading zeros. "Other25" can be split as
    // Other + 25 or Other2 + 5; the smaller index wins, giving "Other 2/other (5)". "Other3100"
    // has only Other3 + 100 in range, and "Other2101" has no split in range, so it stays as it is.
    // Lower-case "other25" is index 25 of the first folder, and the dot in "other2.5" names the
    // second. BG9 is a .gif while BG8 and BG19 are .jpg, so that exception hangs on the whole
    // index.
    const Case cases[] = {
        {"Animal7", "/gallery/Objects/Animal/Animal (7).png"},
        {"Animal0", "/gallery/Objects/Animal/Animal (0).png"},
        {"Animal100", "/gallery/Objects/Animal/Animal (100).png"},
        {"Animal101", nullptr},
        {"Animal07", nullptr},
        {"animal7", nullptr},
        {"Animal7 ", nullptr},
        {"Animal", nullptr},
        {"Animal-7", nullptr},
        {"Computer3", "/gallery/Objects/computer/Computer (3).png"},
        {"Frame12", "/gallery/Objects/Frames/Frame (12).png"},
        {"HOUSE1", "/gallery/Objects/HOUSE/HOUSE (1).png"},
        {"Nature4", "/gallery/Nature/Nature (4).jpg"},
        {"BG9", "/gallery/Objects/Backgrounds/BG (9).gif"},
        {"BG8", "/gallery/Objects/Backgrounds/BG (8).jpg"},
        {"BG19", "/gallery/Objects/Backgrounds/BG (19).jpg"},
        {"BG Template3", "/gallery/BG Template/3.GIF"},
        {"BG-3", "/gallery/BG Template/BG-3.jpg"},
        {"BGTop-3", "/gallery/BG Template/BGTop-3.jpg"},
        {"other5", "/gallery/Objects/Other/other (5).png"},
        {"Other5", "/gallery/Objects/Other/other (5).png"},
        {"other25", "/gallery/Objects/Other/other (25).png"},
        // The smaller index first, then the row order.
        {"Other25", "/gallery/Objects/Other 2/other (5).png"},
        {"Other20", "/gallery/Objects/Other 2/other (0).png"},
        {"Other2", "/gallery/Objects/Other/other (2).png"},
        {"other2.5", "/gallery/Objects/Other 2/other (5).png"},
        {"Other35", "/gallery/Objects/Other 3/other (5).png"},
        {"other3.100", "/gallery/Objects/Other 3/other (100).png"},
        {"Other3100", "/gallery/Objects/Other 3/other (100).png"},
        {"Other2101", nullptr},
        {"KAVENORIX-Logo", "/Gallery/Pic/KAVENORIX-Logo.png"},
        {"KAVENORIX-Logo1", nullptr},
        {"/home/me/pictures/Animal7", nullptr},
        {"C:\\pictures\\cat.png", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        const QString expected = c.expected ? App + QString::fromUtf8(c.expected) : value;
        EXPECT_EQ(ResolveGalleryPath(value, App), expected) << c.value;
    }
}

// Every key word with every index lands under the gallery folder, and the
// key written back for that file reads as the same file again.
TEST(GalleryPathsTest, EveryKeyResolvesUnderTheGalleryAndWritesBack)
{
    const char* words[] = {"Animal", "Art",     "besmellah", "Car",        "Civic",  "Clock", "Computer",
                           "Floral", "Flower",  "Frame",     "Happy",      "HOUSE",  "Iran",  "Islamic",
                           "Kids",   "Love",    "mobile",    "Music",      "other",  "Other", "other2.",
                           "Other2", "other3.", "Other3",    "Sports",     "Tazhib", "Tree",  "Nature",
                           "BG-",    "BGTop-",  "BG",        "BG Template"};
    for (const char* word : words) {
        // Both ends of the range are included, so index 0 is a valid key too.
        for (int i = 0; i <= LastKeyIndex; ++i) {
            const QString key = QString::fromUtf8(word) + QString::number(i);
            const QString path = ResolveGalleryPath(key, App);
            ASSERT_TRUE(path.startsWith(App + QStringLiteral("/gallery/"), Qt::CaseInsensitive))
                << qPrintable(key);
            ASSERT_FALSE(path.contains(QStringLiteral(".."))) << qPrintable(key);
            ASSERT_FALSE(path.contains(u'\\')) << qPrintable(key);
            const QString back = GalleryKeyOf(path, App);
            ASSERT_FALSE(back.isEmpty()) << qPrintable(key);
            // Paths are compared, not keys, because several keys can name one file: "Other25"
            // resolves to "Other 2/other (5).png", which is written back as "other2.5".
            ASSERT_EQ(ResolveGalleryPath(back, App), path)
                << qPrintable(key) << " wrote back " << qPrintable(back);
        }
    }
    EXPECT_EQ(GalleryKeyOf(App + QStringLiteral("/Gallery/Pic/KAVENORIX-Logo.png"), App),
              QStringLiteral("KAVENORIX-Logo"));
}

TEST(GalleryPathsTest, KeysAreWrittenBackOnlyForGalleryFiles)
{
    // An empty expected value means the path has no key. Letter case is ignored, but the extension
    // must fit the index, so BG (9).jpg has none, and a path through ".." is refused even where it
    // leads to a gallery picture. Other (25) is written as "other25", since "Other25" would read
    // as another file.
    const Case cases[] = {
        {"/opt/app/gallery/Objects/Animal/Animal (7).png", "Animal7"},
        {"/opt/app/GALLERY/objects/animal/animal (7).PNG", "Animal7"},
        {"/opt/app/gallery/Objects/Other/other (25).png", "other25"},
        {"/opt/app/gallery/Objects/Other 2/other (5).png", "other2.5"},
        {"/opt/app/gallery/Objects/Backgrounds/BG (9).gif", "BG9"},
        {"/opt/app/gallery/Objects/Backgrounds/BG (9).jpg", ""},
        {"/opt/app/gallery/Objects/Animal/Animal (101).png", ""},
        {"/opt/app/gallery/Objects/Animal/../Animal/Animal (7).png", ""},
        {"/opt/other/gallery/Objects/Animal/Animal (7).png", ""},
        {"/home/me/cat.png", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GalleryKeyOf(QString::fromUtf8(c.value), App), QString::fromUtf8(c.expected)) << c.value;
}

// The gallery the program ships: every picture of the key table's folders
// is a key's file, and that key finds it again.
TEST(GalleryPathsTest, EveryShippedGalleryPictureHasItsKey)
{
    // The macro must be a string literal set by the build, as QStringLiteral takes nothing else.
    const QString shipped = QStringLiteral(TAVIMO_RESOURCES_DIR);
    // Walking a missing folder yields no files and no failure, so the folder is checked first.
    ASSERT_TRUE(QFileInfo(shipped + QStringLiteral("/Gallery")).isDir());
    int keyed = 0;
    for (const char* folder : {"Gallery/Objects", "Gallery/Nature", "Gallery/BG Template"}) {
        QDirIterator files(shipped + u'/' + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString key = GalleryKeyOf(file, shipped);
            EXPECT_FALSE(key.isEmpty()) << qPrintable(file);
            // The walk gives the spelling on disk, so the resolved path must have the same letter
            // case as the real file, not merely reach it.
            EXPECT_EQ(ResolveGalleryPath(key, shipped), file) << qPrintable(key);
            ++keyed;
        }
    }
    // Without a minimum count the test would pass on empty folders.
    EXPECT_GT(keyed, 100);
    EXPECT_EQ(ResolveGalleryPath(QStringLiteral("KAVENORIX-Logo"), shipped),
              shipped + QStringLiteral("/Gallery/Pic/KAVENORIX-Logo.png"));
}

class GalleryFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString app() const { return dir_.path(); }

    // Creates the file with its parent folders and returns its full path, which the tests use as
    // the expected result. The content is not a real image. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    QString make(const QString& relative)
    {
        const QString file = dir_.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("picture");
        return file;
    }

    QTemporaryDir dir_;
};

// The gallery shipped on disk need not use the table's letter case.
TEST_F(GalleryFilesTest, AKeyFindsTheFileInItsRealLetterCase)
{
    // The key table spells this folder "computer", as ResolvesTheKeyTable shows; the result must
    // carry the "Computer" found on disk.
    const QString file = make(QStringLiteral("Gallery/Objects/Computer/Computer (3).png"));
    EXPECT_EQ(ResolveGalleryPath(QStringLiteral("Computer3"), app()), file);
    EXPECT_EQ(GalleryKeyOf(file, app()), QStringLiteral("Computer3"));
}

TEST_F(GalleryFilesTest, LocatesStoredPicturesOfOldDocuments)
{
    const QString car = make(QStringLiteral("Gallery/Objects/Car/Car (2).png"));
    const QString own = make(QStringLiteral("mine/Photo.PNG"));

    // The second and third rows are full paths from other program folders. What follows "gallery"
    // is looked up in the present one, whatever the separators and letter case.
    const Case cases[] = {
        {"Car2", nullptr},
        {"C:\\Program Files\\Old Name\\gallery\\Objects\\Car\\Car (2).png", nullptr},
        {"D:/x/GALLERY/objects/car/CAR (2).png", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocateStoredPicture(QString::fromUtf8(c.value), app()), car) << c.value;

    // Own files through "\" and other letter case.
    QString windowsStyle = own;
    windowsStyle.replace(u'/', u'\\');
    // The whole path is in lower case, the temporary folder's name included, so each part has to
    // be matched against the disk.
    EXPECT_EQ(LocateStoredPicture(windowsStyle.toLower(), app()), own);

    // What matches nothing stays as stored, for the caller's message.
    for (const char* stored :
         {"C:\\old\\gallery\\Objects\\Car\\Car (9).png", "C:\\old\\gallery\\..\\mine\\Photo.PNG",
          "C:\\pictures\\gone.png", "/dev/zero", "Car101", ""}) {
        // Photo.PNG does exist under "mine", but a stored path may not leave the gallery through
        // "..". Car (9) has a valid form but no file here, and Car101 is past the last index.
        EXPECT_EQ(LocateStoredPicture(QString::fromUtf8(stored), app()), QString::fromUtf8(stored)) << stored;
    }
}

} // namespace
