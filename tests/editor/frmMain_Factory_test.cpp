// The object factory: the Add Object commands, the three modes of the
// counters (create, copy, register), the free-index search, the band.
#include "editor/PageWindowFixture.h"

#include <QAction>
#include <QPointer>

using pagetest::PageFixture;
using tavimo::MainWindowLink;
using tavimo::ObjectKind;

namespace {

using AddTool = MainWindowLink::AddTool;
using Button = MainWindowLink::Button;

// The factory is driven by text fields: writing a number into a kind's counter is what makes the
// object. Plain, it creates one with defaults; with a kind in CopyValue and a number in CopyIndex
// it copies that object; with Stop in lblObjectType it merely enters the number in the lists. The
// add commands write the counter plus one. The tests use both ways in, so a setText on a counter
// here is a command and not preparation.
class Factory : public PageFixture {
protected:
    // Loads element n by hand and registers it, as the document reader does.
    void registerLoaded(ObjectKind kind, int index)
    {
        // Has to be set before the counter changes. With any other word the write below would look
        // for a free number and create a second object.
        page->lblObjectType.setText(QStringLiteral("Stop"));
        ASSERT_EQ(page->arrayOf(kind)->Load(index), tavimo::ControlArray::LoadError::None);
        // The change of text does the registering: it adds the name to both lists. The object must
        // be loaded by then, for in this mode nobody loads it.
        page->counterOf(kind).setText(QString::number(index));
    }

    QStringList log;
};

TEST_F(Factory, TwoAddPicturesGiveOneAndTwoInBothListsWithTheDefaultPicture)
{
    page->mnuAddPic_Click();
    page->mnuAddPic_Click();

    EXPECT_EQ(main.objectList, QStringList({"Picture 1", "Picture 2"}));
    EXPECT_EQ(main.objectListText, "Picture 2");
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"Pic1", "Pic2"}));
    EXPECT_EQ(page->txtPicValue.text(), "2");
    EXPECT_EQ(page->lblValue.text(), "2");
    EXPECT_EQ(page->lblObjectType.text(), "Pic");
    EXPECT_EQ(page->lblCreate.text(), "None");
    EXPECT_EQ(page->CopyValue.text(), "None");
    for (const int n : {1, 2}) {
        SCOPED_TRACE(n);
        tavimo::ZuImage* picture = page->ZuImage(n);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->Visible());
        EXPECT_EQ(picture->Left(), 100);
        EXPECT_EQ(picture->Top(), 200);
        // Fitted once to the picture as it is drawn in the template's box
        // (1335 twips wide, the picture's 4:3), and no longer auto-sizing.
        EXPECT_EQ(picture->Width(), 1335);
        // The picture is 89 pixels wide; at 4:3 that makes 66.75, rounded to 67, and 67 pixels of
        // 15 twips are 1005.
        EXPECT_EQ(picture->Height(), 1005);
        EXPECT_EQ(picture->scaledSize(), QSize(89, 67));
        EXPECT_FALSE(picture->AutoSize());
        EXPECT_EQ(picture->Border(), "1");
        EXPECT_EQ(picture->ImageType(), 10) << "a PNG picture";
        EXPECT_EQ(page->PicAddress(n), tavimo::frmMain::defaultPicturePath());
    }
    EXPECT_TRUE(page->defaultPicturePath().startsWith(programFolder.path()));
    // The second one is in front.
    const QObjectList& stack = page->PicMain->children();
    // Qt keeps siblings from back to front, so the one with the higher position is drawn over the
    // other.
    EXPECT_GT(stack.indexOf(page->ZuImage(2)), stack.indexOf(page->ZuImage(1)));
}

TEST_F(Factory, APictureAboveOneHundredKeepsItsPath)
{
    // Creates picture 149 by itself, and the command then goes on to 150. Both lie above one
    // hundred, so an address table with a fixed hundred places would lose them.
    page->txtPicValue.setText(QStringLiteral("149"));
    page->mnuAddPic_Click();
    ASSERT_NE(page->ZuImage(150), nullptr);
    EXPECT_EQ(page->PicAddress(150), tavimo::frmMain::defaultPicturePath());
}

TEST_F(Factory, ASpecialTextAboveFiftyKeepsItsText)
{
    // Planted in the place the new text will use. If creation did not write its own text to the
    // store, this one would turn up on a fresh object.
    store.setText(60, QStringLiteral("left from an earlier page"));
    // As a plain counter change this makes text 59, whose stored text is checked below along with
    // that of number 60.
    page->txtLBLValue.setText(QStringLiteral("59"));
    page->mnuAddText_Click();
    ASSERT_NE(page->Label1(60), nullptr);
    EXPECT_EQ(store.text(59), "Text 59");
    EXPECT_EQ(store.text(60), "Text 60");
}

TEST_F(Factory, AMissingDefaultPictureGivesAnEmptyPictureThatKeepsItsPath)
{
    // Taken away before the command runs, so the picture is created but has nothing to load.
    programFolder.removePicture();
    page->mnuAddPic_Click();
    tavimo::ZuImage* picture = page->ZuImage(1);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->Visible());
    EXPECT_EQ(picture->ImageType(), 0);
    EXPECT_FALSE(page->PicAddress(1).isEmpty());
    // Adding stays silent, whereas a document that names a picture not to be found gives a message
    // for it.
    EXPECT_TRUE(services.messageBox.script.requests().empty());
}

TEST_F(Factory, AfterALoadOfPicTwoThenPicOneTheNextAddMakesThree)
{
    registerLoaded(ObjectKind::Pic, 2);
    // A mark on the loaded object: if the add took number 2 again, the opacity would be back at
    // its default.
    page->ZuImage(2)->setOpacity(40);
    registerLoaded(ObjectKind::Pic, 1);
    EXPECT_EQ(page->txtPicValue.text(), "1");
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"Pic2", "Pic1"}));
    page->lblObjectType.setText(QStringLiteral("Form"));

    // The counter stands at 1, the number read last, so the command tries 2 first. That is taken,
    // and the search goes up to 3. The counter is then corrected to 3 as well.
    page->mnuAddPic_Click();

    EXPECT_EQ(page->txtPicValue.text(), "3");
    EXPECT_EQ(page->lblValue.text(), "3");
    ASSERT_NE(page->ZuImage(3), nullptr);
    EXPECT_EQ(page->ZuImage(2)->Opacity(), 40) << "the loaded picture 2 is left alone";
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"Pic2", "Pic1", "Pic3"}));
}

TEST_F(Factory, EachKindStartsWithItsDefaults)
{
    page->mnuAddShape_Click();
    tavimo::ZuShape* shape = page->ZuShape1(1);
    ASSERT_NE(shape, nullptr);
    // These differ from the template or are set outright on creation; the values under the next
    // comment are the template's and must come through unchanged.
    EXPECT_EQ(shape->FillColor(), 0x0000FFu);
    EXPECT_EQ(shape->BorderColor(), 1u);
    EXPECT_EQ(shape->BorderStyle(), 1);
    EXPECT_EQ(shape->Left(), 200);
    EXPECT_EQ(shape->Top(), 200);
    EXPECT_EQ(shape->Width(), 3000);
    EXPECT_EQ(shape->Height(), 1000);
    // Kept from the template.
    EXPECT_EQ(shape->BackColor(), 0x0000FFu);
    EXPECT_EQ(shape->FillStyle(), 0);
    EXPECT_EQ(shape->Shape(), 0);
    EXPECT_EQ(shape->BorderWidth(), 1);
    EXPECT_EQ(shape->BGColor(), 0x80000005u);
    EXPECT_TRUE(shape->Visible());
    // The properties panel is told about the new shape in this order, and the text 1 is its border
    // width. The shape is the first object added, so nothing else is in the record yet.
    EXPECT_EQ(main.panel,
              QStringList({"lbl(1).Enabled=True", "Txt(0).Enabled=True", "Txt(0).Text=1", "Check(0)=1"}));
    EXPECT_EQ(page->lblObjectType.text(), "Shape");

    page->mnuAddTextClassic_Click();
    tavimo::LabelAngle* text = page->LabelClassic(1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Caption(), "Text 1");
    EXPECT_EQ(text->Angle(), 0.0f);
    EXPECT_EQ(text->ForeColor(), 0x666666u);
    EXPECT_EQ(text->BackColor(), 0xEBEBC4u);
    // Sizes are kept in ten-thousandths of a point, which compares them exactly: 35 points are
    // 350000, and the 52500 at the end of this test is 5.25 points.
    EXPECT_EQ(text->Font()->Size().scaled, 35 * 10000);
    EXPECT_TRUE(text->Font()->Bold());
    EXPECT_EQ(text->Font()->Name(), "Tahoma");
    EXPECT_EQ(text->BackStyle(), 1);
    EXPECT_EQ(text->ColorStyle(), 0);
    EXPECT_EQ(text->PosX(), 0);
    EXPECT_EQ(text->Left(), 100);
    // The menu command leaves it auto-sizing, so it keeps fitting its text.
    EXPECT_TRUE(text->AutoSize());
    EXPECT_TRUE(text->Visible());
    EXPECT_EQ(page->lblObjectType.text(), "LabelClassic");
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"Shape1", "LabelClassic1"}));
    EXPECT_EQ(main.objectList, QStringList({"Shape 1", "Text 1"}));
    // Each kind counts for itself, so this is special text 1 beside plain text 1, and both show
    // the same words.
    page->mnuAddText_Click();
    tavimo::Label* special = page->Label1(1);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->Text(), "Text 1");
    EXPECT_EQ(store.text(1), "Text 1");
    EXPECT_EQ(special->ForeColor(), 0u);
    EXPECT_EQ(special->BackColor(), 0x02B5F8u);
    EXPECT_EQ(special->GradientBackColorEnd(), 0x06D4A8u);
    EXPECT_EQ(special->GradientBackColorStart(), 0x043C98u);
    EXPECT_EQ(special->ShadowColorEnd(), 0x999999u);
    EXPECT_EQ(special->ShadowColorStart(), 0u);
    EXPECT_EQ(special->Font()->Size().scaled, 35 * 10000);
    EXPECT_TRUE(special->Font()->Bold());
    EXPECT_EQ(special->Font()->Name(), "Tahoma");
    EXPECT_EQ(special->Left(), 100);
    // Kept from the template.
    EXPECT_EQ(special->BorderStyle(), 0);
    EXPECT_EQ(special->BorderSize(), 3);
    EXPECT_FALSE(special->Transparent());
    EXPECT_FALSE(special->Shadow());
    EXPECT_EQ(special->ShadowDepth(), 9);
    EXPECT_EQ(special->ShadowStyle(), 3);
    EXPECT_EQ(special->BackColorStyle(), 0);
    // Fitted to its text once by the menu command, then kept.
    EXPECT_FALSE(special->AutoSize());
    // The fitted width follows from the fonts of the machine, so the test can say no more than
    // that it has changed.
    EXPECT_NE(special->Width(), 2000);
    EXPECT_TRUE(special->Visible());
    EXPECT_EQ(page->lblObjectType.text(), "Label");
    // A fresh object owns its font: the template's is untouched.
    EXPECT_EQ(page->LabelClassic.Template().Font()->Size().scaled, 6 * 10000);
    EXPECT_EQ(page->Label1.Template().Font()->Size().scaled, 52500);
}

TEST_F(Factory, ACalendarShowsThisMonthAndLeavesPasteOff)
{
    // Set before the command, as the calendar takes month and year from the clock when it is
    // created. With a fixed date the expected 3 and 2027 hold on any day the test runs.
    services.clock.set(QDateTime(QDate(2027, 3, 10), QTime(9, 0)));
    // Paste is switched on by hand in both places first; otherwise finding it off afterwards would
    // prove nothing.
    page->mnuPast->setEnabled(true);
    main.buttons[Button::CmdPast] = true;

    page->mnuAddCalendar_Click();

    tavimo::PCalendar* calendar = page->PCalendar1(1);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->MontchChange(), "3");
    EXPECT_EQ(calendar->YearChange(), "2027");
    EXPECT_EQ(calendar->ShowTemplate().toInt(), 0);
    EXPECT_EQ(calendar->FaselehTop(), 15);
    EXPECT_EQ(calendar->FaselehLeft(), 40);
    EXPECT_EQ(calendar->ForeColorShamsi(), 0xFF0000u);
    EXPECT_EQ(calendar->ForeColorJom(), 0x0000FFu);
    EXPECT_EQ(calendar->ForeColorJomNum(), 0x0000FFu);
    EXPECT_EQ(calendar->ForeColorNumber(), 0xFF0000u);
    EXPECT_EQ(calendar->ForeColorWord(), 0xFF0000u);
    EXPECT_EQ(calendar->Font()->Size().scaled, 8 * 10000);
    EXPECT_EQ(calendar->FontShamsiMonth()->Size().scaled, 18 * 10000);
    EXPECT_TRUE(calendar->FontShamsiMonth()->Bold());
    EXPECT_EQ(calendar->ShamsiMonthStyle(), 1);
    EXPECT_EQ(calendar->style(), 0);
    EXPECT_EQ(calendar->Template(), "1");
    EXPECT_EQ(calendar->MontAlignment(), "1");
    EXPECT_EQ(calendar->StartDayOfTheWeek(), "1");
    EXPECT_EQ(calendar->Border(), "1");
    EXPECT_EQ(calendar->AutoSizeCalendar(), "0");
    EXPECT_EQ(calendar->Left(), 100);
    EXPECT_EQ(calendar->Top(), 200);
    EXPECT_NE(calendar->Width(), page->PCalendar1.Template().Width()) << "sized to its day grid";
    EXPECT_TRUE(calendar->Visible());
    EXPECT_EQ(page->lblValue.text(), "1");
    EXPECT_EQ(page->lblObjectType.text(), "Calendar");
    EXPECT_EQ(main.objectList, QStringList({"Calendar 1"}));
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"Calendar1"}));
    // Paste stays off until the next copy; the add tool comes back.
    EXPECT_FALSE(page->mnuPast->isEnabled());
    EXPECT_FALSE(main.buttons[Button::CmdPast]);
    EXPECT_TRUE(main.buttons[Button::CmdAddCalendar]);
    EXPECT_TRUE(page->mnuAddCalendar->isEnabled());
    // The calendar asks the page which calendar is selected.
    EXPECT_EQ(tavimo::calendarWindows().page, page.get());
    // The selection goes by the number in lblValue: 1 is the calendar just made and 0 the
    // template. A text that is no number gives a null pointer, so a caller has to check the
    // result.
    EXPECT_EQ(page->selectedCalendar(), calendar);
    page->lblValue.setText(QStringLiteral("0"));
    EXPECT_EQ(page->selectedCalendar(), &page->PCalendar1.Template());
    page->lblValue.setText(QStringLiteral("x"));
    EXPECT_EQ(page->selectedCalendar(), nullptr);
}

TEST_F(Factory, RegisteringACalendarAlsoLeavesPasteOff)
{
    page->mnuPast->setEnabled(true);
    // Goes through the register mode, which shares the step that switches paste off with the
    // creation of a calendar.
    registerLoaded(ObjectKind::Calendar, 4);
    EXPECT_FALSE(page->mnuPast->isEnabled());
    EXPECT_TRUE(page->mnuAddCalendar->isEnabled());
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"Calendar4"}));
    // A loaded calendar starts from its own state, with the template's place.
    EXPECT_EQ(page->PCalendar1(4)->Left(), 2760);
    EXPECT_EQ(page->PCalendar1(4)->Width(), 2505);
}

TEST_F(Factory, AnOccupiedIndexMovesOnToTheFirstFreeOneAbove)
{
    // Loaded without touching the counter, so it still says 0 and the z-order list is empty
    // although four shapes exist.
    for (const int n : {1, 2, 3, 5})
        ASSERT_EQ(page->ZuShape1.Load(n), tavimo::ControlArray::LoadError::None);
    // A QPointer turns null when its object is destroyed, so a shape replaced on the way would not
    // leave a dangling pointer behind. The odd colour shows whether it was changed instead.
    QPointer<tavimo::ZuShape> third = page->ZuShape1(3);
    third->setFillColor(0x123456);

    page->mnuAddShape_Click(); // counter "0" + 1 = 1: taken, and so are 2 and 3

    EXPECT_EQ(page->txtShapeValue.text(), "4");
    EXPECT_EQ(page->lblValue.text(), "4");
    ASSERT_NE(page->ZuShape1(4), nullptr);
    // The new shape has the default colour, so it was made afresh and took nothing from its
    // neighbours.
    EXPECT_EQ(page->ZuShape1(4)->FillColor(), 0x0000FFu);
    EXPECT_EQ(third->FillColor(), 0x123456u);
    // Just the shape made by the command is listed; the four loaded by hand were never registered.
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"Shape4"}));
}

TEST_F(Factory, NoFreeIndexOrAnIndexThatIsNoNumberCreatesNothing)
{
    // Too high, negative, not a number, and a number in a form the counter does not accept: each
    // leaves the page as it was, without an object or an error.
    for (const char* written : {"40000", "-3", "abc", "1e9"}) {
        SCOPED_TRACE(written);
        page->txtShapeValue.setText(QLatin1String(written));
        EXPECT_EQ(page->objectCount(), 0);
    }
    // These two writes create shapes 32766 and 32767, the second being the highest number a signed
    // 16-bit index can hold. The search for a free number only goes upward, so the add that
    // follows finds none although 1 is free.
    page->txtShapeValue.setText(QStringLiteral("32766"));
    page->txtShapeValue.setText(QStringLiteral("32767"));
    EXPECT_NE(page->ZuShape1(32767), nullptr);
    page->mnuAddShape_Click(); // 32768: beyond the last index
    EXPECT_EQ(page->objectCount(), 2);
    EXPECT_EQ(page->LstZOrder.ListCount(), 2);
}

TEST_F(Factory, RegisterOnlyAddsNoObject)
{
    page->lblObjectType.setText(QStringLiteral("Stop"));
    // Writes 0, 1 and 0 again to cover a clear, a registration and another clear. Index 0 is the
    // template and is never listed.
    page->txtShapeValue.setText(QStringLiteral("0"));
    page->txtShapeValue.setText(QStringLiteral("1"));
    page->txtShapeValue.setText(QStringLiteral("0"));
    EXPECT_EQ(page->objectCount(), 0);
    // Index 1 is listed although nothing was loaded: the reader loads first.
    EXPECT_EQ(main.objectList, QStringList({"Shape 1"}));
    // The page clear's "0" still gives the panel the template's border width.
    EXPECT_EQ(main.panel.last(), "Check(0)=1");
    EXPECT_TRUE(main.panel.contains("Txt(0).Text=1"));
    EXPECT_EQ(main.buttons[Button::cmdDelete], false);
}

TEST_F(Factory, AZOrderNameListedAlreadyIsNotAddedTwiceAndTheHandlesStay)
{
    // Listed beforehand, as when a document's z-order has been read before its objects.
    // Registration must look for the name and not append it blindly.
    page->LstZOrder.AddItem(QStringLiteral("Pic1"));
    page->lblObjectType.setText(QStringLiteral("Stop"));
    // Serves as a trace: placing the handles would hide this item again, so its staying visible
    // shows that the step was skipped.
    page->mnuEditText->setVisible(true);
    page->txtPicValue.setText(QStringLiteral("1"));
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"Pic1"}));
    EXPECT_EQ(main.objectList, QStringList({"Picture 1"}));
    EXPECT_TRUE(page->mnuEditText->isVisible()) << "the handles were not placed again";
}

TEST_F(Factory, ACopyEqualsItsSourceInEveryPersistedProperty)
{
    // One round for a kind: add makes the source through the menu command, and edit gives it
    // values that differ from the defaults. Without the edit, a copy that ignored its source would
    // pass as equal.
    struct Case {
        ObjectKind kind;
        std::function<void(tavimo::frmMain&)> add;
        std::function<void(tavimo::HostControl&)> edit;
    };
    const Case cases[] = {
        {ObjectKind::Shape, [](tavimo::frmMain& p) { p.mnuAddShape_Click(); },
         [](tavimo::HostControl& c) {
             auto& s = static_cast<tavimo::ZuShape&>(c);
             s.setBorderStyle(0); // the template's 1 must not come back
             s.setShape(4);
             s.setBorderWidth(6);
             s.setFillStyle(5);
             s.setBGColor(0x00FF00);
             s.Move(300, 450, 1800, 900);
         }},
        {ObjectKind::Pic, [](tavimo::frmMain& p) { p.mnuAddPic_Click(); },
         [](tavimo::HostControl& c) {
             auto& i = static_cast<tavimo::ZuImage&>(c);
             i.setIntensityOffset(-35);
             i.setOpacity(60);
             i.setShadowEnabled(true);
             i.setShadowDepth(5);
             i.setRotateEnabled(true);
             i.setRotation(30);
             i.setInversedImage(true);
             i.setScaleMethod(1);
             i.Move(600, 600, 3000, 1500);
         }},
        {ObjectKind::Calendar, [](tavimo::frmMain& p) { p.mnuAddCalendar_Click(); },
         [](tavimo::HostControl& c) {
             auto& k = static_cast<tavimo::PCalendar&>(c);
             k.setstyle(1);
             k.setFaselehLeft(25);
             k.setStartDayOfTheWeek(QStringLiteral("0"));
             k.setMontchChange(QStringLiteral("7"));
             k.setYearChange(QStringLiteral("2031"));
             k.Font()->setName(QStringLiteral("DejaVu Serif"));
             k.FontShamsiMonth()->setItalic(true);
             k.setPictop(tavimo::frmMain::defaultPicturePath());
             k.setSingleDayColour({2031, 7, 4}, 0x00AA00);
             k.Move(700, 800, 4000, 3000);
         }},
        {ObjectKind::Label, [](tavimo::frmMain& p) { p.mnuAddText_Click(); },
         [](tavimo::HostControl& c) {
             auto& t = static_cast<tavimo::Label&>(c);
             t.setText(QStringLiteral("Two\r\nlines"));
             t.setBorderStyle(2);
             t.setBorderSize(4);
             t.setOutlineColor(0x0000AA);
             t.setShadow(true);
             t.setShadowDepth(4);
             t.setShadowStyle(1);
             t.setTransparent(true);
             t.setBackColorStyle(1);
             t.setGradientBackColorStyle(5);
             t.setAlignment(2);
             t.setWordWrap(true);
             t.Font()->setUnderline(true);
             t.Font()->setStrikethrough(true);
             t.Move(500, 500, 2600, 1200);
         }},
        {ObjectKind::LabelClassic, [](tavimo::frmMain& p) { p.mnuAddTextClassic_Click(); },
         [](tavimo::HostControl& c) {
             auto& t = static_cast<tavimo::LabelAngle&>(c);
             t.setCaption(QStringLiteral("Copied\ttext"));
             t.setAngle(-290);
             t.setBorderStyle(1);
             t.setColorStyle(1);
             t.Font()->setItalic(true);
             t.Font()->setName(QStringLiteral("DejaVu Serif"));
             // Switched off before the size is set, as a text that sizes itself would not keep the
             // 2500 by 700 given next.
             t.setAutoSize(false);
             t.Move(900, 900, 2500, 700);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tavimo::kindWord(c.kind).toStdString());
        c.add(*page);
        // Read after the add, so the number is the source's own. The page starts empty, which
        // makes it 1 for each kind and the copy 2.
        const int source = page->counterOf(c.kind).text().toInt();
        tavimo::HostControl* original = page->elementOf(c.kind, source);
        c.edit(*original);
        // Must follow the add command, which puts None into CopyValue itself. From here on the
        // next change of the counter is a paste.
        page->CopyValue.setText(tavimo::kindWord(c.kind));
        page->CopyIndex.setText(QString::number(source));
        // Where the copy is to be placed. It differs from each source's position, so the checks on
        // Left and Top cannot pass by inheritance.
        page->MoveX = 4000;
        page->MoveY = 5000;

        // This write is the paste itself; there is no further call.
        page->counterOf(c.kind).setText(QString::number(source + 1));

        const int n = page->counterOf(c.kind).text().toInt();
        ASSERT_EQ(n, source + 1);
        tavimo::HostControl* copy = page->elementOf(c.kind, n);
        ASSERT_NE(copy, nullptr);
        // Only the place differs (the calendar's bag holds it).
        const auto placeless = [](std::vector<std::pair<QString, QString>> entries) {
            // Works on its own copy of the list. The two entries for a calendar's place are
            // dropped because the copy is meant to lie elsewhere; a kind without such entries is
            // compared in full.
            std::erase_if(
                entries, [](const auto& e) { return e.first == "calendarleft" || e.first == "calendartop"; });
            return entries;
        };
        EXPECT_EQ(placeless(persisted(*copy)), placeless(persisted(*original)));
        EXPECT_EQ(copy->Width(), original->Width());
        EXPECT_EQ(copy->Height(), original->Height());
        EXPECT_EQ(copy->Left(), 4000);
        EXPECT_EQ(copy->Top(), 5000);
        EXPECT_TRUE(copy->Visible());
        EXPECT_EQ(page->LstZOrder.List(page->LstZOrder.ListCount() - 1), tavimo::zOrderName(c.kind, n));
        EXPECT_EQ(main.objectListText, tavimo::displayName(c.kind, n));
        EXPECT_EQ(page->PicAddress(n), page->PicAddress(source));
        page->CopyValue.setText(QStringLiteral("None"));
    }
    // The copy draws what its source draws.
    EXPECT_EQ(page->ZuShape1(2)->Shape1().outlineRect(), page->ZuShape1(1)->Shape1().outlineRect());
    EXPECT_EQ(page->ZuImage(2)->scaledSize(), page->ZuImage(1)->scaledSize());
    // Checked by value as well: the comparison in the loop would also hold if source and copy had
    // both lost the setting.
    EXPECT_EQ(page->ZuImage(2)->IntensityOffset(), -35.0f);
    EXPECT_EQ(page->ZuShape1(2)->BorderStyle(), 0);
    EXPECT_EQ(store.text(2), "Two\r\nlines") << "the copy's text is stored";
    EXPECT_EQ(page->Label1(2)->Text(), "Two\r\nlines");
    tavimo::PCalendar& calendar = *page->PCalendar1(2);
    EXPECT_EQ(calendar.Pictop(), page->PCalendar1(1)->Pictop());
    EXPECT_EQ(calendar.singleDayColours(), page->PCalendar1(1)->singleDayColours());
    EXPECT_EQ(calendar.Border(), "1");
    // A copy shares no font with its source.
    EXPECT_NE(page->LabelClassic(2)->Font(), page->LabelClassic(1)->Font());
    // If the two shared one font object, changing the font of the copy would change the source
    // with it.
    EXPECT_NE(page->Label1(2)->Font(), page->Label1(1)->Font());
}

TEST_F(Factory, APasteOntoATakenIndexTakesTheNextFreeOne)
{
    // A document read in the order Shape2, Shape3, Shape1 leaves the counter at 1.
    for (const int n : {2, 3, 1})
        registerLoaded(ObjectKind::Shape, n);
    // Marks the source. The expected 3 further down shows that shape 3 was copied and that a
    // default shape was not made.
    page->ZuShape1(3)->setShape(3);
    page->CopyValue.setText(QStringLiteral("Shape"));
    page->CopyIndex.setText(QStringLiteral("3"));

    // A paste writes the counter plus one, 1 + 1 = 2. Numbers 2 and 3 are taken, 3 by the source
    // itself, so the copy becomes 4 and the counter is moved on to it.
    page->txtShapeValue.setText(QStringLiteral("2"));

    EXPECT_EQ(page->txtShapeValue.text(), "4");
    ASSERT_NE(page->ZuShape1(4), nullptr);
    EXPECT_EQ(page->ZuShape1(4)->Shape(), 3);
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"Shape2", "Shape3", "Shape1", "Shape4"}));
}

TEST_F(Factory, ABandCreatesTheArmedToolsObjectWhereTheBandWas)
{
    // Left, top, width, height and visibility of the band, the first four in twips. The new object
    // takes over exactly these measures in place of its default ones.
    page->Shape1 = {1000, 2000, 3000, 600, true};
    page->PicLine[2].Visible = true;
    // Would turn the counter change into a paste if it were still there when the object is made.
    // The band therefore has to empty it first.
    page->CopyValue.setText(QStringLiteral("Shape"));
    main.armed = {AddTool::cmdAddLabelClassic};
    // Records each change of the field, as the end state None alone would not show that the
    // request for the properties went out before it.
    page->lblCreate.setHandler([this] { log << page->lblCreate.text(); });

    page->CreateFromBand();

    tavimo::LabelAngle* text = page->LabelClassic(1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Left(), 1000);
    EXPECT_EQ(text->Top(), 2000);
    EXPECT_EQ(text->Width(), 3000);
    EXPECT_EQ(text->Height(), 600);
    EXPECT_TRUE(text->Visible());
    EXPECT_TRUE(main.armed.empty()) << "the tool is disarmed";
    EXPECT_FALSE(page->Shape1.Visible);
    EXPECT_FALSE(page->PicLine[2].Visible);
    EXPECT_EQ(page->CopyValue.text(), "") << "a band creates, never copies";
    // Count includes the template, so 1 means that no shape was made.
    EXPECT_EQ(page->ZuShape1.Count(), 1);
    EXPECT_EQ(log, QStringList({"SendLabelClassicProperties", "None"}));
}

TEST_F(Factory, AParkedBandOrNoArmedToolCreatesNothing)
{
    // A parked band has no place on the page, so the call ends before anything changes. That is
    // why the clipboard keeps Pic below, where a band that creates would have emptied it.
    page->Shape1.Left = tavimo::PageAid::Parked;
    page->CopyValue.setText(QStringLiteral("Pic"));
    main.armed = {AddTool::cmdAddPic};
    page->CreateFromBand();
    EXPECT_EQ(page->objectCount(), 0);
    EXPECT_EQ(page->CopyValue.text(), "Pic");

    // Now the band is good, but no tool is armed, so there is no kind to create.
    page->Shape1 = {100, 100, 500, 500, true};
    main.armed.clear();
    page->CreateFromBand();
    EXPECT_EQ(page->objectCount(), 0);
    // A tool of a kind the page cannot make moves no object in its place.
    page->mnuAddPic_Click();
    // The band makes no calendar. Without a check for that, the measures would go to the object
    // made last, which is the picture.
    main.armed = {AddTool::CmdAddCalendar};
    page->Shape1 = {100, 100, 500, 500, true};
    page->CreateFromBand();
    EXPECT_EQ(page->ZuImage(1)->Left(), 100);
    // The width decides here: the band's left is 100 too, so the position looks the same either
    // way, but a moved picture would be 500 wide and not 1335.
    EXPECT_EQ(page->ZuImage(1)->Width(), 1335);
}

TEST_F(Factory, TheAddObjectMenuItemsRunTheirCommands)
{
    const std::vector<QAction*> items{page->mnuAddTextClassic, page->mnuAddPic, page->mnuAddShape};
    for (QAction* item : items) {
        // Triggering a disabled QAction does nothing, so each item is enabled first. The order in
        // the list then shows that each one ran its own command.
        item->setEnabled(true);
        item->trigger();
    }
    EXPECT_EQ(page->LstZOrder.entries(), QStringList({"LabelClassic1", "Pic1", "Shape1"}));
}

} // namespace
