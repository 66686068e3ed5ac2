#include "widgets/button/kwbutton.h"

#include "platform/core/InputCodes.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>

#include <cmath>

namespace tavimo {

void kwbutton::showHandPointer()
{
    if (handPointer_ && handCursorLoaded_)
        setCursor(Qt::PointingHandCursor);
}

// Column 0 and row 0 are inside: the button starts there.
bool kwbutton::insideClient(float x, float y) const
{
    return x >= 0.0f && y >= 0.0f && x < static_cast<float>(width()) && y < static_cast<float>(height());
}

void kwbutton::onMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    lastButton_ = button;
    lastShift_ = shift;
    lastX_ = x;
    lastY_ = y;
    showHandPointer();
    if (button != InputCodes::LeftButton)
        return;
    hasFocus_ = true;
    leftDown_ = true;
    if (isOver_)
        state_ = StatePressed;
    DrawButton();
    static_cast<void>(MouseDown.raise(button, shift, x, y));
}

void kwbutton::onMouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    showHandPointer();
    if (button == InputCodes::LeftButton) {
        leftDown_ = false;
        if (insideClient(x, y)) {
            // A plain button keeps its pressed look until the next move.
            if (checkBoxMode_)
                value_ = !value_;
            DrawButton();
            if (!Click.raise())
                return;
        }
    }
    static_cast<void>(MouseUp.raise(button, shift, x, y));
}

void kwbutton::onMouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    // While a button is held the moves keep coming from outside: the pointer
    // left once, and the button looks normal until it comes back.
    const bool inside = insideClient(x, y)
        && (mask().isEmpty()
            || mask().contains(QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)))));
    if (!inside && isOver_ && !hoverLeave())
        return;
    if (isOver_) {
        showHandPointer();
        if (leftDown_)
            state_ = StatePressed;
        else if (!spaceDown_)
            state_ = StateHot;
        DrawButton();
    }
    if (!MouseMove.raise(button, shift, x, y))
        return;
    if (inside && !isOver_)
        static_cast<void>(hoverEnter());
}

void kwbutton::onDblClick()
{
    if (lastButton_ != InputCodes::LeftButton)
        return;
    // The press that makes the double click holds the pointer already.
    state_ = StatePressed;
    DrawButton();
    const QPointer<kwbutton> self(this);
    onMouseDown(lastButton_, lastShift_, lastX_, lastY_);
    if (self)
        static_cast<void>(DblClick.raise());
}

bool kwbutton::hoverEnter()
{
    isOver_ = true;
    if (!spaceDown_)
        state_ = StateHot;
    DrawButton();
    return MouseEnter.raise();
}

bool kwbutton::hoverLeave()
{
    isOver_ = false;
    if (spaceDown_)
        return true;
    if (Enabled())
        state_ = StateNormal;
    DrawButton();
    return MouseLeave.raise();
}

void kwbutton::leaveEvent(QEvent* event)
{
    HostControl::leaveEvent(event);
    // A leave follows an enter; the move that found the pointer outside
    // may have told it already.
    if (isOver_)
        static_cast<void>(hoverLeave());
}

void kwbutton::onKeyDown(std::int16_t& keyCode, std::int16_t& shift)
{
    if (keyCode == InputCodes::KeyReturn) {
        if (!Click.raise())
            return;
    } else if (keyCode == InputCodes::KeySpace) {
        if (!leftDown_) {
            if (shift == InputCodes::AltMask)
                return;
            // A held key repeats its press: the toggle flips once.
            if (!spaceDown_ && checkBoxMode_)
                value_ = !value_;
            spaceDown_ = true;
            if (!checkBoxMode_) {
                state_ = StatePressed;
                DrawButton();
            }
        }
        takeSpaceCapture();
    }
    static_cast<void>(KeyDown.raise(keyCode, shift));
}

void kwbutton::onKeyUp(std::int16_t& keyCode, std::int16_t& shift)
{
    if (keyCode != InputCodes::KeySpace)
        return;
    releaseSpaceCapture();
    if (isOver_ && leftDown_) {
        state_ = StatePressed;
        DrawButton();
    } else {
        state_ = isOver_ ? StateHot : StateNormal;
        DrawButton();
        // Only a Space that went down here clicks.
        if (spaceDown_ && !Click.raise())
            return;
    }
    if (!KeyUp.raise(keyCode, shift))
        return;
    spaceDown_ = false;
    leftDown_ = false;
}

void kwbutton::takeSpaceCapture()
{
    grabMouse();
    spaceCapture_ = true;
}

void kwbutton::releaseSpaceCapture()
{
    if (!spaceCapture_)
        return;
    spaceCapture_ = false;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void kwbutton::onAccessKeyPress(std::int16_t keyAscii)
{
    if (!Enabled())
        return;
    if (spaceDown_) {
        spaceDown_ = false;
        leftDown_ = false;
    }
    if (checkBoxMode_) {
        if (keyAscii == InputCodes::KeyReturn || keyAscii == InputCodes::KeyEscape)
            return;
        const bool wasChecked = value_;
        value_ = !value_;
        if (wasChecked)
            state_ = StateNormal;
        DrawButton();
    }
    // The new look shows before the handlers run.
    repaint();
    static_cast<void>(Click.raise());
}

void kwbutton::onGotFocus()
{
    hasFocus_ = true;
    if (isOver_)
        state_ = StateHot;
    else if (!leftDown_)
        state_ = StateNormal;
    // A button reached with Tab shows its focus frame now, not at the next
    // move of the pointer over it.
    DrawButton();
}

void kwbutton::onLostFocus()
{
    hasFocus_ = false;
    leftDown_ = false;
    spaceDown_ = false;
    releaseSpaceCapture();
    state_ = parentActive_ && isOver_ ? StateHot : StateNormal;
    DrawButton();
}

void kwbutton::focusInEvent(QFocusEvent* event)
{
    HostControl::focusInEvent(event);
    // The window gives the focus back to the button that had it when it is
    // activated again; that is no GotFocus, but the focus frame returns.
    if (event->reason() == Qt::ActiveWindowFocusReason && !hasFocus_) {
        hasFocus_ = true;
        DrawButton();
    }
}

void kwbutton::changeEvent(QEvent* event)
{
    HostControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        DrawButton();
}

bool kwbutton::event(QEvent* event)
{
    // The window hands its activation to its visible children as these.
    if (event->type() == QEvent::WindowActivate)
        activationChanged(true);
    else if (event->type() == QEvent::WindowDeactivate)
        activationChanged(false);
    return HostControl::event(event);
}

void kwbutton::activationChanged(bool active)
{
    if (active) {
        parentActive_ = true;
        state_ = StateNormal;
    } else {
        leftDown_ = false;
        spaceDown_ = false;
        hasFocus_ = false;
        parentActive_ = false;
        state_ = StateNormal;
        releaseSpaceCapture();
    }
    DrawButton();
}

void kwbutton::onShow()
{
    // A button shown on a window that is already active learns it here.
    parentActive_ = isActiveWindow();
    DrawButton();
}

void kwbutton::onAmbientChanged(const QString& name)
{
    isDefault_ = Ambient().displayAsDefault;
    if (Enabled() && !isOver_
        && (name == QLatin1String("DisplayAsDefault") || name == QLatin1String("BackColor")))
        DrawButton();
}

void kwbutton::onTerminate() { releaseSpaceCapture(); }

} // namespace tavimo
