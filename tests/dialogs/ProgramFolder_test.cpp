// The program folder as shipped (resources/): every file that a window
// names is there under the name the windows spell, found through the
// case-blind path resolver; nothing else is there; the settings file is the
// one a first run copies; every picture decodes with the program's readers
// at the size its window shows it.
#include "imaging/bitmap/c32bppDIB.h"
#include "platform/core/AppFolders.h"
#include "platform/core/IniProfile.h"
#include "platform/core/PathResolver.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace tavimo;

namespace {

const QString Root = QDir::cleanPath(QStringLiteral(TAVIMO_RESOURCES_DIR));

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A path as a window builds it (program folder + a relative path with either
// separator) and the file it must find, relative to the program folder.
struct Named {
    QString spelled;
    QString onDisk;
};

std::vector<Named> windowNames()
{
    std::vector<Named> names = {
        {"\\Settings.ini", "Settings.ini"},
        {"/Settings.ini", "Settings.ini"},
        {"/Gallery/Icon/clock-2.ico", "Gallery/Icon/clock-2.ico"},
        {"/Gallery/Icon/date and time.ico", "Gallery/Icon/date and time.ico"},
        {"/Gallery/icon/hand.cur", "Gallery/Icon/hand.cur"},
        {"/Gallery/pic/KAVENORIX.png", "Gallery/Pic/KAVENORIX.png"},
        {"\\Gallery\\Pic\\KAVENORIX-Logo.png", "Gallery/Pic/KAVENORIX-Logo.png"},
        {"\\Gallery\\Pic\\Settings-view.jpg", "Gallery/Pic/Settings-view.jpg"},
        {"\\Gallery\\Pic\\Settings-Time.jpg", "Gallery/Pic/Settings-Time.jpg"},
        // The calendar dialog's presets.
        {"\\gallery\\BG Template\\BGTop-2.jpg", "Gallery/BG Template/BGTop-2.jpg"},
        {"\\gallery\\BG Template\\BGTop-20.jpg", "Gallery/BG Template/BGTop-20.jpg"},
        {"\\gallery\\BG Template\\BGTop-7.jpg", "Gallery/BG Template/BGTop-7.jpg"},
        {"\\gallery\\BG Template\\BGTop-49.jpg", "Gallery/BG Template/BGTop-49.jpg"},
        {"\\gallery\\BG Template\\BG-38.jpg", "Gallery/BG Template/BG-38.jpg"},
        {"\\gallery\\BG Template\\BG-5.jpg", "Gallery/BG Template/BG-5.jpg"},
    };
    // The calendar dialog's two strips of thumbnails.
    for (int i = 0; i <= 50; ++i)
        names.push_back({QStringLiteral("\\Gallery\\BG Template\\BGTop-%1.jpg").arg(i),
                         QStringLiteral("Gallery/BG Template/BGTop-%1.jpg").arg(i)});
    for (int i = 0; i <= 38; ++i)
        names.push_back({QStringLiteral("\\Gallery\\BG Template\\bg-%1.jpg").arg(i),
                         QStringLiteral("Gallery/BG Template/BG-%1.jpg").arg(i)});
    return names;
}

// The gallery keys of documents: a word followed by an index, resolved to
// "\gallery\..." paths. The indices listed are the ones the gallery has.
struct KeyRow {
    const char* word;
    const char* prefix; // the resolved path up to the index
    const char* suffix; // after it
    int first;
    int last;
};

const KeyRow KeyRows[] = {
    {"Animal", "\\gallery\\Objects\\Animal\\Animal (", ").png", 1, 4},
    {"Art", "\\gallery\\Objects\\Art\\Art (", ").png", 1, 4},
    {"besmellah", "\\gallery\\Objects\\besmellah\\besmellah (", ").png", 1, 4},
    {"Car", "\\gallery\\Objects\\Car\\Car (", ").png", 1, 4},
    {"Civic", "\\gallery\\Objects\\Civic\\Civic (", ").png", 1, 4},
    {"Clock", "\\gallery\\Objects\\Clock\\Clock (", ").png", 1, 4},
    {"Computer", "\\gallery\\Objects\\computer\\Computer (", ").png", 1, 4},
    {"Floral", "\\gallery\\Objects\\Floral\\Floral (", ").png", 1, 4},
    {"Flower", "\\gallery\\Objects\\Flower\\Flower (", ").png", 1, 4},
    {"Frame", "\\gallery\\Objects\\Frames\\Frame (", ").png", 1, 4},
    {"Happy", "\\gallery\\Objects\\Happy\\Happy (", ").png", 1, 4},
    {"HOUSE", "\\gallery\\Objects\\HOUSE\\HOUSE (", ").png", 1, 4},
    {"Iran", "\\gallery\\Objects\\Iran\\Iran (", ").png", 1, 4},
    {"Islamic", "\\gallery\\Objects\\Islamic\\Islamic (", ").png", 1, 4},
    {"Kids", "\\gallery\\Objects\\Kids\\Kids (", ").png", 1, 4},
    {"Love", "\\gallery\\Objects\\Love\\Love (", ").png", 1, 4},
    {"mobile", "\\gallery\\Objects\\mobile\\mobile (", ").png", 1, 4},
    {"Music", "\\gallery\\Objects\\Music\\Music (", ").png", 1, 4},
    {"Other", "\\gallery\\Objects\\Other\\other (", ").png", 1, 4},
    {"Other2", "\\gallery\\Objects\\Other 2\\other (", ").png", 1, 4},
    {"Other3", "\\gallery\\Objects\\Other 3\\other (", ").png", 1, 4},
    {"Sports", "\\gallery\\Objects\\Sports\\Sports (", ").png", 1, 4},
    {"Tazhib", "\\gallery\\Objects\\Tazhib\\Tazhib (", ").png", 1, 4},
    {"Tree", "\\gallery\\Objects\\Tree\\Tree (", ").png", 1, 4},
    {"Nature", "\\gallery\\Nature\\Nature (", ").jpg", 1, 6},
    {"BG Template", "\\gallery\\BG Template\\", ".GIF", 1, 4},
    {"BG-", "\\gallery\\BG Template\\BG-", ".jpg", 0, 38},
    {"BGTop-", "\\gallery\\BG Template\\BGTop-", ".jpg", 0, 50},
    {"BG", "\\gallery\\Objects\\Backgrounds\\BG (", ").jpg", 1, 8},
    {"BG9", "\\gallery\\Objects\\Backgrounds\\BG (", ").gif", 9, 9},
};

std::vector<Named> keyNames()
{
    std::vector<Named> names;
    for (const KeyRow& row : KeyRows)
        for (int i = row.first; i <= row.last; ++i) {
            const QString spelled
                = QLatin1String(row.prefix) + QString::number(i) + QLatin1String(row.suffix);
            // On disk the path is spelled as the key's path is, but for the
            // gallery's own folder, which the windows spell "Gallery".
            QString onDisk = spelled.mid(QStringLiteral("\\gallery\\").size());
            onDisk.replace(u'\\', u'/');
            names.push_back({spelled, QStringLiteral("Gallery/") + onDisk});
        }
    names.push_back({"\\Gallery\\Pic\\KAVENORIX-Logo.png", "Gallery/Pic/KAVENORIX-Logo.png"});
    return names;
}

void expectFound(const Named& name)
{
    SCOPED_TRACE(name.spelled.toStdString());
    const QString found = QDir::cleanPath(PathResolver::resolve(Root + name.spelled));
    EXPECT_EQ(found.toStdString(), (Root + u'/' + name.onDisk).toStdString());
    const QFileInfo info(found);
    EXPECT_TRUE(info.isFile());
    // The picture loader refuses files of 56 bytes or less.
    EXPECT_GT(info.size(), 56);
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(Root + u'/' + folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(Root).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

TEST(ProgramFolderTest, EveryFileTheWindowsNameIsFoundUnderItsSpelling)
{
    for (const Named& name : windowNames())
        expectFound(name);
}

TEST(ProgramFolderTest, EveryGalleryKeyOfADocumentFindsItsFile)
{
    for (const Named& name : keyNames())
        expectFound(name);
}

TEST(ProgramFolderTest, TheGalleryHoldsOnlyFilesThatSomeNameReaches)
{
    QSet<QString> named;
    for (const auto& list : {windowNames(), keyNames()})
        for (const Named& name : list)
            named.insert(name.onDisk);
    QStringList unreachable;
    for (const QString& file : filesBelow(QStringLiteral("Gallery")))
        if (!named.contains(file) && !file.startsWith(QLatin1String("Gallery/Template/")))
            unreachable << file;
    EXPECT_TRUE(unreachable.isEmpty()) << unreachable.join(u'\n').toStdString();
}

TEST(ProgramFolderTest, TheFolderHoldsNothingBesideItsParts)
{
    // ui/ and desktop/ are not installed into the program folder; nothing
    // else may lie there (a relative picture path such as the calendar's
    // default "70" must find no file).
    EXPECT_EQ(QDir(Root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Gallery", "Settings.ini", "desktop", "help", "ui"}));
}

TEST(ProgramFolderTest, NoFolderHoldsTwoNamesThatDifferOnlyInCase)
{
    // The resolver would take either of them for the same spelling.
    QDirIterator it(Root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList folders{Root};
    while (it.hasNext())
        folders << it.next();
    for (const QString& folder : folders) {
        QSet<QString> seen;
        for (const QString& entry :
             QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            EXPECT_FALSE(seen.contains(entry.toLower())) << (folder + u'/' + entry).toStdString();
            seen.insert(entry.toLower());
        }
    }
}

TEST(ProgramFolderTest, TheSettingsFileHoldsEveryKeyAsAFirstRunValue)
{
    const QByteArray bytes = bytesOf(Root + QStringLiteral("/Settings.ini"));
    // ASCII with CR LF and no byte-order mark: a mark would become part of
    // the section's name and hide every key.
    EXPECT_EQ(bytes,
              QByteArray("[Settings]\r\n"
                         "PageWizard=0\r\n"
                         "TipDay=0\r\n"
                         "WindowADD=1\r\n"
                         "WindowToolBar=1\r\n"
                         "WindowStatusBar=1\r\n"
                         "WindowSettings=1\r\n"
                         "AutoSaveValue=0\r\n"
                         "QDeleet=1\r\n"
                         "FileRecent=1\r\n"
                         "CentiM=0\r\n"
                         "AddressMonasebat=0\r\n"
                         "AddressM=0\r\n"));
    const IniProfile profile = IniProfile::fromBytes(bytes);
    for (const char* key :
         {"PageWizard", "TipDay", "WindowADD", "WindowToolBar", "WindowStatusBar", "WindowSettings",
          "AutoSaveValue", "QDeleet", "FileRecent", "CentiM", "AddressMonasebat", "AddressM"}) {
        const QString value
            = profile.value(u"Settings", QString::fromLatin1(key), u"", IniProfile::StandardBufferSize);
        EXPECT_TRUE(value == u"0" || value == u"1") << key;
    }
}

TEST(ProgramFolderTest, AFirstRunCopiesTheShippedSettingsIntoTheUsersFolder)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const test::ScopedEnvironment program(AppFolders::ProgramFolderVariable, Root.toUtf8());
    const test::ScopedEnvironment xdg("XDG_CONFIG_HOME", config.path().toUtf8());
    ASSERT_EQ(AppFolders::ensureUserSettings(), AppFolders::SettingsCopy::Copied);
    EXPECT_EQ(bytesOf(AppFolders::settingsFile()), bytesOf(Root + QStringLiteral("/Settings.ini")));
}

TEST(ProgramFolderTest, TheProgramFindsTheFolderFromItsBuildTree)
{
    // The program is built into build/<preset>/src of the sources.
    const QString sources = QFileInfo(Root).path();
    for (const char* build : {"/build/dev/src", "/build/asan/src"})
        EXPECT_EQ(AppFolders::programFolderFor(QString(), sources + QLatin1String(build)).toStdString(),
                  Root.toStdString());
}

TEST(ProgramFolderTest, PicturesDecodeWithTheProgramsReadersAtTheirSizes)
{
    struct Expected {
        QRegularExpression pattern;
        QSize size;
    };
    const Expected sizes[] = {
        {QRegularExpression("^Gallery/Objects/besmellah/"), {512, 160}},
        {QRegularExpression("^Gallery/Objects/Frames/"), {480, 640}},
        {QRegularExpression("^Gallery/Objects/Tazhib/"), {512, 256}},
        {QRegularExpression("^Gallery/Objects/Backgrounds/"), {1123, 1588}},
        {QRegularExpression("^Gallery/Objects/"), {256, 256}},
        {QRegularExpression("^Gallery/Nature/"), {640, 480}},
        {QRegularExpression("^Gallery/BG Template/BGTop-"), {512, 96}},
        {QRegularExpression("^Gallery/BG Template/BG-"), {512, 208}},
        {QRegularExpression("^Gallery/BG Template/\\d+\\.GIF$"), {1123, 1588}},
        // Every new picture object takes the default picture's size.
        {QRegularExpression("^Gallery/Pic/KAVENORIX\\.png$"), {160, 120}},
        {QRegularExpression("^Gallery/Pic/KAVENORIX-Logo\\.png$"), {320, 120}},
        {QRegularExpression("^Gallery/Pic/Settings-"), {385, 24}},
        {QRegularExpression("^Gallery/Icon/hand\\.cur$"), {32, 32}},
        {QRegularExpression("^Gallery/Icon/"), {16, 16}}, // the entry the status bar takes
    };
    int checked = 0;
    for (const QString& file : filesBelow(QStringLiteral("Gallery"))) {
        if (file.startsWith(QLatin1String("Gallery/Template/")))
            continue;
        SCOPED_TRACE(file.toStdString());
        c32bppDIB picture;
        ASSERT_TRUE(picture.LoadPicture_File(Root + u'/' + file, 16, 16));
        const auto match = std::find_if(std::begin(sizes), std::end(sizes),
                                        [&](const Expected& e) { return e.pattern.match(file).hasMatch(); });
        ASSERT_NE(match, std::end(sizes));
        EXPECT_EQ(picture.Width(), match->size.width());
        EXPECT_EQ(picture.Height(), match->size.height());
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

TEST(ProgramFolderTest, StatusIconsAndTheCursorAreBitmapEntriesWithMasks)
{
    // Classic 32-bit entries with an AND mask, no PNG entries, so that every
    // reader of the format takes them; the cursor keeps its hot spot at the
    // fingertip.
    const struct {
        const char* file;
        int type;
        std::vector<int> sides;
    } files[] = {{"Gallery/Icon/clock-2.ico", 1, {16, 32}},
                 {"Gallery/Icon/date and time.ico", 1, {16, 32}},
                 {"Gallery/Icon/hand.cur", 2, {32}}};
    auto u16 = [](const QByteArray& b, int at) { return int(quint8(b[at])) | int(quint8(b[at + 1])) << 8; };
    auto u32 = [&](const QByteArray& b, int at) { return u16(b, at) | u16(b, at + 2) << 16; };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const QByteArray b = bytesOf(Root + u'/' + QLatin1String(f.file));
        ASSERT_GE(b.size(), 6);
        EXPECT_EQ(u16(b, 0), 0);
        EXPECT_EQ(u16(b, 2), f.type);
        ASSERT_EQ(u16(b, 4), int(f.sides.size()));
        for (std::size_t i = 0; i < f.sides.size(); ++i) {
            const int entry = 6 + 16 * int(i);
            const int side = f.sides[i];
            EXPECT_EQ(quint8(b[entry]), side);
            EXPECT_EQ(quint8(b[entry + 1]), side);
            if (f.type == 2) {
                EXPECT_EQ(u16(b, entry + 4), 9); // hot spot
                EXPECT_EQ(u16(b, entry + 6), 1);
            } else {
                EXPECT_EQ(u16(b, entry + 6), 32);
            }
            const int offset = u32(b, entry + 12);
            ASSERT_LE(offset + 40, b.size());
            EXPECT_EQ(u32(b, offset), 40);           // a bitmap header, not a PNG
            EXPECT_EQ(u32(b, offset + 8), 2 * side); // colour rows and mask
            EXPECT_EQ(u16(b, offset + 14), 32);
            const int maskRow = ((side + 31) / 32) * 4;
            EXPECT_EQ(u32(b, entry + 8), 40 + side * side * 4 + maskRow * side);
        }
        // Qt's reader of the format sees the same entries and the same
        // pixels as the program's own.
        QImageReader oracle(Root + u'/' + QLatin1String(f.file));
        ASSERT_EQ(oracle.imageCount(), int(f.sides.size()));
        for (const int side : f.sides) {
            const QImage expected = oracle.read().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(expected.width(), side);
            c32bppDIB ours;
            ASSERT_TRUE(ours.LoadPicture_File(Root + u'/' + QLatin1String(f.file), side, side));
            ASSERT_EQ(ours.Width(), side);
            int worst = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    int alpha = 0;
                    const std::int32_t bgr = ours.GetPixel(x, y, alpha);
                    const QRgb want = expected.pixel(x, y);
                    EXPECT_EQ(alpha, qAlpha(want)) << x << "," << y;
                    if (qAlpha(want) < 128)
                        continue; // the straight colour of a faint pixel is rounded coarsely
                    worst = std::max({worst, std::abs((bgr & 0xFF) - qRed(want)),
                                      std::abs(((bgr >> 8) & 0xFF) - qGreen(want)),
                                      std::abs(((bgr >> 16) & 0xFF) - qBlue(want))});
                }
            EXPECT_LE(worst, 2);
            oracle.jumpToNextImage();
        }
    }
}

TEST(ProgramFolderTest, BandsAndBackgroundsAreBaselineJpegs)
{
    // The platform loader of bands and backgrounds reads baseline JPEG.
    for (const QString& file : filesBelow(QStringLiteral("Gallery"))) {
        if (!file.endsWith(QLatin1String(".jpg")))
            continue;
        SCOPED_TRACE(file.toStdString());
        const QByteArray b = bytesOf(Root + u'/' + file);
        ASSERT_TRUE(b.startsWith("\xFF\xD8"));
        // Walk the markers up to the start of the scan.
        bool baseline = false;
        for (int at = 2; at + 4 <= b.size();) {
            ASSERT_EQ(quint8(b[at]), 0xFF);
            const int marker = quint8(b[at + 1]);
            if (marker == 0xDA)
                break;
            EXPECT_NE(marker, 0xC2) << "progressive";
            EXPECT_NE(marker, 0xE1) << "EXIF";
            if (marker == 0xC0)
                baseline = true;
            at += 2 + (int(quint8(b[at + 2])) << 8 | quint8(b[at + 3]));
        }
        EXPECT_TRUE(baseline);
    }
}

TEST(ProgramFolderTest, TheWindowsPicturesCompileIn)
{
    const struct {
        const char* name;
        QSize size;
    } pictures[] = {
        {":/ui/frmSplash.png", {527, 233}},          {":/ui/frmAbout.png", {522, 351}},
        {":/ui/frmTip-ZuImage1.png", {64, 64}},      {":/ui/frmWizard-ZuImage1-0.png", {32, 32}},
        {":/ui/frmWizard-ZuImage1-1.png", {32, 32}}, {":/ui/frmWizard-ZuImage1-2.png", {32, 32}},
        {":/ui/frmWizard-cmdPre.png", {16, 16}},     {":/ui/frmWizard-cmdNext.png", {16, 16}},
        {":/ui/frmOptions-PicTab.jpg", {385, 24}},   {":/ui/MDIForm1-16.png", {16, 16}},
        {":/ui/MDIForm1-32.png", {32, 32}},          {":/ui/MDIForm1-256.png", {256, 256}},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QImage image(QLatin1String(picture.name));
        EXPECT_EQ(image.width(), picture.size.width());
        EXPECT_EQ(image.height(), picture.size.height());
    }
    // The settings dialog's first header is the General tab's picture.
    QFile compiled(QStringLiteral(":/ui/frmOptions-PicTab.jpg"));
    ASSERT_TRUE(compiled.open(QIODevice::ReadOnly));
    EXPECT_EQ(compiled.readAll(), bytesOf(Root + QStringLiteral("/Gallery/Pic/Settings-view.jpg")));
}

TEST(ProgramFolderTest, HelpPagesLinkOnlyToPagesThatExist)
{
    // Browsers take links exactly as written, so the names must match case
    // and all.
    ASSERT_TRUE(QFileInfo(Root + QStringLiteral("/help/index.html")).isFile());
    const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#:]*)(#[^\"]*)?\""));
    int links = 0;
    for (const QString& page : filesBelow(QStringLiteral("help"))) {
        SCOPED_TRACE(page.toStdString());
        const QString text = QString::fromUtf8(bytesOf(Root + u'/' + page));
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target.isEmpty())
                continue;
            const QString path = QFileInfo(Root + u'/' + page).path() + u'/' + target;
            EXPECT_TRUE(QFileInfo(path).isFile()) << target.toStdString();
            EXPECT_TRUE(QDir(QFileInfo(path).path()).entryList().contains(QFileInfo(path).fileName()))
                << target.toStdString();
            ++links;
        }
    }
    EXPECT_GT(links, 7);
}
