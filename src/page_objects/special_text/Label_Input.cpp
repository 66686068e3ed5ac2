// The special text's mouse and key events, raised from its surface's own.
#include "page_objects/special_text/Label.h"

#include "platform/host/ControlSurface.h"

namespace tavimo {

// Hands mouse and key input on as the control's events without keeping state, passing mouse
// positions through toParentUnit, which asks for the parent's scale mode at each call.
float Label::toParentUnit(float pixels) const
{
    return ControlSurface::convertPixels(pixels, parentScaleMode());
}

void Label::onMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    MouseDown.raise(button, shift, toParentUnit(x), toParentUnit(y));
}

void Label::onMouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    MouseMove.raise(button, shift, toParentUnit(x), toParentUnit(y));
}

void Label::onMouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    MouseUp.raise(button, shift, toParentUnit(x), toParentUnit(y));
}

void Label::onClick() { Click.raise(); }

void Label::onDblClick() { DblClick.raise(); }

// Both arguments go on by reference, so a handler that changes keyCode or shift changes the
// caller's variables; the mouse events hand out copies.
void Label::onKeyDown(std::int16_t& keyCode, std::int16_t& shift) { KeyDown.raise(keyCode, shift); }

void Label::onKeyPress(std::int16_t& keyAscii) { KeyPress.raise(keyAscii); }

void Label::onKeyUp(std::int16_t& keyCode, std::int16_t& shift) { KeyUp.raise(keyCode, shift); }

} // namespace tavimo
