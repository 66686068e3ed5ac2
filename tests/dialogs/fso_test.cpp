/*
 * Runs the fso file helpers on real files in a temporary folder, one for each test that needs
 * files, and the pure path functions on plain strings. Many calls name a file in another letter
 * case or with backslashes, because the helpers have to find it anyway; the checks look at the
 * disk directly with the exact name. Failure is told by a Result with an error text, or by an
 * empty or false value. The number-based names depend on the clock, so ClockOverride swaps the
 * installed services for a while. The last test also lowers the file-size limit of the whole
 * process and has to put it back.
 */
#include "dialogs/fso.h"

#include "doubles/FakeClock.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Services.h"
#include "support/Cost.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tavimo;

namespace {

class FsoTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on paths without a
    // folder behind them.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // Makes the missing folders too, as QFile does not. An existing file is emptied and written
    // anew. A failed ASSERT leaves this helper but not the calling test.
    void make(const QString& relative, const QByteArray& bytes = "x")
    {
        const QString file = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    // A missing file and an empty one both give empty bytes, so tests that care ask exists() as
    // well.
    QByteArray contents(const QString& relative) const
    {
        QFile in(path(relative));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Asks the file system and not fso, so on a case-sensitive disk the name has to match letter
    // for letter.
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

    QTemporaryDir dir_;
};

// Installs a fake clock for the lifetime of the object.
class ClockOverride {
public:
    explicit ClockOverride(const QDateTime& now) : clock_(now)
    {
        // Only the clock is set; the other services stay empty while the override lives, so it
        // suits code that needs nothing but the time.
        tavimo::Services set{};
        set.clock = &clock_;
        previous_ = tavimo::installServices(set);
    }
    // Runs before the members are destroyed, so the installed services never point to a clock that
    // has gone.
    ~ClockOverride() { tavimo::installServices(previous_); }
    // The installed services hold the address of this object's clock, and a copy would restore the
    // earlier services a second time.
    ClockOverride(const ClockOverride&) = delete;
    ClockOverride& operator=(const ClockOverride&) = delete;

private:
    tavimo::FakeClock clock_;
    tavimo::Services previous_{};
};

} // namespace

TEST_F(FsoTest, FileExistsForFilesOnly)
{
    make(".hidden");
    make("Sub/File.txt");
    // Characters that are wildcards elsewhere but legal in names here; they have to be taken
    // literally.
    make("a*");
    make("literal?");
    QDir().mkdir(path("folder"));
    // Case and slash direction are forgiven, so "sub\FILE.TXT" finds "Sub/File.txt" and "A*" finds
    // "a*". A folder is not a file, and an empty path finds nothing.
    const struct {
        QString path;
        bool exists;
    } cases[] = {
        {path(".hidden"), true},  {path("Sub/File.txt"), true}, {path("sub\\FILE.TXT"), true},
        {path("folder"), false},  {path("missing"), false},     {path("a*"), true},
        {path("A*"), true},       {path("?*"), false}, // no wildcard matches "a*" or "literal?"
        {path("literal?"), true}, {path("literal"), false},     {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(fso::FileExists(c.path), c.exists);
    }
}

TEST_F(FsoTest, RemoveFileRemovesExactlyTheFileNamed)
{
    // Taken as a pattern, this name would also cover "ab" and "abc", and all three would be
    // removed.
    make("a*");
    make("ab");
    make("abc");
    EXPECT_TRUE(fso::RemoveFile(path("a*")).ok());
    EXPECT_FALSE(exists("a*"));
    EXPECT_TRUE(exists("ab"));
    EXPECT_TRUE(exists("abc"));

    // Removing the same file again is an error with a text, not a silent success.
    const fso::Result missing = fso::RemoveFile(path("a*"));
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error.isEmpty());
    QDir().mkdir(path("folder"));
    // A folder is refused and left in place.
    EXPECT_FALSE(fso::RemoveFile(path("folder")).ok());
    EXPECT_TRUE(exists("folder"));
}

TEST(FsoPathParts, Table)
{
    // Both slashes separate for the first four functions, while LastPartAfterSlash knows only the
    // forward one: "Docs\cal" stays whole there and a path with backslashes alone gives nothing.
    // The extension starts at the last dot, so "a.b.png" splits into "a.b" and ".png", and
    // ".hidden" is all extension.
    const struct {
        QString path;
        QString fileName;
        QString folder;
        QString extension;
        QString nameWithoutExtension;
        QString afterSlash;
    } cases[] = {
        {"C:\\Docs\\cal.Zuvk", "cal.Zuvk", "C:\\Docs", ".Zuvk", "cal", ""},
        {"/home/u/my.folder/a.b.png", "a.b.png", "/home/u/my.folder", ".png", "a.b", "a.b.png"},
        {"/home/u/Docs\\cal", "cal", "/home/u/Docs", "", "cal", "Docs\\cal"},
        {"dir/sub\\", "", "dir/sub", "", "", "sub\\"},
        {"name.txt", "", "", ".txt", "name", ""},
        {"/.hidden", ".hidden", "", ".hidden", "", ".hidden"},
        {"", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Without a separator this is empty: "name.txt" has no file name here, although its
        // extension and bare name are found.
        EXPECT_EQ(fso::FileNameOfPath(c.path), c.fileName);
        EXPECT_EQ(fso::FolderOfPath(c.path), c.folder);
        EXPECT_EQ(fso::ExtensionOfPath(c.path), c.extension);
        EXPECT_EQ(fso::NameWithoutExtension(c.path), c.nameWithoutExtension);
        EXPECT_EQ(fso::LastPartAfterSlash(c.path), c.afterSlash);
    }
}

TEST(FsoPathParts, StripFileNameChars)
{
    // The ampersand goes along with the characters that Windows forbids in names; the blank and
    // the dot stay.
    EXPECT_EQ(fso::StripFileNameChars("a<b>c&d/e\\f:g|h?i*j\"k l.m"), "abcdefghijk l.m");
}

TEST_F(FsoTest, ChangeExtension)
{
    // A file that does not exist: only the name is changed, at its first dot.
    fso::TextResult changed = fso::ChangeExtension("/home/u/my.folder/a.b.txt", "png");
    // "a.b.txt" loses everything from its first dot, unlike ExtensionOfPath, which looks for the
    // last. The dot in "my.folder" does not count.
    EXPECT_EQ(changed.text, "/home/u/my.folder/a.png");
    // With no dot to replace, the extension is appended; it may be given with or without its own
    // dot.
    EXPECT_EQ(fso::ChangeExtension("C:\\x\\noext", ".jpg").text, "C:\\x\\noext.jpg");

    // Now the file exists, and the call renames it on disk.
    make("Pictures/page.bmp", "bmp");
    changed = fso::ChangeExtension(path("pictures\\page.bmp"), "png");
    EXPECT_TRUE(changed.ok());
    // After a real rename the text is empty, so a caller must not take it for the new path.
    EXPECT_TRUE(changed.text.isEmpty());
    EXPECT_FALSE(exists("Pictures/page.bmp"));
    EXPECT_EQ(contents("Pictures/page.png"), "bmp");
}

TEST_F(FsoTest, UniqueFileNameNamesAFreeFile)
{
    // The file is there for the sake of its folder.
    make("Out/taken");
    // A folder that does not exist gives an empty name.
    EXPECT_EQ(fso::UniqueFileName(path("Missing"), "png"), QString());
    const QString name = fso::UniqueFileName(path("out"), "png");
    ASSERT_FALSE(name.isEmpty());
    // The folder is returned as the caller wrote it, "out", and not as it is called on disk.
    EXPECT_TRUE(name.startsWith(path("out") + "/"));
    EXPECT_TRUE(name.endsWith(".png"));
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(FsoTest, UniqueFileNameGivesUpWhenEveryNameIsTaken)
{
    // At midnight every candidate is 0.
    const ClockOverride midnight(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    // The number is scaled by the seconds since midnight, and those are 0.
    EXPECT_EQ(fso::RandomNumber(), 0);
    EXPECT_EQ(fso::UniqueFileName(dir_.path(), ".tmp"), path("0.tmp"));
    // Occupies the one name that can come up at this time.
    make("0.tmp");
    // The search has to end with an empty name; trying until a free one turned up would never
    // stop.
    EXPECT_EQ(fso::UniqueFileName(dir_.path(), ".tmp"), QString());
}

TEST(FsoRandomNumber, StaysWithinDayCountTimesSeconds)
{
    const QDateTime noon(QDate(2027, 1, 1), QTime(12, 0));
    const ClockOverride clock(noon);
    // Days are counted from 30 December 1899, with the time of day as a fraction: 1 January 2027
    // is day 46388, and noon makes it 46388.5.
    const double bound = QDate(1899, 12, 30).daysTo(noon.date()) + 0.5; // day count at noon
    // The numbers are random, so a single draw would say little about the range.
    for (int i = 0; i < 100; ++i) {
        // The bound at noon is 46388.5 * 43200 = 2003983200, just below the 32-bit limit, and
        // later hours pass it; hence 64 bits.
        const std::int64_t n = fso::RandomNumber();
        EXPECT_GE(n, 0);
        EXPECT_LE(n, static_cast<std::int64_t>(bound * 43200.0));
    }
}

TEST_F(FsoTest, FoldersAndLists)
{
    make("Data/x.TXT");
    make("Data/y.txt");
    make("Data/.h.txt");
    make("Data/z.png");
    // Makes a folder whose name matches the pattern, to show that the file list leaves folders
    // out.
    make("Data/d.txt/inner");
    make("Data/.git/config");
    // The hidden file is listed, and "x.TXT" matches in spite of its capitals. "*.txt" and plain
    // "txt" mean the same, as does a folder with a slash at its end.
    EXPECT_EQ(fso::ListFiles(path("data"), "*.txt"), QStringList({".h.txt", "x.TXT", "y.txt"}));
    EXPECT_EQ(fso::ListFiles(path("Data") + "/", "txt"), QStringList({".h.txt", "x.TXT", "y.txt"}));
    EXPECT_TRUE(fso::ListFiles(path("Nothing"), "txt").isEmpty());
    // Hidden folders are left out, unlike hidden files above: ".git" is missing.
    EXPECT_EQ(fso::ListSubfolders(path("Data")), QStringList({"d.txt"}));

    EXPECT_TRUE(fso::FolderExists(path("data")));
    EXPECT_TRUE(fso::FolderExists(path("Data/z.png"))); // a file of that name counts
    // Creates the missing levels between as well, with either slash.
    EXPECT_TRUE(fso::CreateFolderPath(path("New\\Deep/Deeper")));
    EXPECT_TRUE(QFileInfo(path("New/Deep/Deeper")).isDir());
    EXPECT_FALSE(fso::CreateFolderPath(path("Dotted/v1.2/Under"))); // "v1.2" is taken for a file name
    EXPECT_TRUE(fso::EnsureFolder(path("DATA")).ok());
    // EnsureFolder found "Data" under the other spelling and made no second folder beside it.
    EXPECT_FALSE(exists("DATA"));
}

TEST_F(FsoTest, RemoveFolderNeverFollowsLinks)
{
    make("Outside/keep.txt");
    make("Tree/a.txt");
    make("Tree/.hidden");
    make("Tree/Sub/b.txt");
    make("Tree/Sub/.dotdir/c.txt");
    // A link inside the tree to a folder outside it: a removal that walked through it would delete
    // keep.txt.
    ASSERT_TRUE(QFile::link(path("Outside"), path("Tree/Sub/link")));
    // With false, the filled tree is refused and left whole.
    EXPECT_FALSE(fso::RemoveFolder(path("Tree"), false).ok());
    EXPECT_TRUE(exists("Tree/a.txt"));
    // With true everything goes, the hidden entries and the link itself included.
    EXPECT_TRUE(fso::TryRemoveFolder(path("tree"), true));
    EXPECT_FALSE(exists("Tree"));
    EXPECT_EQ(contents("Outside/keep.txt"), "x");
    // The tree is gone by now, and removing what is not there is reported as failure.
    EXPECT_FALSE(fso::TryRemoveFolder(path("Tree"), true));
}

TEST_F(FsoTest, CopyMoveAndRename)
{
    make("src.txt", "content");
    QDir().mkdir(path("Target"));
    // The target is a folder, so the file goes into it, under its name on disk, "src.txt", and not
    // the "SRC.txt" of the call.
    EXPECT_TRUE(fso::CopyFile(path("SRC.txt"), path("target")).ok());
    EXPECT_EQ(contents("Target/src.txt"), "content");
    make("over.txt", "old");
    // A copy replaces an existing file.
    EXPECT_TRUE(fso::CopyFile(path("src.txt"), path("over.txt")).ok());
    EXPECT_EQ(contents("over.txt"), "content");
    EXPECT_FALSE(fso::CopyFile(path("none.txt"), path("x.txt")).ok());

    EXPECT_TRUE(fso::MoveFile(path("src.txt"), path("moved.txt")).ok());
    EXPECT_FALSE(exists("src.txt"));
    EXPECT_EQ(contents("moved.txt"), "content");

    // Renaming onto another file is refused, where copying would overwrite it.
    EXPECT_FALSE(fso::RenameFile(path("moved.txt"), "over.txt").ok()); // the other file is kept
    EXPECT_EQ(contents("over.txt"), "content");
    // The new name comes without a folder; the file stays in the one it is in.
    EXPECT_TRUE(fso::RenameFile(path("MOVED.txt"), "renamed.txt").ok());
    EXPECT_EQ(contents("renamed.txt"), "content");
}

TEST_F(FsoTest, TextFiles)
{
    const QString persian = QString::fromUtf8("ماه");
    EXPECT_TRUE(fso::WriteTextFile(path("t.txt"), "first").ok());
    EXPECT_TRUE(fso::AppendTextFile(path("t.txt"), persian).ok());
    // Each call ends its text with CR LF, and the text is stored as UTF-8.
    EXPECT_EQ(contents("t.txt"), "first\r\n" + persian.toUtf8() + "\r\n");
    EXPECT_EQ(fso::ReadTextFile(path("T.TXT")).text, "first\r\n" + persian + "\r\n");
    // One byte for each letter and not valid UTF-8, so the reader has to fall back to a
    // single-byte code page to arrive at the same word.
    make("legacy.txt", "\xE3\xC7\xE5");
    EXPECT_EQ(fso::ReadTextFile(path("legacy.txt")).text, persian);
    EXPECT_FALSE(fso::ReadTextFile(path("none.txt")).ok());

    const QByteArray written = contents("t.txt");
    EXPECT_TRUE(fso::CreateEmptyFile(path("t.txt")).ok());
    // For a file that exists the call succeeds but must not empty it.
    EXPECT_EQ(contents("t.txt"), written);
    EXPECT_TRUE(fso::CreateEmptyFile(path("empty.txt")).ok());
    EXPECT_TRUE(exists("empty.txt"));
    EXPECT_EQ(contents("empty.txt"), "");
}

TEST_F(FsoTest, ReadOnlyAttribute)
{
    make("f.txt");
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // The hidden attribute is accepted along with read-only and does not make the call fail.
    EXPECT_TRUE(fso::SetFileAttributes(path("f.txt"), fso::AttributeReadOnly | fso::AttributeHidden).ok());
    // Read-only takes the write permission from owner, group and others alike.
    EXPECT_FALSE(QFile::permissions(path("f.txt")) & writable);
    // Attributes without read-only give the owner the right to write back.
    EXPECT_TRUE(fso::SetFileAttributes(path("f.txt"), fso::AttributeArchive).ok());
    EXPECT_TRUE(QFile::permissions(path("f.txt")) & QFileDevice::WriteOwner);
    EXPECT_FALSE(fso::SetFileAttributes(path("none.txt"), 0).ok());
}

// Files opened by name must be regular files within the limits: a pipe never
// blocks, a device is never read or written, and a refused operation leaves
// every file as it was.
TEST_F(FsoTest, OnlyRegularFilesWithinTheLimitsAreCopiedOrWritten)
{
    // Were a copy of a device to run, it would stop here instead of filling the disk.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit bounded = previous;
    // Leaves room for huge.bin, since growing a file past this limit fails too. With SIGXFSZ
    // ignored, a write beyond it returns an error instead of ending the process. The minimum keeps
    // within a limit already lower.
    bounded.rlim_cur = std::min<rlim_t>(previous.rlim_cur, rlim_t{fso::MaxCopyFileBytes} + 4 * 1024 * 1024);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &bounded), 0);
    ::signal(SIGXFSZ, SIG_IGN);

    // Nobody opens the other end, so a plain blocking open would hang the test.
    const QString fifo = path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    make("plain.txt", "plain");
    make("locked.txt", "locked");
    ASSERT_TRUE(QFile::setPermissions(path("locked.txt"), QFileDevice::ReadOwner | QFileDevice::ReadOther));
    make("huge.bin", "");
    // One byte over the limit, by size alone; no data has to be written for it.
    ASSERT_TRUE(QFile::resize(path("huge.bin"), static_cast<qint64>(fso::MaxCopyFileBytes) + 1));
    make("full.txt", "");
    // Two bytes short of the limit, just the CR LF that an append adds. Appending "x" needs three
    // and is refused; appending an empty text needs two and fits.
    ASSERT_TRUE(QFile::resize(path("full.txt"), static_cast<qint64>(fso::MaxTextFileBytes) - 2));
    QDir().mkdir(path("folder"));

    // The expected texts come from PathResolver, so a case passes only for the right reason and
    // not for any failure.
    const QString notRegular = PathResolver::errorText(PathResolver::ReadError::NotRegularFile);
    const QString tooLarge = PathResolver::errorText(PathResolver::ReadError::TooLarge);
    const QString targetNotRegular = PathResolver::errorText(PathResolver::WriteError::NotRegularFile);
    const QString readOnly = PathResolver::errorText(PathResolver::WriteError::ReadOnly);
    const QString wouldPass = PathResolver::errorText(PathResolver::WriteError::TooLarge);
    const QString longText(static_cast<qsizetype>(fso::MaxTextFileBytes) + 1, u'x');
    // The operation is kept as a function, so that it runs inside the measurement and not while
    // the table is built.
    const struct {
        const char* name;
        std::function<fso::Result()> run;
        QString error;
    } cases[] = {
        {"copy from a pipe", [&] { return fso::CopyFile(fifo, path("copy.txt")); }, notRegular},
        {"copy from a device", [&] { return fso::CopyFile("/dev/zero", path("copy.txt")); }, notRegular},
        {"copy of a file past the limit", [&] { return fso::CopyFile(path("huge.bin"), path("copy.txt")); },
         tooLarge},
        {"copy onto a pipe", [&] { return fso::CopyFile(path("plain.txt"), fifo); }, targetNotRegular},
        {"copy onto a device", [&] { return fso::CopyFile(path("plain.txt"), "/dev/null"); },
         targetNotRegular},
        {"copy onto a read-only file", [&] { return fso::CopyFile(path("plain.txt"), path("locked.txt")); },
         readOnly},
        {"move from a pipe", [&] { return fso::MoveFile(fifo, path("moved.txt")); }, notRegular},
        {"move onto a read-only file", [&] { return fso::MoveFile(path("plain.txt"), path("locked.txt")); },
         readOnly},
        {"append to a pipe", [&] { return fso::AppendTextFile(fifo, "line"); }, targetNotRegular},
        {"append to a device", [&] { return fso::AppendTextFile("/dev/zero", "line"); }, targetNotRegular},
        {"append to a read-only file", [&] { return fso::AppendTextFile(path("locked.txt"), "line"); },
         readOnly},
        {"append past the limit", [&] { return fso::AppendTextFile(path("full.txt"), "x"); }, wouldPass},
        {"write onto a pipe", [&] { return fso::WriteTextFile(fifo, "text"); }, targetNotRegular},
        {"write onto a read-only file", [&] { return fso::WriteTextFile(path("locked.txt"), "text"); },
         readOnly},
        {"write past the limit", [&] { return fso::WriteTextFile(path("plain.txt"), longText); }, wouldPass},
        {"append of a text past the limit", [&] { return fso::AppendTextFile(path("plain.txt"), longText); },
         wouldPass},
        {"read a pipe", [&] { return fso::Result{fso::ReadTextFile(fifo).error}; }, notRegular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fso::Result result;
        // A refusal has to come early: reading the large file or converting the long text first
        // would break the time or memory bound.
        const test::Cost cost = test::measure([&] { result = c.run(); });
        EXPECT_EQ(result.error, c.error);
        test::expectWithin(c.name, cost, 0.1, 4 * test::MiB);
    }
    EXPECT_EQ(contents("plain.txt"), "plain");
    EXPECT_EQ(contents("locked.txt"), "locked");
    EXPECT_EQ(QFileInfo(path("full.txt")).size(), static_cast<qint64>(fso::MaxTextFileBytes) - 2);
    // The pipe must still be a pipe; a write by way of a new file renamed over it would have
    // replaced it.
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    EXPECT_FALSE(exists("copy.txt"));
    EXPECT_FALSE(exists("moved.txt"));
    // plain.txt, locked.txt, huge.bin, full.txt and the pipe, which QDir::System brings in. A
    // sixth entry would be a temporary file left behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 5);

    // What fits is still done: the append that reaches the limit exactly.
    EXPECT_TRUE(fso::AppendTextFile(path("full.txt"), "").ok());
    EXPECT_EQ(QFileInfo(path("full.txt")).size(), static_cast<qint64>(fso::MaxTextFileBytes));
    // The limit holds for the whole process, so it is put back for the tests that follow.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &previous), 0);
}
