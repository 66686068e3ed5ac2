// The document file on the page: the writer's bytes, the page clear, the
// page reader with its dispatch, and what a broken or hostile document gives.
#include "editor/DocumentFormat.h"
#include "editor/GalleryPaths.h"
#include "editor/ObjectEntryReader.h"
#include "editor/PageWindowFixture.h"
#include "platform/core/TaskQueue.h"
#include "support/Cost.h"
#include "support/TestData.h"

#include <QAction>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using pagetest::PageFixture;
using tavimo::DocumentWriter;
using tavimo::MessageBoxRequest;
using tavimo::MessageIcon;
using tavimo::ObjectKind;
using tavimo::TaskQueue;

namespace {

// Sizes are in twips, 15 to a pixel, so 16845 is 1123 pixels and 11895 is 793: A4 at 96 dots per
// inch, cut to whole pixels. The tests for unreadable documents expect exactly this size as the
// fallback page.
constexpr float A4Height = 16845;
constexpr float A4Width = 11895;

QByteArray readAll(const QString& path) { return test::readFile(path); }

// ASSERT macros leave the function with a bare return, so they need one that returns void. A
// failed write is recorded and ends this helper alone; the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(test::writeFile(path, bytes)); }

// Drives one page through saves and loads in a temporary folder. save() calls the writer directly
// and hands back the bytes found on disk, while open() posts the clear and the load and runs the
// queue dry. Both set cd.FileName, so after either call the page points at that file. Messages
// pile up in services.messageBox.script until a test assigns an empty script, which the loops over
// several documents must do before they count again.
class Document : public PageFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The queue belongs to the application and not to the page, so a task still waiting here
        // would otherwise run inside the first open() of the test.
        TaskQueue::application().runAll();
    }
    // gtest calls TearDown before it destroys the fixture, so whatever a test left posted still
    // runs against a live page instead of waiting for the next test.
    void TearDown() override { TaskQueue::application().runAll(); }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString app() const { return programFolder.path(); }

    // A file of the program's gallery, holding the default picture.
    QString galleryFile(const QString& relative) const
    {
        const QString file = app() + u'/' + relative;
        // QFile::copy makes no folders, so they are made first. It also refuses to overwrite, so a
        // file already there stays as it is. The bytes are the same under any extension: the .jpg
        // asked for by the background test holds the default picture too.
        QDir().mkpath(QFileInfo(file).path());
        QFile::copy(app() + QStringLiteral("/Gallery/pic/KAVENORIX.png"), file);
        return file;
    }

    QByteArray save(const QString& name)
    {
        // The name stays in cd.FileName afterwards. WriteDocument is called at once and not
        // through tmrSave, so the file can be read on the next line without running the queue.
        page->cd.FileName = path(name);
        EXPECT_EQ(page->WriteDocument(), DocumentWriter::Error::None);
        return readAll(path(name));
    }

    // As Open does it: the z-order emptied, the clear posted, then the load.
    void open(const QString& file)
    {
        // The page clear does not touch this list, as ThePageClearLeavesANewUnsavedPage checks, so
        // the names of the page before would stay in it without this line.
        page->LstZOrder.Clear();
        // Has to go into the queue ahead of the load. Run after it, the clear would take away the
        // objects just read. Neither task starts before runAll, which is why the file name can
        // still be set in between.
        page->TmrNewPage.post();
        page->cd.FileName = file;
        page->tmrLoadingInWizardPage.post();
        TaskQueue::application().runAll();
    }
    void openBytes(const QByteArray& bytes)
    {
        // The same file is overwritten on each call, so a test that opens several documents in
        // turn never sees bytes of an earlier one.
        writeAll(path(QStringLiteral("in.Zuvk")), bytes);
        open(path(QStringLiteral("in.Zuvk")));
    }

    // This is the live list of everything asked since the script was last replaced, in order of
    // asking. It is not emptied by a load.
    const std::vector<MessageBoxRequest>& messages() const { return services.messageBox.script.requests(); }

    // One object of each kind with values a new object does not have. Sizes
    // are set outright, so that no font's metrics reach the file.
    void buildPageOfEachKind()
    {
        // Expects a page without objects: with the counters at 0 each add command makes number 1,
        // and the references below are taken from index 1 without a check. The paper is
        // deliberately not A4, so a load that fell back to the default size would show up.
        page->setWidth(15000);
        page->setHeight(20010);
        page->PicMain->setBackColor(0xEEDDCC);

        page->mnuAddCalendar_Click();
        tavimo::PCalendar& calendar = *page->PCalendar1(1);
        calendar.setYearChange(QStringLiteral("2031"));
        calendar.setMontchChange(QStringLiteral("7"));
        calendar.setStartDayOfTheWeek(QStringLiteral("0"));
        calendar.setFaselehLeft(25);
        calendar.setForeColorJom(0x0000AA);
        calendar.Font()->setName(QStringLiteral("DejaVu Serif"));
        calendar.FontShamsiMonth()->setItalic(true);
        calendar.setPictureTemplate1(
            tavimo::GalleryPaths::ResolveGalleryPath(QStringLiteral("BGTop-3"), app()));
        calendar.setPictureTemplate2(tavimo::GalleryPaths::ResolveGalleryPath(QStringLiteral("BG-3"), app()));
        calendar.setShowTemplate(QStringLiteral("1"));
        calendar.setPictop(galleryFile(QStringLiteral("Gallery/Pic/KAVENORIX-Logo.png")));
        // Lies in the month set above, so the colour is part of the day grid that is rendered and
        // compared, and not just of the bytes.
        calendar.setSingleDayColour({2031, 7, 12}, 0x00C000);
        calendar.Move(600, 900, 4500, 3300);
        calendar.Refresh(); // as the panel does after its changes

        page->mnuAddText_Click();
        tavimo::Label& label = *page->Label1(1);
        const QString text = QString::fromUtf8("Happy\r\nنوروز 1410");
        // The text is held twice, in the page's store and on the label that draws it. The round
        // trip checks both, so both are set to the same string here.
        page->txtBackUp.setText(1, text);
        label.setText(text);
        label.setBorderStyle(2);
        label.setBorderSize(4);
        label.setOutlineColor(0x00FFFF);
        label.Font()->setStrikethrough(true);
        // A fraction on purpose, like the angle 12.5 and the intensity -7.5 below. Formatted by
        // the German locale it would come out as 20,25 and the second save would differ from the
        // first.
        label.Font()->setSize(20.25);
        label.setAlignment(2);
        label.Move(6000, 900, 4005, 1500);

        page->mnuAddTextClassic_Click();
        tavimo::LabelAngle& plain = *page->LabelClassic(1);
        // Must come before the Move below: a text that still sizes itself would fit the machine's
        // font metrics, and the golden bytes would then differ from one machine to the next.
        plain.setAutoSize(false);
        // The comma and the quotes test that the caption is stored as it stands, neither cut at
        // the comma nor stripped of its quotes.
        plain.setCaption(QStringLiteral("1234,5 \"quoted\""));
        plain.setAngle(12.5f);
        plain.setBorderStyle(1);
        plain.setColorStyle(1);
        plain.setPosX(120);
        plain.setPosY(300);
        plain.Move(600, 5100, 3000, 1200);

        page->mnuAddPic_Click();
        tavimo::ZuImage& picture = *page->ZuImage(1);
        const QString car = galleryFile(QStringLiteral("Gallery/Objects/Car/Car (2).png"));
        // Loading fills the picture; the address the document names is kept by the page and set
        // separately on the next line. If the load fails, the ASSERT leaves this helper, and the
        // page then lacks the shape.
        ASSERT_TRUE(picture.LoadImage_FromFile(car));
        page->setPicAddress(1, car);
        picture.setShadowEnabled(true);
        picture.setShadowColor(0x203040);
        picture.setIntensityOffset(-7.5f);
        picture.setOpacity(80);
        picture.Move(6000, 5100, 2400, 1800);

        page->mnuAddShape_Click();
        tavimo::ZuShape& shape = *page->ZuShape1(1);
        shape.setShape(3);
        shape.setBorderStyle(2);
        shape.setFillStyle(6);
        shape.Move(600, 7200, 1500, 1500);
    }

    // The golden file's bytes; TAVIMO_WRITE_GOLDEN=1 writes them anew.
    QByteArray golden(const QString& name, const QByteArray& written) const
    {
        // With the variable set, the file is replaced before it is read, so the comparison in the
        // calling test passes whatever was written. New golden bytes therefore have to be checked
        // by eye before they are kept.
        const QString file = test::dataPath(QStringLiteral("documents/") + name);
        if (qEnvironmentVariableIsSet("TAVIMO_WRITE_GOLDEN")) {
            EXPECT_TRUE(test::writeFile(file, written));
        }
        return readAll(file);
    }

    // The folder and all it holds are removed when the fixture is destroyed, provided the
    // permissions allow it.
    QTemporaryDir dir_;
};

TEST_F(Document, AnEmptyPageIsWrittenByteForByte)
{
    // Called directly, so the clear is done before the next line. It leaves the paper size alone,
    // which is why width and height are set after it.
    page->TmrNewPage_Timer();
    page->setWidth(A4Width);
    page->setHeight(A4Height);
    const QByteArray written = save(QStringLiteral("empty.Zuvk"));
    EXPECT_EQ(written, golden(QStringLiteral("empty.Zuvk"), written));
    // Spelled out here as well, so that a rewritten golden file cannot hide a change. Count is the
    // number of objects plus one, and entries 0 to Count are written with the spare ones empty: no
    // objects give Count=1 with 0= and 1=. The spelling of the last section name is part of the
    // format and has to stay. 16777215 is white, 0xFFFFFF.
    EXPECT_EQ(written,
              QByteArray("[Page]\r\nHeight=16845\r\nWidth=11895\r\nBGStyle=0\r\nBGColor=16777215\r\n"
                         "[Zorder]\r\nCount=1\r\n0=\r\n1=\r\n[Label Spiecal Settings]\r\n"));
    EXPECT_EQ(page->lblSave.text(), "Saved");
    EXPECT_EQ(page->lblProjectSavedValue.text(), path(QStringLiteral("empty.Zuvk")));
    EXPECT_EQ(main.documentPathField, path(QStringLiteral("empty.Zuvk")));
    EXPECT_EQ(main.statusPanels[3], "");
}

// The page as the capture renders it; saved under $TAVIMO_PNG_DIR to look at.
QImage rendered(tavimo::frmMain& page, const char* name)
{
    // Takes paperHeight and not Height, which also counts the ruler's strip while that is shown.
    // Both pictures of a comparison thus have the size of the paper.
    page.PicMain->Move(0, 0, page.Width(), page.paperHeight());
    QImage image(page.PicMain->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without the fill, a pixel that nothing paints could
    // differ by chance between two renderings of the same page.
    image.fill(Qt::black);
    page.PicMain->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (const QByteArray dir = qgetenv("TAVIMO_PNG_DIR"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
    return image;
}

// Written, read and written again: the same bytes, under every locale.
TEST_F(Document, APageOfEveryKindIsWrittenByteForByteAndReadBackWhole)
{
    buildPageOfEachKind();
    // Taken before the first save, from the objects as they were built, so the last comparison
    // also catches a property that the writer leaves out and the reader resets.
    const QImage before = rendered(*page, "document-saved.png");
    const QByteArray written = save(QStringLiteral("objects.Zuvk"));
    EXPECT_EQ(written, golden(QStringLiteral("objects.Zuvk"), written));

    // German writes a decimal comma, Persian has digits of its own and English a point. Each round
    // loads the same first file and saves again, so a number read or written by the default locale
    // changes the bytes.
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Persian, QLocale::Iran),
          QLocale(QLocale::English, QLocale::UnitedStates)}) {
        // A default-constructed QLocale is a copy of the current default, so it has to be made
        // before setDefault. The default holds for the whole process; the check inside the loop is
        // an EXPECT so that a mismatch still reaches the line that restores it.
        const QLocale saved;
        QLocale::setDefault(locale);
        open(path(QStringLiteral("objects.Zuvk")));
        EXPECT_EQ(save(QStringLiteral("again.Zuvk")), written) << qPrintable(locale.name());
        QLocale::setDefault(saved);
    }

    // The page looks as it did when it was saved.
    EXPECT_TRUE(rendered(*page, "document-loaded.png") == before);
    // A gallery file is stored by a short key and not by its path: Car (2).png becomes Car2. That
    // keeps the program folder, which differs between runs and machines, out of the golden bytes.
    EXPECT_TRUE(written.contains("AddressPic1=Car2\r\n"));
    // The entry is one line, so the line break has become a blank; D9 86 is the first Persian
    // letter in UTF-8. A raw break would end the entry. Text1Exact therefore holds it as %0D%0A,
    // and the text with its break expected below can only come from there.
    EXPECT_TRUE(written.contains("Text1=Happy \xD9\x86"));
    EXPECT_TRUE(written.contains("Text1Exact=Happy%0D%0A"));
    EXPECT_EQ(page->txtBackUp.text(1), QString::fromUtf8("Happy\r\nنوروز 1410"));
    EXPECT_EQ(page->Label1(1)->Text(), QString::fromUtf8("Happy\r\nنوروز 1410"));
    EXPECT_EQ(page->PicAddress(1), app() + QStringLiteral("/Gallery/Objects/Car/Car (2).png"));
    EXPECT_EQ(page->LstZOrder.entries(),
              (QStringList{"Calendar1", "Label1", "LabelClassic1", "Pic1", "Shape1"}));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(page->lblSave.text(), "Saved");
    EXPECT_EQ(page->lblObjectType.text(), "Form");
    // One finished load for each of the three locales; a load that gave up halfway would leave the
    // number short.
    EXPECT_EQ(main.loadsFinished, 3);
}

TEST_F(Document, ThePaperIsStoredWhateverTheRulerShows)
{
    page->setWidth(11895);
    page->setHeight(A4Height);
    // While PicCentiMeter is shown, the window is 375 twips taller than the paper: 16845 + 375 =
    // 17220. The file must hold 16845, or a page saved with the ruler on would grow by 375 with
    // every save and load.
    page->PicCentiMeter->show();
    page->setHeight(A4Height + 375);
    EXPECT_EQ(page->paperHeight(), A4Height);
    EXPECT_TRUE(save(QStringLiteral("ruler.Zuvk")).contains("Height=16845\r\n"));

    open(path(QStringLiteral("ruler.Zuvk")));
    EXPECT_EQ(page->paperHeight(), A4Height);
    EXPECT_EQ(page->Height(), A4Height + 375);
    // The same file, now without the ruler: window and paper are the same height again, so the 375
    // is added on loading according to what is shown then and comes from no entry.
    page->PicCentiMeter->hide();
    open(path(QStringLiteral("ruler.Zuvk")));
    EXPECT_EQ(page->Height(), A4Height);
}

TEST_F(Document, TheBackgroundPictureComesBackWithItsKeyAndLayout)
{
    galleryFile(QStringLiteral("Gallery/Objects/Backgrounds/BG (4).jpg"));
    main.background = {1, app() + QStringLiteral("/Gallery/Objects/Backgrounds/BG (4).jpg"), 2};
    const QByteArray written = save(QStringLiteral("bg.Zuvk"));
    // The style decides which entries follow it. Style 0 writes BGColor; style 1 writes BGPic,
    // here the key BG4 for BG (4).jpg, and OptionBG.
    EXPECT_TRUE(written.contains("BGStyle=1\r\nBGPic=BG4\r\nOptionBG=2\r\n[Zorder]"));

    // Emptied so that the style, path and layout found after the load can only have come from the
    // file.
    main.background = {0, QString(), 0};
    open(path(QStringLiteral("bg.Zuvk")));
    EXPECT_EQ(main.background.style, 1);
    EXPECT_EQ(main.background.option, 2);
    EXPECT_EQ(main.background.path, app() + QStringLiteral("/Gallery/Objects/Backgrounds/BG (4).jpg"));
    EXPECT_FALSE(page->PicMain->Picture().isNull());
    EXPECT_TRUE(messages().empty());
}

// The z-order list decides: a listed object that exists is written, hidden
// or not; a name that names nothing, and a cut object parked off the page,
// are not.
TEST_F(Document, WhatThePageHoldsIsWhatTheFileHolds)
{
    page->mnuAddShape_Click();
    page->mnuAddShape_Click();
    page->mnuAddPic_Click();
    page->ZuShape1(2)->hide();
    page->LstZOrder.AddItem(QStringLiteral("Pic7"));
    // Cut: parked and out of the list, still loaded.
    page->ZuShape1(1)->setLeft(-20000);
    page->LstZOrder.RemoveItem(page->LstZOrder.indexOf(QStringLiteral("Shape1")));

    const QByteArray written = save(QStringLiteral("held.Zuvk"));
    // The list held Shape2, Pic1 and Pic7. Pic7 names no object and is passed over, which leaves
    // two, so Count is 3 and entries 2 and 3 are empty.
    EXPECT_TRUE(written.contains("[Zorder]\r\nCount=3\r\n0=Shape2\r\n1=Pic1\r\n2=\r\n3=\r\n[Label Spiecal"));
    EXPECT_FALSE(written.contains("Shape1="));
    EXPECT_FALSE(written.contains("ShapeLeft1"));
    EXPECT_TRUE(written.contains("ShapeVisible2=False\r\n"));
    EXPECT_FALSE(written.contains("Pic7"));

    open(path(QStringLiteral("held.Zuvk")));
    EXPECT_EQ(page->objectCount(), 2);
    // An object gets the number the file gives it. Shape2 comes back as 2 although no shape 1
    // exists; numbers are not closed up.
    EXPECT_NE(page->ZuShape1(2), nullptr);
    EXPECT_EQ(page->ZuShape1(1), nullptr);
    EXPECT_EQ(page->LstZOrder.entries(), (QStringList{"Shape2", "Pic1"}));
}

// A z-order section and what a load makes of it. listed is what LstZOrder holds afterwards, loaded
// the objects that really exist, from back to front. The counters are the texts of the picture and
// special text counters: the number last read of that kind, or 0 if there was none.
struct ZOrderCase {
    const char* name;
    QByteArray zorder;
    QStringList listed;
    QStringList loaded;
    const char* picCounter;
    const char* labelCounter;
};

TEST_F(Document, ObjectsAreReadBackToFrontAndRegistered)
{
    // Entries are read up to and including Count, so Count=2 still reaches 2=Label3. Section and
    // key names match in any case and with blanks around them, but object names do not: pic4 makes
    // nothing. Pic0 makes nothing either, as element 0 is the template. Such names stay listed all
    // the same. The huge Count shows that entry 99999 is still reached and that the gap before it
    // does no harm.
    const ZOrderCase cases[] = {
        {"the writer's form",
         "[Zorder]\r\nCount=3\r\n0=Pic2\r\n1=Label1\r\n2=\r\n3=\r\n",
         {"Pic2", "Label1"},
         {"Pic2", "Label1"},
         "2",
         "1"},
        {"the last read, not the highest",
         "[Zorder]\r\nCount=3\r\n0=Pic5\r\n1=Pic1\r\n",
         {"Pic5", "Pic1"},
         {"Pic5", "Pic1"},
         "1",
         "0"},
        {"an older Count one short",
         "[Zorder]\r\nCount=2\r\n0=Pic1\r\n1=Pic2\r\n2=Label3\r\n",
         {"Pic1", "Pic2", "Label3"},
         {"Pic1", "Pic2", "Label3"},
         "2",
         "3"},
        {"capitals and blanks", "[ ZORDER ]\r\ncount = 2\r\n 0 = Pic3\r\n", {"Pic3"}, {"Pic3"}, "3", "0"},
        {"unknown kinds stay listed",
         "[Zorder]\r\nCount=4\r\n0=Tree2\r\n1=Pic0\r\n2=pic4\r\n3=Label2\r\n",
         {"Tree2", "Pic0", "pic4", "Label2"},
         {"Label2"},
         "0",
         "2"},
        {"no objects", "[Zorder]\r\nCount=1\r\n0=\r\n1=\r\n", {}, {}, "0", "0"},
        {"a bounded huge Count",
         "[Zorder]\r\nCount=1000000\r\n0=Pic1\r\n99999=Label1\r\n",
         {"Pic1", "Label1"},
         {"Pic1", "Label1"},
         "1",
         "1"},
    };
    for (const ZOrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // What the clipboard holds is neither copied nor forgotten.
        page->CopyValue.setText(QStringLiteral("Pic"));
        // With Pic and 1 in these fields a change of the picture counter would normally paste
        // picture 1. The load changes the counters too, so it has to register without pasting and
        // leave both fields as they were.
        page->CopyIndex.setText(QStringLiteral("1"));
        // No picture has an address here, so each one made asks for one message; that is where the
        // number checked at the end comes from.
        openBytes("[Page]\r\nHeight=16845\r\nWidth=11895\r\nBGStyle=0\r\nBGColor=255\r\n" + c.zorder
                  + "[Pic Settings]\r\nVisiblepic1=True\r\nVisiblepic2=True\r\n");
        EXPECT_EQ(page->LstZOrder.entries(), c.listed);
        QStringList loaded;
        std::vector<QWidget*> stacking;
        // Qt keeps the children of a widget in stacking order, the last one in front, so walking
        // them gives the objects from back to front.
        for (QObject* child : page->PicMain->children()) {
            auto* control = qobject_cast<tavimo::HostControl*>(child);
            if (control == nullptr)
                continue;
            // A control does not tell its kind and number here, so it is looked up by pointer in
            // each kind's array. A control whose number is not among objectIndices adds nothing to
            // the list.
            for (const ObjectKind kind : tavimo::AllObjectKinds)
                for (const int index : page->arrayOf(kind)->objectIndices())
                    if (page->elementOf(kind, index) == control)
                        loaded << tavimo::zOrderName(kind, index);
        }
        EXPECT_EQ(loaded, c.loaded) << "in stacking order, back to front";
        EXPECT_EQ(page->txtPicValue.text(), c.picCounter);
        EXPECT_EQ(page->txtLBLValue.text(), c.labelCounter);
        EXPECT_EQ(page->lblObjectType.text(), "Form");
        EXPECT_EQ(page->CopyValue.text(), "Pic");
        EXPECT_EQ(page->txtLoad.text(), "");
        EXPECT_EQ(page->PicMain->BackColor(), 255u);
        EXPECT_EQ(page->ZuImage.Template().isHidden(), true);
        EXPECT_TRUE(messages().size() == static_cast<std::size_t>(c.loaded.filter("Pic").size()))
            << "one message per picture without a file";
        // Emptied at the end of each round, as the count above is for one document.
        services.messageBox.script = {};
    }
}

struct BrokenCase {
    const char* name;
    QByteArray file;
};

// Each gives the message and an empty A4 page on which work goes on.
TEST_F(Document, ABrokenDocumentGivesTheMessageAndAnEmptyA4Page)
{
    // Valid by itself as far as it goes, with a size and colour unlike the defaults. If the page
    // is A4 afterwards, nothing of the file's own size was kept.
    const QByteArray page0 = "[Page]\r\nHeight=20000\r\nWidth=14000\r\nBGStyle=0\r\nBGColor=255\r\n";
    // Good objects behind a bad page: they must not stay on the page when a required entry before
    // them fails.
    const QByteArray objects
        = "[Zorder]\r\nCount=3\r\n0=Shape1\r\n1=Label2\r\n[Shape Settings]\r\nShapeLeft1=15\r\n";
    // Each case spoils one thing a document cannot do without: the page section, height, width,
    // background style, the colour for style 0, or Count. The binary case gives its length, 11,
    // because its first byte is zero and a length found by searching for the terminator would be
    // 0.
    const BrokenCase cases[] = {
        {"an empty file", ""},
        {"no page section", objects},
        {"a height that is no number",
         "[Page]\r\nHeight=tall\r\nWidth=14000\r\nBGStyle=0\r\nBGColor=1\r\n" + objects},
        {"no width", "[Page]\r\nHeight=20000\r\nBGStyle=0\r\nBGColor=1\r\n" + objects},
        {"no z-order", page0},
        {"a Count that is no number", page0 + "[Zorder]\r\nCount=many\r\n0=Shape1\r\n"},
        {"no background style", "[Page]\r\nHeight=20000\r\nWidth=14000\r\n" + objects},
        {"a background style that is no number",
         "[Page]\r\nHeight=20000\r\nWidth=14000\r\nBGStyle=blue\r\n" + objects},
        {"no colour for a colour background",
         "[Page]\r\nHeight=20000\r\nWidth=14000\r\nBGStyle=0\r\n" + objects},
        {"binary bytes", QByteArray("\x00\xFF\xFE[\x01=\x02\r\n\x80\x81", 11)},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        services.messageBox.script = {};
        page->CopyValue.setText(QStringLiteral("Pic"));
        openBytes(c.file);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, "Sorry, there is a problem.");
        EXPECT_EQ(messages()[0].title, "Error");
        EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
        EXPECT_EQ(page->Height(), A4Height);
        EXPECT_EQ(page->Width(), A4Width);
        EXPECT_EQ(page->objectCount(), 0);
        EXPECT_EQ(page->LstZOrder.ListCount(), 0);
        EXPECT_EQ(page->lblObjectType.text(), "Form");
        // The failed load has to undo what a load sets up, the loading flag and the progress bar
        // included, just as a finished one does.
        EXPECT_FALSE(main.loading);
        EXPECT_TRUE(page->Progress->isHidden());
        EXPECT_EQ(page->CopyValue.text(), "Pic") << "the clipboard survives";
        EXPECT_TRUE(page->mnuSave->isEnabled());
        // The page takes work at once.
        page->mnuAddShape_Click();
        EXPECT_EQ(page->objectCount(), 1);
    }
}

TEST_F(Document, AFileThatCannotBeReadGivesTheMessageAndAnEmptyA4Page)
{
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // A reader that simply opened the name would never return.
    ASSERT_EQ(::mkfifo(path(QStringLiteral("pipe.Zuvk")).toLocal8Bit().constData(), 0600), 0);
    QDir(dir_.path()).mkdir(QStringLiteral("folder.Zuvk"));
    // The names fail in different ways: nothing there, a pipe, a folder, a device that delivers
    // zeros without end, and no name at all. The memory bound below is for the device.
    for (const QString& file :
         {path(QStringLiteral("missing.Zuvk")), path(QStringLiteral("pipe.Zuvk")),
          path(QStringLiteral("folder.Zuvk")), QStringLiteral("/dev/zero"), QString()}) {
        SCOPED_TRACE(qPrintable(file));
        services.messageBox.script = {};
        const test::Cost cost = test::measure([&] { open(file); });
        test::expectWithin("an unreadable document", cost, 1.0, 64.0 * test::MiB);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, "Sorry, there is a problem.");
        EXPECT_EQ(page->Height(), A4Height);
        EXPECT_EQ(page->Width(), A4Width);
        // After a failed load the page belongs to no file, so it does not carry the name of the
        // one it could not read.
        EXPECT_EQ(page->lblProjectSavedValue.text(), "");
    }
}

// Nothing a document names can hang the load or ask for unbounded work.
TEST_F(Document, HostileDocumentsAreBounded)
{
    ASSERT_EQ(::mkfifo(path(QStringLiteral("pipe.png")).toLocal8Bit().constData(), 0600), 0);
    const QByteArray longLine(10000, 'W');
    const QByteArray head = "[Page]\r\nHeight=1e9\r\nWidth=-5\r\nBGStyle=1\r\nBGPic=/dev/zero\r\n";
    // Asks for too much in every section: endless or blocking picture files, sizes near the limit
    // of a float, 10000-character texts and font names, and 20000 separators in the day colours.
    // Entry 3 is a long name that is no object, which leaves six objects to be made.
    const QByteArray file = head + "[Zorder]\r\nCount=1000000\r\n0=Pic1\r\n1=Pic2\r\n2=Label1\r\n3="
        + longLine + "\r\n4=LabelClassic1\r\n5=Shape1\r\n6=Calendar1\r\n"
        + "[Pic Settings]\r\nAddressPic1=/dev/zero\r\nWidthpic1=1e9\r\nHeightpic1=1e30\r\n"
        + "Visiblepic1=True\r\nAddressPic2=" + path(QStringLiteral("pipe.png")).toUtf8()
        + "\r\nLeftPic2=-1e9\r\n[Label Spiecal Settings]\r\nText1=" + longLine + "\r\nFontNamelbl1="
        + longLine + "\r\nWidthlbl1=" + longLine + "\r\nSizelbl1=16384\r\nFontAutoSizelbl1=True\r\n"
        + "[LabelClassic Settings]\r\nlblCLSCaption1=" + longLine
        + "\r\nlblCLSSize1=9000\r\nlblCLSAngle1=45\r\n"
        + "lblCLSWidth1=1e38\r\n[Shape Settings]\r\nShapeWidth1=3e38\r\nShapeBorderWidth1=32767\r\n"
        + "[Calendar Settings]\r\nCalendarWidth1=1e9\r\nCalendarYearChange1=" + longLine
        + "\r\nCalendarMonthChange1=99999\r\nCalendarSingleDayColors1=" + QByteArray(20000, ';') + "\r\n";
    services.messageBox.script = {};
    const test::Cost cost = test::measure([&] { openBytes(file); });
    test::expectWithin("a hostile document", cost, 2.0, 512.0 * test::MiB);

    // The height 1e9 is brought down to 50 centimetres and the width -5 up to 10. At 2.54
    // centimetres and 1440 twips to the inch that is about 28346 and 5669; the 15 allows for
    // rounding to a whole pixel.
    EXPECT_NEAR(page->Height(), 50 / 2.54 * 1440, 15);
    EXPECT_NEAR(page->Width(), 10 / 2.54 * 1440, 15);
    EXPECT_EQ(page->objectCount(), 6);
    for (const ObjectKind kind : tavimo::AllObjectKinds) {
        const tavimo::HostControl* object = page->elementOf(kind, 1);
        ASSERT_NE(object, nullptr);
        // A text that sizes itself may pass the entries' bound, not its own.
        EXPECT_LE(object->Width(), tavimo::Label::MaxSurfaceSide * 15);
        EXPECT_LE(object->Height(), tavimo::Label::MaxSurfaceSide * 15);
        // 56693 twips are 100 centimetres, so LeftPic2=-1e9 is held at one metre to the left, give
        // or take a pixel.
        EXPECT_GE(object->Left(), -56693 - 15);
    }
    EXPECT_LE(page->LabelClassic(1)->Font()->Size(), tavimo::ObjectEntryReader::MaxFontSize);
    EXPECT_LE(page->Label1(1)->Font()->Size(), tavimo::ObjectEntryReader::MaxFontSize);
    // The devices and the pipe were never read: the pictures have no image.
    EXPECT_EQ(page->ZuImage(1)->ImageType(), 0);
    EXPECT_EQ(page->ZuImage(2)->ImageType(), 0);
    EXPECT_TRUE(page->PicMain->Picture().isNull());
    // The two pictures add no message of their own, unlike pictures whose file is not there at
    // all.
    EXPECT_EQ(messages().size(), 1u) << "the background that could not be shown";
}

// Files the fuzz target found, named after what they asked for.
TEST_F(Document, FoundHostileDocumentsStayBounded)
{
    const QDir found(test::dataPath(QStringLiteral("documents/hostile")));
    const QStringList files = found.entryList({QStringLiteral("*.Zuvk")}, QDir::Files);
    // Without this check a wrong data path would give an empty list, and the loop would pass
    // without opening anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        services.messageBox.script = {};
        const test::Cost cost = test::measure([&] { open(found.filePath(name)); });
        test::expectWithin(name.toStdString(), cost, 2.0, 512.0 * test::MiB);
        // A little under 10 centimetres, which is about 5669 twips, so that rounding to the pixel
        // does not matter.
        EXPECT_GE(page->paperHeight(), 5600) << qPrintable(name);
    }
}

TEST_F(Document, AMissingBackgroundWarnsAndKeepsThePage)
{
    // Everything but the picture is in order. A background that cannot be found costs a warning,
    // while a required entry that cannot be read costs the whole page.
    openBytes("[Page]\r\nHeight=16845\r\nWidth=11895\r\nBGStyle=1\r\nBGPic=/nowhere/sky.png\r\n"
              "[Zorder]\r\nCount=2\r\n0=Shape4\r\n[Shape Settings]\r\nShapeLeft4=300\r\n");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "File not found: \r\n/nowhere/sky.png");
    EXPECT_EQ(messages()[0].title, "Problem");
    ASSERT_NE(page->ZuShape1(4), nullptr);
    EXPECT_EQ(page->ZuShape1(4)->Left(), 300);
    // Style and path are kept although nothing could be shown, so the page still knows which
    // background it was given.
    EXPECT_EQ(main.background.style, 1);
    EXPECT_EQ(main.background.path, "/nowhere/sky.png");
    EXPECT_EQ(page->lblProjectSavedValue.text(), path(QStringLiteral("in.Zuvk")));
    TaskQueue::application().runAll();
    EXPECT_NE(page->ZuShape1(4), nullptr) << "no clear was posted";
}

TEST_F(Document, AnEmptyBackgroundPathGivesAWhitePageAndNoMessage)
{
    // BGPic is there but empty, which counts as no picture and not as a broken document. Count=1
    // without any entries is accepted as well.
    openBytes("[Page]\r\nHeight=16845\r\nWidth=11895\r\nBGStyle=1\r\nBGPic=\r\n[Zorder]\r\nCount=1\r\n");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(page->PicMain->BackColor(), 0xFFFFFFu);
    EXPECT_TRUE(page->PicMain->Picture().isNull());
}

TEST_F(Document, APictureWithoutItsFileIsMadeAndNamedOnceThePageIsRead)
{
    openBytes("[Page]\r\nHeight=16845\r\nWidth=11895\r\nBGStyle=0\r\nBGColor=0\r\n[Zorder]\r\nCount=3\r\n"
              "0=Pic1\r\n1=Pic2\r\n[Pic Settings]\r\nAddressPic1=/gone/one.png\r\nLeftPic1=150\r\n"
              "Visiblepic1=True\r\nAddressPic2=/gone/two.png\r\n");
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text, "File not found: \r\n/gone/one.png");
    EXPECT_EQ(messages()[1].text, "File not found: \r\n/gone/two.png");
    ASSERT_NE(page->ZuImage(1), nullptr);
    EXPECT_EQ(page->ZuImage(1)->Left(), 150);
    EXPECT_FALSE(page->ZuImage(1)->isHidden());
    EXPECT_TRUE(page->ZuImage(2)->isHidden()) << "no Visiblepic";
    // The address outlives the failed load of the picture, so the object still knows its file
    // should that come back.
    EXPECT_EQ(page->PicAddress(1), "/gone/one.png");
}

// No event loop runs inside a load: what a handler posts meanwhile waits for
// the page, and a second load asked for inside it is refused.
TEST_F(Document, NothingRunsInTheMiddleOfALoad)
{
    buildPageOfEachKind();
    save(QStringLiteral("page.Zuvk"));
    // Brings the page back to empty after the save, so the five objects counted later must come
    // from the load.
    page->TmrNewPage_Timer();
    page->LstZOrder.Clear();

    bool reading = false;
    bool nestedLoadRan = false;
    const QByteArray before = readAll(path(QStringLiteral("page.Zuvk")));
    // Called by the page while it reads. Each call posts a save, then a clear, and asks for a
    // second load; the object count before and after that request shows whether the second load
    // did anything. The or keeps a hit from an earlier call.
    main.onObjectListClick = [&](const QString&) {
        reading = page->isReadingDocument();
        page->tmrSave.post();
        page->TmrNewPage.post();
        const int objects = page->objectCount();
        page->ReadDocument();
        nestedLoadRan = nestedLoadRan || page->objectCount() != objects;
    };
    page->cd.FileName = path(QStringLiteral("page.Zuvk"));
    // Called directly and not posted, so the test itself runs no queue here. Had the load run one,
    // the two tasks would no longer be pending below.
    page->ReadDocument();
    // The handler refers to local variables, while main lives until after TearDown has run the
    // queue once more. It is also gone before runAll, so it cannot post again.
    main.onObjectListClick = nullptr;
    EXPECT_TRUE(reading);
    EXPECT_FALSE(nestedLoadRan);
    EXPECT_EQ(page->objectCount(), 5);
    // Neither ran before the load was over.
    EXPECT_TRUE(page->tmrSave.isPending());
    EXPECT_TRUE(page->TmrNewPage.isPending());
    EXPECT_EQ(readAll(path(QStringLiteral("page.Zuvk"))), before);
    // The save was posted ahead of the clear and so still finds all five objects. The other way
    // round it would write a page without any.
    TaskQueue::application().runAll();
    EXPECT_EQ(readAll(path(QStringLiteral("page.Zuvk"))), before) << "the save came after the load, whole";
}

TEST_F(Document, AFailedSaveKeepsTheOldFileAndTheChangedMark)
{
    const QString target = path(QStringLiteral("locked/page.Zuvk"));
    QDir(dir_.path()).mkdir(QStringLiteral("locked"));
    writeAll(target, "old");
    page->mnuAddShape_Click();
    page->lblSave.setText(QStringLiteral("Not Save"));
    // Without the write permission no file can be created or replaced in the folder, which fails
    // the save while the old file stays readable.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner));
    // Root is not held back by permissions, so under root a folder that does not exist makes the
    // save fail instead.
    page->cd.FileName = geteuid() == 0 ? path(QStringLiteral("no/such/folder/page.Zuvk")) : target;
    page->tmrSave.post();
    TaskQueue::application().runAll();
    // Given back before the checks, as a failing ASSERT would leave the test here, and
    // QTemporaryDir could not empty a folder it may not write to.
    QFile::setPermissions(path(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(page->lblSave.text(), "Not Save");
    EXPECT_EQ(page->lblProjectSavedValue.text(), "");
    EXPECT_EQ(main.documentPathField, "File is not saved.");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].text.endsWith(page->cd.FileName));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
}

TEST_F(Document, ThePageClearLeavesANewUnsavedPage)
{
    buildPageOfEachKind();
    page->CopyValue.setText(QStringLiteral("Shape"));
    page->CopyIndex.setText(QStringLiteral("1"));
    page->lblProjectSavedValue.setText(QStringLiteral("/x.Zuvk"));
    page->TMLeft.setText(QStringLiteral("600"));
    // A picture background, so that the style 0, empty path and white expected below are the work
    // of the clear and not what was there before.
    main.background = {1, QStringLiteral("/sky.png"), 1};
    page->TmrNewPage_Timer();

    EXPECT_EQ(page->objectCount(), 0);
    for (const ObjectKind kind : tavimo::AllObjectKinds)
        EXPECT_EQ(page->counterOf(kind).text(), "0");
    EXPECT_EQ(page->CopyValue.text(), "Shape");
    EXPECT_EQ(page->lblSave.text(), "Saved");
    EXPECT_EQ(page->lblProjectSavedValue.text(), "");
    // The time left starts again from the text of TMLeft, 600 here.
    EXPECT_EQ(page->lblTimeLeft.text(), "600");
    EXPECT_EQ(page->lblObjectType.text(), "Form");
    EXPECT_EQ(main.objectList, QStringList{"Page"});
    EXPECT_EQ(main.documentPathField, "File is not saved.");
    EXPECT_EQ(main.background.style, 0);
    EXPECT_EQ(main.background.path, "");
    EXPECT_EQ(main.pageColour, 0xFFFFFFu);
    EXPECT_EQ(main.paperDialogColour, 0xFFFFFFu);
    EXPECT_EQ(page->PicMain->BackColor(), 0xFFFFFFu);
    // The clear leaves the paper, the z-order and the texts.
    EXPECT_EQ(page->Width(), 15000);
    EXPECT_EQ(page->LstZOrder.ListCount(), 5);
    EXPECT_EQ(page->txtBackUp.text(1), QString::fromUtf8("Happy\r\nنوروز 1410"));
}

} // namespace
