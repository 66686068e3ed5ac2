// The objects under the mouse and keys: press, drag and release of each
// kind, the band over an object, the arrow keys, the least sizes, double
// clicks, and the calendar's drag overlay.
#include "editor/ShownPageFixture.h"

#include "editor/CanvasRules.h"

#include <QFile>
#include <QPointer>

using pagetest::ShownPage;
using tavimo::MainWindowLink;
using tavimo::ObjectKind;
namespace CanvasRules = tavimo::CanvasRules;

namespace {

using AddTool = MainWindowLink::AddTool;
using Box = MainWindowLink::GeometryBox;
using Button = MainWindowLink::Button;

class ObjectEvents : public ShownPage { };

// The press point lies 300 by 200 twips inside the text, at page 1300, 1200. The press alone must
// select the text and fill the status panel and object list, while the moves and the release
// settle its place and bring the handles back.
TEST_F(ObjectEvents, ATextDraggedByFiveHundredAndThreeHundredEndsThereWithItsPlaceInTheStatusBar)
{
    tavimo::HostControl& text = add(ObjectKind::Label, {1000, 1000, 2000, 1000});
    // Set to another kind first, so that the word Label after the press can only have come from
    // the press itself.
    page->lblObjectType.setText(QStringLiteral("Form"));

    pagetest::Mouse mouse(*page);
    const QPointF from = at(&text, 300, 200);
    mouse.press(from);
    EXPECT_EQ(page->lblObjectType.text(), "Label");
    EXPECT_EQ(page->lblValue.text(), "1");
    EXPECT_TRUE(page->MouseHeld);
    EXPECT_EQ(status(4), "Selected Object: Custom Text ");
    EXPECT_EQ(main.objectListText, "Custom Text 1");
    EXPECT_EQ(page->LstZOrder.ListIndex(), 0);
    EXPECT_FALSE(page->ImgResizeLeftTop.Visible) << "the handles hide during the drag";
    // Two steps, each a pointer position relative to the text's first place.
    mouse.move(from + QPointF(250, 150) / 15.0);
    // Both moves are measured from the press point, so the offsets do not add up: the text ends
    // 500 by 300 away, not 750 by 450. Dividing by 15 turns twips into pixels, and 500 twips are
    // 33.33 pixels, so the pointer's points must stay fractional for the exact places below to
    // hold.
    mouse.move(from + QPointF(500, 300) / 15.0);
    mouse.release(from + QPointF(500, 300) / 15.0);

    EXPECT_EQ(placeOf(text), QRectF(1500, 1300, 2000, 1000));
    EXPECT_EQ(status(5), "Left: 1500 , Top: 1300");
    EXPECT_FALSE(page->MouseHeld);
    EXPECT_TRUE(page->ImgResizeLeftTop.Visible);
    // Despite its name this handle stands at the top left corner: 90 twips square, it lies wholly
    // outside the text, at 1500 - 90 and 1300 - 90.
    EXPECT_EQ(placeOf(page->ImgResizeLeftDown), QRectF(1410, 1210, 90, 90));
    EXPECT_EQ(page->lblCreate.text(), "None") << "the release sent the text's properties";
    EXPECT_TRUE(page->mnuDeleet->isEnabled());
    EXPECT_TRUE(main.buttons[Button::CmdCopy]);
    // The pointer went down at page x 1300 and came up 500 further on, at 1800.
    EXPECT_EQ(page->MoveX, 1500 + 300) << "the paste point: the release on the page";
    EXPECT_TRUE(popups.empty());
}

} // namespace

namespace {

using AddTool = MainWindowLink::AddTool;
using Box = MainWindowLink::GeometryBox;

// Shares one mouse among the helper and the test bodies, so the pointer's place and the overlay it
// brought up carry over from one call to the next within a test.
class ObjectMouse : public ShownPage {
protected:
    // A move over a calendar lays the drag overlay on it; the press and
    // release go to the overlay.
    void pressCalendar(const tavimo::HostControl& calendar, Qt::MouseButton button = Qt::LeftButton)
    {
        // The move has to come first: without it no overlay lies there yet, and the press would
        // not take the path a user's press takes.
        mouse.move(at(&calendar, 200, 200));
        mouse.click(at(&calendar, 200, 200), button);
    }

    // Initialised from the page while the fixture is being constructed, so the base class must
    // have made the page in its constructor; a page made only in SetUp would come too late for
    // this member.
    pagetest::Mouse mouse{*page};
};

TEST_F(ObjectMouse, TheRightButtonDragsATextButNeitherAPictureNorAShape)
{
    const struct {
        ObjectKind kind;
        bool moves;
    } cases[] = {
        {ObjectKind::Label, true},
        {ObjectKind::LabelClassic, true},
        {ObjectKind::Pic, false},
        {ObjectKind::Shape, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tavimo::kindWord(c.kind).toStdString());
        // Emptied for each case, so the count of one below stands for this release alone.
        popups.clear();
        tavimo::HostControl& object = add(c.kind, {2000, 2000, 1500, 1000});
        // The drag covers 600 by 300 twips, which takes a text from 2000, 2000 to 2600, 2300. A
        // picture or shape stays put, yet its release must still open the menu.
        mouse.drag(at(&object, 100, 100), at(&object, 700, 400), 3, Qt::RightButton);
        EXPECT_EQ(placeOf(object).topLeft(), c.moves ? QPointF(2600, 2300) : QPointF(2000, 2000));
        ASSERT_EQ(popups.size(), 1u) << "the right button's release pops up the Edit menu";
        EXPECT_TRUE(popups[0].contains("Deleet"));
        EXPECT_TRUE(popups[0].contains("Send to back"));
        EXPECT_EQ(popups[0].contains("Select Picture"), c.kind == ObjectKind::Pic);
        EXPECT_EQ(popups[0].contains("Edit Text"),
                  c.kind == ObjectKind::Label || c.kind == ObjectKind::LabelClassic);
        // Each case uses the same place, so the object is hidden to leave the pointer to the next
        // one.
        object.hide();
    }
    // And the left button drags each of them.
    tavimo::HostControl& shape = add(ObjectKind::Shape, {2000, 2000, 1500, 1000});
    mouse.drag(at(&shape, 100, 100), at(&shape, 700, 400));
    EXPECT_EQ(placeOf(shape).topLeft(), QPointF(2600, 2300));
    EXPECT_EQ(status(5), "Left: 2600 , Top: 2300");
}

// The arrow keys move the selection by 10 twips when the object that has
// the keys is of the selection's kind.
TEST_F(ObjectMouse, TheArrowKeysNudgeTheSelectionByTenTwips)
{
    // The last two keys are controls: they must leave the object at 1000, 1000.
    const struct {
        Qt::Key key;
        QPointF place;
    } keys[] = {
        {Qt::Key_Down, {1000, 1010}}, {Qt::Key_Up, {1000, 990}}, {Qt::Key_Right, {1010, 1000}},
        {Qt::Key_Left, {990, 1000}},  {Qt::Key_A, {1000, 1000}}, {Qt::Key_PageDown, {1000, 1000}},
    };
    for (const ObjectKind kind : {ObjectKind::Label, ObjectKind::LabelClassic, ObjectKind::Pic,
                                  ObjectKind::Shape, ObjectKind::Calendar}) {
        for (const auto& k : keys) {
            SCOPED_TRACE(tavimo::kindWord(kind).toStdString() + " " + QTest::toString(k.key));
            tavimo::HostControl& object = add(kind, {1000, 1000, 1500, 1500});
            if (kind == ObjectKind::Calendar)
                pressCalendar(object);
            else
                mouse.click(at(&object, 100, 100));
            // Keys go to the widget with the focus, so the click must have given it to the object;
            // otherwise the checks after the key would tell nothing about this object.
            ASSERT_EQ(QApplication::focusWidget(), &object);
            // The panel is emptied so that its text below must come from the key. For the kinds
            // other than the calendar, even a key that moves nothing writes the place again.
            main.statusPanels.erase(5);
            key(k.key);
            EXPECT_EQ(placeOf(object).topLeft(), k.place);
            EXPECT_EQ(QApplication::focusWidget(), &object) << "the keys stay with the object";
            if (kind == ObjectKind::Calendar)
                EXPECT_EQ(status(5), "") << "the calendar tells no place";
            else
                EXPECT_EQ(status(5), CanvasRules::positionText(float(k.place.x()), float(k.place.y())));
            // The handle at the bottom right follows the nudge: after Down the object stands at
            // 1000, 1010 and this handle at 2500, 2510.
            EXPECT_EQ(placeOf(page->ImgResizeLeftTop).topLeft(), k.place + QPointF(1500, 1500));
            object.hide();
        }
    }
}

TEST_F(ObjectMouse, AKeyOnAnObjectOfAnotherKindThanTheSelectionMovesNothing)
{
    tavimo::HostControl& shape = add(ObjectKind::Shape, {1000, 1000, 1500, 1500});
    tavimo::HostControl& picture = add(ObjectKind::Pic, {5000, 1000, 1500, 1500});
    mouse.click(at(&picture, 100, 100));
    // The focus is given directly because a click would also select the shape, and the two kinds
    // would then agree.
    shape.setFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(placeOf(shape).topLeft(), QPointF(1000, 1000));
    EXPECT_EQ(placeOf(picture).topLeft(), QPointF(5000, 1000));
    EXPECT_EQ(status(5), "Left: 1000 , Top: 1000") << "the shape tells where it stands";

    // Between two texts the key moves the selected one, whichever has it.
    tavimo::HostControl& first = add(ObjectKind::LabelClassic, {1000, 4000, 1500, 500});
    tavimo::HostControl& second = add(ObjectKind::LabelClassic, {1000, 6000, 1500, 500});
    mouse.click(at(&second, 100, 100));
    // Both are of one kind, so the kind test passes although the focus is on the unselected text.
    // The step goes to the second, from 1000 to 1010, and the status bar tells the second's place.
    first.setFocus();
    key(Qt::Key_Right);
    EXPECT_EQ(placeOf(first).topLeft(), QPointF(1000, 4000));
    EXPECT_EQ(placeOf(second).topLeft(), QPointF(1010, 6000));
    EXPECT_EQ(status(5), "Left: 1010 , Top: 6000");
}

// A handle drag makes each object 50 x 50; those with a least size come back
// to it, the others keep any size.
TEST_F(ObjectMouse, EachKindKeepsItsLeastSize)
{
    const struct {
        ObjectKind kind;
        QSizeF size;
    } cases[] = {
        {ObjectKind::Label, {100, 100}}, {ObjectKind::LabelClassic, {50, 50}}, {ObjectKind::Pic, {50, 50}},
        {ObjectKind::Shape, {100, 100}}, {ObjectKind::Calendar, {1000, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tavimo::kindWord(c.kind).toStdString());
        tavimo::HostControl& object = add(c.kind, {2000, 2000, 3000, 2000});
        if (c.kind == ObjectKind::Calendar)
            pressCalendar(object);
        else
            mouse.click(at(&object, 100, 100));
        main.geometry.clear();
        // The middle of the bottom right handle: the object's corner is at 5000, 4000 and the
        // handle is 90 twips square, so its middle lies 45 further each way.
        const QPointF handle = onPage(5045, 4045);
        // The drag takes 3000 by 2000 down to 50 by 50, which is above the 10 twips the handle's
        // guard allows. What enlarges the object again is therefore its own least size: 100 for a
        // special text or shape, 1000 for a calendar.
        mouse.drag(handle, handle + QPointF(-2950, -1950) / 15.0, 2);
        EXPECT_EQ(placeOf(object), QRectF(QPointF(2000, 2000), c.size));
        EXPECT_EQ(lastGeometry(Box::TxtWidth), QString::number(c.size.width()));
        EXPECT_EQ(lastGeometry(Box::txtHeight), QString::number(c.size.height()));
        // The handles must stand around the corrected size, not around the 50 by 50 outline the
        // drag ended with.
        EXPECT_EQ(placeOf(page->ImgResizeLeftTop).topLeft(),
                  QPointF(2000, 2000) + QPointF(c.size.width(), c.size.height()));
        if (c.kind == ObjectKind::Calendar) {
            EXPECT_EQ(lastGeometry(Box::txtLeft), "2000");
        }
        object.hide();
    }
}

// The least size goes to the calendar resized, not to the one selected.
TEST_F(ObjectMouse, ACalendarResizedWhileAnotherIsSelectedKeepsItsOwnLeastSize)
{
    tavimo::HostControl& first = add(ObjectKind::Calendar, {1000, 1000, 3000, 2000});
    tavimo::HostControl& second = add(ObjectKind::Calendar, {6000, 1000, 3000, 2000});
    pressCalendar(second);
    // The rest depends on the second calendar being the selected one while the first is resized.
    ASSERT_EQ(page->lblValue.text(), "2");
    main.geometry.clear();
    // Resized by a direct call, with no mouse and no change of selection. Both sides fall below
    // 1000, so 500 by 400 becomes 1000 by 1000.
    first.Move(1000, 1000, 500, 400);
    EXPECT_EQ(placeOf(first), QRectF(1000, 1000, 1000, 1000));
    EXPECT_EQ(placeOf(second), QRectF(6000, 1000, 3000, 2000));
    EXPECT_EQ(lastGeometry(Box::TxtWidth), "3000") << "the panel shows the selected calendar";
}

TEST_F(ObjectMouse, ABandOverAPictureCreatesATextWhereTheBandWas)
{
    tavimo::HostControl& picture = add(ObjectKind::Pic, {2000, 3000, 3000, 2000});
    // The armed tool decides what the press means: a band is drawn over the picture instead of the
    // picture being dragged.
    main.armed = {AddTool::cmdAddLabelClassic};
    mouse.press(at(&picture, 100, 100));
    mouse.move(at(&picture, 350, 250));
    mouse.move(at(&picture, 600, 400));
    EXPECT_EQ(placeOf(picture).topLeft(), QPointF(2000, 3000)) << "with a tool armed the picture stays";
    EXPECT_TRUE(page->PicLine[0].Visible);
    // The press at 100, 100 inside the picture is page 2100, 3100, and the pointer now stands at
    // 2600, 3400. The band is thus 500 by 300, drawn as strips 20 twips thick: strip 0 is its top,
    // 3 its bottom and 2 its right side.
    EXPECT_EQ(placeOf(page->PicLine[0]), QRectF(2100, 3100, 500, 20));
    EXPECT_EQ(placeOf(page->PicLine[3]), QRectF(2100, 3400, 500, 20));
    EXPECT_EQ(placeOf(page->PicLine[2]), QRectF(2600, 3100, 20, 300));
    mouse.release(at(&picture, 600, 400));

    const tavimo::LabelAngle* text = page->LabelClassic(1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(placeOf(*text), QRectF(2100, 3100, 500, 300));
    EXPECT_TRUE(main.armed.empty()) << "the tool is disarmed";
    EXPECT_FALSE(page->PicLine[0].Visible);
    EXPECT_EQ(page->lblObjectType.text(), "LabelClassic");

    // A drag along the press point's row draws no band and makes nothing.
    main.armed = {AddTool::cmdAddShape};
    mouse.drag(at(&picture, 1500, 1500), at(&picture, 2500, 1500));
    EXPECT_EQ(page->ZuShape1.Count(), 1) << "the template alone";
    // Since nothing was made, the tool stays armed for another try, unlike after the band above.
    EXPECT_FALSE(main.armed.empty());
}

TEST_F(ObjectMouse, ADoubleClickOpensTheObjectsEditor)
{
    tavimo::HostControl& special = add(ObjectKind::Label, {1000, 1000, 1500, 800});
    tavimo::HostControl& plain = add(ObjectKind::LabelClassic, {3000, 1000, 1500, 800});
    tavimo::HostControl& shape = add(ObjectKind::Shape, {5000, 1000, 1500, 800});
    tavimo::HostControl& calendar = add(ObjectKind::Calendar, {1000, 4000, 3000, 2000});
    mouse.doubleClick(at(&special, 100, 100));
    mouse.doubleClick(at(&plain, 100, 100));
    mouse.doubleClick(at(&shape, 100, 100));
    // The calendar needs a move first so that its overlay is there to take the double click.
    mouse.move(at(&calendar, 300, 300));
    mouse.doubleClick(at(&calendar, 300, 300));
    // Four objects are double clicked but three editors open, in the order of the clicks: the
    // shape has none.
    EXPECT_EQ(editors.opened, QStringList({"Label", "LabelClassic", "CalendarEdit"}));
}

TEST_F(ObjectMouse, APicturesDoubleClickShowsTheChosenFileAndKeepsItsPathOnlyWhenItLoads)
{
    auto& picture = static_cast<tavimo::ZuImage&>(add(ObjectKind::Pic, {1000, 1000, 3000, 2000}));
    // A known earlier path, so that a cancelled dialog or a failed load can be seen to leave it
    // alone.
    page->setPicAddress(1, QStringLiteral("/old.png"));
    const QImage before = picture.grab().toImage();

    mouse.doubleClick(at(&picture, 100, 100)); // cancelled
    ASSERT_EQ(services.fileDialog.script.requests().size(), 1u);
    EXPECT_EQ(services.fileDialog.script.requests()[0].title, "Select a picture");
    EXPECT_EQ(page->PicAddress(1), "/old.png");

    const QString broken = programFolder.path() + QStringLiteral("/broken.png");
    {
        // The inner block closes the file, so its bytes are on disk before the double click tries
        // to load it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    services.fileDialog.script.push(broken);
    mouse.doubleClick(at(&picture, 100, 100));
    EXPECT_EQ(page->PicAddress(1), "/old.png") << "a file that does not load is not stored";

    const QString red = programFolder.path() + QStringLiteral("/red.png");
    QImage redPicture(40, 40, QImage::Format_ARGB32);
    redPicture.fill(Qt::red);
    ASSERT_TRUE(redPicture.save(red));
    services.fileDialog.script.push(red);
    mouse.doubleClick(at(&picture, 100, 100));
    EXPECT_EQ(page->PicAddress(1), red);
    EXPECT_NE(picture.grab().toImage(), before);
    // The picture is 200 by 133 pixels, so this point is near its middle. The 40 by 40 file drawn
    // at its own size in the top left corner would not reach it.
    EXPECT_EQ(picture.grab().toImage().pixelColor(100, 60), QColor(Qt::red));
}

TEST_F(ObjectMouse, ACalendarIsPressedAndDraggedThroughItsOverlay)
{
    tavimo::HostControl& calendar = add(ObjectKind::Calendar, {2000, 2000, 4000, 3000});
    page->lblObjectType.setText(QStringLiteral("Form"));
    mouse.move(at(&calendar, 500, 500));
    EXPECT_TRUE(page->CalendarMove.Visible);
    // The overlay must cover the calendar exactly, so that a press anywhere on the calendar lands
    // on the overlay.
    EXPECT_EQ(placeOf(page->CalendarMove), placeOf(calendar));

    const QPointF from = at(&calendar, 500, 500);
    mouse.press(from);
    EXPECT_EQ(page->lblObjectType.text(), "Calendar");
    EXPECT_EQ(page->lblValue.text(), "1");
    EXPECT_EQ(status(4), "Selected Object: Calendar");
    EXPECT_EQ(main.objectListText, "Calendar 1");
    mouse.move(from + QPointF(300, 150) / 15.0);
    mouse.move(from + QPointF(600, 450) / 15.0);
    mouse.release(from + QPointF(600, 450) / 15.0);
    EXPECT_EQ(placeOf(calendar), QRectF(2600, 2450, 4000, 3000));
    EXPECT_EQ(status(5), "Left: 2600 , Top: 2450");
    EXPECT_TRUE(page->CalendarMove.Visible) << "laid again over the calendar under the pointer";
    EXPECT_EQ(placeOf(page->CalendarMove), placeOf(calendar));
    EXPECT_TRUE(page->ImgResizeLeftTop.Visible);
    // The bottom right corner after the drag: 2600 + 4000 and 2450 + 3000.
    EXPECT_EQ(placeOf(page->ImgResizeLeftTop).topLeft(), QPointF(6600, 5450));

    // Off the calendar, the page takes the mouse again.
    mouse.move(onPage(12000, 9000));
    EXPECT_FALSE(page->CalendarMove.Visible);
    mouse.click(onPage(12000, 9000));
    EXPECT_EQ(page->lblObjectType.text(), "Form");
    EXPECT_FALSE(page->CalendarMove.Visible);
}

} // namespace

namespace {

// Offsets and places past 32767 twips are kept whole, not wrapped.
TEST_F(ObjectMouse, ADragFarOffThePageKeepsItsPlacesWhole)
{
    tavimo::HostControl& text = add(ObjectKind::LabelClassic, {16000, 1000, 1500, 500});
    const QPointF from = at(&text, 300, 200);
    mouse.press(from);
    mouse.move(from + QPointF(10000, 0) / 15.0);
    // The first move brings the text to 26000, still below 32767; this one carries it past, to
    // 36000.
    mouse.move(from + QPointF(20000, 0) / 15.0);
    // Read before the release, so the pointer's place is checked during the drag as well as after
    // it: pressed at 16300, it has gone 20000 to the right.
    EXPECT_EQ(page->MoveX, 36000 + 300) << "the pointer's page x";
    mouse.release(from + QPointF(20000, 0) / 15.0);
    EXPECT_EQ(placeOf(text).topLeft(), QPointF(36000, 1000));
    EXPECT_EQ(status(5), "Left: 36000 , Top: 1000");
    EXPECT_EQ(page->MoveX, 36300) << "the paste point";
    EXPECT_EQ(placeOf(page->ImgResizeLeftTop).topLeft(), QPointF(37500, 1500));
}

} // namespace
