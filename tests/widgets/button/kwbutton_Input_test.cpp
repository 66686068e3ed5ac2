/*
 * Feeds mouse, key, focus and window events to a real button and checks the exact order of the
 * events it raises, along with its look, its toggle value and its hold on the pointer. The fixture
 * connects the log only after the button has been shown and focused, so nothing raised before that
 * is recorded. Tests clear the log between steps and mostly compare it whole, so that a missing,
 * extra or reordered event fails.
 */
#include "ButtonTestSupport.h"

#include "platform/core/InputCodes.h"

#include <QKeyEvent>

#include <functional>

using buttontest::ButtonWindow;
using tavimo::kwbutton;
using tavimo::PropertyBag;

namespace {

class ButtonInput : public ButtonWindow {
public:
    void SetUp() override
    {
        // The base creates the window and the button, so it has to run before the button is used.
        ButtonWindow::SetUp();
        button->setFocus(Qt::TabFocusReason);
        buttontest::logEvents(*button, log);
    }

    void key(QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Only Space carries text. The event goes straight to the button, without the shortcut
        // step that QTest's key functions run first.
        QKeyEvent event(type, k, modifiers, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(button, &event);
    }
};

} // namespace

TEST_F(ButtonInput, EventOrders)
{
    struct Case {
        const char* name;
        // The fixture comes in as an argument, so the table's lambdas need no capture.
        std::function<void(ButtonInput&)> input;
        QStringList expected;
    };
    using B = ButtonInput;
    const Case cases[] = {
        {"click inside",
         [](B& t) {
             t.press({20, 10});
             t.release({20, 10});
         },
         {"MouseDown 1 0 20 10", "Click", "MouseUp 1 0 20 10"}},
        {"release outside",
         [](B& t) {
             t.press({20, 10});
             t.release({150, 10});
         },
         {"MouseDown 1 0 20 10", "MouseUp 1 0 150 10"}},
        {"release on the last column is outside",
         [](B& t) {
             t.press({20, 10});
             // W is 100 and the button's columns run from 0 to 99, so x = 100 already misses it
             // and no Click is expected.
             t.release({W, 10});
         },
         {"MouseDown 1 0 20 10", "MouseUp 1 0 100 10"}},
        // Column 0 and row 0 belong to the button.
        {"release on column 0 and row 0",
         [](B& t) {
             t.press({20, 10});
             t.release({0, 0});
         },
         {"MouseDown 1 0 20 10", "Click", "MouseUp 1 0 0 0"}},
        {"right click",
         [](B& t) {
             // The right button raises neither MouseDown nor Click, just the MouseUp with button
             // code 2.
             t.press({20, 10}, Qt::RightButton);
             t.release({20, 10}, Qt::RightButton);
         },
         {"MouseUp 2 0 20 10"}},
        // Qt's order of a double click: press, release, double click, release.
        {"double click",
         [](B& t) {
             t.press({20, 10});
             t.release({20, 10});
             // The double click takes the place of the second press: it logs MouseDown and then
             // DblClick, and the release after it clicks once more.
             t.mouse(QEvent::MouseButtonDblClick, {20, 10}, Qt::LeftButton, Qt::LeftButton);
             t.release({20, 10});
         },
         {"MouseDown 1 0 20 10", "Click", "MouseUp 1 0 20 10", "MouseDown 1 0 20 10", "DblClick", "Click",
          "MouseUp 1 0 20 10"}},
        {"Enter", [](B& t) { QTest::keyClick(t.button, Qt::Key_Return); }, {"Click", "KeyDown 13 0"}},
        {"Space",
         [](B& t) {
             t.key(QEvent::KeyPress, Qt::Key_Space);
             // The marker splits the log, which proves that the Click comes with the release and
             // not with the press.
             t.log << "released:";
             t.key(QEvent::KeyRelease, Qt::Key_Space);
         },
         {"KeyDown 32 0", "released:", "Click", "KeyUp 32 0"}},
        // Alt+Space is the window's menu: it clicks nothing, pressed or released.
        {"Alt+Space",
         [](B& t) {
             // The press leaves no KeyDown. The release is still logged, with Alt as 4 in the
             // shift argument.
             t.key(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
             t.key(QEvent::KeyRelease, Qt::Key_Space, Qt::AltModifier);
         },
         {"KeyUp 32 4"}},
        // Only a Space that went down on the button clicks when it comes up.
        {"Space while the mouse button is held",
         [](B& t) {
             t.press({20, 10});
             // The mouse already holds the button down, so this press logs its KeyDown and nothing
             // more. The one Click belongs to the mouse release.
             t.key(QEvent::KeyPress, Qt::Key_Space);
             t.release({20, 10});
             t.key(QEvent::KeyRelease, Qt::Key_Space);
         },
         {"MouseDown 1 0 20 10", "KeyDown 32 0", "Click", "MouseUp 1 0 20 10", "KeyUp 32 0"}},
        {"other keys", [](B& t) { QTest::keyClick(t.button, Qt::Key_A); }, {"KeyDown 65 0"}},
        {"access key", [](B& t) { QTest::keyClick(t.window.get(), Qt::Key_C, Qt::AltModifier); }, {"Click"}},
        {"disabled",
         [](B& t) {
             // Pointer, Enter, Space and access key are all tried, and each has to stay silent.
             t.button->setEnabled(false);
             t.moveTo({20, 10});
             t.press({20, 10});
             t.release({20, 10});
             QTest::keyClick(t.button, Qt::Key_Return);
             t.key(QEvent::KeyPress, Qt::Key_Space);
             t.key(QEvent::KeyRelease, Qt::Key_Space);
             QTest::keyClick(t.window.get(), Qt::Key_C, Qt::AltModifier);
         },
         {}},
    };
    // The cases share one button, so each has to start from an empty log and an enabled, focused
    // button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.input(*this);
        EXPECT_EQ(log, c.expected);
        // Disabling a widget takes its focus away, and setFocus does nothing on a disabled one, so
        // enabling comes first.
        button->setEnabled(true);
        button->setFocus(Qt::TabFocusReason);
    }
}

TEST_F(ButtonInput, MovingInAndOutRaisesEnterAfterTheMoveAndLeaveOnce)
{
    moveTo({20, 10});
    EXPECT_EQ(log, QStringList({"MouseMove 0 0 20 10", "MouseEnter"}));
    EXPECT_EQ(button->State(), kwbutton::StateHot);
    moveTo({21, 10});
    // Two entries were there before; the second move adds its own MouseMove but no second
    // MouseEnter.
    EXPECT_EQ(log.size(), 3);

    log.clear();
    // The real pointer is not moved by these tests, so the leave is sent by hand.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(log, QStringList({"MouseLeave"}));
    EXPECT_EQ(button->State(), kwbutton::StateNormal);

    // Dragging out with the button held: one leave, the normal look, and no
    // click at the release outside; back in, the pressed look again.
    moveTo({20, 10});
    press({20, 10});
    EXPECT_EQ(button->State(), kwbutton::StatePressed);
    log.clear();
    // x = 150 is beyond the button's 100 pixels, yet the event still goes to the button, as Qt
    // delivers moves while a mouse button is held. The button has to notice the crossing from the
    // position, and it tells of the leave before the move.
    moveTo({150, 10}, Qt::LeftButton);
    moveTo({160, 12}, Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"MouseLeave", "MouseMove 1 0 150 10", "MouseMove 1 0 160 12"}));
    EXPECT_EQ(button->State(), kwbutton::StateNormal);
    EXPECT_FALSE(button->IsOver());
    moveTo({30, 10}, Qt::LeftButton);
    moveTo({31, 10}, Qt::LeftButton);
    EXPECT_EQ(button->State(), kwbutton::StatePressed);
    log.clear();
    moveTo({150, 10}, Qt::LeftButton);
    release({150, 10});
    QApplication::sendEvent(button, &leave); // Qt tells of the leave after the release
    // The late leave adds no second MouseLeave, because the move to x = 150 has already raised
    // one.
    EXPECT_EQ(log, QStringList({"MouseLeave", "MouseMove 1 0 150 10", "MouseUp 1 0 150 10"}));
}

// The leave arrives between the press and the release of Space and is swallowed: no MouseLeave, no
// change of look. It shows only afterwards, when the button turns normal instead of hot.
TEST_F(ButtonInput, WhileSpaceIsHeldALeaveChangesNothing)
{
    moveTo({20, 10});
    key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(button->State(), kwbutton::StatePressed);
    log.clear();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(button->State(), kwbutton::StatePressed);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(log, QStringList({"Click", "KeyUp 32 0"}));
    EXPECT_EQ(button->State(), kwbutton::StateNormal); // the pointer is no longer over it
}

TEST_F(ButtonInput, ADisabledButtonStillTellsOfTheLeaveAndKeepsItsLook)
{
    moveTo({20, 10});
    button->setEnabled(false);
    // Read after disabling, so the check holds the button to whatever look it has then, not to a
    // particular one.
    const auto state = button->State();
    log.clear();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(log, QStringList({"MouseLeave"}));
    EXPECT_EQ(button->State(), state);
}

// Space holds the pointer while it is down and gives it back when it comes
// up, so the next click elsewhere reaches what it was aimed at.
TEST_F(ButtonInput, SpaceGivesThePointerBackWhenReleased)
{
    // The first button covers rows 10 to 34 of the window, so this one at row 100 does not overlap
    // it.
    auto* other = place(PropertyBag{{"Caption", "Other"}}, {10, 100});
    QStringList otherLog;
    buttontest::logEvents(*other, otherLog);
    button->setFocus(Qt::TabFocusReason);

    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(QWidget::mouseGrabber(), button);
    QTest::keyRelease(button, Qt::Key_Space);

    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(otherLog.contains("Click"));

    // Focus moving away while Space is down gives it back too.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyPress(button, Qt::Key_Space);
    // Without a grab at this point the check after the focus change would prove nothing.
    ASSERT_EQ(QWidget::mouseGrabber(), button);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(ButtonInput, TogglesFlipBeforeClickAndKeepTheirValueForMouseUp)
{
    button->setCheckBoxMode(true);
    std::vector<bool> seenAtClick;
    std::vector<bool> seenAtMouseUp;
    // These handlers sample the value at the moment of each event, not after the whole click.
    button->Click.connect([&] { seenAtClick.push_back(button->Value()); });
    button->MouseUp.connect(
        [&](std::int16_t&, std::int16_t&, float&, float&) { seenAtMouseUp.push_back(button->Value()); });
    // Two clicks take the value from false to true and back. Both events already see the new
    // value, so each list reads true, false.
    for (int i = 0; i < 2; ++i) {
        press({20, 10});
        release({20, 10});
    }
    EXPECT_EQ(seenAtClick, (std::vector<bool>{true, false}));
    EXPECT_EQ(seenAtMouseUp, (std::vector<bool>{true, false}));

    // Space flips on the press, once however long it is held, and clicks on
    // the release.
    seenAtClick.clear();
    key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(button->Value());
    // The last argument marks the press as an auto-repeat, as a held key sends it.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(button, &repeat);
    EXPECT_TRUE(button->Value());
    EXPECT_TRUE(seenAtClick.empty());
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(seenAtClick, (std::vector<bool>{true}));

    // Enter clicks without flipping; the access key flips.
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_TRUE(button->Value());
    QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(button->Value());
    // Three clicks since the list was cleared: Space, Enter and the access key.
    EXPECT_EQ(seenAtClick.size(), 3u);

    // A write from code raises nothing.
    log.clear();
    // The access key left the value false, so writing true is a real change.
    button->setValue(true);
    EXPECT_TRUE(button->Value());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ButtonInput, ADefaultToggleIgnoresEnterAndEscapeFromTheWindow)
{
    // The focus sits on a plain widget, so Enter and Escape can reach the button only through its
    // default and cancel roles. That is also why the first log has a Click but no KeyDown.
    auto* field = new QWidget(window.get());
    field->setFocusPolicy(Qt::StrongFocus);
    field->show();
    button->setDefault(true);
    field->setFocus(Qt::TabFocusReason);
    log.clear();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"Click"})); // a plain default button clicks

    button->setCheckBoxMode(true);
    button->setCancel(true);
    log.clear();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(button->Value());
}

// Both buttons could claim Enter, one by focus and one as the default. A log on each shows that
// only the focused one clicks.
TEST_F(ButtonInput, AFocusedButtonTakesEnterBeforeTheWindowsDefaultButton)
{
    auto* ok = place(PropertyBag{{"Caption", "OK"}}, {10, 100});
    QStringList okLog;
    buttontest::logEvents(*ok, okLog);
    ok->setDefault(true);
    button->setFocus(Qt::TabFocusReason);
    log.clear();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"Click", "KeyDown 13 0"}));
    EXPECT_TRUE(okLog.isEmpty());
}

TEST_F(ButtonInput, DeactivatingTheWindowClearsThePressedLookAndTheFocus)
{
    moveTo({20, 10});
    press({20, 10});
    ASSERT_EQ(button->State(), kwbutton::StatePressed);
    ASSERT_TRUE(button->ParentActive());

    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    // Activation arrives asynchronously, so the button's state is read only after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(button->ParentActive());
    EXPECT_EQ(button->State(), kwbutton::StateNormal);
    // Ends the press that began before the window lost its activation.
    release({20, 10});

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(button->ParentActive());
}

// Run under AddressSanitizer: a dialog closes itself in Click.
TEST_F(ButtonInput, AHandlerMayDestroyTheButton)
{
    // Deletes the button in the middle of its own mouse release. Click is logged, but the MouseUp
    // that otherwise follows must not come, since there is no button left to raise it.
    button->Click.connect([&] {
        delete button;
        button = nullptr;
    });
    press({20, 10});
    release({20, 10});
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(log, QStringList({"MouseDown 1 0 20 10", "Click"}));

    // A new button for the keyboard path, deleted during the Space release. It has no log, so the
    // cleared pointer alone shows that the handler ran.
    button = place(PropertyBag{});
    button->setFocus(Qt::TabFocusReason);
    button->Click.connect([&] {
        delete button;
        button = nullptr;
    });
    key(QEvent::KeyPress, Qt::Key_Space);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(button, nullptr);
}
