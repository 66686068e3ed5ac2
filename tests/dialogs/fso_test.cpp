#include "dialogs/fso.h"

#include "doubles/FakeClock.h"
#include "platform/core/Services.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tavimo;

namespace {

class FsoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& relative) const { return dir_.filePath(relative); }

    void make(const QString& relative, const QByteArray& bytes = "x")
    {
        const QString file = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }

    QByteArray contents(const QString& relative) const
    {
        QFile in(path(relative));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

    QTemporaryDir dir_;
};

// Installs a fake clock for the lifetime of the object.
class ClockOverride {
public:
    explicit ClockOverride(const QDateTime& now) : clock_(now)
    {
        tavimo::Services set{};
        set.clock = &clock_;
        previous_ = tavimo::installServices(set);
    }
    ~ClockOverride() { tavimo::installServices(previous_); }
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
    make("a*");
    make("literal?");
    QDir().mkdir(path("folder"));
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
    make("a*");
    make("ab");
    make("abc");
    EXPECT_TRUE(fso::RemoveFile(path("a*")).ok());
    EXPECT_FALSE(exists("a*"));
    EXPECT_TRUE(exists("ab"));
    EXPECT_TRUE(exists("abc"));

    const fso::Result missing = fso::RemoveFile(path("a*"));
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error.isEmpty());
    QDir().mkdir(path("folder"));
    EXPECT_FALSE(fso::RemoveFile(path("folder")).ok());
    EXPECT_TRUE(exists("folder"));
}

TEST(FsoPathParts, Table)
{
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
        EXPECT_EQ(fso::FileNameOfPath(c.path), c.fileName);
        EXPECT_EQ(fso::FolderOfPath(c.path), c.folder);
        EXPECT_EQ(fso::ExtensionOfPath(c.path), c.extension);
        EXPECT_EQ(fso::NameWithoutExtension(c.path), c.nameWithoutExtension);
        EXPECT_EQ(fso::LastPartAfterSlash(c.path), c.afterSlash);
    }
}

TEST(FsoPathParts, StripFileNameChars)
{
    EXPECT_EQ(fso::StripFileNameChars("a<b>c&d/e\\f:g|h?i*j\"k l.m"), "abcdefghijk l.m");
}

TEST_F(FsoTest, ChangeExtension)
{
    // A file that does not exist: only the name is changed, at its first dot.
    fso::TextResult changed = fso::ChangeExtension("/home/u/my.folder/a.b.txt", "png");
    EXPECT_EQ(changed.text, "/home/u/my.folder/a.png");
    EXPECT_EQ(fso::ChangeExtension("C:\\x\\noext", ".jpg").text, "C:\\x\\noext.jpg");

    make("Pictures/page.bmp", "bmp");
    changed = fso::ChangeExtension(path("pictures\\page.bmp"), "png");
    EXPECT_TRUE(changed.ok());
    EXPECT_TRUE(changed.text.isEmpty());
    EXPECT_FALSE(exists("Pictures/page.bmp"));
    EXPECT_EQ(contents("Pictures/page.png"), "bmp");
}

TEST_F(FsoTest, UniqueFileNameNamesAFreeFile)
{
    make("Out/taken");
    EXPECT_EQ(fso::UniqueFileName(path("Missing"), "png"), QString());
    const QString name = fso::UniqueFileName(path("out"), "png");
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith(path("out") + "/"));
    EXPECT_TRUE(name.endsWith(".png"));
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(FsoTest, UniqueFileNameGivesUpWhenEveryNameIsTaken)
{
    // At midnight every candidate is 0.
    const ClockOverride midnight(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    EXPECT_EQ(fso::RandomNumber(), 0);
    EXPECT_EQ(fso::UniqueFileName(dir_.path(), ".tmp"), path("0.tmp"));
    make("0.tmp");
    EXPECT_EQ(fso::UniqueFileName(dir_.path(), ".tmp"), QString());
}

TEST(FsoRandomNumber, StaysWithinDayCountTimesSeconds)
{
    const QDateTime noon(QDate(2027, 1, 1), QTime(12, 0));
    const ClockOverride clock(noon);
    const double bound = QDate(1899, 12, 30).daysTo(noon.date()) + 0.5; // day count at noon
    for (int i = 0; i < 100; ++i) {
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
    make("Data/d.txt/inner");
    make("Data/.git/config");
    EXPECT_EQ(fso::ListFiles(path("data"), "*.txt"), QStringList({".h.txt", "x.TXT", "y.txt"}));
    EXPECT_EQ(fso::ListFiles(path("Data") + "/", "txt"), QStringList({".h.txt", "x.TXT", "y.txt"}));
    EXPECT_TRUE(fso::ListFiles(path("Nothing"), "txt").isEmpty());
    EXPECT_EQ(fso::ListSubfolders(path("Data")), QStringList({"d.txt"}));

    EXPECT_TRUE(fso::FolderExists(path("data")));
    EXPECT_TRUE(fso::FolderExists(path("Data/z.png"))); // a file of that name counts
    EXPECT_TRUE(fso::CreateFolderPath(path("New\\Deep/Deeper")));
    EXPECT_TRUE(QFileInfo(path("New/Deep/Deeper")).isDir());
    EXPECT_FALSE(fso::CreateFolderPath(path("Dotted/v1.2/Under"))); // "v1.2" is taken for a file name
    EXPECT_TRUE(fso::EnsureFolder(path("DATA")).ok());
    EXPECT_FALSE(exists("DATA"));
}

TEST_F(FsoTest, RemoveFolderNeverFollowsLinks)
{
    make("Outside/keep.txt");
    make("Tree/a.txt");
    make("Tree/.hidden");
    make("Tree/Sub/b.txt");
    make("Tree/Sub/.dotdir/c.txt");
    ASSERT_TRUE(QFile::link(path("Outside"), path("Tree/Sub/link")));
    EXPECT_FALSE(fso::RemoveFolder(path("Tree"), false).ok());
    EXPECT_TRUE(exists("Tree/a.txt"));
    EXPECT_TRUE(fso::TryRemoveFolder(path("tree"), true));
    EXPECT_FALSE(exists("Tree"));
    EXPECT_EQ(contents("Outside/keep.txt"), "x");
    EXPECT_FALSE(fso::TryRemoveFolder(path("Tree"), true));
}

TEST_F(FsoTest, CopyMoveAndRename)
{
    make("src.txt", "content");
    QDir().mkdir(path("Target"));
    EXPECT_TRUE(fso::CopyFile(path("SRC.txt"), path("target")).ok());
    EXPECT_EQ(contents("Target/src.txt"), "content");
    make("over.txt", "old");
    EXPECT_TRUE(fso::CopyFile(path("src.txt"), path("over.txt")).ok());
    EXPECT_EQ(contents("over.txt"), "content");
    EXPECT_FALSE(fso::CopyFile(path("none.txt"), path("x.txt")).ok());

    EXPECT_TRUE(fso::MoveFile(path("src.txt"), path("moved.txt")).ok());
    EXPECT_FALSE(exists("src.txt"));
    EXPECT_EQ(contents("moved.txt"), "content");

    EXPECT_FALSE(fso::RenameFile(path("moved.txt"), "over.txt").ok()); // the other file is kept
    EXPECT_EQ(contents("over.txt"), "content");
    EXPECT_TRUE(fso::RenameFile(path("MOVED.txt"), "renamed.txt").ok());
    EXPECT_EQ(contents("renamed.txt"), "content");
}

TEST_F(FsoTest, TextFiles)
{
    const QString persian = QString::fromUtf8("ماه");
    EXPECT_TRUE(fso::WriteTextFile(path("t.txt"), "first").ok());
    EXPECT_TRUE(fso::AppendTextFile(path("t.txt"), persian).ok());
    EXPECT_EQ(contents("t.txt"), "first\r\n" + persian.toUtf8() + "\r\n");
    EXPECT_EQ(fso::ReadTextFile(path("T.TXT")).text, "first\r\n" + persian + "\r\n");
    make("legacy.txt", "\xE3\xC7\xE5");
    EXPECT_EQ(fso::ReadTextFile(path("legacy.txt")).text, persian);
    EXPECT_FALSE(fso::ReadTextFile(path("none.txt")).ok());

    const QByteArray written = contents("t.txt");
    EXPECT_TRUE(fso::CreateEmptyFile(path("t.txt")).ok());
    EXPECT_EQ(contents("t.txt"), written);
    EXPECT_TRUE(fso::CreateEmptyFile(path("empty.txt")).ok());
    EXPECT_TRUE(exists("empty.txt"));
    EXPECT_EQ(contents("empty.txt"), "");
}

TEST_F(FsoTest, ReadOnlyAttribute)
{
    make("f.txt");
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    EXPECT_TRUE(fso::SetFileAttributes(path("f.txt"), fso::AttributeReadOnly | fso::AttributeHidden).ok());
    EXPECT_FALSE(QFile::permissions(path("f.txt")) & writable);
    EXPECT_TRUE(fso::SetFileAttributes(path("f.txt"), fso::AttributeArchive).ok());
    EXPECT_TRUE(QFile::permissions(path("f.txt")) & QFileDevice::WriteOwner);
    EXPECT_FALSE(fso::SetFileAttributes(path("none.txt"), 0).ok());
}
