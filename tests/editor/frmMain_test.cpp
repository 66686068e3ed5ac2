// The page window's state: its cells and their handlers, the templates, the
// menu bar, counting and unloading objects, and the changed mark.
#include "editor/PageWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

using pagetest::PageFixture;
using tavimo::MainWindowLink;
using tavimo::ObjectKind;

namespace {

using Box = MainWindowLink::GeometryBox;
using Button = MainWindowLink::Button;

// Records what the page sends to the property panel and the toolbox. Both handlers append to one
// log, so a test can check the order of the messages as well as their text.
class Page : public PageFixture {
protected:
    Page()
    {
        // The handler reads the cell's text while the write is running, so values that are
        // replaced at once are logged too, such as a request that is followed by None.
        page->lblCreate.setHandler([this] { log << "lblCreate=" + page->lblCreate.text(); });
        main.toolBox.setHandler([this] { log << "SetToolBox=" + main.toolBox.text(); });
    }

    QStringList log;
};

// The cases share one page and are written as a list of cell writes with the log they must leave.
// Form, None, Stop and the empty kind are values with a special meaning, so they are tried beside
// real object kinds.
TEST_F(Page, CellsRunTheirHandlerInsideTheWriteAndOnlyOnAChange)
{
    struct Case {
        const char* what;
        std::function<void(tavimo::frmMain&)> writes;
        QStringList expected;
    };
    const Case cases[] = {
        {"a kind then None asks for the panel every time",
         [](tavimo::frmMain& p) {
             // One click on a kind gives two entries, the request and then None. That None comes
             // from the page's own reset of lblCreate, not from the None written here. Without the
             // reset a second identical request would be no change and would run no handler.
             for (int i = 0; i < 2; ++i) {
                 p.ObjectClick.setText(QStringLiteral("Shape"));
                 p.ObjectClick.setText(QStringLiteral("None"));
             }
         },
         {"lblCreate=SendShapeProperties", "lblCreate=None", "lblCreate=SendShapeProperties",
          "lblCreate=None"}},
        {"the same kind twice asks once",
         [](tavimo::frmMain& p) {
             // The second write leaves the cell's text as it is, so the handler does not run
             // again. The one request is still followed by its reset to None.
             p.ObjectClick.setText(QStringLiteral("LabelClassic"));
             p.ObjectClick.setText(QStringLiteral("LabelClassic"));
         },
         {"lblCreate=SendLabelClassicProperties", "lblCreate=None"}},
        {"Form and None send nothing",
         [](tavimo::frmMain& p) {
             p.ObjectClick.setText(QStringLiteral("Form"));
             p.ObjectClick.setText(QStringLiteral("None"));
         },
         {}},
        {"Change becomes Form through a nested write",
         [](tavimo::frmMain& p) { p.lblObjectType.setText(QStringLiteral("Change")); },
         {"SetToolBox=Form"}},
        {"Stop and the empty kind are ignored",
         [](tavimo::frmMain& p) {
             p.lblObjectType.setText(QStringLiteral("Stop"));
             p.lblObjectType.setText(QString());
         },
         {}},
        {"a kind while loading is ignored",
         [](tavimo::frmMain& p) {
             // Loading has to be back at 0 before the case ends, since the next case expects its
             // kinds to reach the toolbox.
             p.Loading = 1;
             p.lblObjectType.setText(QStringLiteral("Pic"));
             p.Loading = 0;
         },
         {}},
        {"each new kind reaches the panel once",
         [](tavimo::frmMain& p) {
             p.lblObjectType.setText(QStringLiteral("Pic"));
             p.lblObjectType.setText(QStringLiteral("Pic"));
             p.lblObjectType.setText(QStringLiteral("Shape"));
         },
         {"SetToolBox=Pic", "SetToolBox=Shape"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Puts both cells back to values that send nothing, so that the first write of a case is a
        // change whatever the case before it left.
        page->lblObjectType.setText(QStringLiteral("Stop"));
        page->ObjectClick.setText(QStringLiteral("None"));
        // The resets are writes as well and may run handlers; whatever they logged is no part of
        // the case.
        log.clear();
        c.writes(*page);
        EXPECT_EQ(log, c.expected);
    }
    // The last case ends with Shape, and the cell keeps that text after its handler has run.
    EXPECT_EQ(page->lblObjectType.text(), "Shape");
}

TEST_F(Page, TheKindSendsTheSelectionsGeometryAndSetsDelete)
{
    page->mnuAddShape_Click();
    // Adding the shape may have sent geometry already, so the list is emptied before the kinds are
    // written by hand.
    main.geometry.clear();
    page->lblObjectType.setText(QStringLiteral("Form"));
    EXPECT_TRUE(main.geometry.empty());
    EXPECT_FALSE(page->mnuDeleet->isEnabled());
    EXPECT_FALSE(main.buttons[Button::cmdDelete]);

    // Changing from Form to Shape sends four values of the selected shape in a fixed order: width,
    // height, left, top. A missing or extra value stops the test before the list is indexed.
    page->lblObjectType.setText(QStringLiteral("Shape"));
    ASSERT_EQ(main.geometry.size(), 4u);
    EXPECT_EQ(main.geometry[0].box, Box::TxtWidth);
    EXPECT_EQ(main.geometry[0].text, "3000");
    EXPECT_EQ(main.geometry[1].box, Box::txtHeight);
    EXPECT_EQ(main.geometry[1].text, "1000");
    EXPECT_EQ(main.geometry[2].box, Box::txtLeft);
    EXPECT_EQ(main.geometry[2].text, "200");
    EXPECT_EQ(main.geometry[3].box, Box::txtTop);
    EXPECT_TRUE(page->mnuDeleet->isEnabled());
    EXPECT_TRUE(main.buttons[Button::cmdDelete]);

    // A selection index that names no object sends no geometry.
    main.geometry.clear();
    // The kind is already Shape, and writing it again would run no handler. Passing through Form
    // makes the later write a change, so the empty list is due to index 9 and not to a skipped
    // handler.
    page->lblObjectType.setText(QStringLiteral("Form"));
    page->lblValue.setText(QStringLiteral("9"));
    page->lblObjectType.setText(QStringLiteral("Shape"));
    EXPECT_TRUE(main.geometry.empty());
}

TEST_F(Page, TheIndexCountsTheObjectsAndLeavesTheDocumentAsItWas)
{
    page->mnuAddPic_Click();
    page->mnuAddPic_Click();
    page->mnuAddShape_Click();
    page->mnuAddShape_Click();
    page->mnuAddTextClassic_Click();
    // Adding objects marks the document changed, so the mark is reset here. The write counter
    // follows, so that only the two index writes below are measured.
    page->lblSave.setText(QStringLiteral("Saved"));
    main.infoWrites = 0;

    page->lblValue.setText(QStringLiteral("2"));
    // The line gives the total over the kinds, 2 pictures + 2 shapes + 1 text = 5, and not the
    // number of objects of the selected kind.
    EXPECT_EQ(main.infoLines[3], "Used Object: 5 Object");
    EXPECT_EQ(page->lblSave.text(), "Saved") << "a bare selection changes nothing";
    // Writing the same index again is no change, so the info line is written once for the two
    // writes.
    page->lblValue.setText(QStringLiteral("2"));
    EXPECT_EQ(main.infoWrites, 1);
}

TEST_F(Page, MoveResizePlacesTheHandlesOnEachReset)
{
    // While Loading is set, the kind is stored but its own handler does nothing. The menu items
    // checked below are therefore shown by the write to MoveResize, which reads the stored kind.
    page->Loading = 1;
    page->lblObjectType.setText(QStringLiteral("Pic"));
    page->Loading = 0;
    page->MoveResize.setText(QStringLiteral("0"));
    EXPECT_TRUE(page->mnuSetPicture->isVisible());
    EXPECT_TRUE(page->mnuLine11->isVisible());
    EXPECT_FALSE(page->mnuEditText->isVisible());

    page->Loading = 1;
    page->lblObjectType.setText(QStringLiteral("Shape"));
    page->Loading = 0;
    // A different value from the 0 above, because writing 0 again would be no change and the items
    // would stay as they were for the picture.
    page->MoveResize.setText(QStringLiteral("1"));
    EXPECT_FALSE(page->mnuSetPicture->isVisible());
    EXPECT_FALSE(page->mnuLine11->isVisible());
}

// Runs one change after another on a page that has one object of each kind, and checks the mark
// after each. The cases share the page and depend on their order: setting the same path again
// leaves no mark only because an earlier case has set that path.
TEST_F(Page, EveryChangeOfTheModelMarksTheDocumentChanged)
{
    page->mnuAddCalendar_Click();
    page->mnuAddText_Click();
    page->mnuAddPic_Click();
    page->mnuAddTextClassic_Click();
    page->mnuAddShape_Click();
    // A shown page, so that moves are sent as they happen.
    page->resize(800, 600);
    page->PicMain->resize(800, 600);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));

    struct Case {
        const char* what;
        std::function<void(tavimo::frmMain&)> change;
        bool marks;
    };
    const Case cases[] = {
        {"a selection", [](tavimo::frmMain& p) { p.lblValue.setText(QStringLiteral("2")); }, false},
        {"a panel request", [](tavimo::frmMain& p) { p.ObjectClick.setText(QStringLiteral("Pic")); }, false},
        {"a property", [](tavimo::frmMain& p) { p.ZuImage(1)->setOpacity(30); }, true},
        {"a font through the object", [](tavimo::frmMain& p) { p.LabelClassic(1)->Font()->setItalic(true); },
         true},
        {"a special text's font", [](tavimo::frmMain& p) { p.Label1(1)->Font()->setItalic(true); }, true},
        {"a calendar's title font",
         [](tavimo::frmMain& p) { p.PCalendar1(1)->FontShamsiMonth()->setSize(20.0); }, true},
        {"a calendar's frame", [](tavimo::frmMain& p) { p.PCalendar1(1)->setBorder(QStringLiteral("0")); },
         false},
        {"a pointer", [](tavimo::frmMain& p) { p.ZuImage(1)->setMousePointer(5); }, false},
        {"a font set anew, then changed",
         [](tavimo::frmMain& p) {
             // The new font object replaces the one made with the label, so the page has to listen
             // to it as well. The mark is reset after the replacement, so what is checked is the
             // bold change alone.
             p.LabelClassic(1)->setFont(tavimo::StdFont::create());
             p.lblSave.setText(QStringLiteral("Saved"));
             p.LabelClassic(1)->Font()->setBold(true);
         },
         true},
        {"a move", [](tavimo::frmMain& p) { p.ZuShape1(1)->Move(3000, 3000); }, true},
        {"a resize", [](tavimo::frmMain& p) { p.ZuShape1(1)->setWidth(600); }, true},
        {"a new object", [](tavimo::frmMain& p) { p.mnuAddShape_Click(); }, true},
        {"the stacking order", [](tavimo::frmMain& p) { p.LstZOrder.sendToBack(2); }, true},
        {"a picture path", [](tavimo::frmMain& p) { p.setPicAddress(1, QStringLiteral("/tmp/other.png")); },
         true},
        {"a special text", [](tavimo::frmMain& p) { p.txtBackUp.setText(4, QStringLiteral("new")); }, true},
        {"the page colour", [](tavimo::frmMain& p) { p.PicMain->setBackColor(0x00FFFF); }, true},
        {"the same path again",
         [](tavimo::frmMain& p) { p.setPicAddress(1, QStringLiteral("/tmp/other.png")); }, false},
        {"anything while loading",
         [](tavimo::frmMain& p) {
             // The opacity differs from the 30 set earlier, so there is a real change to ignore.
             // Loading returns to 0 at once, or the cases after this one would be ignored too.
             p.Loading = 1;
             p.ZuImage(1)->setOpacity(70);
             p.Loading = 0;
         },
         false},
        {"anything while the reader holds its suspension",
         [](tavimo::frmMain& p) {
             // Works by scope: marks are held back from here until the lambda returns. The steps
             // below are of the sort a page reader takes, with a new element loaded, shown and
             // moved, its counter written and the order list emptied.
             const tavimo::frmMain::ChangeMarkSuspension reading(p);
             p.lblObjectType.setText(QStringLiteral("Stop"));
             // Index 2 is free, since only one picture was added above. The result is dropped on
             // purpose; the next line uses the element and so needs the load to have worked.
             static_cast<void>(p.ZuImage.Load(2));
             p.ZuImage(2)->show();
             p.ZuImage(2)->Move(10, 10);
             p.txtPicValue.setText(QStringLiteral("2"));
             p.LstZOrder.Clear();
         },
         false},
        {"a change to a template", [](tavimo::frmMain& p) { p.ZuShape1.Template().setShape(2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the unchanged state, so a mark left by the case before cannot pass
        // for this one's.
        page->lblSave.setText(QStringLiteral("Saved"));
        c.change(*page);
        EXPECT_EQ(page->lblSave.text(), c.marks ? "Not Save" : "Saved");
    }
}

TEST_F(Page, ShowingAPageLoadedWhileHiddenMarksNothing)
{
    {
        // The suspension ends with this block, before the window is shown. Qt holds back the move
        // and resize events of hidden widgets until they appear, so the shape's events arrive when
        // nothing suppresses the mark any more.
        const tavimo::frmMain::ChangeMarkSuspension reading(*page);
        page->lblObjectType.setText(QStringLiteral("Stop"));
        ASSERT_EQ(page->ZuShape1.Load(1), tavimo::ControlArray::LoadError::None);
        page->ZuShape1(1)->Move(1500, 1500, 900, 900);
        page->ZuShape1(1)->show();
        page->txtShapeValue.setText(QStringLiteral("1"));
    }
    page->lblSave.setText(QStringLiteral("Saved"));
    page->resize(400, 400);
    page->PicMain->resize(400, 400);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    // Lets events still in the queue run before the mark is read; a late one could otherwise set
    // it after the check.
    QApplication::processEvents();
    EXPECT_EQ(page->lblSave.text(), "Saved");
}

TEST_F(Page, ANewElementIsACopyOfItsTemplate)
{
    tavimo::LabelAngle& model = page->LabelClassic.Template();
    EXPECT_FALSE(model.Visible());
    EXPECT_EQ(model.Caption(), "KAVENORIX");
    EXPECT_EQ(model.BackColor(), 0xFFFFC0u);
    EXPECT_EQ(model.Font()->Name(), "Tahoma");
    // The size is held as a whole number of ten-thousandths of a point, so 6 points are 60000 and
    // can be compared without rounding.
    EXPECT_EQ(model.Font()->Size().scaled, 6 * 10000);
    // Changed before the load, so that the comparison below shows the new element taking the
    // template's current values and not the ones it was built with.
    model.setColorStyle(2);
    model.setPosX(120);

    // Index 7 is loaded although 1 to 6 do not exist: the indexes of an array may have gaps.
    ASSERT_EQ(page->LabelClassic.Load(7), tavimo::ControlArray::LoadError::None);
    tavimo::LabelAngle* element = page->LabelClassic(7);
    EXPECT_FALSE(element->Visible());
    // Compares the saved properties of the two as a whole. Position and size are compared one by
    // one after it, and the display name must differ, as it carries the element's own index.
    EXPECT_EQ(persisted(*element), persisted(model));
    EXPECT_EQ(element->Left(), model.Left());
    EXPECT_EQ(element->Top(), model.Top());
    EXPECT_EQ(element->Width(), model.Width());
    EXPECT_EQ(element->Height(), model.Height());
    EXPECT_EQ(element->Ambient().displayName, "LabelClassic(7)");

    const tavimo::ZuImage& picture = page->ZuImage.Template();
    EXPECT_EQ(picture.ScaleMethod(), 0);
    EXPECT_EQ(picture.Opacity(), 100);
    EXPECT_FALSE(picture.AutoSize());
    EXPECT_EQ(picture.ShadowColor(), 0x404040u);
    EXPECT_EQ(picture.Width(), 1335);
    const tavimo::Label& special = page->Label1.Template();
    EXPECT_EQ(special.BackColor(), 0x00C0C0u);
    EXPECT_EQ(special.BorderSize(), 3);
    EXPECT_EQ(special.ShadowDepth(), 9);
    EXPECT_EQ(special.ShadowColorStart(), 0x004000u);
    EXPECT_EQ(special.ShadowColorEnd(), 0xC0FFC0u);
    EXPECT_EQ(special.GradientBackColorEnd(), 0u);
    EXPECT_FALSE(special.Transparent());
    EXPECT_FALSE(special.AutoSize());
    EXPECT_EQ(special.Width(), 720);
    const tavimo::ZuShape& shape = page->ZuShape1.Template();
    EXPECT_EQ(shape.BackColor(), 0x0000FFu);
    EXPECT_EQ(shape.FillColor(), 0xC0FFC0u);
    EXPECT_EQ(shape.FillStyle(), 0);
    EXPECT_EQ(shape.BGColor(), 0x80000005u);
}

TEST_F(Page, UnloadingLeavesNoObjectOfAnyIndex)
{
    page->mnuAddPic_Click();
    page->mnuAddTextClassic_Click();
    page->txtShapeValue.setText(QStringLiteral("250")); // beyond any fixed sweep
    // Writing the counter creates the element of that number, here far above the number of objects
    // there are. An unload that counted up to the number of objects would miss it.
    page->txtShapeValue.setText(QStringLiteral("9000"));
    page->LabelClassic.Template().setAngle(45);
    page->ZuImage.Template().show();
    // The guarded pointer turns null when the object is deleted, so it can tell a real deletion
    // from an element that has merely left the array. It must be set first for that to prove
    // anything.
    QPointer<tavimo::ZuShape> far = page->ZuShape1(9000);
    ASSERT_FALSE(far.isNull());

    page->UnloadObjects();

    EXPECT_EQ(page->objectCount(), 0);
    EXPECT_TRUE(far.isNull());
    int kinds = 0;
    // A kind may have no array, in which case arrayOf gives null, so the templates are counted
    // here instead of taking the length of the list.
    for (const ObjectKind kind : tavimo::AllObjectKinds)
        kinds += page->arrayOf(kind) != nullptr ? 1 : 0;
    EXPECT_EQ(page->PicMain->findChildren<tavimo::HostControl*>(Qt::FindDirectChildrenOnly).size(), kinds)
        << "the templates stay";
    // The template was shown and turned by 45 degrees above. Unloading keeps it but puts it back
    // to its starting values, or objects of the next page would be copied from the altered one.
    EXPECT_FALSE(page->ZuImage.Template().Visible());
    EXPECT_EQ(page->LabelClassic.Template().Angle(), 0.0f);
    EXPECT_EQ(page->ZuImage.Template().ImageType(), 0);
}

TEST_F(Page, TheLoadDispatchReadsObjectsNeverTheTemplate)
{
    // Names that must be refused: index zero, also written as 00, since that is the template; a
    // kind in lower case; a negative number; no number; an unknown kind; and an index that is too
    // high. A refusal leaves LoadIndex at -1 and Loading at 0.
    for (const char* name : {"Pic0", "Shape00", "pic3", "Pic-1", "Pic", "Tree4", "Pic40000"}) {
        SCOPED_TRACE(name);
        page->txtLoad.setText(QLatin1String(name));
        EXPECT_EQ(page->LoadIndex, -1);
        EXPECT_EQ(page->lblValue.text(), "0");
        EXPECT_EQ(page->Loading, 0);
    }
    // Both digits belong to the index: 12, not 1 or 2. The number is also written to lblValue, and
    // the kind cell stands at Stop afterwards.
    page->txtLoad.setText(QStringLiteral("LabelClassic12"));
    EXPECT_EQ(page->LoadIndex, 12);
    EXPECT_EQ(page->lblValue.text(), "12");
    EXPECT_EQ(page->lblObjectType.text(), "Stop");
}

TEST_F(Page, TheMenuBarHasEveryItemWithItsCaptionShortcutAndStartState)
{
    // A hidden item also reads as disabled.
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool enabled;
        bool visible;
    };
    const Item items[] = {
        {"mnuFile", "File", "", true, true},
        {"mnuNew", "New Muralo", "Ctrl+N", true, true},
        {"mnuOpen", "Open", "Ctrl+O", true, true},
        {"mnuSave", "Save", "Ctrl+S", false, true},
        {"mnuSaveToPic", "Save As Picture", "", false, true},
        {"mnuPrintSetup", "Printer Setup", "", true, true},
        {"mnuPrint", "Print...", "", false, true},
        {"mnuRecent", "Recent Muralo", "", false, true},
        {"mnuRecentFileClear", "Remove all recent", "", false, true},
        {"mnuExit", "Exit", "Ctrl+Q", true, true},
        {"mnuEdit", "E&dit", "", true, true},
        {"mnuCut", "Cut", "", false, true},
        {"mnuCopy", "Copy", "", false, true},
        {"mnuPast", "Past", "", false, true},
        {"mnuDeleet", "Deleet", "Del", false, true},
        {"mnuSendToFront", "Send to front", "Ctrl+J", false, true},
        {"mnuSendToBack", "Send to back", "Ctrl+K", false, true},
        {"mnuCalendarEdit", "Edit Calendar", "", false, false},
        {"mnuEditText", "Edit Text", "", false, false},
        {"mnuSetPicture", "Select Picture", "", false, false},
        {"mnuView", "View", "", false, true},
        {"mnuViewGrid", "Grid", "", true, true},
        {"mnuOptions", "Settings", "", true, true},
        {"mnuSettings", "General Settings", "", true, true},
        {"mnuSetPrinter", "Printer Settings", "", true, true},
        {"mnuAdd", "Add Object", "", true, true},
        {"mnuAddTextClassic", "Add Normal Text", "", false, true},
        {"mnuAddText", "Add Special Text", "", false, true},
        {"mnuAddPic", "Add Picture", "", false, true},
        {"mnuAddShape", "Add Shape", "", false, true},
        {"mnuAddCalendar", "Add Calendar", "", false, true},
        {"mnuWindow", "Tools", "", true, true},
        {"mnuWindowAddObject", "Add Object", "", true, true},
        {"mnuWindowToolbar", "Toolbox", "", true, true},
        {"mnuWindowStatusBar", "Status Bar", "", true, true},
        {"mnuWindowSettings", "Properties", "", true, true},
        {"mnuWindowCentimeter", "Ruler", "", true, true},
        {"mnuHelpIndex", "Index", "F1", true, true},
        {"mnuTipDay", "Tip Day", "", true, true},
        {"mnuHomePage", "WebSite", "", true, true},
        {"mnuSupport", "Technical Support", "", true, true},
        {"mnuAbout", "About", "", true, true},
    };
    // Items are looked up by object name because captions repeat: Add Object is both a menu of the
    // bar and an item under Tools. Menus are represented by their menu actions. An entry listed
    // twice does no harm, as the search just keeps the last match.
    QList<QAction*> all = page->menuBar()->findChildren<QAction*>();
    for (QMenu* menu : page->menuBar()->findChildren<QMenu*>())
        all << menu->menuAction();
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        QAction* found = nullptr;
        for (QAction* action : all)
            if (action->objectName() == QLatin1String(item.name))
                found = action;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text(), QLatin1String(item.caption));
        // toString gives the portable form by default, so the expected text, such as Ctrl+N, is
        // the same on each platform.
        EXPECT_EQ(found->shortcut().toString(), QLatin1String(item.shortcut));
        EXPECT_EQ(found->isEnabled(), item.enabled);
        EXPECT_EQ(found->isVisible(), item.visible);
    }
    QStringList menus;
    for (QAction* action : page->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, QStringList({"File", "E&dit", "View", "Settings", "Add Object", "Tools", "Help"}));
    QStringList edit;
    // Separators are written as a dash, so the list fixes their places as well as the order of the
    // items.
    for (QAction* action : page->mnuEdit->actions())
        edit << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(edit,
              QStringList({"Cut", "Copy", "Past", "Deleet", "-", "Send to front", "Send to back", "-",
                           "Edit Calendar", "Edit Text", "Select Picture"}));
    EXPECT_TRUE(page->mnuViewGrid->isCheckable());
    EXPECT_TRUE(page->mnuWindowCentimeter->isCheckable());
}

TEST_F(Page, TheWindowStartsAsTheDesignHasIt)
{
    EXPECT_EQ(page->PicMain->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(page->PicMain->parentWidget(), page.get());
    EXPECT_FALSE(page->PicCentiMeter->Visible());
    EXPECT_EQ(page->PicCentiMeter->Height(), 375);
    EXPECT_TRUE(page->Shape1.isParked());
    EXPECT_FALSE(page->ImgResizeCenterTop.Visible);
    EXPECT_EQ(page->ImgResizeCenterTop.Width, 90);
    EXPECT_EQ(page->ImgResizeCenterTop.BackColor, 0x800000u);
    EXPECT_TRUE(page->CalendarMove.Visible);
    EXPECT_FALSE(page->Progress->Visible());
    EXPECT_EQ(page->Progress->Text(), "Please Wait...");
    EXPECT_TRUE(page->Progress->TextFont()->Bold());
    EXPECT_EQ(page->Line1.BorderStyle, tavimo::PageLine::Dot);
    EXPECT_EQ(page->lblSave.text(), "Not Save");
    EXPECT_EQ(page->lblValue.text(), "0");
    EXPECT_EQ(page->CopyIndex.text(), "0");
    for (const ObjectKind kind : tavimo::AllObjectKinds)
        EXPECT_EQ(page->counterOf(kind).text(), "0");
    EXPECT_EQ(page->LoadIndex, -1);
    EXPECT_TRUE(page->TimerClock.isActive());
    EXPECT_FALSE(page->tmrAutoSave.isActive());
    EXPECT_FALSE(page->TmrNewPage.isPending());
    // Both sizes are multiples of 15 twips, 1123 and 793 pixels, so they survive the way through
    // whole pixels and read back unchanged.
    page->setWidth(16845);
    page->setHeight(11895);
    EXPECT_EQ(page->Width(), 16845);
    EXPECT_EQ(page->Height(), 11895);
    EXPECT_EQ(page->property("ScaleMode").toInt(), 1);
    EXPECT_EQ(page->ZuImage.Template().parentScaleMode(), 1) << "objects report the mouse in twips";
}

} // namespace

namespace {

TEST_F(Page, APageOfAHundredObjectsOfEachKindIsCreatedAndClearedAgain)
{
    // Indexed by the numeric value of the object kind, so the order must follow the enumeration:
    // calendar, special text, normal text, picture, shape. With two entries swapped, the element
    // asked for after an add would be of another kind.
    const std::vector<std::function<void()>> adds{
        [this] { page->mnuAddCalendar_Click(); }, [this] { page->mnuAddText_Click(); },
        [this] { page->mnuAddTextClassic_Click(); }, [this] { page->mnuAddPic_Click(); },
        [this] { page->mnuAddShape_Click(); }};
    std::vector<QPointer<tavimo::HostControl>> made;
    int kinds = 0;
    for (const ObjectKind kind : tavimo::AllObjectKinds) {
        if (page->arrayOf(kind) == nullptr)
            continue;
        ++kinds;
        for (int i = 0; i < 100; ++i) {
            adds[static_cast<std::size_t>(kind)]();
            // New objects take the next index in turn, starting at 1 because 0 is the template.
            // The guarded pointers outlive the objects and show after the unload that they were
            // deleted.
            made.emplace_back(page->elementOf(kind, i + 1));
        }
    }
    EXPECT_EQ(page->objectCount(), 100 * kinds);
    EXPECT_EQ(page->LstZOrder.ListCount(), 100 * kinds);
    // A null pointer here would pass the check after the unload without proving anything, so it
    // ends the test.
    for (const auto& object : made)
        ASSERT_FALSE(object.isNull());

    page->UnloadObjects();

    EXPECT_EQ(page->objectCount(), 0);
    for (const auto& object : made)
        EXPECT_TRUE(object.isNull());
}

} // namespace

namespace {

TEST_F(Page, ANewPageOfOneObjectOfEachKindShowsEachOnTheWhitePage)
{
    page->resize(900, 700);
    // Move takes twips while resize takes pixels, hence the factor 15. The objects are then moved
    // apart so that the colour read from one is not covered by another.
    page->PicMain->Move(0, 0, 900 * 15, 700 * 15);
    page->mnuAddCalendar_Click();
    page->PCalendar1(1)->Move(4500, 300);
    page->mnuAddText_Click();
    page->Label1(1)->Move(4500, 5000);
    page->mnuAddTextClassic_Click();
    page->LabelClassic(1)->Move(300, 7500);
    page->mnuAddPic_Click();
    page->ZuImage(1)->Move(300, 3000);
    page->mnuAddShape_Click();
    page->ZuShape1(1)->Move(4500, 7500);

    QImage image(page->PicMain->size(), QImage::Format_ARGB32_Premultiplied);
    // Black is no colour of the bare page, so a spot that is not painted fails the white check
    // below.
    image.fill(Qt::black);
    page->PicMain->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // With the variable set, the picture is also saved for viewing; without it nothing is written
    // and the checks are the same.
    if (const QByteArray dir = qgetenv("TAVIMO_PNG_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("frmMain.png"))));
    }

    EXPECT_EQ(image.pixelColor(880, 10), QColor(Qt::white)) << "the bare page";
    // The default picture's yellow middle, the shape's red fill.
    EXPECT_EQ(image.pixelColor(page->ZuImage(1)->geometry().center()), QColor(250, 200, 40));
    EXPECT_EQ(image.pixelColor(page->ZuShape1(1)->geometry().center()), QColor(255, 0, 0));
    // The normal text's opaque back, and ink of its grey text on it.
    const QRect text = page->LabelClassic(1)->geometry();
    EXPECT_EQ(image.pixelColor(text.topLeft() + QPoint(1, 1)), QColor(0xC4, 0xEB, 0xEB));
    // Smoothed letter edges blend with the back, so the loop looks for a single pixel of the pure
    // text colour and stops at the first.
    bool grey = false;
    for (int y = text.top(); y <= text.bottom() && !grey; ++y)
        for (int x = text.left(); x <= text.right() && !grey; ++x)
            grey = image.pixelColor(x, y) == QColor(0x66, 0x66, 0x66);
    EXPECT_TRUE(grey);
    // The special text's orange back.
    const QRect special = page->Label1(1)->geometry();
    EXPECT_EQ(image.pixelColor(special.topLeft() + QPoint(1, 1)), QColor(0xF8, 0xB5, 0x02));
    // The calendar's blue title and red holiday column both show.
    const QRect calendar = page->PCalendar1(1)->geometry();
    bool blue = false, red = false;
    for (int y = calendar.top(); y <= calendar.bottom(); ++y)
        for (int x = calendar.left(); x <= calendar.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Ranges instead of exact values, so blended shades of the colour still count. Blue
            // above 200 with red and green below 60 leaves out white and grey, in which the three
            // parts are close together.
            blue = blue || (c.blue() > 200 && c.red() < 60 && c.green() < 60);
            red = red || (c.red() > 200 && c.blue() < 60 && c.green() < 60);
        }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(red);
}

} // namespace
