// The plain-text control's life cycle, members and events.
#include "page_objects/plain_text/LabelAngle.h"

#include "platform/core/Twips.h"
#include "platform/gui/StdFont.h"

#include <cmath>

namespace tavimo {

namespace {

// Each call makes a new object, so no two controls share their starting font.
std::shared_ptr<StdFont> creationFont()
{
    FontDescription description;
    description.name = QStringLiteral("Arial");
    return StdFont::create(description);
}

} // namespace

LabelAngle::LabelAngle(QWidget* parent) : HostControl(parent), font_(creationFont())
{
    surface().setScaleMode(ControlSurface::ScaleTwips);
    surface().setAutoRedraw(true);
}

LabelAngle::~LabelAngle() = default;

// Fields are assigned directly rather than through the setters, which would announce a change and
// repaint for each of them.
void LabelAngle::onInitProperties()
{
    // ColorStyle keeps what it holds.
    angle_ = 90.0f;
    caption_ = Ambient().displayName;
    autoSize_ = true;
    backColor_ = ButtonFace;
    foreColor_ = 0;
    storedEnabled_ = true;
    backStyle_ = 0;
    borderStyle_ = 0;
    posX_ = 100;
    posY_ = 1000;
    font_ = creationFont();
    // The surface works on its own copy: the paint copies attributes into
    // it, which must not reach an object a caller holds.
    surface().setFont(font_->clone());
}

// The common end of the setters that affect the drawing. The new value has to be stored before the
// call, because the text is repainted here.
void LabelAngle::changed(const char* member)
{
    PropertyChanged(QLatin1String(member));
    PaintRotated();
}

void LabelAngle::setAngle(float degrees)
{
    angle_ = degrees;
    changed("Angle");
}

void LabelAngle::setCaption(const QString& caption)
{
    caption_ = caption;
    changed("Caption");
}

void LabelAngle::setAutoSize(bool on)
{
    autoSize_ = on;
    changed("AutoSize");
}

void LabelAngle::setColorStyle(std::int32_t style)
{
    colorStyle_ = style;
    changed("ColorStyle");
}

void LabelAngle::setBackColor(std::uint32_t oleColor)
{
    backColor_ = oleColor;
    // The surface keeps a colour of its own, so it is updated along with the field and before
    // changed repaints.
    surface().setBackColor(oleColor);
    changed("BackColor");
}

void LabelAngle::setForeColor(std::uint32_t oleColor)
{
    foreColor_ = oleColor;
    surface().setForeColor(oleColor);
    changed("ForeColor");
}

// The base class holds the state. Unlike most setters here, this one announces the change without
// repainting the text itself.
void LabelAngle::setEnabled(bool on)
{
    HostControl::setEnabled(on);
    PropertyChanged(QStringLiteral("Enabled"));
}

void LabelAngle::setFont(std::shared_ptr<StdFont> font)
{
    // The caller's font object is kept, not a copy, and the surface is not given it here.
    font_ = std::move(font);
    changed("Font");
}

void LabelAngle::setBackStyle(std::int32_t style)
{
    backStyle_ = style;
    changed("BackStyle");
}

void LabelAngle::setBorderStyle(std::int32_t style)
{
    borderStyle_ = style;
    changed("BorderStyle");
}

void LabelAngle::setPosX(std::int32_t twips)
{
    posX_ = twips;
    changed("PosX");
}

void LabelAngle::setPosY(float twips)
{
    // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    const double whole = std::nearbyint(static_cast<double>(twips));
    // The test is written as a negated range so that NaN fails it too. Converting such a value to
    // an integer would be undefined; it is ignored instead, with no notification.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0))
        return;
    posY_ = static_cast<std::int32_t>(whole);
    changed("PosY");
}

// Clears the drawing but not the caption, which returns with the next PaintRotated.
void LabelAngle::Cls()
{
    surface().Cls();
    update();
}

void LabelAngle::setMousePointer(std::int16_t code)
{
    static_cast<void>(surface().setMousePointer(code));
    // The pointer is not part of the drawing, so the change is announced without a repaint.
    PropertyChanged(QStringLiteral("MousePointer"));
}

void LabelAngle::setMouseIcon(const StdPicture& icon)
{
    mouseIcon_ = icon;
    surface().setMouseIcon(icon.image());
    PropertyChanged(QStringLiteral("MouseIcon"));
}

void LabelAngle::Refresh()
{
    PaintRotated();
    update();
}

void LabelAngle::onLayoutReleased()
{
    // Only a paint that was put off is made up for; without one the existing drawing stays.
    if (paintPending_)
        PaintRotated();
}

void LabelAngle::onResize()
{
    // When raise returns false the method stops, and the text is not repainted for the new size.
    if (!Resize.raise())
        return;
    PaintRotated();
}

void LabelAngle::onAmbientChanged(const QString& name)
{
    // Only the container's two colours can affect the drawing; other ambient changes are ignored.
    if (name != QLatin1String("BackColor") && name != QLatin1String("ForeColor"))
        return;
    // Own colours on an opaque back show nothing of the container's.
    if (colorStyle_ == 0 && backStyle_ != 0)
        return;
    PaintRotated();
}

// Moves the origin from the control's edge to the inside of its border. With an inset of 2 pixels
// and 15 twips to a pixel, 100 becomes 70; a point on the border gives a negative value.
float LabelAngle::clientX(float x) const { return x - static_cast<float>(borderInset() * TwipsPerPixel); }

float LabelAngle::clientY(float y) const { return y - static_cast<float>(borderInset() * TwipsPerPixel); }

void LabelAngle::onMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    // Handlers receive positions measured from inside the border, as in the other two mouse
    // events.
    float cx = clientX(x);
    float cy = clientY(y);
    static_cast<void>(MouseDown.raise(button, shift, cx, cy));
}

void LabelAngle::onMouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    float cx = clientX(x);
    float cy = clientY(y);
    static_cast<void>(MouseMove.raise(button, shift, cx, cy));
}

void LabelAngle::onMouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    float cx = clientX(x);
    float cy = clientY(y);
    static_cast<void>(MouseUp.raise(button, shift, cx, cy));
}

void LabelAngle::onDblClick() { static_cast<void>(DblClick.raise()); }

// Both parameters are the caller's own variables and are handed on without a local copy, unlike
// the mouse coordinates.
void LabelAngle::onKeyDown(std::int16_t& keyCode, std::int16_t& shift)
{
    static_cast<void>(KeyDown.raise(keyCode, shift));
}

void LabelAngle::onKeyPress(std::int16_t& keyAscii) { static_cast<void>(KeyPress.raise(keyAscii)); }

void LabelAngle::onKeyUp(std::int16_t& keyCode, std::int16_t& shift)
{
    static_cast<void>(KeyUp.raise(keyCode, shift));
}

} // namespace tavimo
