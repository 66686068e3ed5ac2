// The "Image Source" page: choosing a picture from a file, the clipboard or a
// drop, the icon entry list, the format line, and applying to the target.
#include "page_objects/picture/ZuImageTestSupport.h"

#include "doubles/FakeServices.h"
#include "page_objects/picture/ppgSourceImage.h"
#include "page_objects/picture/ZuImage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using tavimo::ppgSourceImage;
using tavimo::ZuImage;

namespace {

// The picture's own width (its size at scale method 3).
std::int32_t ownWidth(const ZuImage& control)
{
    // GetImageScales leaves its arguments alone when there is no picture, so the zero set here is
    // the answer in that case.
    std::int32_t width = 0;
    std::int32_t height = 0;
    control.GetImageScales(width, height, 3);
    return width;
}

class PageTest : public testing::Test {
protected:
    // The QFile closes and flushes when it goes out of scope, so the returned path names a
    // complete file.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString pictureFile(const QString& name, int width, int height, const char* format)
    {
        return write(name, zutest::encoded(zutest::solid(width, height, QColor(90, 140, 200)), format));
    }

    // An icon file with 32-bit entries of these square sizes, in this order.
    QString iconFile(const std::vector<int>& sizes)
    {
        return write(QStringLiteral("entries.ico"), icoBytes(sizes));
    }

    // Appends the lowest byte first, the order that ICO files use: the value 40 in 4 bytes becomes
    // 28 00 00 00 in hexadecimal.
    static void put(QByteArray& out, std::uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out.append(char(value >> (8 * i)));
    }

    // ICO directory, then per entry a 40-byte header (height counting the
    // mask rows), opaque BGRA rows bottom-up and an all-zero AND mask.
    static QByteArray icoBytes(const std::vector<int>& sizes)
    {
        // The entries are built first because the directory, which comes before them in the file,
        // needs their lengths.
        std::vector<QByteArray> entries;
        for (const int side : sizes) {
            QByteArray entry;
            put(entry, 40, 4);
            put(entry, std::uint32_t(side), 4);
            put(entry, std::uint32_t(side * 2), 4);
            put(entry, 1, 2);
            put(entry, 32, 2);
            // Fills the header up to its 40 bytes: the fields above take 4 + 4 + 4 + 2 + 2 = 16.
            entry.append(QByteArray(24, '\0'));
            // The unsigned product wraps, so the colour changes from pixel to pixel while the top
            // byte stays at full alpha. Index 0 gives FF000000 and index 1 gives FF9E3779.
            for (int i = 0; i < side * side; ++i)
                put(entry, 0xFF000000u | std::uint32_t(i * 2654435761u >> 8 & 0xFFFFFF), 4);
            // Mask rows hold one bit per pixel and are padded to 4 bytes: 16, 24 and 32 pixels
            // take 4 bytes, and 33 would take 8.
            const int maskRow = ((side + 31) / 32) * 4;
            entry.append(QByteArray(maskRow * side, '\0'));
            entries.push_back(entry);
        }
        QByteArray out;
        put(out, 0, 2);
        put(out, 1, 2);
        put(out, std::uint32_t(sizes.size()), 2);
        // Data begins after the 6-byte directory header and one 16-byte record per entry. For
        // sizes 32 and 16 the first entry starts at 6 + 32 = 38. It is 40 + 4096 + 128 = 4264
        // bytes long, so the second starts at 4302.
        std::uint32_t offset = std::uint32_t(6 + 16 * sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // Width and height have one byte each in the directory; a side of 256 would be cut to
            // 0, which is how the ICO format writes it.
            out.append(char(sizes[i])).append(char(sizes[i])).append('\0').append('\0');
            put(out, 1, 2);
            put(out, 32, 2);
            put(out, std::uint32_t(entries[i].size()), 4);
            put(out, offset, 4);
            offset += std::uint32_t(entries[i].size());
        }
        for (const QByteArray& entry : entries)
            out.append(entry);
        return out;
    }

    // Declared before the page, so the fake services are in place when the page is built and
    // outlive it.
    tavimo::FakeServices services;
    QTemporaryDir dir;
    ppgSourceImage page;
    QWidget form;
};

TEST_F(PageTest, LayoutAndTexts)
{
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Image Source"));
    EXPECT_EQ(page.size(), QSize(320, 240));
    EXPECT_EQ(page.cmdBrowse().text(), QStringLiteral("Browse"));
    EXPECT_EQ(page.cmdClipBoard().text(), QStringLiteral("From Clipboard"));
    EXPECT_EQ(page.Command1().text(), QStringLiteral("Clear Image"));
    EXPECT_EQ(page.cmdBrowse().geometry(), QRect(206, 61, 107, 32));
    EXPECT_EQ(page.ZuImage1().geometry(), QRect(32, 64, 129, 105));
    EXPECT_TRUE(page.cboIcon().isHidden());
    EXPECT_TRUE(page.ZuImage1().KeepOriginalFormat());
}

TEST_F(PageTest, BrowseLoadsTheChosenFileAndFitsThePreview)
{
    // The fake file dialog answers from this script, so the click below runs the whole load
    // without opening a window.
    services.fileDialog.script.push(pictureFile(QStringLiteral("wide.png"), 300, 100, "png"));
    page.cmdBrowse().click();
    ASSERT_EQ(services.fileDialog.script.requests().size(), 1u);
    const tavimo::FileDialogRequest& asked = services.fileDialog.script.requests().front();
    EXPECT_EQ(asked.title, QStringLiteral("Select Image"));
    EXPECT_EQ(asked.filter, ppgSourceImage::fileFilter(page.ZuImage1().GDIplusEnabled()));
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(page.lblFormat().text(), QStringLiteral("300 x 100 - PNG file"));
    EXPECT_FALSE(page.lblFormat().isHidden());
    // Fitted into the frame (192 x 192 less 2) as 190 x 63 and centred on
    // it; the preview's AutoSize then fits the picture into that, 189 x 63.
    EXPECT_EQ(page.ZuImage1().geometry(), QRect(11, 78, 189, 63));
    EXPECT_FALSE(page.ZuImage1().isHidden());
}

TEST_F(PageTest, CancelledBrowseChangesNothing)
{
    // Nothing was pushed to the script, which the page sees as a cancelled dialog.
    page.cmdBrowse().click();
    EXPECT_FALSE(page.Changed());
    EXPECT_FALSE(page.ZuImage1().isHidden());
}

TEST_F(PageTest, UnreadableFileLeavesThePreviewHiddenAndThePageChanged)
{
    // The page counts as changed although the load failed: choosing a file is enough, while
    // cancelling is not.
    services.fileDialog.script.push(write(QStringLiteral("broken.png"), QByteArray(400, 'z')));
    page.cmdBrowse().click();
    EXPECT_TRUE(page.Changed());
    EXPECT_TRUE(page.ZuImage1().isHidden());
}

TEST_F(PageTest, FormatLineOfLoadedFiles)
{
    struct Case {
        const char* format;
        QString expected;
    };
    const Case cases[] = {{"bmp", QStringLiteral("21 x 13 - Bitmap or JPG file")},
                          {"jpeg", QStringLiteral("21 x 13 - Bitmap or JPG file")},
                          {"png", QStringLiteral("21 x 13 - PNG file")}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.format);
        services.fileDialog.script.push(
            pictureFile(QStringLiteral("p.") + QLatin1String(test.format), 21, 13, test.format));
        page.cmdBrowse().click();
        EXPECT_EQ(page.lblFormat().text(), test.expected);
    }
}

TEST_F(PageTest, FormatLineNamesTheKind)
{
    EXPECT_EQ(ppgSourceImage::formatText(24, 16, 1, false), QStringLiteral("24 x 16 - Bitmap or JPG file"));
    EXPECT_EQ(ppgSourceImage::formatText(5, 6, 4, false), QStringLiteral("5 x 6 - Windows Meta File"));
    EXPECT_EQ(ppgSourceImage::formatText(5, 6, 7, true), QStringLiteral("5 x 6 - Alpha Bitmap"));
    // The last argument marks transparency. For kind 9 it changes the name, as the next line shows
    // with the same size and kind.
    EXPECT_EQ(ppgSourceImage::formatText(5, 6, 9, true), QStringLiteral("5 x 6 - Transparent GIF"));
    EXPECT_EQ(ppgSourceImage::formatText(5, 6, 9, false), QStringLiteral("5 x 6 - GIF file"));
    // A kind without a name on this line still gives the size and the dash.
    EXPECT_EQ(ppgSourceImage::formatText(5, 6, 3, false), QStringLiteral("5 x 6 - "));
}

TEST_F(PageTest, IconEntryTexts)
{
    // Sides are padded with zeros to three digits, so entries line up and their text order agrees
    // with their size order.
    EXPECT_EQ(ppgSourceImage::iconEntryText({16, 16, 32, -1}),
              QStringLiteral("016x016 {32 bit, True Color Alpha}"));
    EXPECT_EQ(ppgSourceImage::iconEntryText({48, 48, 24, std::int32_t(0xFF000000u)}),
              QStringLiteral("048x048 {24 bit, True Color}"));
    EXPECT_EQ(ppgSourceImage::iconEntryText({32, 32, 16, 0xFFFF00}),
              QStringLiteral("032x032 {16 bit, High Color}"));
    EXPECT_EQ(ppgSourceImage::iconEntryText({256, 256, 8, 256}),
              QStringLiteral("256x256 {8 bit, 256 colors}"));
}

TEST_F(PageTest, IconEntriesAreListedSmallestFirstAndTheLargestIsLoaded)
{
    // The larger entry comes first in the file, so the order checked below has to come from
    // sorting and not from reading.
    services.fileDialog.script.push(iconFile({32, 16}));
    page.cmdBrowse().click();
    QComboBox& list = page.cboIcon();
    ASSERT_EQ(list.count(), 2);
    EXPECT_TRUE(list.itemText(0).startsWith(QStringLiteral("016x016")));
    EXPECT_TRUE(list.itemText(1).startsWith(QStringLiteral("032x032")));
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_TRUE(list.isEnabled());
    EXPECT_FALSE(list.isHidden());
    EXPECT_TRUE(page.lblFormat().isHidden());
    EXPECT_EQ(ownWidth(page.ZuImage1()), 32);

    // Changing the selection loads that entry into the preview at once, with no further click.
    list.setCurrentIndex(0);
    EXPECT_EQ(ownWidth(page.ZuImage1()), 16);

    services.fileDialog.script.push(iconFile({24}));
    page.cmdBrowse().click();
    EXPECT_EQ(page.cboIcon().count(), 1);
    // With one entry there is nothing to choose, so the list is filled but disabled.
    EXPECT_FALSE(page.cboIcon().isEnabled());
}

TEST_F(PageTest, SelectionShowsTheTargetsPictureAndApplyGivesItBack)
{
    auto* target = new ZuImage(&form);
    target->initNew();
    // Set before the load so that the target holds PNG bytes. It also lets the final comparison
    // with the chosen file work, since the picture applied later has to keep its bytes too.
    target->setKeepOriginalFormat(true);
    target->setScaleMethod(1);
    target->setAutoSize(false);
    target->Move(0, 0, 50 * 15, 50 * 15);
    const QByteArray png = zutest::encoded(zutest::solid(40, 30, Qt::darkCyan), "png");
    ASSERT_TRUE(target->LoadImage_FromArray(png));

    page.SelectionChanged({target});
    // Showing the target's picture loads the preview but is not an edit by the user.
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(page.lblFormat().text(), QStringLiteral("40 x 30 - PNG file"));

    services.fileDialog.script.push(pictureFile(QStringLiteral("other.png"), 64, 48, "png"));
    page.cmdBrowse().click();
    QStringList reports;
    // Connected after the target's own setup, so the list holds what happens from here on, chiefly
    // the reports raised by applying.
    QObject::connect(target, &tavimo::HostControl::propertyChangeReported,
                     [&](const QString& name) { reports << name; });
    page.ApplyChanges();
    // The target takes the picture at its actual size, then gets its own
    // scale method and AutoSize back.
    EXPECT_EQ(target->size(), QSize(64, 48));
    EXPECT_EQ(target->ScaleMethod(), 1);
    EXPECT_FALSE(target->AutoSize());
    EXPECT_TRUE(reports.contains(QStringLiteral("ScaleMethod")));
    QByteArray bytes;
    std::int32_t scan = 0;
    ASSERT_TRUE(target->GetImageBytes(bytes, scan, false, true, true, true, true));
    QFile chosen(dir.filePath(QStringLiteral("other.png")));
    ASSERT_TRUE(chosen.open(QIODevice::ReadOnly));
    // The target ends up with the chosen file's exact bytes, so the picture passes through the
    // preview without being encoded again.
    EXPECT_EQ(bytes, chosen.readAll());

    // Clearing is an edit like choosing a file: it marks the page changed, and applying it then
    // leaves the target without a picture.
    page.Command1().click();
    EXPECT_TRUE(page.Changed());
    page.ApplyChanges();
    EXPECT_EQ(target->ImageType(), 0);

    page.SelectionChanged({});
    page.ApplyChanges(); // no target: nothing to do
}

TEST_F(PageTest, DropLoadsTheFirstFile)
{
    const QString first = pictureFile(QStringLiteral("first.png"), 20, 10, "png");
    const QString second = pictureFile(QStringLiteral("second.png"), 30, 30, "png");
    // The event keeps only a pointer to this data, so it has to live until the event has been
    // handled.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    // QWidget declares its event handler protected while QObject's is public, hence the cast in
    // the call below.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the page: the application passes drops on only while a drag runs.
    static_cast<QObject&>(page).event(&drop);
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(page.lblFormat().text(), QStringLiteral("20 x 10 - PNG file"));
}

TEST_F(PageTest, FromClipboardTakesAPictureOrACopiedFile)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(zutest::solid(12, 34, Qt::magenta));
    page.cmdClipBoard().click();
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(ownWidth(page.ZuImage1()), 12);
    EXPECT_FALSE(page.ZuImage1().isHidden());

    // Selecting nothing resets the changed mark, so that the next check speaks for the next paste
    // alone.
    page.SelectionChanged({});
    // Allocated with new because the clipboard takes ownership of the data; a local object would
    // be deleted twice.
    auto* copied = new QMimeData;
    copied->setUrls({QUrl::fromLocalFile(pictureFile(QStringLiteral("copied.png"), 25, 15, "png"))});
    clipboard->setMimeData(copied);
    page.cmdClipBoard().click();
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(page.lblFormat().text(), QStringLiteral("25 x 15 - PNG file"));

    page.SelectionChanged({});
    // An empty clipboard leaves the page unchanged, unlike an unreadable file.
    clipboard->clear();
    page.cmdClipBoard().click();
    EXPECT_FALSE(page.Changed());
}

TEST_F(PageTest, FilterOffersTiffOnlyWithTheImagingService)
{
    // The filter alternates a label and its patterns, separated by bars, with semicolons between
    // patterns. The imaging service adds TIFF in two places: to the patterns of the first entry
    // and as an entry of its own before All Files.
    EXPECT_EQ(
        ppgSourceImage::fileFilter(false),
        QStringLiteral("Image Files|*gif;*.bmp;*.jpg;*.jpeg;*.ico;*.cur;*.wmf;*.emf;*.png|Bitmaps|*.bmp|"
                       "GIFs|*.gif|Icons and Cursors|*.ico;*.cur|JPGs|*.jpg;*.jpeg|Meta Files|*.wmf;*.emf|"
                       "PNGs|*.png|All Files|*.*|"));
    EXPECT_TRUE(ppgSourceImage::fileFilter(true).contains(QStringLiteral("*.png;*.tiff|")));
    EXPECT_TRUE(ppgSourceImage::fileFilter(true).contains(QStringLiteral("|Tiff|*.tiff|All Files")));
}

} // namespace
