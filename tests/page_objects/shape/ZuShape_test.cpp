// The shape control: the values a fresh shape shows, what each member passes
// to Shape1 and reports, the shape's placement and paint, the see-through
// back and where it takes the mouse, its events, and the property bag.
#include "page_objects/shape/ZuShape.h"

#include "page_objects/PageTestSupport.h"
#include "platform/gui/PropertyBag.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using pagetest::inkOf;
using pagetest::Page;
using pagetest::painted;
using tavimo::PropertyBag;
using tavimo::ZuShape;

namespace {

// Colours passed to the control are 0x00BBGGRR numbers, while QColor takes red first. This Red is
// therefore what a member reports as 0x0000FF.
const QColor Red(255, 0, 0);
const QColor Grey(0xC0, 0xC0, 0xC0); // button face

} // namespace

// Checks a new shape twice: first by its reported values, then by its pixels. The control and the
// inner Shape1 each have a back style, and both start at 1. The pixel checks depend on that, since
// a see-through inside would show the red back where the grey is expected.
TEST(ZuShape, AFreshShapeIsAnOpaqueRectangleOnARedBack)
{
    Page page;
    ZuShape& s = page.place<ZuShape>(40, 30);
    EXPECT_EQ(s.BGColor(), 0x0000FFu);
    EXPECT_EQ(s.BackStyle(), 1);
    EXPECT_EQ(s.Shape(), 0);
    // The high bit marks a system colour, with the index in the low byte. Index 15 is the button
    // face, which the pixel checks below expect as Grey.
    EXPECT_EQ(s.BackColor(), 0x8000000Fu);
    EXPECT_EQ(s.Shape1().BackStyle(), 1);
    EXPECT_EQ(s.BorderStyle(), 1);
    EXPECT_EQ(s.BorderColor(), 0x80000008u);
    EXPECT_EQ(s.BorderWidth(), 1);
    EXPECT_EQ(s.DrawMode(), 13);
    EXPECT_EQ(s.FillColor(), 0u);
    EXPECT_EQ(s.FillStyle(), 1);
    EXPECT_EQ(s.Shape1().size(), QSize(40, 30));
    // A black border one pixel wide around the grey inside.
    const QImage image = painted(s);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    // On a 40 x 30 control (39, 29) is the last pixel. A black one here shows that the border lies
    // wholly inside the control and is not cut off at the right and bottom edges.
    EXPECT_EQ(image.pixelColor(39, 29), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 1), Grey);
    EXPECT_EQ(image.pixelColor(20, 15), Grey);
}

// Runs each setter on a shape of its own, so that a refused value can be checked against what a
// fresh shape holds. Refusals come in two kinds: an out-of-range Shape, FillStyle, BorderStyle,
// DrawMode or BackStyle is dropped without a report, while a refused BorderWidth keeps its old
// value and is still reported. MousePointer 42 reads back as 0 and is reported too.
TEST(ZuShape, EachMemberPassesItsValueOnAndReportsIt)
{
    struct Case {
        const char* member;
        std::function<void(ZuShape&)> set;
        std::function<int(const ZuShape&)> get;
        // For a refused value this is the fresh shape's value, for example 13 for DrawMode after
        // setDrawMode(0).
        int expected;
        bool reported;
    };
    // The colours used here stay below 0x80000000, so the getters' casts to int keep them positive
    // and comparable with expected.
    const Case cases[] = {
        {"Shape", [](ZuShape& s) { s.setShape(3); }, [](const ZuShape& s) { return s.Shape(); }, 3, true},
        {"Shape", [](ZuShape& s) { s.setShape(6); }, [](const ZuShape& s) { return s.Shape(); }, 0, false},
        {"Shape", [](ZuShape& s) { s.setShape(-1); }, [](const ZuShape& s) { return s.Shape(); }, 0, false},
        {"FillStyle", [](ZuShape& s) { s.setFillStyle(7); }, [](const ZuShape& s) { return s.FillStyle(); },
         7, true},
        {"FillStyle", [](ZuShape& s) { s.setFillStyle(8); }, [](const ZuShape& s) { return s.FillStyle(); },
         1, false},
        {"BorderStyle", [](ZuShape& s) { s.setBorderStyle(6); },
         [](const ZuShape& s) { return s.BorderStyle(); }, 6, true},
        {"BorderStyle", [](ZuShape& s) { s.setBorderStyle(7); },
         [](const ZuShape& s) { return s.BorderStyle(); }, 1, false},
        {"DrawMode", [](ZuShape& s) { s.setDrawMode(7); }, [](const ZuShape& s) { return s.DrawMode(); }, 7,
         true},
        {"DrawMode", [](ZuShape& s) { s.setDrawMode(0); }, [](const ZuShape& s) { return s.DrawMode(); }, 13,
         false},
        {"BorderWidth", [](ZuShape& s) { s.setBorderWidth(5); },
         [](const ZuShape& s) { return s.BorderWidth(); }, 5, true},
        // A width the shape refuses keeps the old one, and is reported.
        {"BorderWidth", [](ZuShape& s) { s.setBorderWidth(0); },
         [](const ZuShape& s) { return s.BorderWidth(); }, 1, true},
        {"BorderWidth", [](ZuShape& s) { s.setBorderWidth(9000); },
         [](const ZuShape& s) { return s.BorderWidth(); }, 1, true},
        {"BackStyle", [](ZuShape& s) { s.setBackStyle(0); }, [](const ZuShape& s) { return s.BackStyle(); },
         0, true},
        {"BackStyle", [](ZuShape& s) { s.setBackStyle(2); }, [](const ZuShape& s) { return s.BackStyle(); },
         1, false},
        {"BackColor", [](ZuShape& s) { s.setBackColor(0x123456); },
         [](const ZuShape& s) { return int(s.BackColor()); }, 0x123456, true},
        {"BorderColor", [](ZuShape& s) { s.setBorderColor(0x654321); },
         [](const ZuShape& s) { return int(s.BorderColor()); }, 0x654321, true},
        {"FillColor", [](ZuShape& s) { s.setFillColor(0x00FF00); },
         [](const ZuShape& s) { return int(s.FillColor()); }, 0x00FF00, true},
        {"BGColor", [](ZuShape& s) { s.setBGColor(0x00FFFF); },
         [](const ZuShape& s) { return int(s.BGColor()); }, 0x00FFFF, true},
        {"Enabled", [](ZuShape& s) { s.setEnabled(false); },
         [](const ZuShape& s) { return int(s.Enabled()); }, 0, true},
        {"MousePointer", [](ZuShape& s) { s.setMousePointer(5); },
         [](const ZuShape& s) { return s.MousePointer(); }, 5, true},
        {"MousePointer", [](ZuShape& s) { s.setMousePointer(42); },
         [](const ZuShape& s) { return s.MousePointer(); }, 0, true},
    };
    for (const Case& c : cases) {
        Page page;
        ZuShape& s = page.place<ZuShape>(20, 20);
        // Drops whatever was reported while the shape was being placed, so that the list below
        // holds the setter's reports alone.
        page.reports.clear();
        c.set(s);
        EXPECT_EQ(c.get(s), c.expected) << c.member;
        // Compares the whole list, so a setter that reports twice, or reports a second member as
        // well, fails just like one that stays silent.
        EXPECT_EQ(page.reports, c.reported ? QStringList{c.member} : QStringList{}) << c.member;
    }
}

// Kinds 1, 3 and 5 take a centred box whose side is the shorter side of the control; kinds 0, 2
// and 4 take the full control. For 60 x 40 the side is 40 and the left edge (60 - 40) / 2 = 10.
TEST(ZuShape, SquaresAndCirclesTakeTheShorterSideCentred)
{
    struct Case {
        std::int16_t kind;
        QSize size;
        QRect outline;
    };
    // Odd remainders round down: 30 x 51 leaves 21 rows over and starts at 10, and 31 x 20 leaves
    // 11 columns over and starts at 5.
    const Case cases[] = {
        {0, {60, 40}, {0, 0, 60, 40}},  {1, {60, 40}, {10, 0, 40, 40}}, {2, {60, 40}, {0, 0, 60, 40}},
        {3, {60, 40}, {10, 0, 40, 40}}, {4, {60, 40}, {0, 0, 60, 40}},  {5, {60, 40}, {10, 0, 40, 40}},
        {1, {30, 51}, {0, 10, 30, 30}}, {3, {31, 20}, {5, 0, 20, 20}},  {3, {25, 25}, {0, 0, 25, 25}},
    };
    for (const Case& c : cases) {
        Page page;
        ZuShape& s = page.place<ZuShape>(c.size.width(), c.size.height());
        s.setShape(c.kind);
        // A fixed black replaces the system colour of a fresh border, so the painted edge stands
        // out from the red back whatever colours the system uses.
        s.setBorderColor(0x000000);
        EXPECT_EQ(s.Shape1().outlineRect(), c.outline) << c.kind;
        // What is painted over the red back covers exactly that box.
        EXPECT_EQ(inkOf(painted(s), Red), c.outline) << c.kind;
    }
}

// Uses three colours that cannot be confused, green border, blue fill and grey back, so that a
// single pixel tells which layer is on top at that place.
TEST(ZuShape, TheFillLiesOverTheBackAndTheBorderOverBoth)
{
    Page page;
    ZuShape& s = page.place<ZuShape>(40, 40);
    // With width 4 the border takes columns 0 to 3 and the fill begins at column 4. The checks at
    // x = 3 and x = 4 sit on either side of that edge.
    s.setBorderWidth(4);
    s.setBorderStyle(6); // inside solid: four whole pixels inside the box
    s.setBorderColor(0x00FF00);
    s.setFillStyle(0);
    s.setFillColor(0xFF0000); // blue
    QImage image = painted(s);
    EXPECT_EQ(image.pixelColor(0, 20), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(3, 20), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(4, 20), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 0, 255));
    // A hatch shows the back between its lines.
    s.setFillStyle(2);
    image = painted(s);
    int blue = 0;
    int grey = 0;
    // Goes down column 20 and leaves out the four border rows at each end: rows 0 to 3 and 36 to
    // 39 of 40. Going down a column crosses horizontal hatch lines, so both colours turn up in one
    // pass.
    for (int y = 4; y < 36; ++y) {
        blue += image.pixelColor(20, y) == QColor(0, 0, 255);
        grey += image.pixelColor(20, y) == Grey;
    }
    EXPECT_GT(blue, 0);
    // The gaps must be wider than the lines. A solid fill would give no grey at all, and a missing
    // hatch is caught by the check before this one.
    EXPECT_GT(grey, blue);
    // No border at all.
    s.setBorderStyle(0);
    EXPECT_NE(painted(s).pixelColor(0, 20), QColor(0, 255, 0));
}

// Fills with yellow (255, 255, 0) over red (255, 0, 0), two colours for which most modes give
// different results. Xor, for instance, clears the shared red channel and leaves (0, 255, 0).
// Modes 9 and 11 both end in red, one by and-ing the colours and the other by drawing nothing.
TEST(ZuShape, DrawModesCombineThePenWithWhatLiesBeneath)
{
    // A solid yellow rectangle without a border over the red back.
    struct Case {
        std::int16_t mode;
        QColor inside;
    };
    const Case cases[] = {
        {13, QColor(255, 255, 0)}, // copy
        {11, Red},                 // leaves the back
        {6, QColor(0, 255, 255)},  // inverts the back
        {7, QColor(0, 255, 0)},    // yellow xor red
        {9, Red},                  // yellow and red
        {1, QColor(Qt::black)},
        {16, QColor(Qt::white)},
    };
    for (const Case& c : cases) {
        Page page;
        ZuShape& s = page.place<ZuShape>(20, 20);
        // Without a border and with a see-through inside, the fill is the one thing drawn.
        // Otherwise it would combine with the grey inside and not with the red beneath.
        s.setBorderStyle(0);
        s.setBackStyle(0);
        // The control's back colour is the same red as the page it is painted on, so the colour
        // beneath the fill is red whichever of the two shows.
        s.setBGColor(0x0000FF);
        s.setFillStyle(0);
        s.setFillColor(0x00FFFF);
        s.setDrawMode(c.mode);
        // The back style 0 of the shape also makes the control's back
        // see-through; paint it over a red page.
        EXPECT_EQ(painted(s, Red).pixelColor(10, 10), c.inside) << c.mode;
    }
}

// Setting BackStyle through the setter changes the control and Shape1 together, unlike reading it
// from a property bag. The circle fills the 40 x 40 control, so (20, 0) lies on its border, (20,
// 20) inside it and (1, 1) outside it. The hit checks then follow what is painted at those three
// points.
TEST(ZuShape, BackStyleZeroMakesTheShapeAndTheControlSeeThrough)
{
    Page page;
    ZuShape& s = page.place<ZuShape>(40, 40);
    s.setShape(3);
    s.setBackStyle(0);
    EXPECT_EQ(s.BackStyle(), 0);
    EXPECT_EQ(s.Shape1().BackStyle(), 0);
    const QColor pageColour(0, 128, 0);
    const QImage image = painted(s, pageColour);
    EXPECT_EQ(image.pixelColor(0, 0), pageColour);      // outside the circle
    EXPECT_EQ(image.pixelColor(20, 20), pageColour);    // inside it
    EXPECT_LT(image.pixelColor(20, 0).lightness(), 32); // the border, smoothed

    // The mouse reaches the shape only where it paints.
    EXPECT_FALSE(s.hitsAt({20, 20}));
    EXPECT_FALSE(s.hitsAt({1, 1}));
    EXPECT_TRUE(s.hitsAt({20, 0}));
    // A solid fill makes the inside take the mouse, but the corner outside the circle still lets
    // it through.
    s.setFillStyle(0);
    EXPECT_TRUE(s.hitsAt({20, 20}));
    EXPECT_FALSE(s.hitsAt({1, 1}));
    // With an opaque control back the whole rectangle is painted, so even the corner outside the
    // circle takes the mouse.
    s.setBackStyle(1);
    EXPECT_TRUE(s.hitsAt({1, 1}));
}

// The stored BackStyle belongs to Shape1 alone. Reading 0 makes the inside hollow and leaves the
// control's own BackStyle at 1, so a record cannot bring back the see-through control that
// setBackStyle(0) gives.
TEST(ZuShape, AStoredHollowShapeKeepsItsOpaqueBack)
{
    Page page;
    ZuShape& s = *new ZuShape(&page.window);
    // Move takes twips, 15 to a pixel, so 600 makes the control 40 pixels wide and high and (20,
    // 20) its middle.
    s.Move(0, 0, 600, 600);
    s.readProperties(PropertyBag{{QStringLiteral("BackStyle"), 0}, {QStringLiteral("BGColor"), 0x00FF00u}});
    EXPECT_EQ(s.Shape1().BackStyle(), 0);
    EXPECT_EQ(s.BackStyle(), 1);
    // The inside is hollow, yet BGColor fills the control.
    EXPECT_EQ(painted(s, Qt::white).pixelColor(20, 20), QColor(0, 255, 0));
}

// Writes one changed member to a bag, reads the bag into a second shape and compares the two.
// Values equal to the record's defaults are left out of a bag, so each case needs a value that
// differs from its default; otherwise the check for the key fails. The second half covers those
// defaults and values that the shape refuses.
TEST(ZuShape, EveryStoredMemberSurvivesTheBag)
{
    struct Case {
        const char* key;
        std::function<void(ZuShape&)> set;
        std::function<int(const ZuShape&)> get;
    };
    const Case cases[] = {
        {"BackColor", [](ZuShape& s) { s.setBackColor(0x112233); },
         [](const ZuShape& s) { return int(s.BackColor()); }},
        // A fresh shape's inside is opaque, which the record's default is not.
        {"BackStyle", [](ZuShape& s) { s.setBackStyle(1); },
         [](const ZuShape& s) { return s.Shape1().BackStyle(); }},
        {"BorderStyle", [](ZuShape& s) { s.setBorderStyle(3); },
         [](const ZuShape& s) { return s.BorderStyle(); }},
        {"BorderColor", [](ZuShape& s) { s.setBorderColor(0x445566); },
         [](const ZuShape& s) { return int(s.BorderColor()); }},
        {"BorderWidth", [](ZuShape& s) { s.setBorderWidth(7); },
         [](const ZuShape& s) { return s.BorderWidth(); }},
        {"DrawMode", [](ZuShape& s) { s.setDrawMode(10); }, [](const ZuShape& s) { return s.DrawMode(); }},
        {"FillColor", [](ZuShape& s) { s.setFillColor(0x778899); },
         [](const ZuShape& s) { return int(s.FillColor()); }},
        {"FillStyle", [](ZuShape& s) { s.setFillStyle(5); }, [](const ZuShape& s) { return s.FillStyle(); }},
        {"Shape", [](ZuShape& s) { s.setShape(4); }, [](const ZuShape& s) { return s.Shape(); }},
        {"BGColor", [](ZuShape& s) { s.setBGColor(0x80000012); },
         [](const ZuShape& s) { return int(s.BGColor()); }},
    };
    for (const Case& c : cases) {
        Page page;
        ZuShape& from = page.place<ZuShape>(20, 20);
        c.set(from);
        PropertyBag bag;
        from.writeProperties(bag);
        // This shape gets its values from the bag and not from initNew, as a stored control does.
        // The window is its parent and deletes it.
        ZuShape& to = *new ZuShape(&page.window);
        to.readProperties(bag);
        // The getters' casts can turn a system colour such as 0x80000012 negative. That does no
        // harm here, because both sides go through the same cast.
        EXPECT_EQ(c.get(to), c.get(from)) << c.key;
        EXPECT_TRUE(bag.contains(QLatin1String(c.key))) << c.key;
    }

    // A fresh shape writes what differs from the record's defaults, in the
    // record's order; the defaults read back as themselves.
    Page page;
    ZuShape& fresh = page.place<ZuShape>(20, 20);
    PropertyBag bag;
    fresh.writeProperties(bag);
    QStringList keys;
    for (const PropertyBag::Entry& e : bag.entries())
        keys << e.name;
    // Two values of a fresh shape differ from the record's defaults: the inside is opaque where
    // the record has 0, and BGColor is 0x0000FF where the record has 0x80000005.
    EXPECT_EQ(keys, (QStringList{"BackStyle", "BGColor"}));
    ZuShape& empty = *new ZuShape(&page.window);
    // An empty bag gives the record's defaults, not those of a fresh shape. Changing either set
    // alters which keys get written and how records without those keys read back.
    empty.readProperties(PropertyBag{});
    EXPECT_EQ(empty.BackColor(), 0x8000000Fu);
    EXPECT_EQ(empty.Shape1().BackStyle(), 0);
    EXPECT_EQ(empty.BorderStyle(), 1);
    EXPECT_EQ(empty.BorderColor(), 0x80000008u);
    EXPECT_EQ(empty.BorderWidth(), 1);
    EXPECT_EQ(empty.DrawMode(), 13);
    EXPECT_EQ(empty.FillColor(), 0u);
    EXPECT_EQ(empty.FillStyle(), 1);
    EXPECT_EQ(empty.Shape(), 0);
    EXPECT_EQ(empty.BGColor(), 0x80000005u);

    // A stored value the shape refuses keeps what it holds.
    ZuShape& odd = *new ZuShape(&page.window);
    odd.readProperties(PropertyBag{{QStringLiteral("BorderWidth"), 30000}, {QStringLiteral("Shape"), 9}});
    EXPECT_EQ(odd.BorderWidth(), 1);
    EXPECT_EQ(odd.Shape(), 0);
}

// Logs what each handler can see at the moment it runs, which fixes the order inside the control.
// The write handler gets a bag that is still empty, and the read handler sees the shape before the
// stored values are taken over.
TEST(ZuShape, TheBagEventsComeFirstAndResizeComesBeforeShape1Follows)
{
    Page page;
    ZuShape& s = page.place<ZuShape>(20, 20);
    s.setShape(2);
    QStringList log;
    s.WriteProperties.connect(
        [&](PropertyBag& bag) { log << QStringLiteral("write %1").arg(bag.isEmpty()); });
    s.ReadProperties.connect(
        [&](const PropertyBag&) { log << QStringLiteral("read shape %1").arg(s.Shape()); });
    s.Resize.connect([&] {
        log << QStringLiteral("resize %1x%2").arg(s.Shape1().size().width()).arg(s.Shape1().size().height());
    });
    PropertyBag bag;
    s.writeProperties(bag);
    // Moves the shape away from the stored 2, so the read handler can tell the two apart. It logs
    // 0; had the values been applied first, it would log 2.
    s.setShape(0);
    s.readProperties(bag);
    // Widens the control to 30 pixels. A Resize handler run by this call still sees Shape1 at 20 x
    // 20, and the new size is there once the call has returned.
    s.setWidth(30 * 15);
    EXPECT_EQ(log, (QStringList{"write 1", "read shape 0", "resize 20x20", "resize 20x20"}));
    EXPECT_EQ(s.Shape(), 2);
    EXPECT_EQ(s.Shape1().size(), QSize(30, 20));
}

// Positions arrive in twips, 15 to a pixel: the click at (3, 4) is reported as 45 and 60. Button 1
// is the left one, and MouseDown comes before Click.
TEST(ZuShape, MouseEventsReportTwips)
{
    Page page;
    ZuShape& s = page.place<ZuShape>(40, 40);
    page.window.show();
    QStringList log;
    s.MouseDown.connect([&](std::int16_t& b, std::int16_t&, float& x, float& y) {
        log << QStringLiteral("down %1 %2 %3").arg(b).arg(x).arg(y);
    });
    s.Click.connect([&] { log << "click"; });
    QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
    EXPECT_EQ(log, (QStringList{"down 1 45 60", "click"}));
}
