/*
 * Tests how local file names are taken from dropped data and from the clipboard. Both routes keep
 * the order of the URLs and skip those that are not local files. They differ when nothing is
 * found: a refused drop leaves the caller's list as it was, a paste empties it.
 */
#include "imaging/bitmap/c32bppDIB.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

using namespace tavimo;

namespace {

std::unique_ptr<QMimeData> dataWith(const QList<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

const QList<QUrl> mixedUrls = {
    QUrl::fromLocalFile("/home/user/Pictures/تقویم ۱۴۰۵.png"),
    QUrl("http://example.org/picture.png"),
    QUrl::fromLocalFile("/tmp/ünïcode/b.gif"),
};
const QStringList localNames = {"/home/user/Pictures/تقویم ۱۴۰۵.png", "/tmp/ünïcode/b.gif"};

TEST(GetDroppedFileNames, GivesTheLocalFilesInOrder)
{
    const c32bppDIB dib;
    QStringList files{"left over"};
    // The old entry must be gone afterwards: names replace the list instead of being appended.
    EXPECT_TRUE(dib.GetDroppedFileNames(dataWith(mixedUrls).get(), files));
    EXPECT_EQ(files, localNames);
}

TEST(GetDroppedFileNames, RefusesDataWithoutLocalFiles)
{
    const c32bppDIB dib;
    QStringList files{"kept"};
    EXPECT_FALSE(dib.GetDroppedFileNames(nullptr, files));
    EXPECT_FALSE(dib.GetDroppedFileNames(dataWith({QUrl("https://example.org/a.png")}).get(), files));
    QMimeData text;
    // A path given as plain text does not count, only URLs do.
    text.setText("/tmp/a.png");
    EXPECT_FALSE(dib.GetDroppedFileNames(&text, files));
    EXPECT_EQ(files, QStringList{"kept"});
}

TEST(GetPastedFileNames, CountsTheLocalFilesOnTheClipboard)
{
    const c32bppDIB dib;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard takes ownership of the data, hence release().
    clipboard->setMimeData(dataWith(mixedUrls).release());
    QStringList files;
    EXPECT_EQ(dib.GetPastedFileNames(files), 2);
    EXPECT_EQ(files, localNames);

    clipboard->setText("not a file");
    EXPECT_EQ(dib.GetPastedFileNames(files), 0);
    EXPECT_TRUE(files.isEmpty());
}

} // namespace
