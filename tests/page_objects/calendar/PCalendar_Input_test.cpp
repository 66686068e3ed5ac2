// How the calendar meets the page editor: Click for the mouse over its texts
// and pictures, MouseMove and the buttons over its bare surface in the
// container's unit, the key events, Resize, the hit test and the frame.
#include "page_objects/calendar/CalendarTestSupport.h"

#include "page_objects/picture/ZuImage.h"
#include "platform/core/InputCodes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using tavimo::PCalendar;

namespace {

// The event goes straight to the given widget, with `at` in that widget's own coordinates, and its
// handlers have run when this returns, so a recorder can be read at once. `button` is the one that
// changed and `held` the state after the change: a press lists its own button in both, a release
// only in `button`.
void send(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton,
          Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// What the calendar raised, in order.
struct Recorder {
    // The connections capture `this` and nothing here undoes them, so the recorder must stay where
    // it was built and outlive the last event the calendar raises.
    explicit Recorder(PCalendar& c)
    {
        c.Click.connect([this] { events << QStringLiteral("Click"); });
        c.DblClick.connect([this](std::int16_t bits) { events << QStringLiteral("DblClick %1").arg(bits); });
        // The arguments arrive by reference, and the recorder only reads them. Whole coordinates
        // are written without decimals, 4.0 as "4"; the shift state is not recorded.
        c.MouseDown.connect([this](std::int16_t& b, std::int16_t&, float& x, float& y) {
            events << QStringLiteral("MouseDown %1 %2 %3").arg(b).arg(x).arg(y);
        });
        c.MouseMove.connect([this](std::int16_t& b, std::int16_t&, float& x, float& y) {
            events << QStringLiteral("MouseMove %1 %2 %3").arg(b).arg(x).arg(y);
        });
        c.MouseUp.connect([this](std::int16_t& b, std::int16_t&, float& x, float& y) {
            events << QStringLiteral("MouseUp %1 %2 %3").arg(b).arg(x).arg(y);
        });
        c.MouseExit.connect([this] { events << QStringLiteral("MouseExit"); });
        c.Resize.connect([this] { events << QStringLiteral("Resize"); });
    }
    // Emptying the list lets each check see only what was raised since the last one.
    QStringList take()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }
    QStringList events;
};

// January 2012 begins on a Sunday, so days 1 to 31 lie in cells 6 to 36: cell 20 is day 15, cell 8
// is day 3, and cell 0 is hidden. No Refresh happens here, so mouse coordinates are still in
// pixels.
PCalendar& january(caltest::Page& page)
{
    PCalendar& c = page.calendar();
    c.setstyle(0);
    c.setShamsiMonthStyle(1);
    c.setYearChange(QStringLiteral("2012"));
    c.setMontchChange(QStringLiteral("1"));
    return c;
}

// A label's place is measured in the calendar's coordinates, so the point can be sent to the
// calendar itself. Halving in floating point keeps half pixels.
QPointF middleOf(const tavimo::CalendarLabel& label)
{
    return {label.left() + label.width() / 2.0, label.top() + label.height() / 2.0};
}

// The bare surface: left of the weekday names, above the title.
const QPointF kGap(4, 4);

TEST(PCalendarInput, MovesOverTextsClickMovesOverTheSurfaceMove)
{
    caltest::Page page;
    PCalendar& c = january(page);
    Recorder record(c);
    for (const tavimo::CalendarLabel* text : {&c.dateLabel(20), &c.lbl(3), &c.lblMonth(), &c.dateLabel(8)}) {
        send(c, QEvent::MouseMove, middleOf(*text));
        // Comparing the whole list also shows that no MouseMove came along with the Click.
        EXPECT_EQ(record.take(), QStringList{QStringLiteral("Click")});
    }
    // A hidden cell takes no mouse.
    ASSERT_FALSE(c.dateLabel(0).visible());
    send(c, QEvent::MouseMove, middleOf(c.dateLabel(0)));
    // `value(0)` gives an empty string when nothing was raised, so the check fails instead of
    // reading past the end.
    EXPECT_TRUE(record.take().value(0).startsWith(QStringLiteral("MouseMove")));

    // Before the first Refresh in the user unit (pixels); then in the
    // container's: twips for a page without a scale, its own for one with.
    send(c, QEvent::MouseMove, kGap);
    EXPECT_EQ(record.take(), QStringList{QStringLiteral("MouseMove 0 4 4")});
    c.Refresh();
    EXPECT_EQ(c.mouseEventScale(), 9);
    send(c, QEvent::MouseMove, kGap);
    // 4 pixels at 15 twips each make 60.
    EXPECT_EQ(record.take(), QStringList{QStringLiteral("MouseMove 0 60 60")});
    // The scale is a dynamic property of the page window, set before the Refresh that takes it up;
    // the same point then reads 4 again.
    page.window.setProperty("ScaleMode", 3);
    c.Refresh();
    send(c, QEvent::MouseMove, kGap);
    EXPECT_EQ(record.take(), QStringList{QStringLiteral("MouseMove 0 4 4")});
}

TEST(PCalendarInput, PressesOnTheSurfaceKeepTheMouse)
{
    caltest::Page page;
    PCalendar& c = january(page);
    Recorder record(c);
    send(c, QEvent::MouseButtonPress, kGap, Qt::LeftButton, Qt::LeftButton);
    // Without a held button this point would give a Click. The press began on the surface, so it
    // is reported as a MouseMove.
    send(c, QEvent::MouseMove, middleOf(c.dateLabel(20)), Qt::NoButton, Qt::LeftButton);
    send(c, QEvent::MouseButtonRelease, kGap, Qt::LeftButton, Qt::NoButton);
    // The Click follows the MouseUp. Both ways of writing the numbers use six significant digits,
    // so a middle on a half pixel still compares equal.
    EXPECT_EQ(record.take(),
              (QStringList{"MouseDown 1 4 4",
                           "MouseMove 1 " + QString::number(middleOf(c.dateLabel(20)).x()) + " "
                               + QString::number(middleOf(c.dateLabel(20)).y()),
                           "MouseUp 1 4 4", "Click"}));
    send(c, QEvent::MouseButtonPress, kGap, Qt::RightButton, Qt::RightButton);
    send(c, QEvent::MouseButtonRelease, kGap, Qt::RightButton, Qt::NoButton);
    // The bits outlast the releases: the left press and then the right one together read 3. In
    // whole numbers 3 / 16 is 0, the value the double click carries below.
    EXPECT_EQ(c.mouseButtonBits(), 3);
    record.take();

    // A double click carries the button bits / 16: 0.
    send(c, QEvent::MouseButtonDblClick, kGap, Qt::LeftButton, Qt::LeftButton);
    send(c, QEvent::MouseButtonRelease, kGap, Qt::LeftButton, Qt::NoButton);
    // The release that ends a double click raises MouseUp but no further Click.
    EXPECT_EQ(record.take(), (QStringList{"DblClick 0", "MouseUp 1 4 4"}));
}

// A press on a text belongs to the text: nothing but the Click of the moves.
TEST(PCalendarInput, PressesOnTextsRaiseNothing)
{
    caltest::Page page;
    PCalendar& c = january(page);
    Recorder record(c);
    const QPointF day = middleOf(c.dateLabel(20));
    send(c, QEvent::MouseButtonPress, day, Qt::LeftButton, Qt::LeftButton);
    // This point is bare surface, yet the move gives a Click and no MouseMove, because the text
    // that was pressed still holds the mouse.
    send(c, QEvent::MouseMove, kGap, Qt::NoButton, Qt::LeftButton);
    send(c, QEvent::MouseButtonRelease, day, Qt::LeftButton, Qt::NoButton);
    send(c, QEvent::MouseButtonDblClick, day, Qt::LeftButton, Qt::LeftButton);
    send(c, QEvent::MouseButtonRelease, day, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(record.take(), QStringList{QStringLiteral("Click")});
    // Only presses on the surface enter the button bits.
    EXPECT_EQ(c.mouseButtonBits(), 0);
}

TEST(PCalendarInput, MovesOverPicturesClick)
{
    // Declared before the page, the folder and its picture file outlast the calendar that shows
    // them.
    QTemporaryDir dir;
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(path));
    caltest::Page page;
    PCalendar& c = january(page);
    c.setPictop(path);
    Recorder record(c);
    tavimo::ZuImage& picture = c.ImgLogo();
    // The picture is a widget of its own, so it gets the event in its own coordinates, while the
    // Click is raised by the calendar.
    send(picture, QEvent::MouseMove, QPointF(picture.width() / 2.0, picture.height() / 2.0));
    EXPECT_EQ(record.take(), QStringList{QStringLiteral("Click")});
    send(picture, QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton);
    send(picture, QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(record.take().isEmpty());
}

TEST(PCalendarInput, KeysArriveByReference)
{
    caltest::Page page;
    PCalendar& c = january(page);
    QStringList seen;
    c.KeyDown.connect([&](std::int16_t& key, std::int16_t& shift) {
        seen << QStringLiteral("KeyDown %1 %2").arg(key).arg(shift);
        // Handlers run in the order they were connected, so the next one reads this 0 in place of
        // 65.
        key = 0;
    });
    c.KeyDown.connect([&](std::int16_t& key, std::int16_t&) { seen << QStringLiteral("then %1").arg(key); });
    c.KeyPress.connect([&](std::int16_t& ascii) { seen << QStringLiteral("KeyPress %1").arg(ascii); });
    c.KeyUp.connect([&](std::int16_t& key, std::int16_t&) { seen << QStringLiteral("KeyUp %1").arg(key); });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QCoreApplication::sendEvent(&c, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&c, &release);
    // KeyPress still brings 65 although the key was set to 0, and Qt's code for the left arrow
    // arrives as 37.
    EXPECT_EQ(seen, (QStringList{"KeyDown 65 1", "then 0", "KeyPress 65", "KeyUp 37"}));
}

TEST(PCalendarInput, ResizeComesFirstAndTheFrameFollows)
{
    caltest::Page page;
    PCalendar& c = january(page);
    Recorder record(c);
    c.setBorder(QStringLiteral("1"));
    EXPECT_TRUE(c.frameShown());
    // Both start with values the checks below reject, so a Resize that never came would fail the
    // test.
    bool frameAtResize = false;
    QRect layerAtResize;
    c.Resize.connect([&] {
        layerAtResize = c.textLayer().geometry();
        frameAtResize = c.frameShown();
    });
    // Move takes twips: 300 * 15 is 300 pixels. The calendar was 500 by 400 before.
    c.Move(0, 0, 300 * 15, 200 * 15);
    EXPECT_EQ(record.take(), QStringList{QStringLiteral("Resize")});
    EXPECT_EQ(layerAtResize, QRect(0, 0, 500, 400)); // not yet moved
    EXPECT_TRUE(frameAtResize);
    EXPECT_EQ(c.textLayer().geometry(), QRect(0, 0, 300, 200));
    EXPECT_TRUE(c.frameShown());
    c.setBorder(QStringLiteral("0"));
    c.Move(0, 0, 320 * 15, 220 * 15);
    EXPECT_FALSE(c.frameShown());
    // With the frame hidden, a text that is not "1" does not bring it back.
    c.setBorder(QStringLiteral("yes"));
    EXPECT_FALSE(c.frameShown());
}

TEST(PCalendarInput, EveryClientPointHits)
{
    caltest::Page page;
    PCalendar& c = january(page);
    for (const QPointF at : {QPointF(0, 0), QPointF(499, 399), kGap, middleOf(c.dateLabel(20))})
        EXPECT_TRUE(c.hitsAt(at)) << at.x() << "," << at.y();
    // The calendar is 500 pixels wide, so x = 499 is the last column inside and 500 the first
    // outside.
    EXPECT_FALSE(c.hitsAt(QPointF(500, 10)));
}

TEST(PCalendarInput, ReleasingTheCaptureRaisesMouseExit)
{
    caltest::Page page;
    PCalendar& c = january(page);
    Recorder record(c);
    // No press is needed first: the call itself raises the event.
    c.ReleaseMouseCapture();
    EXPECT_EQ(record.take(), QStringList{QStringLiteral("MouseExit")});
}

// A handler may delete the calendar; the calendar then stops.
TEST(PCalendarInput, AHandlerMayDeleteTheCalendar)
{
    caltest::Page page;
    QPointer<PCalendar> c = &january(page);
    c->Resize.connect([&] { delete c.data(); });
    // The setter raises Resize while it is still running, so it must not touch the calendar once
    // the handler returns. QPointer turns null on deletion, which is what the check reads.
    c->setAutoSizeCalendar(QStringLiteral("1"));
    EXPECT_TRUE(c.isNull());

    QPointer<PCalendar> moved = &january(page);
    moved->Click.connect([&] { delete moved.data(); });
    // Here the calendar goes away inside its own mouse event; `send` does not use the widget again
    // after delivering it.
    send(*moved, QEvent::MouseMove, middleOf(moved->dateLabel(20)));
    EXPECT_TRUE(moved.isNull());
}

} // namespace
