/*
 * Checks how paths written with either separator and in any letter case are matched to real files,
 * and how those files are then read, checked and appended to under a size limit. The fixture
 * builds a small tree in a temporary folder for each test, and the tests pass misspelled paths
 * below it to the resolver. Several tests run tables of cases, and two of them also measure time
 * and memory, so that long paths, pipes and devices cannot make a call slow or endless.
 */
#include "platform/core/PathResolver.h"

#include "support/Cost.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace PathResolver = tavimo::PathResolver;

namespace {

// The tree needs a file system that tells case apart, because Both holds a.txt beside A.txt and
// the root holds the file dir beside the folder DIR.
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

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, but
    // GoogleTest then skips the body of a test whose SetUp failed fatally.
    void make(const QString& relative, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString root() const { return dir_.path(); }

    // Removes the folder and its contents when the fixture is destroyed, so files that one test
    // adds never reach another.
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
        // A path that is not found resolves to an empty string, which is what the null QString
        // becomes here.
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
    // The working folder belongs to the whole process, so it is put back before the check, and
    // before the temporary folder is removed.
    QDir::setCurrent(previous);
    EXPECT_EQ(found, root() + "/Gallery/Pic/KAVENORIX.png");
}

TEST_F(PathResolverTest, TargetKeepsTheExistingPartAndTheNewNames)
{
    // GALLERY exists and takes its real spelling; New and file.TXT do not, so they keep the case
    // they were given.
    EXPECT_EQ(PathResolver::resolveTarget(root() + "\\GALLERY\\New\\file.TXT"),
              root() + "/Gallery/New/file.TXT");
    EXPECT_EQ(PathResolver::resolveTarget(root() + "/help/HELP.chm"), root() + "/help/help.chm");
}

TEST_F(PathResolverTest, ReadsOnlyRegularFilesWithinTheLimit)
{
    const QString fifo = root() + "/pipe";
    // Opening a pipe to read normally waits until a writer opens it, so a reader that opened this
    // one without care would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        // The limit itself is still allowed: "png!" has 4 bytes and passes with 4, but is TooLarge
        // with 3 and then returns no bytes.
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
        // Holds for ReadError::None as well, since the first case succeeds.
        EXPECT_FALSE(PathResolver::errorText(read.error).isEmpty());
    }
}

// A path that comes back to a folder again and again ("SUB/../SUB/..")
// lists it once, and a path of many names costs in proportion to its length.
TEST_F(PathResolverTest, CraftedPathsCostLittle)
{
    constexpr int Entries = 5000;
    make("Big/Sub/file.txt", "found");
    for (int n = 0; n < Entries; ++n)
        make(QStringLiteral("Big/f%1").arg(n), "");
    // Big holds 5001 entries, so listing it anew for each of the 2000 returns would go through
    // about ten million names.
    const QString back = QStringLiteral("/SUB/..").repeated(2000);
    const QString missing = QStringLiteral("/missing").repeated(100'000);
    const struct {
        const char* name;
        QString path;
        QString resolved;
        QString target;
    } cases[] = {
        {"a folder of many entries named again and again", root() + "/big" + back + "/sub/FILE.txt",
         root() + "/Big/Sub/file.txt", root() + "/Big/Sub/file.txt"},
        {"the same, ending in a missing name", root() + "/BIG" + back + "/none", QString(),
         root() + "/Big/none"},
        {"a hundred thousand missing names", root() + "/big" + missing, QString(),
         root() + "/Big" + QStringLiteral("/missing").repeated(100'000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString resolved;
        QString target;
        // Both calls share one budget, and the comparisons stay outside the measured part.
        const test::Cost cost = test::measure([&] {
            resolved = PathResolver::resolve(c.path);
            target = PathResolver::resolveTarget(c.path);
        });
        EXPECT_EQ(resolved, c.resolved);
        // EXPECT_EQ would print both strings on failure, and the last target is over 800,000
        // characters long.
        EXPECT_TRUE(target == c.target);
        test::expectWithin(c.name, cost, 0.25, 32 * test::MiB);
    }
}

// Every file opened by a name from outside is a regular file within the
// caller's limit; anything else is refused at once, unopened or unwaited.
TEST_F(PathResolverTest, OnlyRegularFilesAreReadOrWritten)
{
    using PathResolver::ReadError;
    using PathResolver::WriteError;
    const QString fifo = root() + "/pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    make("locked.txt", "kept");
    // Taking the write permission away has to follow make, which opens the file for writing.
    ASSERT_TRUE(
        QFile::setPermissions(root() + "/locked.txt", QFileDevice::ReadOwner | QFileDevice::ReadOther));
    make("big.bin", "");
    // One byte past the limit of 1024. checkWriteTarget takes no limit and accepts the file, while
    // reading and appending answer TooLarge.
    ASSERT_TRUE(QFile::resize(root() + "/big.bin", 1025));
    const struct {
        QString path;
        ReadError read;    // with a limit of 1024 bytes
        WriteError check;  // checkWriteTarget
        WriteError append; // of 3 bytes, with a limit of 1024
    } cases[] = {
        {root() + "/help/HELP.CHM", ReadError::None, WriteError::None, WriteError::None},
        {root() + "/Gallery", ReadError::NotRegularFile, WriteError::NotRegularFile,
         WriteError::NotRegularFile},
        {fifo, ReadError::NotRegularFile, WriteError::NotRegularFile, WriteError::NotRegularFile},
        {"/dev/zero", ReadError::NotRegularFile, WriteError::NotRegularFile, WriteError::NotRegularFile},
        {"/dev/null", ReadError::NotRegularFile, WriteError::NotRegularFile, WriteError::NotRegularFile},
        {root() + "/locked.txt", ReadError::None, WriteError::ReadOnly, WriteError::ReadOnly},
        {root() + "/big.bin", ReadError::TooLarge, WriteError::None, WriteError::TooLarge},
        {root() + "/new.txt", ReadError::NotFound, WriteError::None, WriteError::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // checkWriteTarget is given the resolved path, while the read and append calls get the
        // path as written in the case.
        const QString real = PathResolver::resolveTarget(c.path);
        // Empty for new.txt, which does not exist yet, so the content expected after the append is
        // just "abc".
        const QByteArray before = PathResolver::readFile(c.path, 1024).bytes;
        const test::Cost cost = test::measure([&] {
            EXPECT_EQ(PathResolver::readFile(c.path, 1024).error, c.read);
            int chunks = 0;
            EXPECT_EQ(
                PathResolver::readFileInChunks(c.path, 1024, [&](QByteArrayView) { return ++chunks > 0; }),
                c.read);
            EXPECT_EQ(PathResolver::checkWriteTarget(real), c.check);
            // Comes last because it creates new.txt, which the reads above must still report as
            // NotFound.
            EXPECT_EQ(PathResolver::appendToFile(c.path, "abc", 1024), c.append);
        });
        if (c.append == WriteError::None) {
            EXPECT_EQ(PathResolver::readFile(c.path, 1024).bytes, before + "abc");
        } else if (c.read == ReadError::None) {
            // A refused append leaves the content alone, as with locked.txt. big.bin takes neither
            // branch, since it is too large to be read back here.
            EXPECT_EQ(PathResolver::readFile(c.path, 1024).bytes, before);
        }
        test::expectWithin(c.path.toStdString(), cost, 0.1, 4 * test::MiB);
    }
}

TEST_F(PathResolverTest, AFileThatGrowsPastTheLimitWhileReadIsRefused)
{
    // A regular file whose size reads as 0 but that yields more.
    ASSERT_EQ(QFileInfo("/proc/self/status").size(), 0);
    // The size of 0 would pass any check made before reading, so the limit has to hold for the
    // bytes that really arrive.
    EXPECT_EQ(PathResolver::readFile("/proc/self/status", 100).error, PathResolver::ReadError::TooLarge);
    EXPECT_TRUE(PathResolver::readFile("/proc/self/status", 1 << 20).bytes.startsWith("Name:"));
}

TEST_F(PathResolverTest, ChunksComeInOrderAndAReaderMayStop)
{
    QByteArray bytes;
    for (int i = 0; i < 300'000; ++i)
        bytes += static_cast<char>(i * 7);
    make("chunks.bin", bytes);
    QByteArray copy;
    int chunks = 0;
    // The limit equals the file size, which is allowed. The callback copies each view into one
    // array, so the comparison below shows a lost, repeated or misplaced chunk.
    EXPECT_EQ(PathResolver::readFileInChunks(root() + "/CHUNKS.bin", bytes.size(),
                                             [&](QByteArrayView chunk) {
                                                 copy += chunk;
                                                 // Stops at the hundredth chunk, so a reader that
                                                 // handed out tiny pieces would leave the copy short.
                                                 return ++chunks < 100;
                                             }),
              PathResolver::ReadError::None);
    EXPECT_GT(chunks, 1);
    EXPECT_EQ(copy, bytes);
    chunks = 0;
    EXPECT_EQ(PathResolver::readFileInChunks(root() + "/chunks.bin", bytes.size(),
                                             [&](QByteArrayView) {
                                                 ++chunks;
                                                 // Stopping early counts as success: the result stays
                                                 // None and no second chunk is delivered.
                                                 return false;
                                             }),
              PathResolver::ReadError::None);
    EXPECT_EQ(chunks, 1);
}
