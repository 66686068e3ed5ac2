/*
 * Checks reading and writing of INI files: which entry answers a lookup, how text is decoded and
 * cut, and what bytes a write leaves. Tables of cases go through the read and write calls that
 * open the file each time, and profiles parsed once must give the same answers. Further tests hold
 * that a refused or failed write leaves the old file whole, that random changes in memory agree
 * with a fresh parse, and that huge files stay within bounds of time and memory.
 */
#include "platform/core/IniProfile.h"

#include "support/TestData.h"

#include "support/Cost.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>

#include <unistd.h>

using tavimo::IniProfile;

namespace {

QByteArray readAll(const QString& path) { return test::readFile(path); }

// A failed ASSERT returns from this helper only, so the calling test goes on with the failure
// recorded.
void writeAll(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(test::writeFile(path, bytes)); }

// One file's bytes, one lookup and its answer. The buffer size counts a closing null, so a size of
// 500 leaves room for 499 characters.
struct ReadCase {
    const char* name;
    QByteArray file;
    QString section;
    QString key;
    QString defaultValue;
    std::size_t bufferSize;
    QString expected;
};

// Longer than the 499 characters a buffer of 500 can return, so the case that uses it has to be
// cut.
const QString longValue(600, u'a');

// Blanks are trimmed first, then one matching pair of quotes, so blanks inside the quotes stay.
// The cut works in UTF-16 units: a buffer of 4 turns abcdef into abc. In the surrogate case the
// three units would be a, b and half of a pair, so only ab is returned. The second section of one
// name is never searched, even for a key the first one lacks.
const ReadCase readCases[] = {
    {"names without case", "[Settings]\r\nPageWizard=1\r\n", "settings", "PAGEWIZARD", "", 500, "1"},
    {"blanks around names and values", "[ Settings ]\r\n  Key \t=  two  words \t\r\n", "Settings", "key", "",
     500, "two  words"},
    {"double quotes removed", "[S]\r\nA=\"  quoted  \"\r\n", "S", "A", "", 500, "  quoted  "},
    {"single quotes removed", "[S]\r\nA='x'\r\n", "S", "A", "", 500, "x"},
    {"quotes inside blanks removed", "[S]\r\nA=  \"x\"  \r\n", "S", "A", "", 500, "x"},
    {"mismatched quotes kept", "[S]\r\nA=\"x'\r\n", "S", "A", "", 500, "\"x'"},
    {"one pair only", "[S]\r\nA=\"\"x\"\"\r\n", "S", "A", "", 500, "\"x\""},
    {"a lone quote kept", "[S]\r\nA=\"\r\n", "S", "A", "", 500, "\""},
    {"first key wins", "[S]\r\nA=1\r\na=2\r\n", "S", "A", "", 500, "1"},
    {"first section wins", "[S]\r\nA=1\r\n[s]\r\nA=2\r\nB=3\r\n", "S", "B", "none", 500, "none"},
    {"LF-only lines", "[S]\nA=1\nB=2\n", "S", "B", "", 500, "2"},
    {"last line without end", "[S]\r\nA=1", "S", "A", "", 500, "1"},
    {"= inside a value kept", "[S]\r\nA=x=y==\r\n", "S", "A", "", 500, "x=y=="},
    {"empty value is not the default", "[S]\r\nA=\r\n", "S", "A", "d", 500, ""},
    {"missing key", "[S]\r\nA=1\r\n", "S", "B", "d", 500, "d"},
    {"missing section", "[S]\r\nA=1\r\n", "T", "A", "d", 500, "d"},
    {"lines before any section belong to none", "A=1\r\n[S]\r\nB=2\r\n", "S", "A", "d", 500, "d"},
    {"default loses trailing blanks", "", "S", "A", " d \t", 500, " d"},
    {"value cut to the buffer", "[S]\r\nA=" + longValue.toLatin1() + "\r\n", "S", "A", "", 500,
     longValue.left(499)},
    {"default cut to the buffer", "", "S", "A", "abcdef", 4, "abc"},
    {"buffer of one", "[S]\r\nA=xyz\r\n", "S", "A", "", 1, ""},
    {"buffer of none", "[S]\r\nA=xyz\r\n", "S", "A", "", 0, ""},
    {"surrogate pair never split", "[S]\r\nA=ab\xF0\x9F\x98\x80z\r\n", "S", "A", "", 4, "ab"},
    {"UTF-8 Persian", "[S]\r\nT=\xD9\x85\xD8\xA7\xD9\x87\r\n", "S", "T", "", 500, QString::fromUtf8("ماه")},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\r\nA=1\r\n", "S", "A", "", 500, "1"},
    {"not UTF-8: Windows-1256", "[S]\r\nT=\xE3\xC7\xE5 \xE3\xE5\xD1\r\n", "S", "T", "", 500,
     QString::fromUtf8("ماه مهر")},
};

} // namespace

TEST(IniProfileTest, ReadsWithProfileRules)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const ReadCase& c : readCases) {
        SCOPED_TRACE(c.name);
        // The same path is rewritten for each case, so an answer remembered from an earlier file
        // would show up as a wrong one.
        const QString path = dir.filePath("case.ini");
        writeAll(path, c.file);
        EXPECT_EQ(IniProfile::read(path, c.section, c.key, c.defaultValue, c.bufferSize), c.expected);
        // A profile parsed once answers as the per-call read does.
        EXPECT_EQ(IniProfile::fromBytes(c.file).value(c.section, c.key, c.defaultValue, c.bufferSize),
                  c.expected);
    }
}

TEST(IniProfileTest, UnreadableFilesReadAsTheDefault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath("big.ini");
    {
        // The file starts with a perfectly good entry and is then stretched to one byte past the
        // limit. Getting the default shows that an oversized file is refused as a whole, not read
        // up to the limit.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("[S]\r\nA=1\r\n") > 0);
        ASSERT_TRUE(file.resize(static_cast<qint64>(IniProfile::MaxFileBytes) + 1));
    }
    const struct {
        QString path;
        IniProfile::Error error;
    } cases[] = {
        {dir.filePath("missing.ini"), IniProfile::Error::NotFound},
        {dir.path(), IniProfile::Error::NotRegularFile},
        {big, IniProfile::Error::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // load tells the reasons apart, while read turns each of them into the default. Code that
        // needs to know why has to call load.
        const IniProfile::LoadResult loaded = IniProfile::load(c.path);
        EXPECT_EQ(loaded.error, c.error);
        EXPECT_EQ(IniProfile::read(c.path, u"S", u"A", u"default", 500), "default");
    }
}

TEST(IniProfileTest, FindsTheFileWithoutRegardToCaseOrSeparator)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("Gallery"));
    writeAll(dir.filePath("Gallery/Template_1.Zuvk"), "[Page]\r\nWidth=100\r\n");
    // The folder and the file are spelled here with other letter case and with backslashes, and
    // both must still lead to the file written above.
    EXPECT_EQ(IniProfile::read(dir.path() + "\\gallery\\template_1.zuvk", u"page", u"width", u"", 500),
              "100");
}

// Holds the complete bytes before and after one write, so a change to any other line is noticed as
// well.
struct WriteCase {
    const char* name;
    QByteArray before;
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

// A changed entry is written without blanks around it but keeps the file's own spelling: "  TipDay
// = 1 " set through tipday becomes "TipDay=0". A new key goes after the section's last line that
// is not empty, so the blank line before the next section stays where it was. The whole file comes
// out as UTF-8 with CR LF, whichever encoding and line ends it had.
const WriteCase writeCases[] = {
    {"in place, other lines and order kept",
     "; comment\r\n[Settings]\r\nPageWizard=0\r\n  TipDay = 1 \r\n\r\n[Other]\r\nX=1\r\n", "settings",
     "tipday", "0", "; comment\r\n[Settings]\r\nPageWizard=0\r\nTipDay=0\r\n\r\n[Other]\r\nX=1\r\n"},
    {"only the first of duplicates", "[S]\r\nA=1\r\nA=2\r\n", "S", "A", "3", "[S]\r\nA=3\r\nA=2\r\n"},
    {"appended after the section's last line", "[S]\r\nA=1\r\n; note\r\n\r\n[T]\r\nB=2\r\n", "S", "C", "3",
     "[S]\r\nA=1\r\n; note\r\nC=3\r\n\r\n[T]\r\nB=2\r\n"},
    {"appended to an empty section", "[S]\r\n[T]\r\n", "s", "A", "1", "[S]\r\nA=1\r\n[T]\r\n"},
    {"new section at the end", "[S]\r\nA=1\r\n", "New", "K", "v w", "[S]\r\nA=1\r\n[New]\r\nK=v w\r\n"},
    {"LF lines come back CR LF", "[S]\nA=1\nB=2\n", "S", "B", "5", "[S]\r\nA=1\r\nB=5\r\n"},
    {"Windows-1256 comes back UTF-8", "[S]\r\nT=\xE3\xC7\xE5\r\nA=1\r\n", "S", "A", "2",
     "[S]\r\nT=\xD9\x85\xD8\xA7\xD9\x87\r\nA=2\r\n"},
    {"Persian value written as UTF-8", "", "S", "T", QString::fromUtf8("ماه"),
     "[S]\r\nT=\xD9\x85\xD8\xA7\xD9\x87\r\n"},
};

TEST(IniProfileTest, WritesWithProfileRules)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const WriteCase& c : writeCases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("case.ini");
        writeAll(path, c.before);
        ASSERT_EQ(IniProfile::write(path, c.section, c.key, c.value), IniProfile::Error::None);
        EXPECT_EQ(readAll(path), c.after);
        // Reading back shows that the written bytes mean the intended value to the reader too, not
        // just that they match the table.
        EXPECT_EQ(IniProfile::read(path, c.section, c.key, u"", 500), c.value);
    }
}

TEST(IniProfileTest, WriteCreatesAMissingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Settings.ini");
    // The first write has to create both the file and the section. The second finds them and
    // appends its key after the first.
    ASSERT_EQ(IniProfile::write(path, "Settings", "QDeleet", "1"), IniProfile::Error::None);
    ASSERT_EQ(IniProfile::write(path, "Settings", "CentiM", "0"), IniProfile::Error::None);
    EXPECT_EQ(readAll(path), "[Settings]\r\nQDeleet=1\r\nCentiM=0\r\n");
}

TEST(IniProfileTest, RefusedWritesLeaveTheFileAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray original = "[S]\r\nA=1\r\n";
    // Each of these would be read back as something else. The first value would add a second [S]
    // and another A line, the key A=B would become key A with the value B=x, and the key [T] would
    // open a section. A key made of blanks is empty once trimmed.
    const struct {
        const char* name;
        QString section;
        QString key;
        QString value;
        IniProfile::Error error;
    } cases[] = {
        {"line break in a value", "S", "A", "x\r\n[S]\r\nA=2", IniProfile::Error::InvalidValue},
        {"lone LF in a value", "S", "A", "x\ny", IniProfile::Error::InvalidValue},
        {"= in a key", "S", "A=B", "x", IniProfile::Error::InvalidName},
        {"key opening a section", "S", "[T]", "x", IniProfile::Error::InvalidName},
        {"empty key", "S", "  ", "x", IniProfile::Error::InvalidName},
        {"] in a section", "S]x", "A", "x", IniProfile::Error::InvalidName},
        {"empty section", "", "A", "x", IniProfile::Error::InvalidName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("case.ini");
        writeAll(path, original);
        EXPECT_EQ(IniProfile::write(path, c.section, c.key, c.value), c.error);
        // The refusal has to come before the file is touched, so its bytes must be the original
        // ones.
        EXPECT_EQ(readAll(path), original);
    }
}

TEST(IniProfileTest, AFileTooLargeToReadIsNeverRewritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("big.ini");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte beyond the limit is enough to refuse the file. Writing what could be read of it
        // would lose the rest.
        ASSERT_TRUE(file.resize(static_cast<qint64>(IniProfile::MaxFileBytes) + 1));
    }
    EXPECT_EQ(IniProfile::write(path, "S", "A", "1"), IniProfile::Error::TooLarge);
    // An unchanged size shows that the file was neither cut short nor replaced by one holding only
    // the new entry.
    EXPECT_EQ(QFileInfo(path).size(), static_cast<qint64>(IniProfile::MaxFileBytes) + 1);
}

TEST(IniProfileTest, AFailedWriteKeepsTheOldFile)
{
    // The superuser can create files in a folder without write permission, so the failure this
    // test needs would not come about.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Settings.ini");
    writeAll(path, "[S]\r\nA=1\r\n");
    // The temporary file beside it cannot be created in a read-only folder.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(IniProfile::write(path, "S", "A", "2"), IniProfile::Error::WriteFailed);
    // Write permission is given back so that the temporary folder can be removed at the end of the
    // test.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(path), "[S]\r\nA=1\r\n");
}

TEST(IniProfileTest, AReadOnlyFileIsNeverRewritten)
{
    // The read-only attribute binds every user, the superuser too.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Settings.ini");
    writeAll(path, "[S]\r\nA=1\r\n");
    // Only the file loses its write permission; the folder stays writable. Putting a new file in
    // its place would therefore succeed, so the write has to look at the file's own permission
    // first.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_EQ(IniProfile::write(path, "S", "A", "2"), IniProfile::Error::ReadOnly);
    EXPECT_EQ(readAll(path), "[S]\r\nA=1\r\n");
    // Saving a whole profile must obey the same rule as writing one value.
    EXPECT_EQ(IniProfile::fromBytes("[S]\r\n").save(path), IniProfile::Error::ReadOnly);
    EXPECT_EQ(readAll(path), "[S]\r\nA=1\r\n");
}

TEST(IniProfileTest, AFailedWriteIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file stands where the path needs a folder, so the settings file cannot be created
    // for any user, the superuser included.
    writeAll(dir.filePath("plain"), "a file, not a folder");
    EXPECT_EQ(IniProfile::write(dir.filePath("plain/Settings.ini"), "S", "A", "1"),
              IniProfile::Error::WriteFailed);
    EXPECT_EQ(readAll(dir.filePath("plain")), "a file, not a folder");
}

// Changes made in memory are filed where they belong: after each, the
// profile answers as a fresh parse of its own bytes does.
TEST(IniProfileTest, ChangedProfilesAnswerAsTheirBytesDo)
{
    // The first three names are one section once blanks and letter case are disregarded, as are
    // the first two keys below. Writes through one spelling must be seen through the others.
    const QStringList sections = {"Page", "page", " PAGE ", "Pic Settings", "Zorder", "ماه"};
    const QStringList keys = {"Width", "width", "Height", "Key1pic1", "Count", "0", "ب"};
    // The starting bytes hold what makes filing a new line hard: a repeated section, mixed line
    // ends, a line that is no entry, an entry before any section, a missing last line end and
    // trailing empty lines.
    const QByteArray starts[] = {
        "; lead\r\n[Page]\r\nWidth=1\r\n\r\n[Zorder]\n0=Pic1\n[page]\r\nHeight=9\r\n[Pic Settings]\r\n"
        "not an entry\r\nKey1pic1=5",
        "",
        "[Page]",          // a last line without its end
        "x=1\r\n[Zorder]", // an entry before any section
        "[Zorder]\r\n\r\n\r\n",
    };
    for (const QByteArray& start : starts) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(start.toStdString() + " / seed " + std::to_string(seed));
            IniProfile profile = IniProfile::fromBytes(start);
            // A fixed seed gives the same sequence on each run, so a failure can be repeated from
            // the seed and step it reports.
            std::mt19937 random(seed);
            for (int step = 0; step < 30; ++step) {
                const QString section = sections[static_cast<qsizetype>(random() % sections.size())];
                const QString key = keys[static_cast<qsizetype>(random() % keys.size())];
                ASSERT_EQ(profile.setValue(section, key, QString::number(step)), IniProfile::Error::None);
                const IniProfile fresh = IniProfile::fromBytes(profile.toBytes());
                // Parsing what was written and writing it again must change nothing, so the bytes
                // have already reached their final form.
                ASSERT_EQ(fresh.toBytes(), profile.toBytes());
                // Each change is followed by looking up all 6 * 7 = 42 pairs, since a wrongly
                // filed line may spoil the answer for a key other than the one just set.
                for (const QString& s : sections) {
                    for (const QString& k : keys)
                        ASSERT_EQ(profile.value(s, k, u"-", 500), fresh.value(s, k, u"-", 500)) << step;
                }
                // The profile and its fresh parse could agree on a wrong answer, so the value just
                // set is also checked on its own.
                ASSERT_EQ(profile.value(section, key, u"-", 500), QString::number(step));
            }
        }
    }
}

namespace {

QByteArray repeated(const QByteArray& unit, std::size_t count)
{
    return unit.repeated(static_cast<qsizetype>(count));
}

// Lines "<prefix><n><suffix>" for n from 0, CR LF or LF ended.
QByteArray numbered(const QByteArray& prefix, const QByteArray& suffix, int count)
{
    QByteArray bytes;
    // The 7 leaves room for the digits of n: with a million lines the largest is 999999, which
    // takes six.
    bytes.reserve(count * (prefix.size() + suffix.size() + 7));
    for (int n = 0; n < count; ++n)
        bytes += prefix + QByteArray::number(n) + suffix;
    return bytes;
}

// One large file, a lookup with its expected answer, and the result expected from adding a key to
// the same section.
struct HostileCase {
    const char* name;
    QByteArray file;
    // The read: section, key and the answer.
    QString section;
    QString key;
    QString value;
    // The write of key "New" into the read's section.
    IniProfile::Error write;
};

} // namespace

// Files of a few MB that cost seconds and gigabytes to parse, or that a
// write made larger than the reader takes. Each is read, and written, in at
// most a second and within a few times its size in memory, and a refused
// write leaves every byte of the file.
TEST(IniProfileTest, HostileFilesCostLittleAndLoseNothing)
{
    constexpr std::size_t Limit = IniProfile::MaxFileBytes;
    constexpr double Seconds = 1;       // for the read, and for the write
    constexpr double MemoryPerByte = 8; // peak memory of each, per byte of the file
    // These 10 bytes hold the entry that must still be found. The cases subtract its size when
    // they fill a file exactly up to the limit.
    const QByteArray entry = "[S]\r\nA=1\r\n";
    // A file at the limit has no room for the line New=1, so that write is refused. Others grow on
    // writing: each 4-byte LF line becomes 5 bytes with CR LF, and each \xE3 byte becomes two in
    // UTF-8, so three quarters of the limit turn into one and a half times it. The case of
    // byte-order marks shrinks instead, so its write succeeds.
    const HostileCase cases[] = {
        {"a million empty sections", numbered("[s", "]\r\n", 1'000'000), "S999999", "A", "",
         IniProfile::Error::None},
        {"a million sections of one name", repeated("[same name]\r\n", 1'000'000), "SAME NAME", "A", "",
         IniProfile::Error::None},
        {"a million keys in one section", "[S]\r\n" + numbered("key", "=v\r\n", 1'000'000), "S", "key999999",
         "v", IniProfile::Error::None},
        {"a million keys of one name", "[S]\r\n" + numbered("key=", "\r\n", 1'000'000), "S", "KEY", "0",
         IniProfile::Error::None},
        {"empty lines to the limit", entry + repeated("\n", Limit - entry.size()), "S", "A", "1",
         IniProfile::Error::TooLarge},
        {"one line to the limit", entry + "B=" + repeated("x", Limit - entry.size() - 2), "S", "A", "1",
         IniProfile::Error::TooLarge},
        {"CR LF lines to the limit", entry + "B=" + repeated("x", Limit - entry.size() - 4) + "\r\n", "S",
         "A", "1", IniProfile::Error::TooLarge},
        {"LF lines that CR LF would pass the limit with", "[S]\n" + repeated("A=1\n", (Limit - 4) / 4), "S",
         "A", "1", IniProfile::Error::TooLarge},
        {"Windows-1256 that UTF-8 would pass the limit with",
         "[S]\r\nA=" + repeated("\xE3", Limit * 3 / 4) + "\r\n", "S", "B", "", IniProfile::Error::TooLarge},
        // The marks are dropped on writing, as they would turn the line after
        // them into something else on the next read.
        {"byte-order marks to the limit", repeated("\xEF\xBB\xBF", (Limit - entry.size()) / 3) + entry, "S",
         "A", "1", IniProfile::Error::None},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("hostile.ini");
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file is small enough to be read, so a TooLarge result must come from the size of
        // what would be written.
        ASSERT_LE(static_cast<std::size_t>(c.file.size()), Limit);
        writeAll(path, c.file);
        QString value;
        IniProfile::Error written = IniProfile::Error::None;
        // Reading and writing are measured apart, so a costly write cannot hide behind a cheap
        // read. The results are kept in variables and checked after the measuring.
        const test::Cost read = test::measure(
            [&] { value = IniProfile::read(path, c.section, c.key, u"", IniProfile::StandardBufferSize); });
        const test::Cost write
            = test::measure([&] { written = IniProfile::write(path, c.section, "New", "1"); });
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(written, c.write);
        if (written == IniProfile::Error::None) {
            // An accepted write must keep the old answer as well as give the new one, even among a
            // million sections or keys.
            EXPECT_EQ(IniProfile::read(path, c.section, c.key, u"", 500), c.value);
            EXPECT_EQ(IniProfile::read(path, c.section, u"New", u"", 500), "1");
        } else {
            // Compared as a plain truth value, so a failure prints the short message and not
            // megabytes of file content.
            EXPECT_TRUE(readAll(path) == c.file) << "a refused write changed the file";
        }
        // The fixed 16 MiB covers what does not grow with the file. A file of 4 MiB may thus take
        // up to 8 * 4 + 16 = 48 MiB.
        const double memory = MemoryPerByte * c.file.size() + 16 * test::MiB;
        test::expectWithin(std::string(c.name) + ": read", read, Seconds, memory);
        test::expectWithin(std::string(c.name) + ": write", write, Seconds, memory);
    }
}
