// The picture control's mouse, key and drop events.
#include "page_objects/picture/ZuImage.h"

#include "platform/core/InputCodes.h"
#include "platform/host/ControlSurface.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

namespace tavimo {

namespace {

// Drop effects as the drag events carry them.
enum DropEffect : std::int32_t { EffectNone = 0, EffectCopy = 1, EffectMove = 2 };
// The State argument of OLEDragOver.
enum DragState : std::int16_t { DragEnter = 0, DragLeave = 1, DragOver = 2 };

// An action other than copy or move, such as a link, becomes EffectNone. The event is then ignored
// unless the effect changes before answer reads it.
std::int32_t effectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return EffectCopy;
    case Qt::MoveAction:
        return EffectMove;
    default:
        return EffectNone;
    }
}

// An effect that is neither none nor move is answered as a copy, so a combined value of 3 gives
// Qt::CopyAction.
void answer(QDropEvent& event, std::int32_t effect)
{
    if (effect == EffectNone) {
        event.ignore();
        return;
    }
    event.setDropAction(effect == EffectMove ? Qt::MoveAction : Qt::CopyAction);
    event.accept();
}

} // namespace

float ZuImage::toParentUnit(float pixels) const
{
    return tavimo::ControlSurface::convertPixels(pixels, parentScaleMode_);
}

void ZuImage::onMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    // The pressed buttons are kept as bits: with 1 already down, pressing 2 makes the value 3.
    buttonsPressed_ = static_cast<std::int16_t>(buttonsPressed_ | button);
    MouseDown.raise(button, shift, toParentUnit(x), toParentUnit(y));
}

void ZuImage::onMouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    MouseMove.raise(button, shift, toParentUnit(x), toParentUnit(y));
}

void ZuImage::onMouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    // A release counts only if its press was seen here, so buttonReleased_ keeps its earlier value
    // for a stray release.
    if ((buttonsPressed_ & button) != 0)
        buttonReleased_ = button;
    // Clears this button's bit alone: 3 & ~1 leaves 2. This is done before the event goes out, so
    // its handlers run with the state up to date.
    buttonsPressed_ = static_cast<std::int16_t>(buttonsPressed_ & ~button);
    MouseUp.raise(button, shift, toParentUnit(x), toParentUnit(y));
}

void ZuImage::onClick() { Click.raise(); }

// A double click arrives without a button, so the one last recorded by onMouseUp is passed on.
void ZuImage::onDblClick() { DblClick.raise(buttonReleased_); }

void ZuImage::onKeyDown(std::int16_t& keyCode, std::int16_t& shift) { KeyDown.raise(keyCode, shift); }

void ZuImage::onKeyPress(std::int16_t& keyAscii) { KeyPress.raise(keyAscii); }

void ZuImage::onKeyUp(std::int16_t& keyCode, std::int16_t& shift) { KeyUp.raise(keyCode, shift); }

void ZuImage::dragEnterEvent(QDragEnterEvent* event) { raiseDragOver(*event, DragEnter); }

void ZuImage::dragMoveEvent(QDragMoveEvent* event) { raiseDragOver(*event, DragOver); }

// Enter and move share this path because QDragEnterEvent derives from QDragMoveEvent; only the
// state tells them apart.
void ZuImage::raiseDragOver(QDragMoveEvent& event, std::int16_t state)
{
    std::int32_t effect = effectOf(event.proposedAction());
    const QPointF at = event.position();
    // When the raise returns false the event is left as it came, and answer neither accepts nor
    // ignores it.
    if (!OLEDragOver.raise(event.mimeData(), effect, tavimo::InputCodes::buttons(event.buttons()),
                           tavimo::InputCodes::shift(event.modifiers()), toParentUnit(float(at.x())),
                           toParentUnit(float(at.y())), state))
        return;
    answer(event, effect);
}

void ZuImage::dragLeaveEvent(QDragLeaveEvent* /*event*/)
{
    // The raise needs a variable for the effect, but a leave has nothing to answer, so its value
    // is not read afterwards.
    std::int32_t effect = EffectNone;
    OLEDragOver.raise(nullptr, effect, 0, 0, 0.0f, 0.0f, DragLeave);
}

void ZuImage::dropEvent(QDropEvent* event)
{
    std::int32_t effect = effectOf(event->proposedAction());
    const QPointF at = event->position();
    if (!OLEDragDrop.raise(event->mimeData(), effect, tavimo::InputCodes::buttons(event->buttons()),
                           tavimo::InputCodes::shift(event->modifiers()), toParentUnit(float(at.x())),
                           toParentUnit(float(at.y()))))
        return;
    answer(*event, effect);
}

} // namespace tavimo
