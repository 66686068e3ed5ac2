/*
 * Tests reading documents from bytes and from disk, and saving them. A table of byte strings fixes
 * how sections, keys and values are matched, then texts are written by DocumentWriter and read
 * back by DocumentReader to show that a value with line breaks or outer blanks survives. The tests
 * on disk share a fixture holding a temporary folder, and check which paths load and what a save
 * leaves behind when it works and when it fails.
 */
#include "editor/DocumentReader.h"

#include "editor/DocumentFormat.h"
#include "editor/DocumentWriter.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace tavimo;

namespace {

// The section and key are the spelling asked for, which may differ from the one in the file bytes.
// The bytes need not be UTF-8: E3 C7 E5 is no valid UTF-8 sequence, and the Windows-1256 row
// expects it to be read in that code page.
struct RuleCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    // An empty string here stands for a key that is not found. QString compares null and empty as
    // equal, so the two are not told apart.
    QString expected;
};

// What people do to a document by hand, and what other programs write.
const RuleCase ruleCases[] = {
    {"section in capitals", "[ZORDER]\r\nCount=3\r\n", "Zorder", "Count", "3"},
    {"key in other case", "[Pic Settings]\r\nleftpic1=120\r\n", "Pic Settings", "LeftPic1", "120"},
    {"blanks around names and values", "[ Page ]\r\n  Width  =  11895 \r\n", "Page", "Width", "11895"},
    {"quotes around a value", "[Page]\r\nBGPic=\"/home/me/my pic.png\"\r\n", "Page", "BGPic",
     "/home/me/my pic.png"},
    {"LF line ends", "[Page]\nHeight=16845\nWidth=11895\n", "Page", "Width", "11895"},
    {"comment lines", "; written by hand\r\n[Page]\r\n; Width=1\r\nWidth=11895\r\n", "Page", "Width",
     "11895"},
    {"first entry wins", "[Page]\r\nWidth=11895\r\nWidth=1\r\n", "Page", "Width", "11895"},
    {"missing key", "[Page]\r\nWidth=11895\r\n", "Page", "Height", ""},
    {"UTF-8", "[Label Spiecal Settings]\r\nText1=\xD9\x85\xD8\xA7\xD9\x87\r\n", "Label Spiecal Settings",
     "Text1", QString::fromUtf8("ماه")},
    {"Windows-1256", "[Label Spiecal Settings]\r\nText1=\xE3\xC7\xE5 \xE3\xE5\xD1\r\n",
     "Label Spiecal Settings", "Text1", QString::fromUtf8("ماه مهر")},
    {"an old file's long value is whole",
     "[Label Spiecal Settings]\r\nText1=" + QByteArray(600, 'a') + "\r\n", "Label Spiecal Settings", "Text1",
     QString(600, u'a')},
    {"a hostile line is cut", "[Page]\r\nBGPic=" + QByteArray(100000, 'a') + "\r\n", "Page", "BGPic",
     QString(DocumentFormat::MaxValueChars, u'a')},
};

TEST(DocumentReaderTest, ReadsWhatTheProfileRulesAccept)
{
    for (const RuleCase& c : ruleCases) {
        const DocumentReader reader = DocumentReader::fromBytes(c.file);
        EXPECT_EQ(reader.value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected) << c.name;
    }
}

// The rule table shows the reader dropping outer blanks and quotes, so texts that have them need
// more than a plain entry. "%0D%0A stays text" makes sure that percent signs typed by a user are
// not decoded into a line break.
const QString texts[] = {
    QStringLiteral("one line"),
    QStringLiteral("first\r\nsecond"),
    QStringLiteral("first\nsecond\n"),
    QStringLiteral("old Mac\rbreaks"),
    QStringLiteral("\r\n"),
    QStringLiteral("  blanks at both ends  "),
    QStringLiteral("\ttab at the start"),
    QStringLiteral("\"quoted\""),
    QStringLiteral("'single'"),
    QStringLiteral("100% \"not\" a quote"),
    QStringLiteral("%0D%0A stays text"),
    QStringLiteral("line\n[Page]\nHeight=1\nText1=injected"),
    QString::fromUtf8("سال نو\nمبارک"),
    QStringLiteral("bell\a and nul ") + QChar(0) + QStringLiteral(" inside"),
    QString(),
};

// Whatever a text holds, our reader gets it back, and a line reader sees
// one line under the key.
TEST(DocumentReaderTest, TextsThatOneLineCannotCarryComeBackWhole)
{
    for (const QString& text : texts) {
        DocumentWriter writer;
        writer.section(u"Label Spiecal Settings");
        writer.entry(u"Text1", text);
        writer.entry(u"Leftlbl1", u"100");
        writer.section(u"Page");
        writer.entry(u"Height", u"16845");
        const DocumentReader reader = DocumentReader::fromBytes(writer.bytes());
        EXPECT_EQ(reader.value(u"Label Spiecal Settings", u"Text1"), text) << qPrintable(text);
        // Neighbouring entries catch a text that breaks out of its line. Written raw, the
        // "injected" text would open [Page] early, Leftlbl1 would fall under it, and this lookup
        // would find nothing.
        EXPECT_EQ(reader.value(u"Label Spiecal Settings", u"Leftlbl1"), QStringLiteral("100"))
            << qPrintable(text);
        EXPECT_EQ(reader.value(u"Page", u"Height"), QStringLiteral("16845")) << qPrintable(text);
        // Two section lines and three entries make five lines; a text that needs the exact form
        // adds one more entry beside its one-line form.
        const int lines = DocumentFormat::needsExactForm(text) ? 6 : 5;
        EXPECT_EQ(writer.bytes().count("\r\n"), lines) << qPrintable(text);
        EXPECT_EQ(writer.bytes().count('\n'), lines) << qPrintable(text);
        // Equal counts of CR, LF and CRLF mean that neither character stands alone anywhere in the
        // output.
        EXPECT_EQ(writer.bytes().count('\r'), lines) << qPrintable(text);
    }
}

TEST(DocumentReaderTest, AnExactFormStandsOnlyBesideItsOneLineForm)
{
    // Text1Exact decodes to "first\nsecond", whose one-line form is the "first second" beside it,
    // so it is used. Text2 no longer matches its exact form, so the hand edit wins. "%0k" is not a
    // valid escape, so Text3 falls back to its plain value. Text4 gets its quotes from the exact
    // form, since a plain read strips them.
    const QByteArray written = "[Label Spiecal Settings]\r\n"
                               "Text1=first second\r\n"
                               "Text1Exact=first%0Asecond\r\n"
                               "Text2=edited by hand\r\n"
                               "Text2Exact=first%0Asecond\r\n"
                               "Text3=broken\r\n"
                               "Text3Exact=bro%0ken\r\n"
                               "Text4=\"quoted\"\r\n"
                               "Text4Exact=%22quoted%22\r\n";
    const DocumentReader reader = DocumentReader::fromBytes(written);
    const auto text = [&](const char16_t* key) { return reader.value(u"Label Spiecal Settings", key); };
    EXPECT_EQ(text(u"Text1"), QStringLiteral("first\nsecond"));
    EXPECT_EQ(text(u"Text2"), QStringLiteral("edited by hand"));
    EXPECT_EQ(text(u"Text3"), QStringLiteral("broken"));
    EXPECT_EQ(text(u"Text4"), QStringLiteral("\"quoted\""));
}

class DocumentFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Returns void because ASSERT_TRUE needs it. A failure leaves only this helper, and the
    // calling test runs on.
    void write(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(test::writeFile(path(name), bytes));
    }

    QTemporaryDir dir_;
};

TEST_F(DocumentFileTest, LoadsOnlyRegularFilesOfBoundedSize)
{
    write(QStringLiteral("Page.Zuvk"), "[Page]\r\nWidth=11895\r\n");
    // A plain read-only open of a pipe waits until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(::mkfifo(path(QStringLiteral("pipe.Zuvk")).toLocal8Bit().constData(), 0600), 0);
    {
        // The file gets its size without its bytes being written, one byte past the limit. The
        // inner block closes it before the loads begin.
        QFile big(path(QStringLiteral("big.Zuvk")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(static_cast<qint64>(IniProfile::MaxFileBytes) + 1));
    }
    QDir(dir_.path()).mkdir(QStringLiteral("folder.Zuvk"));

    const struct {
        QString path;
        DocumentReader::Error error;
    } cases[] = {
        {path(QStringLiteral("Page.Zuvk")), DocumentReader::Error::None},
        {path(QStringLiteral("PAGE.zuvk")), DocumentReader::Error::None},
        {path(QStringLiteral("missing.Zuvk")), DocumentReader::Error::NotFound},
        {QString(), DocumentReader::Error::NotFound},
        {path(QStringLiteral("folder.Zuvk")), DocumentReader::Error::NotRegularFile},
        {path(QStringLiteral("pipe.Zuvk")), DocumentReader::Error::NotRegularFile},
        {QStringLiteral("/dev/zero"), DocumentReader::Error::NotRegularFile},
        {path(QStringLiteral("big.Zuvk")), DocumentReader::Error::TooLarge},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const DocumentReader::LoadResult loaded = DocumentReader::load(c.path);
        EXPECT_EQ(loaded.error, c.error) << qPrintable(c.path);
        // Guards against reading without end, as /dev/zero would allow, or waiting on the pipe.
        EXPECT_LT(clock.elapsed(), 2000) << qPrintable(c.path);
        // Holds for Error::None as well, so the text is never empty for the errors in this table.
        EXPECT_FALSE(DocumentReader::errorText(loaded.error).isEmpty());
    }
    EXPECT_EQ(DocumentReader::load(path(QStringLiteral("Page.Zuvk"))).reader.value(u"page", u"width"),
              QStringLiteral("11895"));
}

TEST_F(DocumentFileTest, ASaveReplacesTheFileWholeOrNotAtAll)
{
    DocumentWriter writer;
    writer.section(u"Page");
    writer.entry(u"Width", u"11895");
    const QString target = path(QStringLiteral("Page.Zuvk"));
    write(QStringLiteral("Page.Zuvk"), "old");
    ASSERT_EQ(writer.save(target), DocumentWriter::Error::None);
    EXPECT_EQ(test::readFile(target), QByteArray("[Page]\r\nWidth=11895\r\n"));

    // A folder spelt in other letter case and with "\" separators.
    QDir(dir_.path()).mkdir(QStringLiteral("Docs"));
    // The folder on disk is "Docs". The next check uses that exact spelling, so a second folder
    // "docs" would not satisfy it on a case-sensitive file system.
    EXPECT_EQ(writer.save(dir_.path() + QStringLiteral("\\docs\\New.Zuvk")), DocumentWriter::Error::None);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Docs/New.Zuvk"))));

    // A save does not create missing folders.
    EXPECT_EQ(writer.save(path(QStringLiteral("no/such/folder/x.Zuvk"))),
              DocumentWriter::Error::CannotCreate);
    EXPECT_EQ(writer.save(QString()), DocumentWriter::Error::CannotCreate);

    // Root passes permission checks, so the locked folder would not stop the save.
    if (::geteuid() != 0) {
        QDir(dir_.path()).mkdir(QStringLiteral("locked"));
        write(QStringLiteral("locked/Page.Zuvk"), "old");
        // Only the folder loses its write permission; the file's own permissions stay as they
        // were. The save must report the failure and leave the old bytes, not fall back to
        // overwriting the file in place.
        ASSERT_TRUE(
            QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_NE(writer.save(path(QStringLiteral("locked/Page.Zuvk"))), DocumentWriter::Error::None);
        EXPECT_EQ(test::readFile(path(QStringLiteral("locked/Page.Zuvk"))), QByteArray("old"));
        // The temporary folder can delete its contents only once this one is writable again.
        QFile::setPermissions(path(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

} // namespace
