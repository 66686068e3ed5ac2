/*
 * Catches the mouse for an editing aid and raises it again as events measured from the aid's own
 * corner. Presses and releases also maintain the button mask behind isPressed(), which PageOverlay
 * consults before hiding the target.
 */
#include "editor/PageAidTarget.h"

#include "platform/host/ControlSurface.h"

namespace tavimo {

PageAidTarget::PageAidTarget(QWidget* parent) : HostControl(parent)
{
    surface().setScaleMode(ControlSurface::ScaleTwips);
    // See-through, so that the hit test decides where the target is.
    surface().setBackStyle(ControlSurface::Transparent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The keys stay with the object that has them.
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void PageAidTarget::paintEvent(QPaintEvent* /*event*/) { }

void PageAidTarget::onHitTest(float x, float y, HitResult& result)
{
    // Without a test every point is a hit; on a miss the result stays as the caller set it.
    if (!hitTest_ || hitTest_(x, y))
        result = HitResult::Hit;
}

void PageAidTarget::onMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    // Recorded before the event is raised, so a handler that hides the aid already finds the
    // target pressed.
    pressed_ = static_cast<std::int16_t>(pressed_ | button);
    static_cast<void>(MouseDown.raise(button, shift, x - float(origin_.x()), y - float(origin_.y())));
}

void PageAidTarget::onMouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    static_cast<void>(MouseMove.raise(button, shift, x - float(origin_.x()), y - float(origin_.y())));
}

void PageAidTarget::onMouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    // Clears only the released button: with 1 and 2 down the mask is 3, and releasing 1 leaves 2,
    // still pressed.
    pressed_ = static_cast<std::int16_t>(pressed_ & ~button);
    static_cast<void>(MouseUp.raise(button, shift, x - float(origin_.x()), y - float(origin_.y())));
}

void PageAidTarget::onDblClick() { static_cast<void>(DblClick.raise()); }

} // namespace tavimo
