// Choosing a colour: swatches pressed and released anywhere, the preview, the
// colour dialog; opening and closing the panel by mouse, keys and focus; where
// the panel opens; the poll that runs only while the panel is open.
#include "ColorPickerTestSupport.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>

using namespace cptest;

namespace {

using Choosing = ChooserTest;
using Opening = ChooserTest;

} // namespace

TEST_F(Choosing, ASwatchPressedAndReleasedAnywhereChoosesItsColourOnce)
{
    const struct {
        int swatch;
        Qt::MouseButton button;
        QPoint release; // relative to the swatch
        std::uint32_t colour;
    } cases[] = {
        {23, Qt::LeftButton, {5, 5}, 0xFF0000},     {23, Qt::RightButton, {5, 5}, 0xFF0000}, // any button
        {4, Qt::LeftButton, {-300, 400}, 0x0000FF}, // released far outside the panel
        {48, Qt::MiddleButton, {20, 0}, 0x000000},  // released over the next swatch
        {0, Qt::LeftButton, {5, 5}, 0xE0E0E0},
    };
    int expected = 0;
    for (const auto& [index, button, at, colour] : cases) {
        openByMouse();
        ASSERT_TRUE(picker->isDropped());
        press(swatch(index), button);
        EXPECT_TRUE(picker->isDropped()); // a press only moves the selection frame
        EXPECT_EQ(panel().selectionFramePos(), swatch(index).pos() - QPoint(1, 1));
        release(swatch(index), button, at);
        ++expected;
        EXPECT_EQ(picker->BackColor(), colour) << "swatch " << index;
        EXPECT_EQ(selections, expected) << "swatch " << index;
        EXPECT_FALSE(picker->isDropped());
        EXPECT_EQ(facePixel(30, 10), colour);
        EXPECT_EQ(panel().preview()->color(), colour);
    }
}

TEST_F(Choosing, TheSameColourChosenAgainIsToldAgain)
{
    picker->setBackColor(0xFF0000);
    for (int round = 1; round <= 2; ++round) {
        openByMouse();
        click(swatch(23));
        EXPECT_EQ(selections, round);
        EXPECT_EQ(picker->BackColor(), 0xFF0000u);
    }
}

TEST_F(Choosing, TheWindowsReadThePlainColourInTheirHandler)
{
    std::uint32_t seen = 1;
    bool closed = false;
    picker->SelectionMade.connect([&] {
        seen = picker->BackColor();
        closed = !picker->isDropped();
    });
    openByMouse();
    click(swatch(28));
    EXPECT_EQ(seen, 0x800080u);
    EXPECT_TRUE(closed);
}

TEST_F(Choosing, ThePreviewChoosesTheColourItShowsAndTellsTheWindows)
{
    // Taking the preview's colour is a choice: the face and the object the
    // window writes it into must not part.
    openByMouse();
    hover(swatch(4));
    EXPECT_TRUE(panel().hoverFrameVisible());
    hover(*panel().preview());
    EXPECT_FALSE(panel().hoverFrameVisible()); // the preview keeps its colour
    click(*panel().preview());
    EXPECT_EQ(picker->BackColor(), 0x0000FFu);
    EXPECT_EQ(selections, 1);
    EXPECT_FALSE(picker->isDropped());
}

TEST_F(Choosing, ThePreviewBeforeAnyHoverGivesThePlainWindowColour)
{
    picker->setBackColor(0x123456);
    openByMouse();
    EXPECT_EQ(panel().preview()->color(), 0x80000005u);
    click(*panel().preview());
    EXPECT_EQ(picker->BackColor(), 0xFFFFFFu); // the system code, translated
    EXPECT_EQ(selections, 1);
}

TEST_F(Choosing, TheDialogsOkChoosesItsColourAndHidesBothFramesForGood)
{
    services.colorDialog.script.push(0x123456u);
    openByMouse();
    press(swatch(23));
    release(swatch(23), Qt::LeftButton, {-200, -200});
    EXPECT_EQ(selections, 1);
    openByMouse();
    hover(swatch(5));
    click(*panel().moreColorButton());
    EXPECT_FALSE(picker->isDropped());
    EXPECT_EQ(picker->BackColor(), 0x123456u);
    EXPECT_EQ(facePixel(30, 10), 0x123456u); // shown at once
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(panel().preview()->color(), 0x123456u);
    EXPECT_FALSE(panel().hoverFrameVisible());
    EXPECT_FALSE(panel().selectionFrameVisible());
    // Later presses move the selection frame but never show it again.
    openByMouse();
    press(swatch(9));
    EXPECT_FALSE(panel().selectionFrameVisible());
    release(swatch(9));
    EXPECT_EQ(picker->BackColor(), 0x80FF80u);
}

TEST_F(Choosing, TheDialogStartsFromTheColourItLastReturnedHere)
{
    services.colorDialog.script.push(0x00AA00u);
    services.colorDialog.script.push(std::nullopt);
    services.colorDialog.script.push(0x0000AAu);
    for (int round = 0; round < 3; ++round) {
        openByMouse();
        click(*panel().moreColorButton());
    }
    // Not the chooser's colour: the dialog's own last answer (black at first).
    EXPECT_EQ(services.colorDialog.script.requests(),
              (std::vector<std::uint32_t>{0x000000, 0x00AA00, 0x00AA00}));
    EXPECT_EQ(picker->dialogColor(), 0x0000AAu);
}

TEST_F(Choosing, ACancelledOrMissingDialogChangesNothing)
{
    picker->setBackColor(0x336699);
    openByMouse();
    click(*panel().moreColorButton()); // the script has run out: a cancel
    EXPECT_EQ(services.colorDialog.script.requests().size(), 1u);
    EXPECT_EQ(picker->BackColor(), 0x336699u);
    EXPECT_EQ(facePixel(30, 10), 0x336699u);
    EXPECT_EQ(selections, 0);
    EXPECT_FALSE(picker->isDropped());
    EXPECT_TRUE(panel().selectionFrameVisible());

    const tavimo::Services previous = tavimo::installServices({});
    tavimo::Services none = tavimo::services();
    none.colorDialog = nullptr;
    tavimo::restoreServices(none);
    openByMouse();
    click(*panel().moreColorButton());
    EXPECT_EQ(picker->BackColor(), 0x336699u);
    EXPECT_EQ(selections, 0);
    EXPECT_FALSE(picker->isDropped());
    tavimo::restoreServices(previous);
}

TEST_F(Choosing, AHandlerThatDestroysTheWindowStopsTheChooserSafely)
{
    picker->SelectionMade.connect([this] { window.reset(); });
    openByMouse();
    click(swatch(23));
    EXPECT_EQ(window, nullptr);
    picker = nullptr;
}

TEST_F(Opening, TheMouseOpensAndClosesThePanel)
{
    press(*picker, Qt::RightButton, {60, 10});
    EXPECT_FALSE(picker->isDropped()); // another button only shows the hot face
    EXPECT_TRUE(picker->isHot());
    press(*picker, Qt::LeftButton, {60, 10});
    EXPECT_TRUE(picker->isDropped());
    press(*picker, Qt::RightButton, {60, 10}); // any button closes it again
    EXPECT_FALSE(picker->isDropped());
    EXPECT_TRUE(picker->isHot());
    press(*picker, Qt::LeftButton, {60, 10});
    press(*picker, Qt::LeftButton, {60, 10});
    EXPECT_FALSE(picker->isDropped());
    EXPECT_EQ(selections, 0);
}

TEST_F(Opening, KeysOpenAndCloseThePanel)
{
    struct Step {
        int key;
        bool dropped;
    };
    const Step steps[] = {
        {Qt::Key_Return, false}, // Enter on a closed chooser does nothing
        {Qt::Key_F4, true},      {Qt::Key_Escape, true}, {Qt::Key_Down, true}, {Qt::Key_Home, true},
        {Qt::Key_Return, false}, {Qt::Key_F4, true},     {Qt::Key_F4, false},
    };
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(picker->isDropped(), step.dropped) << QKeySequence(step.key).toString().toStdString();
    }
    EXPECT_EQ(selections, 0);
}

TEST_F(Opening, F4InTheEditFieldOpensOnceAndTheKeyGoingUpLeavesItOpen)
{
    picker->setStyle(0);
    QLineEdit& edit = picker->editField();
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_F4);
    EXPECT_TRUE(picker->isDropped());
    QTest::keyClick(&edit, Qt::Key_F4);
    EXPECT_FALSE(picker->isDropped());
}

TEST_F(Opening, AnOutsideClickLeavesThePanelOpenAndLosingTheFocusClosesIt)
{
    auto* other = new QLineEdit(window.get());
    other->setGeometry(20, 200, 100, 20);
    other->show();
    picker->setFocus();
    openByMouse();
    probe.at = window->mapToGlobal(QPoint(300, 250));
    probe.held = Qt::LeftButton;
    click(*window, Qt::LeftButton, {300, 250}); // a part of the form that takes no focus
    QTest::qWait(3 * ColorPicker::PollInterval);
    EXPECT_TRUE(picker->isDropped());
    probe.held = Qt::NoButton;
    // The panel takes no focus; the offscreen platform activates every
    // window it shows, so the form is made active again as on a desktop.
    window->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    ASSERT_TRUE(picker->isDropped());
    ASSERT_TRUE(picker->hasFocus());
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(picker->isDropped());
    EXPECT_EQ(selections, 0);
}

TEST_F(Opening, WritingTheColourOrDisablingClosesThePanelAndRaisesNothing)
{
    openByMouse();
    picker->setBackColor(0x8000000F);
    EXPECT_FALSE(picker->isDropped());
    EXPECT_EQ(facePixel(30, 10), 0xC0C0C0u);
    openByMouse();
    picker->setEnabled(false);
    EXPECT_FALSE(picker->isDropped());
    press(*picker, Qt::LeftButton, {60, 10}); // a disabled chooser cannot be opened
    key(Qt::Key_F4);
    EXPECT_FALSE(picker->isDropped());
    EXPECT_EQ(selections, 0);
}

TEST_F(Opening, HidingTheFormHidesThePanelAndTheButtonTakesNoFocus)
{
    picker->setFocus();
    openByMouse();
    EXPECT_EQ(panel().moreColorButton()->focusPolicy(), Qt::NoFocus);
    window->hide();
    EXPECT_FALSE(picker->isDropped());
}

TEST_F(Opening, ThePanelOpensOnePixelBelowTheFaceAndStaysOnTheScreen)
{
    const QRect area = picker->screen()->availableGeometry();
    const QPoint face = picker->mapToGlobal(QPoint(0, 0));
    openByMouse();
    EXPECT_EQ(panel().pos(), QPoint(face.x(), face.y() + picker->height() + 1));
    EXPECT_EQ(panel().size(), QSize(142, 134));
    EXPECT_TRUE(panel().isWindow());
    EXPECT_TRUE(panel().windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(panel().windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    press(*picker, Qt::LeftButton, {60, 10});

    // Near the bottom right corner of the screen it opens above the face,
    // inside the available area.
    window->move(area.right() - 150, area.bottom() - 120);
    picker->move(20, 70);
    const QPoint low = picker->mapToGlobal(QPoint(0, 0));
    openByMouse();
    const QRect placed = panel().frameGeometry();
    EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
    EXPECT_EQ(placed.bottom(), low.y() - 2);
}

TEST_F(Opening, ThePollRunsOnlyWhileThePanelIsOpen)
{
    enterFace();
    EXPECT_TRUE(picker->isHot());
    EXPECT_FALSE(picker->isPolling()); // the closed face follows enter and leave
    leaveFace();
    EXPECT_FALSE(picker->isHot());
    EXPECT_FALSE(picker->isPolling());
    openByMouse();
    EXPECT_TRUE(picker->isPolling());
    // While open, the pointer over the face changes nothing.
    probe.at = picker->mapToGlobal(QPoint(60, 10));
    QTest::qWait(3 * ColorPicker::PollInterval);
    EXPECT_TRUE(picker->isDropped());
    click(swatch(23));
    EXPECT_FALSE(picker->isPolling());
    press(*picker, Qt::LeftButton, {60, 10});
    key(Qt::Key_Return);
    EXPECT_FALSE(picker->isPolling());
}

TEST_F(Opening, TheMouseIconShowsOverTheArrowStripOnly)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    picker->setMouseIcon(tavimo::StdPicture::fromImage(icon, tavimo::StdPicture::Icon));
    picker->setMousePointer(tavimo::ControlSurface::CustomPointer);
    openByMouse();
    probe.at = picker->mapToGlobal(QPoint(picker->width() - 5, 10));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !picker->surface().MouseIcon().isNull(); }));
    probe.at = picker->mapToGlobal(QPoint(20, 10));
    EXPECT_TRUE(QTest::qWaitFor([this] { return picker->surface().MouseIcon().isNull(); }));
}
