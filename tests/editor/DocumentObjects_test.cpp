/*
 * Checks that page elements survive being stored as text entries and read back. Each round-trip
 * test lists properties as setter and getter pairs, changes them on a source element, writes it
 * under an index, parses the bytes into a second element and compares the two through the getters.
 * The fixture supplies the parent widget, a temporary folder that plays the installation, and two
 * pictures, one in its gallery and one outside. The round trips repeat under three locales, since
 * a number must be stored alike under each. Other tests feed handwritten bytes: older entries,
 * comma fractions, missing pictures.
 */
#include "editor/DocumentObjects.h"

#include "editor/DocumentFormat.h"
#include "editor/DocumentReader.h"
#include "editor/DocumentWriter.h"
#include "page_objects/calendar/PCalendar.h"
#include "page_objects/picture/ZuImage.h"
#include "page_objects/plain_text/LabelAngle.h"
#include "page_objects/shape/ZuShape.h"
#include "page_objects/special_text/Label.h"
#include "platform/gui/StdFont.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QWidget>

#include <clocale>
#include <functional>
#include <ostream>
#include <vector>

using namespace tavimo;

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace
// with QString and not in the unnamed one below. Without it a failed comparison would not show the
// text readably.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// A property the document stores: how a test sets it away from what a new
// element has, and how it reads it back.
template <typename Control> struct Property {
    // Used only in failure messages, to tell which entry of a list went wrong.
    const char* name;
    // The value set must differ from that of a new element; setAll() fails the test otherwise.
    std::function<void(Control&)> set;
    // Gives the value as text, so that properties of different types fit in one list and compare
    // in the same way.
    std::function<QString(Control&)> get;
};

// QString::number() ignores the default locale, so the getters give the same text under each
// locale. A fraction is rendered with up to six significant digits, which is also the precision of
// the comparison.
template <typename T> QString str(T value) { return QString::number(value); }
// A plain function wins over the template for an exact match, so a bool becomes a word and not a
// number.
QString str(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
QString str(vb::Currency value) { return vb::currencyText(value); }

// The locales whose decimal separators must never leak into a file.
class LocaleOverride {
public:
    // The default locale is saved in the initialiser, before the body replaces it. Both the Qt
    // default and the C library's locale are changed, since number conversions may go through
    // either.
    explicit LocaleOverride(const QLocale& locale) : saved_(QLocale())
    {
        QLocale::setDefault(locale);
        const QByteArray name = locale.name().toLatin1() + ".UTF-8";
        // For German the name is "de_DE.UTF-8". Where that locale is not installed, setlocale()
        // returns null and leaves the C library's locale as it was, so only the Qt side of the
        // test is in force.
        std::setlocale(LC_ALL, name.constData()); // where the system has it
    }
    // Runs at the end of each loop pass, also when an ASSERT leaves the test early, so no locale
    // carries over into the next pass or test.
    ~LocaleOverride()
    {
        QLocale::setDefault(saved_);
        std::setlocale(LC_ALL, "C");
    }

private:
    QLocale saved_;
};

// One locale with the point, one with the comma, and Persian, which has its own decimal separator
// and its own digits as well.
const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                           QLocale(QLocale::German, QLocale::Germany),
                           QLocale(QLocale::Persian, QLocale::Iran)};

// Keeps what the tests share: the folder with the two pictures and the page that is the parent of
// each placed element. Elements are not freed one by one as a rule; those still there go with the
// page when the fixture is destroyed.
class DocumentObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on without its
        // folder.
        ASSERT_TRUE(dir_.isValid());
        page_.resize(800, 800);
        app_ = dir_.filePath(QStringLiteral("app"));
        picture_ = copyPicture(QStringLiteral("mine/My Picture.png"));
        // The folder and file name matter: "Car/Car (2).png" below Gallery/Objects is what the
        // tests expect to see stored as the key Car2. The other picture lies outside the app
        // folder and has no such key.
        gallery_ = copyPicture(QStringLiteral("app/Gallery/Objects/Car/Car (2).png"));
    }

    QString copyPicture(const QString& relative)
    {
        const QString path = dir_.filePath(relative);
        // QFile::copy() does not create folders, so the path has to exist before the copy.
        QDir().mkpath(QFileInfo(path).path());
        QFile::copy(test::dataPath(QStringLiteral("pngsuite/basn2c08.png")), path);
        return path;
    }

    // Makes an element in its starting state. The parent owns it, so the reference stays valid
    // until the page goes or the caller deletes the element. Hiding it matters to the lists too:
    // their Visible entries set true, which must be a change.
    template <typename Control> Control& place()
    {
        auto* control = new Control(&page_);
        control->initNew();
        control->setVisible(false); // as a new element of a control array
        return *control;
    }

    // Compares through the getters and goes on after a mismatch, so one run reports each property
    // that was lost, along with the locale it was lost under.
    template <typename Control>
    void expectSame(Control& source, Control& copy, const std::vector<Property<Control>>& properties)
    {
        for (const Property<Control>& p : properties)
            EXPECT_EQ(p.get(copy), p.get(source)) << p.name << " under " << qPrintable(QLocale().name());
    }

    // Applies the whole list to the source and proves that each entry changes something. If a
    // setter only repeated the starting value, the copy would have it anyway and the round trip
    // would pass even with the entry missing from the document. Setters run in list order on the
    // same element, so one that affects another property has to come before it; the lists turn
    // AutoSize off ahead of Width and Height.
    template <typename Control> void setAll(Control& source, const std::vector<Property<Control>>& properties)
    {
        for (const Property<Control>& p : properties) {
            // The starting value is taken from a new element, because the source already carries
            // the changes of earlier entries.
            Control& fresh = place<Control>();
            const QString before = p.get(fresh);
            p.set(source);
            EXPECT_NE(p.get(source), before) << p.name << " is no test of its entry";
            // Deleting a child widget also removes it from its parent, so the page will not delete
            // it a second time.
            delete &fresh;
        }
    }

    // Declared first and so destroyed last: the folder and its pictures outlive the page and the
    // elements on it.
    QTemporaryDir dir_;
    QWidget page_;
    // Passed to the picture and calendar functions as the installation folder that holds the
    // gallery.
    QString app_;
    QString picture_;
    QString gallery_;
};

// The text does not belong to the property list: it is handed to writeLabel() as an argument and
// comes back as the result of readLabel(), so it is compared separately.
TEST_F(DocumentObjectsTest, EverySpecialTextPropertySurvivesARoundTrip)
{
    using L = Label;
    // Left is negative to cover the sign, and the size 20.25 has a fraction, which would show a
    // locale's separator in the stored entry.
    const std::vector<Property<L>> properties{
        {"Left", [](L& l) { l.setLeft(-450); }, [](L& l) { return str(l.Left()); }},
        {"Top", [](L& l) { l.setTop(1200); }, [](L& l) { return str(l.Top()); }},
        {"ForeColor", [](L& l) { l.setForeColor(0x0000FF); }, [](L& l) { return str(l.ForeColor()); }},
        {"Bold", [](L& l) { l.Font()->setBold(true); }, [](L& l) { return str(l.Font()->Bold()); }},
        {"Italic", [](L& l) { l.Font()->setItalic(true); }, [](L& l) { return str(l.Font()->Italic()); }},
        {"Underline", [](L& l) { l.Font()->setUnderline(true); },
         [](L& l) { return str(l.Font()->Underline()); }},
        {"Strikethrough", [](L& l) { l.Font()->setStrikethrough(true); },
         [](L& l) { return str(l.Font()->Strikethrough()); }},
        {"Shadow", [](L& l) { l.setShadow(true); }, [](L& l) { return str(l.Shadow()); }},
        {"Name", [](L& l) { l.Font()->setName(QStringLiteral("DejaVu Serif")); },
         [](L& l) { return l.Font()->Name(); }},
        {"Size", [](L& l) { l.Font()->setSize(20.25); }, [](L& l) { return str(l.Font()->Size()); }},
        {"BorderStyle", [](L& l) { l.setBorderStyle(2); }, [](L& l) { return str(l.BorderStyle()); }},
        {"BorderSize", [](L& l) { l.setBorderSize(6); }, [](L& l) { return str(l.BorderSize()); }},
        {"BorderColor", [](L& l) { l.setBorderColor(0x00FF00); }, [](L& l) { return str(l.BorderColor()); }},
        {"OutlineColor", [](L& l) { l.setOutlineColor(0x808000); },
         [](L& l) { return str(l.OutlineColor()); }},
        {"Transparent", [](L& l) { l.setTransparent(false); }, [](L& l) { return str(l.Transparent()); }},
        {"BackColorStyle", [](L& l) { l.setBackColorStyle(1); },
         [](L& l) { return str(l.BackColorStyle()); }},
        {"BackColor", [](L& l) { l.setBackColor(0x02B5F8); }, [](L& l) { return str(l.BackColor()); }},
        {"GradientBackColorStart", [](L& l) { l.setGradientBackColorStart(0x043C98); },
         [](L& l) { return str(l.GradientBackColorStart()); }},
        {"GradientBackColorEnd", [](L& l) { l.setGradientBackColorEnd(0x06D4A8); },
         [](L& l) { return str(l.GradientBackColorEnd()); }},
        {"GradientBackColorStyle", [](L& l) { l.setGradientBackColorStyle(7); },
         [](L& l) { return str(l.GradientBackColorStyle()); }},
        {"ShadowColorStart", [](L& l) { l.setShadowColorStart(0x004000); },
         [](L& l) { return str(l.ShadowColorStart()); }},
        {"ShadowColorEnd", [](L& l) { l.setShadowColorEnd(0xC0FFC0); },
         [](L& l) { return str(l.ShadowColorEnd()); }},
        {"ShadowStyle", [](L& l) { l.setShadowStyle(2); }, [](L& l) { return str(l.ShadowStyle()); }},
        {"ShadowDepth", [](L& l) { l.setShadowDepth(9); }, [](L& l) { return str(l.ShadowDepth()); }},
        {"AutoSize", [](L& l) { l.setAutoSize(false); }, [](L& l) { return str(l.AutoSize()); }},
        {"Width", [](L& l) { l.setWidth(2505); }, [](L& l) { return str(l.Width()); }},
        {"Height", [](L& l) { l.setHeight(1005); }, [](L& l) { return str(l.Height()); }},
        {"Alignment", [](L& l) { l.setAlignment(2); }, [](L& l) { return str(l.Alignment()); }},
    };
    // A text made to upset a line-based format: both kinds of line break, letters outside ASCII,
    // and lines that look like a section header and an entry. Stored unescaped, its last two lines
    // would read as a Page section with a height of 1.
    const QString stored = QString::fromUtf8("سال نو\r\nمبارک\n[Page]\nHeight=1");
    for (const QLocale& locale : locales) {
        // In force for the rest of the pass, so writing and reading both happen under the locale.
        const LocaleOverride scope(locale);
        L& source = place<L>();
        setAll(source, properties);
        DocumentWriter writer;
        // The write functions add entries to the section that is open, so the section comes first.
        writer.section(DocumentFormat::LabelSection);
        DocumentObjects::writeLabel(writer, source, 5, stored);
        writer.section(DocumentFormat::PageSection);
        // The genuine Page entry, stored after the text that imitates one. The check for 16845
        // further down shows that the two are kept apart.
        writer.entry(u"Height", u"16845");
        L& copy = place<L>();
        copy.setAutoSize(false); // as the page's template
        const DocumentReader reader = DocumentReader::fromBytes(writer.bytes());
        EXPECT_EQ(DocumentObjects::readLabel(reader, 5, copy), stored);
        // The text is not only returned but also set on the element.
        EXPECT_EQ(copy.Text(), stored);
        expectSame(source, copy, properties);
        EXPECT_EQ(reader.value(u"Page", u"Height"), QStringLiteral("16845"));
        // The entry name ends in the index, 5, and the fraction keeps its point under the German
        // and Persian locales too.
        EXPECT_TRUE(writer.bytes().contains("Sizelbl5=20.25\r\n"));
    }
}

// An older file holds neither the outline colour nor strikethrough: the
// outline takes the border colour, as older readers gave it.
TEST_F(DocumentObjectsTest, ASpecialTextOfAnOlderFileOutlinesInItsBorderColour)
{
    const QByteArray file = "[Label Spiecal Settings]\r\nText1=Hello\r\nBorderlbl1=0\r\nBorderSizelbl1=5\r\n"
                            "BorderColorlbl1=255\r\nFontAutoSizelbl1=True\r\n";
    Label& label = place<Label>();
    // Turned off beforehand, so that the True expected below can only come from the
    // FontAutoSizelbl1 entry.
    label.setAutoSize(false);
    EXPECT_EQ(DocumentObjects::readLabel(DocumentReader::fromBytes(file), 1, label), QStringLiteral("Hello"));
    // The bytes hold no outline entry; 255 is the value of BorderColorlbl1. It is taken over even
    // though the border style stored beside it is 0.
    EXPECT_EQ(label.OutlineColor(), 255u);
    EXPECT_EQ(label.BorderColor(), 255u);
    EXPECT_EQ(label.BorderStyle(), 0);
    EXPECT_EQ(label.BorderSize(), 5);
    EXPECT_TRUE(label.AutoSize());
    EXPECT_FALSE(label.Font()->Strikethrough());
}

// A file written under a locale whose separator is the comma reads the same
// under every locale; so does the point.
TEST_F(DocumentObjectsTest, FractionsReadWithEitherSeparatorUnderEveryLocale)
{
    for (const QLocale& locale : locales) {
        const LocaleOverride scope(locale);
        // Three locales with two separators make six readings, each of which must give the same
        // numbers.
        for (const char* separator : {",", "."}) {
            SCOPED_TRACE(separator);
            // A QByteArray lets the literals below be joined with +, which two plain character
            // pointers do not allow.
            const QByteArray point(separator);
            const QByteArray file = "[LabelClassic Settings]\r\nlblCLSCaption1=x\r\nlblCLSAngle1=12" + point
                + "5\r\nlblCLSSize1=8" + point + "25\r\nlblCLSLeft1=1234" + point + "5\r\n";
            LabelAngle& text = place<LabelAngle>();
            DocumentObjects::readLabelClassic(DocumentReader::fromBytes(file), 1, text);
            EXPECT_FLOAT_EQ(text.Angle(), 12.5f) << qPrintable(locale.name());
            // Currency counts in ten-thousandths, so a size of 8.25 is 82500. Were the separator
            // not understood, the fraction would be lost or the number would grow.
            EXPECT_EQ(text.Font()->Size(), vb::Currency{82500}) << qPrintable(locale.name());
            EXPECT_FLOAT_EQ(text.Left(), 1234.5f) << qPrintable(locale.name());
            // Frees the element before the next reading; otherwise it would stay on the page until
            // the end of the test.
            delete &text;
        }
    }
}

// Writes one shape under index 3 and reads it into a new, hidden one. No text or path is involved,
// so the property list and the check on the bytes cover it all.
TEST_F(DocumentObjectsTest, EveryShapePropertySurvivesARoundTrip)
{
    using S = ZuShape;
    // The border colour 0x80000012 has its top bit set. As an unsigned number it is 2147483666,
    // more than a signed 32-bit integer holds, so it shows whether such a colour comes back whole.
    // Top is negative to cover the sign.
    const std::vector<Property<S>> properties{
        {"BackColor", [](S& s) { s.setBackColor(0x123456); }, [](S& s) { return str(s.BackColor()); }},
        {"BackStyle", [](S& s) { s.setBackStyle(0); }, [](S& s) { return str(s.BackStyle()); }},
        {"BGColor", [](S& s) { s.setBGColor(0x00FF00); }, [](S& s) { return str(s.BGColor()); }},
        {"BorderColor", [](S& s) { s.setBorderColor(0x80000012); },
         [](S& s) { return str(s.BorderColor()); }},
        {"BorderStyle", [](S& s) { s.setBorderStyle(3); }, [](S& s) { return str(s.BorderStyle()); }},
        {"BorderWidth", [](S& s) { s.setBorderWidth(4); }, [](S& s) { return str(s.BorderWidth()); }},
        {"FillColor", [](S& s) { s.setFillColor(0x445566); }, [](S& s) { return str(s.FillColor()); }},
        {"FillStyle", [](S& s) { s.setFillStyle(5); }, [](S& s) { return str(s.FillStyle()); }},
        {"Shape", [](S& s) { s.setShape(4); }, [](S& s) { return str(s.Shape()); }},
        {"Width", [](S& s) { s.setWidth(2310); }, [](S& s) { return str(s.Width()); }},
        {"Height", [](S& s) { s.setHeight(1230); }, [](S& s) { return str(s.Height()); }},
        {"Left", [](S& s) { s.setLeft(615); }, [](S& s) { return str(s.Left()); }},
        {"Top", [](S& s) { s.setTop(-90); }, [](S& s) { return str(s.Top()); }},
        {"Visible", [](S& s) { s.setVisible(true); }, [](S& s) { return str(s.Visible()); }},
    };
    for (const QLocale& locale : locales) {
        const LocaleOverride scope(locale);
        S& source = place<S>();
        setAll(source, properties);
        DocumentWriter writer;
        writer.section(DocumentFormat::ShapeSection);
        DocumentObjects::writeShape(writer, source, 3);
        S& copy = place<S>();
        DocumentObjects::readShape(DocumentReader::fromBytes(writer.bytes()), 3, copy);
        expectSame(source, copy, properties);
        // The entry is expected twice in the bytes, both times with the index 3 and the back style
        // 0 that the list set.
        EXPECT_EQ(writer.bytes().count("ShapeBackStyle3=0\r\n"), 2);
    }
}

// Covers the fractions and signs of this element: an angle of -33.5, a size of 12.75 and a
// negative PosX. Unlike the special text, the caption is a property in the list here.
TEST_F(DocumentObjectsTest, EveryNormalTextPropertySurvivesARoundTrip)
{
    using T = LabelAngle;
    // The caption has spaces at both ends, quotation marks, a comma between digits and Persian
    // letters. A reader that trimmed, unquoted or converted it would return something else.
    const std::vector<Property<T>> properties{
        {"ColorStyle", [](T& t) { t.setColorStyle(1); }, [](T& t) { return str(t.ColorStyle()); }},
        {"ForeColor", [](T& t) { t.setForeColor(0x336699); }, [](T& t) { return str(t.ForeColor()); }},
        {"Bold", [](T& t) { t.Font()->setBold(true); }, [](T& t) { return str(t.Font()->Bold()); }},
        {"Italic", [](T& t) { t.Font()->setItalic(true); }, [](T& t) { return str(t.Font()->Italic()); }},
        {"Name", [](T& t) { t.Font()->setName(QStringLiteral("DejaVu Serif")); },
         [](T& t) { return t.Font()->Name(); }},
        {"Size", [](T& t) { t.Font()->setSize(12.75); }, [](T& t) { return str(t.Font()->Size()); }},
        {"Strikethrough", [](T& t) { t.Font()->setStrikethrough(true); },
         [](T& t) { return str(t.Font()->Strikethrough()); }},
        {"Underline", [](T& t) { t.Font()->setUnderline(true); },
         [](T& t) { return str(t.Font()->Underline()); }},
        {"BackColor", [](T& t) { t.setBackColor(0xC0FFEE); }, [](T& t) { return str(t.BackColor()); }},
        {"Angle", [](T& t) { t.setAngle(-33.5f); }, [](T& t) { return str(t.Angle()); }},
        {"AutoSize", [](T& t) { t.setAutoSize(false); }, [](T& t) { return str(t.AutoSize()); }},
        {"Width", [](T& t) { t.setWidth(3015); }, [](T& t) { return str(t.Width()); }},
        {"Height", [](T& t) { t.setHeight(1305); }, [](T& t) { return str(t.Height()); }},
        {"Left", [](T& t) { t.setLeft(450); }, [](T& t) { return str(t.Left()); }},
        {"Top", [](T& t) { t.setTop(7005); }, [](T& t) { return str(t.Top()); }},
        {"BackStyle", [](T& t) { t.setBackStyle(1); }, [](T& t) { return str(t.BackStyle()); }},
        {"BorderStyle", [](T& t) { t.setBorderStyle(1); }, [](T& t) { return str(t.BorderStyle()); }},
        {"PosX", [](T& t) { t.setPosX(-240); }, [](T& t) { return str(t.PosX()); }},
        {"PosY", [](T& t) { t.setPosY(615); }, [](T& t) { return str(t.PosY()); }},
        {"Caption", [](T& t) { t.setCaption(QString::fromUtf8("  \"سال\" 1405,5 ")); },
         [](T& t) { return t.Caption(); }},
    };
    for (const QLocale& locale : locales) {
        const LocaleOverride scope(locale);
        T& source = place<T>();
        setAll(source, properties);
        DocumentWriter writer;
        writer.section(DocumentFormat::LabelClassicSection);
        DocumentObjects::writeLabelClassic(writer, source, 12);
        T& copy = place<T>();
        // The caption comes back as the return value and the test sets it on the copy itself. This
        // must happen before expectSame(), which compares Caption like the other entries.
        copy.setCaption(
            DocumentObjects::readLabelClassic(DocumentReader::fromBytes(writer.bytes()), 12, copy));
        expectSame(source, copy, properties);
        // These two check the stored form itself. If writer and reader shared a locale's comma,
        // the properties would still agree, but the bytes would not match.
        EXPECT_TRUE(writer.bytes().contains("lblCLSAngle12=-33.5\r\n"));
        EXPECT_TRUE(writer.bytes().contains("lblCLSSize12=12.75\r\n"));
    }
}

// Besides the properties, this follows the path of the image, which is not read from the element
// but passed to writePicture() and returned by readPicture().
TEST_F(DocumentObjectsTest, EveryPicturePropertySurvivesARoundTrip)
{
    using P = ZuImage;
    // The negative values, for ShadowOffsetY, Rotation and IntensityOffset, cover the sign;
    // IntensityOffset also has a fraction.
    const std::vector<Property<P>> properties{
        {"ScaleMethod", [](P& p) { p.setScaleMethod(1); }, [](P& p) { return str(p.ScaleMethod()); }},
        {"ShadowEnabled", [](P& p) { p.setShadowEnabled(true); },
         [](P& p) { return str(p.ShadowEnabled()); }},
        {"ShadowDepth", [](P& p) { p.setShadowDepth(5); }, [](P& p) { return str(p.ShadowDepth()); }},
        {"ShadowOffsetX", [](P& p) { p.setShadowOffsetX(4); }, [](P& p) { return str(p.ShadowOffsetX()); }},
        {"ShadowOffsetY", [](P& p) { p.setShadowOffsetY(-3); }, [](P& p) { return str(p.ShadowOffsetY()); }},
        {"ShadowColor", [](P& p) { p.setShadowColor(0x112233); }, [](P& p) { return str(p.ShadowColor()); }},
        {"Opacity", [](P& p) { p.setOpacity(60); }, [](P& p) { return str(p.Opacity()); }},
        {"RotateEnabled", [](P& p) { p.setRotateEnabled(true); },
         [](P& p) { return str(p.RotateEnabled()); }},
        {"Rotation", [](P& p) { p.setRotation(-30); }, [](P& p) { return str(p.Rotation()); }},
        {"AutoSize", [](P& p) { p.setAutoSize(false); }, [](P& p) { return str(p.AutoSize()); }},
        {"InversedImage", [](P& p) { p.setInversedImage(true); },
         [](P& p) { return str(p.InversedImage()); }},
        {"IntensityOffset", [](P& p) { p.setIntensityOffset(-12.5f); },
         [](P& p) { return str(p.IntensityOffset()); }},
        {"Width", [](P& p) { p.setWidth(2010); }, [](P& p) { return str(p.Width()); }},
        {"Height", [](P& p) { p.setHeight(1500); }, [](P& p) { return str(p.Height()); }},
        {"Left", [](P& p) { p.setLeft(105); }, [](P& p) { return str(p.Left()); }},
        {"Top", [](P& p) { p.setTop(3000); }, [](P& p) { return str(p.Top()); }},
        {"Visible", [](P& p) { p.setVisible(true); }, [](P& p) { return str(p.Visible()); }},
    };
    for (const QLocale& locale : locales) {
        // Run once with the picture outside the installation and once with the one in the gallery,
        // since the latter is stored by its key. Three locales make that six round trips.
        for (const QString& path : {picture_, gallery_}) {
            const LocaleOverride scope(locale);
            P& source = place<P>();
            // Loaded before the properties are set, so that loading cannot undo them. Without an
            // image the size comparison at the end would mean little, so a failure here stops the
            // test.
            ASSERT_TRUE(source.LoadImage_FromFile(path));
            setAll(source, properties);
            DocumentWriter writer;
            writer.section(DocumentFormat::PicSection);
            DocumentObjects::writePicture(writer, source, 7, path, app_);
            P& copy = place<P>();
            QStringList missing;
            // The callback is told of a picture file that cannot be found. Both pictures exist, so
            // its list must stay empty.
            const QString found = DocumentObjects::readPicture(DocumentReader::fromBytes(writer.bytes()), 7,
                                                               copy, app_,
                                                               [&](const QString& p) { missing << p; });
            expectSame(source, copy, properties);
            // The full path comes back in both cases, so for the gallery picture the key has been
            // turned into a path again with the help of app_.
            EXPECT_EQ(found, path);
            EXPECT_TRUE(missing.isEmpty());
            // Not in the list, having no setter there: the size the image is drawn at must also
            // agree, which shows that the copy has loaded the image.
            EXPECT_EQ(copy.scaledSize(), source.scaledSize());
            EXPECT_TRUE(writer.bytes().contains("IntensityOffset7=-12.5\r\n"));
        }
    }
}

TEST_F(DocumentObjectsTest, GalleryPicturesAreStoredByTheirKeys)
{
    ZuImage& picture = place<ZuImage>();
    DocumentWriter writer;
    writer.section(DocumentFormat::PicSection);
    // No image was loaded into this element, so the address can only come from the path argument.
    DocumentObjects::writePicture(writer, picture, 1, gallery_, app_);
    // The key Car2 stands for "Car/Car (2).png" under Gallery/Objects in the app folder.
    EXPECT_TRUE(writer.bytes().contains("AddressPic1=Car2\r\n"));

    // Stored by a former installation: found in this one, then stored by key.
    const QByteArray old
        = "[Pic Settings]\r\nAddressPic1=C:\\Program Files\\Old\\Gallery\\Objects\\Car\\Car (2).png\r\n";
    ZuImage& copy = place<ZuImage>();
    // The old path has another root and backslashes; only its end, from Gallery on, agrees with a
    // file of this installation. That is enough to get the present path back. The callback is left
    // empty.
    EXPECT_EQ(DocumentObjects::readPicture(DocumentReader::fromBytes(old), 1, copy, app_, {}), gallery_);
}

// A missing file must not cost the user the element: its stored size and position are still read,
// and the path is kept.
TEST_F(DocumentObjectsTest, APictureWhoseFileIsGoneIsMadeWithoutItsImage)
{
    const QByteArray file = "[Pic Settings]\r\nComboAutoSizepic4=1\r\nAddressPic4=/nowhere/gone.png\r\n"
                            "Widthpic4=1500\r\nHeightpic4=900\r\nLeftPic4=30\r\ntopPic4=45\r\n";
    ZuImage& picture = place<ZuImage>();
    QStringList missing;
    const QString path = DocumentObjects::readPicture(DocumentReader::fromBytes(file), 4, picture, app_,
                                                      [&](const QString& p) { missing << p; });
    EXPECT_EQ(path, QStringLiteral("/nowhere/gone.png"));
    // Reported exactly once, with the path as stored, which is also the path returned.
    EXPECT_EQ(missing, QStringList{path});
    // The type stays 0 because no image was loaded, while the checks that follow show the geometry
    // was read.
    EXPECT_EQ(picture.ImageType(), 0);
    EXPECT_EQ(picture.Width(), 1500);
    EXPECT_EQ(picture.Left(), 30);
    // Without "Visiblepic" the picture stays as hidden as a new element.
    EXPECT_FALSE(picture.Visible());
}

// Calendars have two fonts, several pictures and colours for single days, all kept under one
// index. The two fonts are given different names and sizes, so entries that were swapped between
// them would show up.
TEST_F(DocumentObjectsTest, EveryCalendarPropertySurvivesARoundTrip)
{
    using C = PCalendar;
    // The list uses both pictures, so calendar entries are tested with a path that has a gallery
    // key and with one that has none.
    const QString band1 = gallery_;
    const QString band2 = picture_;
    // Some setters capture band1 and band2 by reference, so both must be declared before the list
    // and outlive it. Year, month and some other settings are strings and are compared as they
    // are.
    const std::vector<Property<C>> properties{
        {"ShowTemplate", [](C& c) { c.setShowTemplate(QStringLiteral("1")); },
         [](C& c) { return c.ShowTemplate().toString(); }},
        {"FaselehLeft", [](C& c) { c.setFaselehLeft(33); }, [](C& c) { return str(c.FaselehLeft()); }},
        {"FaselehTop", [](C& c) { c.setFaselehTop(12); }, [](C& c) { return str(c.FaselehTop()); }},
        {"Font.Bold", [](C& c) { c.Font()->setBold(true); }, [](C& c) { return str(c.Font()->Bold()); }},
        {"Font.Italic", [](C& c) { c.Font()->setItalic(true); },
         [](C& c) { return str(c.Font()->Italic()); }},
        {"Font.Name", [](C& c) { c.Font()->setName(QStringLiteral("DejaVu Serif")); },
         [](C& c) { return c.Font()->Name(); }},
        {"Font.Size", [](C& c) { c.Font()->setSize(9.75); }, [](C& c) { return str(c.Font()->Size()); }},
        {"Font.Strikethrough", [](C& c) { c.Font()->setStrikethrough(true); },
         [](C& c) { return str(c.Font()->Strikethrough()); }},
        {"Font.Underline", [](C& c) { c.Font()->setUnderline(true); },
         [](C& c) { return str(c.Font()->Underline()); }},
        {"ForeColorJom", [](C& c) { c.setForeColorJom(0x0000FF); },
         [](C& c) { return str(c.ForeColorJom()); }},
        {"ForeColorJomNum", [](C& c) { c.setForeColorJomNum(0x0000AA); },
         [](C& c) { return str(c.ForeColorJomNum()); }},
        {"ForeColorNumber", [](C& c) { c.setForeColorNumber(0xFF0000); },
         [](C& c) { return str(c.ForeColorNumber()); }},
        {"ForeColorWord", [](C& c) { c.setForeColorWord(0x00AA00); },
         [](C& c) { return str(c.ForeColorWord()); }},
        {"ForeColorShamsi", [](C& c) { c.setForeColorShamsi(0x123456); },
         [](C& c) { return str(c.ForeColorShamsi()); }},
        {"ShamsiMonthStyle", [](C& c) { c.setShamsiMonthStyle(1); },
         [](C& c) { return str(c.ShamsiMonthStyle()); }},
        {"style", [](C& c) { c.setstyle(0); }, [](C& c) { return str(c.style()); }},
        {"YearChange", [](C& c) { c.setYearChange(QStringLiteral("2031")); },
         [](C& c) { return c.YearChange(); }},
        {"MontchChange", [](C& c) { c.setMontchChange(QStringLiteral("7")); },
         [](C& c) { return c.MontchChange(); }},
        {"Template", [](C& c) { c.setTemplate(QStringLiteral("2")); }, [](C& c) { return c.Template(); }},
        {"PictureTemplate1", [&](C& c) { c.setPictureTemplate1(band1); },
         [](C& c) { return c.PictureTemplate1(); }},
        {"PictureTemplate2", [&](C& c) { c.setPictureTemplate2(band2); },
         [](C& c) { return c.PictureTemplate2(); }},
        {"PictureTemplate3", [&](C& c) { c.setPictureTemplate3(band1); },
         [](C& c) { return c.PictureTemplate3(); }},
        {"FontShamsiMonth.Bold", [](C& c) { c.FontShamsiMonth()->setBold(true); },
         [](C& c) { return str(c.FontShamsiMonth()->Bold()); }},
        {"FontShamsiMonth.Italic", [](C& c) { c.FontShamsiMonth()->setItalic(true); },
         [](C& c) { return str(c.FontShamsiMonth()->Italic()); }},
        {"FontShamsiMonth.Name",
         [](C& c) { c.FontShamsiMonth()->setName(QStringLiteral("DejaVu Sans Mono")); },
         [](C& c) { return c.FontShamsiMonth()->Name(); }},
        {"FontShamsiMonth.Size", [](C& c) { c.FontShamsiMonth()->setSize(18.25); },
         [](C& c) { return str(c.FontShamsiMonth()->Size()); }},
        {"FontShamsiMonth.Strikethrough", [](C& c) { c.FontShamsiMonth()->setStrikethrough(true); },
         [](C& c) { return str(c.FontShamsiMonth()->Strikethrough()); }},
        {"FontShamsiMonth.Underline", [](C& c) { c.FontShamsiMonth()->setUnderline(true); },
         [](C& c) { return str(c.FontShamsiMonth()->Underline()); }},
        {"MontAlignment", [](C& c) { c.setMontAlignment(QStringLiteral("2")); },
         [](C& c) { return c.MontAlignment(); }},
        {"StartDayOfTheWeek", [](C& c) { c.setStartDayOfTheWeek(QStringLiteral("1")); },
         [](C& c) { return c.StartDayOfTheWeek(); }},
        {"Pictop", [&](C& c) { c.setPictop(band2); }, [](C& c) { return c.Pictop(); }},
        {"PicMon", [&](C& c) { c.setPicMon(band1); }, [](C& c) { return c.PicMon(); }},
        {"single-day colours",
         [](C& c) {
             // The day lies in the year 2031 and month 7 that earlier entries of the list set.
             c.setSingleDayColour({2031, 7, 9}, 0x00FF00);
         },
         [](C& c) {
             // All days go into one string, such as "2031/7/9=65280", so a day that was lost,
             // added or given another colour makes the texts differ.
             QStringList days;
             for (const auto& [day, colour] : c.singleDayColours())
                 days << QStringLiteral("%1/%2/%3=%4").arg(day.year).arg(day.month).arg(day.day).arg(colour);
             return days.join(u' ');
         }},
        {"Width", [](C& c) { c.setWidth(4020); }, [](C& c) { return str(c.Width()); }},
        {"Height", [](C& c) { c.setHeight(3000); }, [](C& c) { return str(c.Height()); }},
        {"Left", [](C& c) { c.setLeft(90); }, [](C& c) { return str(c.Left()); }},
        {"Top", [](C& c) { c.setTop(180); }, [](C& c) { return str(c.Top()); }},
        {"Visible", [](C& c) { c.setVisible(true); }, [](C& c) { return str(c.Visible()); }},
    };
    for (const QLocale& locale : locales) {
        const LocaleOverride scope(locale);
        C& source = place<C>();
        setAll(source, properties);
        DocumentWriter writer;
        writer.section(DocumentFormat::CalendarSection);
        // Takes app_ to recognise gallery pictures; reading needs the same folder to turn their
        // keys back into paths.
        DocumentObjects::writeCalendar(writer, source, 2, app_);
        C& copy = place<C>();
        DocumentObjects::readCalendar(DocumentReader::fromBytes(writer.bytes()), 2, copy, app_);
        expectSame(source, copy, properties);
        // The caption has no entry in the list, so it is compared by itself: it must come out the
        // same on a calendar with the same settings.
        EXPECT_EQ(copy.SHCaption(), source.SHCaption());
        // Read the name as CalendarPicTemplate1 followed by the index 2, not as number 12. Its
        // picture is band1, hence the gallery key.
        EXPECT_TRUE(writer.bytes().contains("CalendarPicTemplate12=Car2\r\n"));
        EXPECT_TRUE(writer.bytes().contains("CalendarSize2=9.75\r\n"));
        // Month and day are padded to two digits, so 2031, 7, 9 becomes 2031-07-09. The colour
        // 0x00FF00 is written in decimal as 65280.
        EXPECT_TRUE(writer.bytes().contains("CalendarSingleDayColors2=2031-07-09:65280\r\n"));
        // Checked on the copy alone: after reading, its frame must be shown.
        EXPECT_TRUE(copy.frameShown());
    }
}

} // namespace
