/*
 * Wraps one ShapeItem as a control that can be placed on a container, stored in a property bag and
 * clicked. Shape properties are forwarded to shape1_, and changed() turns an accepted value into a
 * repaint and a change report; the colour behind the shape and the pointer belong to the surface
 * instead. The shape learns its size from fitShape(), which has to run before onPaint() and
 * onHitTest() have an area to work with. Input callbacks are passed on as the control's events.
 */
#include "page_objects/shape/ZuShape.h"

#include "platform/core/Twips.h"
#include "platform/gui/PropertyBag.h"

#include <QPainter>
#include <QPointer>

namespace tavimo {

namespace {

// These defaults serve both reading and writing the properties, which keeps the two in agreement.
constexpr std::uint32_t ButtonFace = 0x8000000F;
constexpr std::uint32_t WindowText = 0x80000008;
constexpr std::uint32_t WindowBack = 0x80000005;

} // namespace

ZuShape::ZuShape(QWidget* parent) : HostControl(parent)
{
    // Coordinates are in twips from here on, while the shape works in pixels; onHitTest() converts
    // between them.
    surface().setScaleMode(ControlSurface::ScaleTwips);
    // Holds until setBGColor() or onReadProperties() replaces it.
    surface().setBackColor(0x0000FF);
    surface().setBackStyle(ControlSurface::Opaque);
}

// The common end of the shape's setters. With taken false the value was refused, so there is
// neither a repaint nor a report. The member text is the property name that listeners receive.
void ZuShape::changed(const char* member, bool taken)
{
    if (!taken)
        return;
    update();
    PropertyChanged(QLatin1String(member));
}

void ZuShape::setBackColor(std::uint32_t oleColor)
{
    shape1_.setBackColor(oleColor);
    changed("BackColor", true);
}

// The surface follows only when the shape accepts the style, so a refused code leaves both as they
// were.
void ZuShape::setBackStyle(std::int16_t style)
{
    const bool taken = shape1_.setBackStyle(style);
    if (taken)
        surface().setBackStyle(style);
    changed("BackStyle", taken);
}

// The shape's setter runs first, as the argument, and its answer decides whether anything is
// repainted and reported.
void ZuShape::setBorderStyle(std::int16_t style) { changed("BorderStyle", shape1_.setBorderStyle(style)); }

void ZuShape::Refresh() { update(); }

void ZuShape::setBorderColor(std::uint32_t oleColor)
{
    shape1_.setBorderColor(oleColor);
    changed("BorderColor", true);
}

// Sets the flag of the control itself; the shape has no enabled state and looks the same either
// way.
void ZuShape::setEnabled(bool on)
{
    HostControl::setEnabled(on);
    PropertyChanged(QStringLiteral("Enabled"));
}

void ZuShape::setBorderWidth(std::int16_t pixels)
{
    // The shape refuses widths out of its range; the change is reported
    // all the same.
    static_cast<void>(shape1_.setBorderWidth(pixels));
    changed("BorderWidth", true);
}

void ZuShape::setDrawMode(std::int16_t mode) { changed("DrawMode", shape1_.setDrawMode(mode)); }

void ZuShape::setFillColor(std::uint32_t oleColor)
{
    shape1_.setFillColor(oleColor);
    changed("FillColor", true);
}

void ZuShape::setFillStyle(std::int16_t style) { changed("FillStyle", shape1_.setFillStyle(style)); }

void ZuShape::setShape(std::int16_t kind) { changed("Shape", shape1_.setShape(kind)); }

// This is the surface's colour behind the shape, not the shape's own BackColor. It is reported
// directly, without going through changed().
void ZuShape::setBGColor(std::uint32_t oleColor)
{
    surface().setBackColor(oleColor);
    PropertyChanged(QStringLiteral("BGColor"));
}

// The surface's answer is dropped, so the change is reported even for a code it does not accept.
void ZuShape::setMousePointer(std::int16_t code)
{
    static_cast<void>(surface().setMousePointer(code));
    PropertyChanged(QStringLiteral("MousePointer"));
}

// The picture is kept for the property's getter, while the surface works with its image.
void ZuShape::setMouseIcon(const StdPicture& icon)
{
    mouseIcon_ = icon;
    surface().setMouseIcon(icon.image());
    PropertyChanged(QStringLiteral("MouseIcon"));
}

void ZuShape::onReadProperties(const PropertyBag& bag)
{
    // Handlers run before anything is read. When raise() answers false, the method ends without
    // touching a member again.
    if (!ReadProperties.raise(bag))
        return;
    // Values Shape1 refuses leave what it holds. The control's own back
    // style is not read: a hollow stored shape keeps its opaque back.
    shape1_.setBackColor(bag.readColor("BackColor", ButtonFace));
    // A record without this key gives 0, a transparent back, although a new ShapeItem starts with
    // 1. The setter's answer is dropped here and below because a refused value needs no further
    // handling.
    static_cast<void>(shape1_.setBackStyle(bag.readInteger("BackStyle", 0)));
    static_cast<void>(shape1_.setBorderStyle(bag.readInteger("BorderStyle", 1)));
    shape1_.setBorderColor(bag.readColor("BorderColor", WindowText));
    // A stored width of 0, for example, is refused and the shape keeps the width it had.
    static_cast<void>(shape1_.setBorderWidth(bag.readInteger("BorderWidth", 1)));
    static_cast<void>(shape1_.setDrawMode(bag.readInteger("DrawMode", ShapeItem::CopyPen)));
    shape1_.setFillColor(bag.readColor("FillColor", 0));
    static_cast<void>(shape1_.setFillStyle(bag.readInteger("FillStyle", 1)));
    static_cast<void>(shape1_.setShape(bag.readInteger("Shape", ShapeItem::Rectangle)));
    surface().setBackColor(bag.readColor("BGColor", WindowBack));
    update();
}

// The defaults must match those in onReadProperties(), key by key. As there, a false answer from
// raise() ends the method, and nothing is written.
void ZuShape::onWriteProperties(PropertyBag& bag)
{
    if (!WriteProperties.raise(bag))
        return;
    bag.writeProperty(QStringLiteral("BackColor"), shape1_.BackColor(), ButtonFace);
    bag.writeProperty(QStringLiteral("BackStyle"), shape1_.BackStyle(), std::int16_t{0});
    bag.writeProperty(QStringLiteral("BorderStyle"), shape1_.BorderStyle(), std::int16_t{1});
    bag.writeProperty(QStringLiteral("BorderColor"), shape1_.BorderColor(), WindowText);
    bag.writeProperty(QStringLiteral("BorderWidth"), shape1_.BorderWidth(), std::int16_t{1});
    bag.writeProperty(QStringLiteral("DrawMode"), shape1_.DrawMode(), ShapeItem::CopyPen);
    bag.writeProperty(QStringLiteral("FillColor"), shape1_.FillColor(), std::uint32_t{0});
    bag.writeProperty(QStringLiteral("FillStyle"), shape1_.FillStyle(), std::int16_t{1});
    bag.writeProperty(QStringLiteral("Shape"), shape1_.Shape(), std::int16_t{ShapeItem::Rectangle});
    bag.writeProperty(QStringLiteral("BGColor"), surface().BackColor(), WindowBack);
}

// Gives the shape the whole widget, in pixels. Square kinds are centred in that box later, by
// outlineRect(), so nothing needs adjusting here.
void ZuShape::fitShape()
{
    shape1_.setSize(size());
    update();
}

// Handlers run first and the size is read afterwards, so the shape fits whatever size they leave.
// If raise() answers false, the control is not touched again.
void ZuShape::onResize()
{
    if (!Resize.raise())
        return;
    fitShape();
}

// Gaining the focus fits the shape to the current size again, without raising Resize.
void ZuShape::onGotFocus() { fitShape(); }

void ZuShape::onPaint(QPainter& painter) { shape1_.paint(painter); }

// Sets the result only for a hit; otherwise it stays as the caller passed it in. At 15 twips to
// the pixel, x = 150 is tested at 10.5, the middle of pixel 10, which avoids points that lie
// exactly on a pixel's edge.
void ZuShape::onHitTest(float x, float y, HitResult& result)
{
    // x and y are twips; test the middle of the pixel they name.
    const QPointF pixel(static_cast<double>(x) / TwipsPerPixel + 0.5,
                        static_cast<double>(y) / TwipsPerPixel + 0.5);
    if (shape1_.contains(pixel))
        result = HitResult::Hit;
}

// Nothing follows the raise in this and the other input callbacks, so its answer can be dropped.
void ZuShape::onMouseDown(std::int16_t button, std::int16_t shift, float x, float y)
{
    static_cast<void>(MouseDown.raise(button, shift, x, y));
}

void ZuShape::onMouseMove(std::int16_t button, std::int16_t shift, float x, float y)
{
    static_cast<void>(MouseMove.raise(button, shift, x, y));
}

void ZuShape::onMouseUp(std::int16_t button, std::int16_t shift, float x, float y)
{
    static_cast<void>(MouseUp.raise(button, shift, x, y));
}

void ZuShape::onClick() { static_cast<void>(Click.raise()); }

void ZuShape::onDblClick() { static_cast<void>(DblClick.raise()); }

// The key code and shift state are the caller's own variables, unlike the copies the mouse
// callbacks receive.
void ZuShape::onKeyDown(std::int16_t& keyCode, std::int16_t& shift)
{
    static_cast<void>(KeyDown.raise(keyCode, shift));
}

void ZuShape::onKeyPress(std::int16_t& keyAscii) { static_cast<void>(KeyPress.raise(keyAscii)); }

void ZuShape::onKeyUp(std::int16_t& keyCode, std::int16_t& shift)
{
    static_cast<void>(KeyUp.raise(keyCode, shift));
}

} // namespace tavimo
