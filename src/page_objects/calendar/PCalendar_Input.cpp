// Mouse and key events for the page editor, the hit test, the selection
// frame, Refresh and the resize handling.
#include "page_objects/calendar/PCalendar.h"

#include "platform/core/InputCodes.h"
#include "platform/host/ControlSurface.h"

#include <QMouseEvent>
#include <QPointer>

namespace tavimo {

namespace {

// The mouse-button bits are reported in units of this many.
constexpr std::int16_t kDoubleClickDivisor = 16;

std::int16_t without(std::int16_t bits, std::int16_t button)
{
    return static_cast<std::int16_t>(bits & ~button);
}

std::int16_t with(std::int16_t bits, std::int16_t button) { return static_cast<std::int16_t>(bits | button); }

} // namespace

void PCalendar::Refresh()
{
    mouseScale_ = parentScaleMode();
    update();
    // A change made through the day font's object reaches every text now.
    spreadFont(cell(0), 1, CellCount, true);
    ArrangeCalendar();
}

void PCalendar::ReleaseMouseCapture() { MouseExit.raise(); }

void PCalendar::onResize()
{
    if (!Resize.raise())
        return;
    hitRect_ = rect();
    // The text layer, and with it the frame, covers the client area.
    layer_.setGeometry(rect());
}

void PCalendar::onHitTest(float x, float y, HitResult& result)
{
    if (hitRect_.contains(QPointF(x, y).toPoint()))
        result = HitResult::Hit;
}

float PCalendar::toMouseScale(float pixels) const
{
    return ControlSurface::convertPixels(pixels, mouseScale_);
}

bool PCalendar::overText(float x, float y) const
{
    const QPointF at(x, y);
    for (const auto& label : dateLabel_)
        if (label->covers(at))
            return true;
    for (const auto& label : lbl_)
        if (label->covers(at))
            return true;
    return lblMonth_->covers(at);
}

// A press on a text belongs to that text, which raises nothing for it; a
// press on the bare surface keeps the mouse there until its buttons are up.
void PCalendar::onMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    if (surfaceButtons_ == 0 && (textButtons_ != 0 || overText(x, y))) {
        textButtons_ = with(textButtons_, button);
        return;
    }
    surfaceButtons_ = with(surfaceButtons_, button);
    buttonBits_ = with(buttonBits_, button);
    float px = toMouseScale(x);
    float py = toMouseScale(y);
    MouseDown.raise(button, shift, px, py);
}

void PCalendar::onMouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    if (textButtons_ != 0 || (surfaceButtons_ == 0 && overText(x, y))) {
        Click.raise();
        return;
    }
    float px = toMouseScale(x);
    float py = toMouseScale(y);
    MouseMove.raise(button, shift, px, py);
}

void PCalendar::onMouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    lastReleaseOnText_ = (textButtons_ & button) != 0;
    if (lastReleaseOnText_) {
        textButtons_ = without(textButtons_, button);
        return;
    }
    surfaceButtons_ = without(surfaceButtons_, button);
    float px = toMouseScale(x);
    float py = toMouseScale(y);
    MouseUp.raise(button, shift, px, py);
}

void PCalendar::onClick()
{
    if (!lastReleaseOnText_)
        Click.raise();
}

void PCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto at = event->position();
    const std::int16_t button = InputCodes::button(event->button());
    doubleClickOnText_ = surfaceButtons_ == 0
        && (textButtons_ != 0 || overText(float(at.x()), float(at.y())));
    if (doubleClickOnText_)
        textButtons_ = with(textButtons_, button);
    else
        surfaceButtons_ = with(surfaceButtons_, button);
    HostControl::mouseDoubleClickEvent(event);
}

void PCalendar::onDblClick()
{
    if (!doubleClickOnText_)
        DblClick.raise(static_cast<std::int16_t>(buttonBits_ / kDoubleClickDivisor));
}

void PCalendar::onKeyDown(std::int16_t& keyCode, std::int16_t& shift) { KeyDown.raise(keyCode, shift); }

void PCalendar::onKeyPress(std::int16_t& keyAscii) { KeyPress.raise(keyAscii); }

void PCalendar::onKeyUp(std::int16_t& keyCode, std::int16_t& shift) { KeyUp.raise(keyCode, shift); }

} // namespace tavimo
