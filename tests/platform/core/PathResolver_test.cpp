#include "platform/core/PathResolver.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace PathResolver = tavimo::PathResolver;

namespace {

class PathResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        make("Gallery/Pic/KAVENORIX.png", "png!");
        make("Gallery/Icon/date and time.ico", "ico");
        make("help/help.chm", "help");
        make("Both/a.txt", "lower");
        make("Both/A.txt", "upper");
        make("dir", "a file, not the folder");
        make("DIR/x.txt", "in the folder");
    }

    void make(const QString& relative, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString root() const { return dir_.path(); }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(PathResolverTest, MatchesNamesWithoutCaseAcrossBothSeparators)
{
    const struct {
        const char* path;     // after the root folder
        const char* expected; // after the root folder; nullptr: not found
    } cases[] = {
        {"/Gallery/Pic/KAVENORIX.png", "/Gallery/Pic/KAVENORIX.png"},
        {"/gallery/pic/kavenorix.PNG", "/Gallery/Pic/KAVENORIX.png"},
        {"\\Gallery\\pic\\KAVENORIX.png", "/Gallery/Pic/KAVENORIX.png"},
        {"/GALLERY\\Icon/DATE AND TIME.ico", "/Gallery/Icon/date and time.ico"},
        {"\\help\\help.chm", "/help/help.chm"},
        {"/gallery//pic/./KAVENORIX.png", "/Gallery/Pic/KAVENORIX.png"},
        {"/Gallery/ICON/../Pic/KAVENORIX.png", "/Gallery/Pic/KAVENORIX.png"},
        {"/Gallery/./Pic/KAVENORIX.png", "/Gallery/./Pic/KAVENORIX.png"}, // as given: it exists
        {"/Gallery\\", "/Gallery"},
        {"/Both/a.txt", "/Both/a.txt"}, // the exact name first
        {"/Both/A.txt", "/Both/A.txt"},
        {"/both/A.TXT", "/Both/A.txt"}, // then the first in name order
        {"/dir/x.txt", "/DIR/x.txt"},   // a folder where a folder is needed
        {"/Gallery/Pic/missing.png", nullptr},
        {"/Gallery/Pic/KAVENORIX.png/x", nullptr},
        {"/Galleryx/Pic/KAVENORIX.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString expected = c.expected ? root() + c.expected : QString();
        EXPECT_EQ(PathResolver::resolve(root() + c.path).toStdString(), expected.toStdString());
    }
    EXPECT_EQ(PathResolver::resolve(QString()), QString());
}

TEST_F(PathResolverTest, ResolvesRelativePathsFromTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root()));
    const QString found = PathResolver::resolve("gallery\\PIC\\kavenorix.png");
    QDir::setCurrent(previous);
    EXPECT_EQ(found, root() + "/Gallery/Pic/KAVENORIX.png");
}

TEST_F(PathResolverTest, TargetKeepsTheExistingPartAndTheNewNames)
{
    EXPECT_EQ(PathResolver::resolveTarget(root() + "\\GALLERY\\New\\file.TXT"),
              root() + "/Gallery/New/file.TXT");
    EXPECT_EQ(PathResolver::resolveTarget(root() + "/help/HELP.chm"), root() + "/help/help.chm");
}

TEST_F(PathResolverTest, ReadsOnlyRegularFilesWithinTheLimit)
{
    const QString fifo = root() + "/pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        std::size_t limit;
        PathResolver::ReadError error;
        QByteArray bytes;
    } cases[] = {
        {root() + "\\gallery\\pic\\KAVENORIX.PNG", 4, PathResolver::ReadError::None, "png!"},
        {root() + "/Gallery/Pic/KAVENORIX.png", 3, PathResolver::ReadError::TooLarge, {}},
        {root() + "/Gallery/Pic", 100, PathResolver::ReadError::NotRegularFile, {}},
        {fifo, 100, PathResolver::ReadError::NotRegularFile, {}},
        {root() + "/nothing", 100, PathResolver::ReadError::NotFound, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const PathResolver::ReadResult read = PathResolver::readFile(c.path, c.limit);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_FALSE(PathResolver::errorText(read.error).isEmpty());
    }
}
