/*
 * Checks what a HostControl does apart from input: where it sits, which hooks it runs in what
 * order, and what it reports to its surroundings. Each test builds its own controls and reads the
 * result from their getters, Qt's state, the probe's log or a signal spy. Controls made with `new`
 * belong to their parent window, which deletes them at the end of the test.
 */
#include "platform/host/ProbeControl.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWidget>

#include <cmath>
#include <limits>

using tavimo::AmbientProperties;
using tavimo::HostControl;
using tavimo::PropertyBag;
using test::ProbeControl;

namespace {

QStringList resizes(const ProbeControl& c) { return c.log.filter("Resize"); }

// The next widget that Tab moves to; the focus chain is a ring through the
// window, which takes no focus.
QWidget* nextTabStop(QWidget* from)
{
    QWidget* next = from->nextInFocusChain();
    // Coming back to `from` ends the walk, so a window with no other tab stop answers `from`
    // itself instead of looping forever.
    while (next != from && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

// 100 / 15 = 6.67 goes to 7 pixels; 22.5 / 15 = 1.5 and 37.5 / 15 = 2.5 both go to 2. Seven pixels
// are 105 twips, yet 100 reads back, so the control must keep the value written beside the pixels.
TEST(HostControlPlacement, TwipsGoToTheNearestPixelAndReadBackAsWritten)
{
    struct Case {
        float twips;
        int pixels;
        float readBack;
    };
    // 15 twips a pixel; halves go to the even pixel.
    const Case cases[] = {{100, 7, 100},     {1500, 100, 1500}, {1000, 67, 1000}, {22.5f, 2, 22.5f},
                          {37.5f, 2, 37.5f}, {7, 0, 7},         {8, 1, 8}};
    for (const Case& c : cases) {
        QWidget window;
        ProbeControl& control = *new ProbeControl(&window);
        control.setLeft(c.twips);
        control.setTop(c.twips);
        control.setWidth(c.twips);
        control.setHeight(c.twips);
        EXPECT_EQ(control.geometry(), QRect(c.pixels, c.pixels, c.pixels, c.pixels)) << c.twips;
        EXPECT_EQ(control.Left(), c.readBack) << c.twips;
        EXPECT_EQ(control.Top(), c.readBack) << c.twips;
        EXPECT_EQ(control.Width(), c.readBack) << c.twips;
        EXPECT_EQ(control.Height(), c.readBack) << c.twips;
    }
}

TEST(HostControlPlacement, AWidgetMovedByOtherMeansReadsItsPixels)
{
    QWidget window;
    ProbeControl& control = *new ProbeControl(&window);
    control.Move(1000, 1000, 1000, 1000);
    EXPECT_EQ(control.Left(), 1000);
    control.move(10, 67); // the top stays at the pixel of 1000 twips
    control.resize(67, 20);
    EXPECT_EQ(control.Left(), 150);
    // 67 pixels would read as 1005 twips. The written 1000 counts as long as the widget still has
    // the pixel it led to; Left and Height were moved off theirs and read 10 * 15 and 20 * 15.
    EXPECT_EQ(control.Top(), 1000);
    EXPECT_EQ(control.Width(), 1000);
    EXPECT_EQ(control.Height(), 300);
}

TEST(HostControlPlacement, MovePlacesAndSizesInOneStep)
{
    QWidget window;
    ProbeControl& control = *new ProbeControl(&window);
    control.Move(150, 300, 1500, 750);
    EXPECT_EQ(control.geometry(), QRect(10, 20, 100, 50));
    EXPECT_EQ(resizes(control), QStringList({"Resize 100x50"}));

    // Without a size only the position changes: -30 / 15 = -2 and 45 / 15 = 3. The size stays, so
    // no second Resize is logged.
    control.Move(-30, 45);
    EXPECT_EQ(control.geometry(), QRect(-2, 3, 100, 50));
    EXPECT_EQ(resizes(control).size(), 1);
}

TEST(HostControlPlacement, IgnoresSizesItCannotTake)
{
    QWidget window;
    ProbeControl& control = *new ProbeControl(&window);
    control.Move(0, 0, 1500, 750);
    const float nan = std::nanf("");
    // Even divided by 15 this is far beyond the range of int, where converting it would be
    // undefined behaviour.
    const float huge = std::numeric_limits<float>::max();
    control.setWidth(-15);
    control.setHeight(nan);
    control.setLeft(huge);
    control.setTop(-huge);
    // One bad value refuses the whole call: had the valid left and top been taken, the control
    // would now sit at (1, 1).
    control.Move(15, 15, -1, 15);
    control.Move(nan, 15);
    EXPECT_EQ(control.geometry(), QRect(0, 0, 100, 50));
}

TEST(HostControlPlacement, AHiddenControlLearnsItsSizeAtOnceAndOnlyOnce)
{
    QWidget window;
    auto* control = new ProbeControl(&window);
    // 600 / 15 = 40 wide; 30 is the height Qt gives a new child widget.
    control->setWidth(600);
    EXPECT_EQ(resizes(*control), QStringList({"Resize 40x30"})); // before the setter returned
    // Qt holds a hidden widget's resize event back until it is shown. The size was already
    // reported, so that late event must not log a second Resize.
    window.show();
    EXPECT_EQ(resizes(*control).size(), 1);
    control->setHeight(300);
    EXPECT_EQ(resizes(*control).last(), QString("Resize 40x20"));
}

TEST(HostControlLifeCycle, ThePlacementRunsItsHookThenResize)
{
    QWidget window;
    ProbeControl& placed = *new ProbeControl(&window);
    placed.Move(0, 0, 300, 150);
    placed.log.clear();
    // Resize runs after the property hook even though the size did not change here, so a resize
    // hook can rely on the properties.
    placed.initNew();
    EXPECT_EQ(placed.log, QStringList({"InitProperties", "Resize 20x10"}));

    ProbeControl& read = *new ProbeControl(&window);
    read.Move(0, 0, 300, 150);
    read.log.clear();
    // The bag holds "caption" while the hook asks for "Caption": names are matched without regard
    // to case.
    read.readProperties(PropertyBag{{"caption", QStringLiteral("OK")}});
    EXPECT_EQ(read.log, QStringList({"ReadProperties", "Resize 20x10"}));
    EXPECT_EQ(read.caption(), "OK");

    PropertyBag bag;
    read.writeProperties(bag);
    EXPECT_EQ(bag.readProperty("Caption").toString(), "OK");

    read.terminate();
    read.terminate();
    EXPECT_EQ(read.log.filter("Terminate").size(), 1);
}

TEST(HostControlLifeCycle, AControlArrayElementCopiesItsTemplate)
{
    ProbeControl templateControl;
    // Differs from the "probe" that a new control starts with, so the element can only have got it
    // from the bag.
    templateControl.setCaption("Picture");
    PropertyBag bag;
    templateControl.writeProperties(bag);

    ProbeControl element;
    element.readProperties(bag);
    EXPECT_EQ(element.caption(), "Picture");
}

TEST(HostControlLifeCycle, ShowAndHideAreReported)
{
    QWidget window;
    auto* control = new ProbeControl(&window);
    window.show();
    control->hide();
    control->show();
    EXPECT_EQ(control->log.filter(QRegularExpression("^(Show|Hide)$")),
              QStringList({"Show", "Hide", "Show"}));
    EXPECT_TRUE(control->Visible());
}

TEST(HostControl, ReportsChangesOfPersistedPropertiesByName)
{
    ProbeControl control;
    QSignalSpy spy(&control, &HostControl::propertyChangeReported);
    control.setCaption("a");
    control.setCaption("b");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toString(), "Caption");
}

TEST(HostControl, NamesEachAmbientValueThatChanged)
{
    ProbeControl control;
    EXPECT_TRUE(control.Ambient().userMode);

    AmbientProperties ambient = control.Ambient();
    ambient.backColor = 0xFF;
    ambient.font.bold = true;
    ambient.displayAsDefault = true;
    control.setAmbient(ambient);
    // Nothing differs this time, so this call adds no line.
    control.setAmbient(ambient);
    EXPECT_EQ(
        control.log,
        QStringList({"AmbientChanged BackColor", "AmbientChanged Font", "AmbientChanged DisplayAsDefault"}));
    EXPECT_EQ(control.Ambient(), ambient);

    control.log.clear();
    ambient.userMode = false;
    ambient.foreColor = 1;
    ambient.displayName = "kwbutton1";
    control.setAmbient(ambient);
    EXPECT_EQ(
        control.log,
        QStringList({"AmbientChanged UserMode", "AmbientChanged ForeColor", "AmbientChanged DisplayName"}));
}

TEST(HostControl, TabIndexOrdersTheSiblingControls)
{
    QWidget window;
    auto* a = new ProbeControl(&window);
    auto* b = new ProbeControl(&window);
    auto* c = new ProbeControl(&window);
    EXPECT_EQ(std::vector<int>({a->TabIndex(), b->TabIndex(), c->TabIndex()}), std::vector<int>({0, 1, 2}));

    // c moves to the front and the others shift back by one, with Qt's focus chain following: c,
    // a, b and round to c.
    c->setTabIndex(0);
    EXPECT_EQ(std::vector<int>({a->TabIndex(), b->TabIndex(), c->TabIndex()}), std::vector<int>({1, 2, 0}));
    EXPECT_EQ(nextTabStop(c), a);
    EXPECT_EQ(nextTabStop(a), b);
    EXPECT_EQ(nextTabStop(b), c);

    a->setTabIndex(99); // past the end: last
    EXPECT_EQ(std::vector<int>({a->TabIndex(), b->TabIndex(), c->TabIndex()}), std::vector<int>({2, 1, 0}));
    EXPECT_EQ(nextTabStop(c), b);
    EXPECT_EQ(nextTabStop(b), a);
    // A negative index is ignored: a stays last.
    a->setTabIndex(-1);
    EXPECT_EQ(a->TabIndex(), 2);
}

TEST(HostControl, ZOrderBringsToFrontOrSendsToBack)
{
    QWidget window;
    auto* a = new ProbeControl(&window);
    auto* b = new ProbeControl(&window);
    a->ZOrder(0);
    // Qt lists child widgets in stacking order, the topmost last.
    EXPECT_EQ(window.children().last(), a);
    a->ZOrder(1);
    EXPECT_EQ(window.children().first(), a);
    b->ZOrder(7);
    EXPECT_EQ(window.children().last(), b);
}

TEST(HostControl, EnabledIsTheControlsOwnFlagWhateverItsContainer)
{
    QWidget page;
    // Declared after the page, so it is destroyed first and leaves the page's child list before
    // the page deletes its children.
    ProbeControl control(&page);
    page.setEnabled(false); // a locked page
    EXPECT_TRUE(control.Enabled());
    control.setEnabled(false);
    // Enabling the container must not bring back a control that was disabled itself: Enabled()
    // reads the control's own flag, isEnabled() that flag joined with its parents'.
    page.setEnabled(true);
    EXPECT_FALSE(control.Enabled());
    EXPECT_FALSE(control.isEnabled());
    control.setEnabled(true);
    page.setEnabled(false);
    EXPECT_TRUE(control.Enabled());
    EXPECT_FALSE(control.isEnabled()); // a disabled page still takes the input
}

TEST(HostControl, ToolTipText)
{
    ProbeControl control;
    control.setToolTipText("Bold");
    EXPECT_EQ(control.ToolTipText(), "Bold");
    EXPECT_EQ(control.toolTip(), "Bold");
}

TEST(HostControl, ReadsItsParentsScaleModeByName)
{
    QWidget plain;
    auto* onPlain = new ProbeControl(&plain);
    // A parent without a "ScaleMode" property, or no parent at all, gives 9.
    EXPECT_EQ(onPlain->parentScaleMode(), 9);
    EXPECT_EQ(ProbeControl().parentScaleMode(), 9);

    ProbeControl container;
    auto* inner = new ProbeControl(&container);
    EXPECT_EQ(inner->parentScaleMode(), 3);
    container.surface().setScaleMode(1);
    EXPECT_EQ(inner->parentScaleMode(), 1);

    QWidget window;
    // A dynamic property is enough: the parent need not be a HostControl.
    window.setProperty("ScaleMode", 1);
    EXPECT_EQ((new ProbeControl(&window))->parentScaleMode(), 1);
}
