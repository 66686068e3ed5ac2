/*
 * Drives a ProbeControl with mouse, key and focus events and compares the lines it logs with the
 * expected ones. The fixture builds a new active window and control for each test, so nothing
 * carries over between them. send() hands one hand-made mouse event straight to the control, while
 * the QTest calls act out whole clicks and key strokes. Both deliver before they return, so a test
 * can read the log on the next line.
 */
#include "platform/host/ProbeControl.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <memory>

using test::ProbeControl;

namespace {

// A shown, active window with a probe control of 100 x 50 pixels at (10, 10).
class HostInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        control = new ProbeControl(window.get());
        // Move takes twips, 15 to a pixel: 150 / 15 = 10 for both offsets, 1500 / 15 = 100 wide
        // and 750 / 15 = 50 high.
        control->Move(150, 150, 1500, 750);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Placing and showing the control has logged lines of its own; tests compare whole logs,
        // so they must start empty.
        control->log.clear();
    }

    // `button` is the one that changed and `buttons` the set held after the event: a press counts
    // its own button in, a release leaves it out, and a move passes NoButton for `button`.
    void send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, pos, control->mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(control, &event);
    }

    std::unique_ptr<QWidget> window;
    // The window owns the control as its Qt parent. A control deleted early leaves the window's
    // children, so it is not deleted twice.
    ProbeControl* control = nullptr;
};

} // namespace

// The button codes are 1, 2 and 4 for left, right and middle. The modifiers add up: Shift 1,
// Control 2 and Alt 4, so Alt with Shift gives 5.
TEST_F(HostInput, MouseButtonsAndShiftArriveAsTheirCodes)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    };
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, "MouseDown 1 0 12 5"},
        {Qt::RightButton, Qt::ShiftModifier, "MouseDown 2 1 12 5"},
        {Qt::MiddleButton, Qt::ControlModifier, "MouseDown 4 2 12 5"},
        {Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, "MouseDown 1 5 12 5"},
    };
    for (const Case& c : cases) {
        control->log.clear();
        send(QEvent::MouseButtonPress, {12, 5}, c.button, c.button, c.modifiers);
        send(QEvent::MouseButtonRelease, {12, 5}, c.button, Qt::NoButton, c.modifiers);
        EXPECT_EQ(control->log.value(0), c.expected);
    }
}

TEST_F(HostInput, MouseMoveCarriesEveryButtonHeld)
{
    // A move has no button of its own, so the code comes from the set held: left 1 + right 2 = 3.
    send(QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    send(QEvent::MouseMove, {5, 6}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(control->log, QStringList({"MouseMove 3 0 3 4", "MouseMove 0 0 5 6"}));
}

TEST_F(HostInput, PositionsAreInTheSurfaceUnit)
{
    // In scale mode 1 positions come in twips: 10 * 15 = 150 and 5 * 15 = 75.
    control->surface().setScaleMode(1);
    send(QEvent::MouseMove, {10, 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(control->log, QStringList({"MouseMove 0 0 150 75"}));
    EXPECT_FALSE(control->surface().setScaleMode(4));
    EXPECT_EQ(control->surface().ScaleMode(), 1);
}

TEST_F(HostInput, ClickFollowsAReleaseOnTheControlAndDoubleClickReplacesTheSecondClick)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(control->log, QStringList({"MouseDown 1 0 20 10", "MouseUp 1 0 20 10", "Click"}));

    control->log.clear();
    send(QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton, Qt::LeftButton);
    // x = 150 lies beyond the control's width of 100: the MouseUp still arrives, but no Click
    // follows.
    send(QEvent::MouseButtonRelease, {150, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(control->log, QStringList({"MouseDown 1 0 20 10", "MouseUp 1 0 150 10"}));

    control->log.clear();
    send(QEvent::MouseButtonPress, {20, 10}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {20, 10}, Qt::RightButton, Qt::NoButton);
    // Qt sends this event in place of the second press, so the log has no second MouseDown, and
    // the release after it gives a MouseUp without another Click.
    send(QEvent::MouseButtonDblClick, {20, 10}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {20, 10}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(
        control->log,
        QStringList({"MouseDown 2 0 20 10", "MouseUp 2 0 20 10", "Click", "DblClick", "MouseUp 2 0 20 10"}));
}

// KeyDown and KeyUp carry the key, KeyPress the character: the A key is 65 in both strokes, while
// the character is 97 without Shift and 65 with it. F4 and Delete type nothing and log no
// KeyPress. Shift is key 16, with state 1 already in its own KeyDown.
TEST_F(HostInput, KeysArriveAsVirtualKeysAndCharacters)
{
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A);
    QTest::keyClick(control, 'A', Qt::ShiftModifier);
    QTest::keyClick(control, Qt::Key_F4);
    QTest::keyClick(control, Qt::Key_Delete);
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClick(control, Qt::Key_Escape);
    // The test presses and releases the modifier around the key, as a user does.
    EXPECT_EQ(control->log,
              QStringList({"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0", "KeyDown 16 1", "KeyDown 65 1",
                           "KeyPress 65", "KeyUp 65 1", "KeyUp 16 0", "KeyDown 115 0", "KeyUp 115 0",
                           "KeyDown 46 0", "KeyUp 46 0", "KeyDown 13 0", "KeyPress 13", "KeyUp 13 0",
                           "KeyDown 27 0", "KeyPress 27", "KeyUp 27 0"}));
}

TEST_F(HostInput, KeyHandlersChangeTheCallersArguments)
{
    // A number field's filter: digits pass, a letter is swallowed, "," becomes ".".
    control->KeyPress.connect([](std::int16_t& keyAscii) {
        // The argument is a reference, so the log shows what the handler leaves in it: "1" (49)
        // stays, "a" (97) becomes 0 and "," (44) becomes "." (46).
        if (keyAscii == ',')
            keyAscii = '.';
        else if (keyAscii < '0' || keyAscii > '9')
            keyAscii = 0;
    });
    control->setFocus();
    QTest::keyClicks(control, "1a,");
    EXPECT_EQ(control->log.filter("KeyPress"),
              QStringList({"KeyPress 49", "KeyPress 97 -> 0", "KeyPress 44 -> 46"}));
}

TEST_F(HostInput, AltMakesNoCharacterAndAutoRepeatNoKeyUp)
{
    control->setFocus();
    QTest::keyClick(control, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(control->log, QStringList({"KeyDown 18 4", "KeyDown 88 4", "KeyUp 88 4", "KeyUp 18 0"}));

    control->log.clear();
    // The last argument marks an auto-repeat: such a press still logs KeyDown and KeyPress, but
    // its release logs nothing, since the key is still held.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(control, &press);
    QApplication::sendEvent(control, &release);
    EXPECT_EQ(control->log, QStringList({"KeyDown 32 0", "KeyPress 32"}));
}

TEST_F(HostInput, WindowDeactivationIsNotAFocusChange)
{
    auto* other = new ProbeControl(window.get());
    other->show();
    other->setFocus(Qt::OtherFocusReason);
    control->log.clear();
    control->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(control->log, QStringList({"GotFocus", "LostFocus"}));

    other->log.clear();
    // Sent by hand, so the window system need not deactivate the window. The focus reason alone
    // tells these events from a true focus change.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(other, &out);
    QApplication::sendEvent(other, &in);
    EXPECT_TRUE(other->log.isEmpty());
}

TEST_F(HostInput, AccessKeysAreToldWithTheDeclaredCharacter)
{
    auto* focused = new ProbeControl(window.get());
    focused->show();
    focused->setFocus();
    control->log.clear();
    control->setAccessKeys("c");
    // The key goes to the focused sibling, and the host finds the control that declared it. The
    // hook gets 99, the lower-case "c" as declared; Alt+D adds no line.
    QTest::keyClick(focused, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(focused, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(control->log, QStringList({"AccessKeyPress 99"}));

    control->log.clear();
    control->setAccessKeys(QString());
    QTest::keyClick(focused, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(control->log.isEmpty());
}

TEST_F(HostInput, TheDefaultButtonHearsEnterAndTheCancelButtonEscape)
{
    auto* cancel = new ProbeControl(window.get());
    auto* textBox = new ProbeControl(window.get());
    cancel->show();
    textBox->show();
    textBox->setFocus();
    control->log.clear();
    cancel->log.clear();
    control->setDefault(true);
    cancel->setCancel(true);
    EXPECT_EQ(control->log, QStringList({"AmbientChanged DisplayAsDefault"}));
    EXPECT_TRUE(control->Ambient().displayAsDefault);

    control->log.clear();
    QTest::keyClick(textBox, Qt::Key_Return);
    QTest::keyClick(textBox, Qt::Key_Escape);
    EXPECT_EQ(control->log, QStringList({"AccessKeyPress 13"}));
    EXPECT_EQ(cancel->log, QStringList({"AccessKeyPress 27"}));
    // The host takes Enter before the focused control sees it as a KeyDown.
    EXPECT_TRUE(textBox->log.filter("KeyDown 13").isEmpty());
}

TEST_F(HostInput, OneDefaultPerWindow)
{
    auto* second = new ProbeControl(window.get());
    control->setDefault(true);
    second->setDefault(true);
    EXPECT_FALSE(control->Default());
    EXPECT_FALSE(control->Ambient().displayAsDefault);
    EXPECT_TRUE(second->Default());
    EXPECT_EQ(control->log.last(), "AmbientChanged DisplayAsDefault");
}

TEST_F(HostInput, AFocusedButtonTakesEnterItself)
{
    auto* button = new ProbeControl(window.get());
    // Marks a control that acts on Enter itself, so the key reaches it as KeyDown 13 although
    // another control is the window's default.
    button->setDefaultCancel(true);
    button->show();
    button->setFocus();
    control->setDefault(true);
    control->log.clear();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_TRUE(control->log.isEmpty());
    EXPECT_EQ(button->log.filter("KeyDown"), QStringList({"KeyDown 13 0"}));
}

// Run under AddressSanitizer: the host must not touch a control that a
// handler destroyed.
TEST_F(HostInput, AHandlerMayDestroyTheControlThatRaisedTheEvent)
{
    bool clicked = false;
    control->Click.connect([&] {
        clicked = true;
        // The control goes away while the host's handling of the release is still on the call
        // stack, so nothing after this hook may use it.
        delete control;
    });
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(clicked);

    control = new ProbeControl(window.get());
    control->show();
    bool clickedAfterDestroyingMouseUp = false;
    control->Click.connect([&] { clickedAfterDestroyingMouseUp = true; });
    // MouseUp comes before Click, so deleting the control here must also cancel the Click that
    // would have followed.
    control->MouseUp.connect([&](std::int16_t&, std::int16_t&, float&, float&) { delete control; });
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(clickedAfterDestroyingMouseUp);

    control = new ProbeControl(window.get());
    control->show();
    control->setFocus();
    control->KeyDown.connect([&](std::int16_t&, std::int16_t&) { delete control; });
    QTest::keyPress(control, Qt::Key_A); // no release: the control is gone
    EXPECT_EQ(window->findChildren<ProbeControl*>().size(), 0);
}
