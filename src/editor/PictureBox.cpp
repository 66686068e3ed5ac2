/*
 * Passes colour, picture and drawing calls to the box's ControlSurface and turns the host's input
 * callbacks into events. A new colour or picture goes to the surface first; then a repaint is
 * requested and the property reported by name. The overrides ignore the result of raise().
 */
#include "editor/PictureBox.h"

#include "platform/core/Twips.h"

namespace tavimo {

PictureBox::PictureBox(QWidget* parent) : HostControl(parent)
{
    surface().setScaleMode(ControlSurface::ScaleTwips);
    surface().setAutoRedraw(true);
    setFocusPolicy(Qt::ClickFocus);
}

void PictureBox::setBackColor(std::uint32_t oleColor)
{
    surface().setBackColor(oleColor);
    // Setting the colour wipes the drawing too, so callers draw again afterwards.
    surface().Cls();
    update();
    PropertyChanged(QStringLiteral("BackColor"));
}

void PictureBox::setPicture(const QImage& picture)
{
    surface().setPicture(picture);
    fitPicture();
    update();
    PropertyChanged(QStringLiteral("Picture"));
}

void PictureBox::setAutoSize(bool on)
{
    autoSize_ = on;
    // Turning it off keeps the present size, as fitPicture() then does nothing.
    fitPicture();
}

void PictureBox::Cls()
{
    surface().Cls();
    update();
}

void PictureBox::fitPicture()
{
    // A null picture leaves the size alone.
    if (autoSize_ && !Picture().isNull())
        Move(Left(), Top(), pixelsToTwips(Picture().width()), pixelsToTwips(Picture().height()));
}

void PictureBox::onResize() { static_cast<void>(Resize.raise()); }

void PictureBox::onMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    static_cast<void>(MouseDown.raise(button, shift, x, y));
}

void PictureBox::onMouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    static_cast<void>(MouseMove.raise(button, shift, x, y));
}

void PictureBox::onMouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    static_cast<void>(MouseUp.raise(button, shift, x, y));
}

void PictureBox::onClick() { static_cast<void>(Click.raise()); }

void PictureBox::onDblClick() { static_cast<void>(DblClick.raise()); }

void PictureBox::onKeyDown(std::int16_t& keyCode, std::int16_t& shift)
{
    // Both go by reference, so a handler can change the caller's values.
    static_cast<void>(KeyDown.raise(keyCode, shift));
}

} // namespace tavimo
