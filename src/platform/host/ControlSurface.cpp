/*
 * Gives a widget its background, picture, shape, font, pointer and an optional persistent image to
 * draw on. Setters store a value and pass its effect on to the owner widget, as a repaint, a mask,
 * a font or a cursor. With AutoRedraw on, Cls() rebuilds image_ from the back colour and picture,
 * resize() carries its pixels over, and paint() copies it to the screen; paintBackground() draws
 * the same two layers directly.
 */
#include "platform/host/ControlSurface.h"

#include "platform/core/Twips.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"

#include <QBitmap>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace tavimo {

ControlSurface::ControlSurface(QWidget& owner, const FontDescription& font) : owner_(owner)
{
    owner_.setAttribute(Qt::WA_OpaquePaintEvent, backStyle_ == Opaque);
    setFont(StdFont::create(font));
}

// The connection's lambda captures this while its context is the owner, and a shared font may
// outlive this object, so the link must be cut here.
ControlSurface::~ControlSurface() { QObject::disconnect(fontConnection_); }

void ControlSurface::setAutoRedraw(bool on)
{
    if (on == autoRedraw_)
        return;
    autoRedraw_ = on;
    image_ = QImage();
    if (on) {
        image_ = QImage(owner_.size(), QImage::Format_ARGB32_Premultiplied);
        Cls();
    }
    owner_.update();
}

void ControlSurface::Cls()
{
    // The image is null while AutoRedraw is off or the owner has no area.
    if (image_.isNull())
        return;
    image_.fill(backStyle_ == Opaque ? backQColor() : QColor(Qt::transparent));
    if (!picture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
}

void ControlSurface::setBackColor(std::uint32_t oleColor)
{
    backColor_ = oleColor;
    owner_.update();
}

void ControlSurface::setForeColor(std::uint32_t oleColor) { foreColor_ = oleColor; }

QColor ControlSurface::backQColor() const { return SystemColors::toQColor(backColor_); }

QColor ControlSurface::foreQColor() const { return SystemColors::toQColor(foreColor_); }

bool ControlSurface::setBackStyle(int style)
{
    if (style != Transparent && style != Opaque)
        return false;
    if (style != backStyle_) {
        backStyle_ = style;
        // The attribute tells Qt that painting covers every pixel, so Qt skips erasing first; it
        // must follow the back style.
        owner_.setAttribute(Qt::WA_OpaquePaintEvent, style == Opaque);
        applyMask();
        owner_.update();
    }
    return true;
}

void ControlSurface::setMaskColor(std::uint32_t oleColor)
{
    maskColor_ = oleColor;
    applyMask();
}

void ControlSurface::setMaskPicture(const QImage& picture)
{
    maskPicture_ = picture;
    applyMask();
}

void ControlSurface::applyMask()
{
    if (backStyle_ != Transparent || maskPicture_.isNull()) {
        owner_.clearMask();
        return;
    }
    // Pixels of the mask colour, and everything beyond the picture, are
    // outside the shape.
    const QRgb maskRgb = SystemColors::toQColor(maskColor_).rgb() & 0x00FFFFFFu;
    // Both sides are compared as 0xRRGGBB without alpha: mask colour 0x000000FF is red in OLE
    // order and becomes 0xFF0000 here. Matching pixels turn fully transparent, the others opaque,
    // and the alpha mask then keeps the opaque ones.
    QImage shape = maskPicture_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < shape.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shape.scanLine(y));
        for (int x = 0; x < shape.width(); ++x)
            row[x] = (row[x] & 0x00FFFFFFu) == maskRgb ? 0u : 0xFF000000u;
    }
    const QBitmap bitmap = QBitmap::fromImage(shape.createAlphaMask());
    const QRegion region(bitmap);
    // An empty region would remove the mask and show everything.
    owner_.setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
}

void ControlSurface::setPicture(const QImage& picture)
{
    picture_ = picture;
    // Rebuilding the persistent image also erases whatever was drawn on it.
    Cls();
    owner_.update();
}

void ControlSurface::setFont(std::shared_ptr<StdFont> font)
{
    if (!font)
        font = StdFont::create();
    // Cut the old font's link first, or changes to a font no longer used here would still call
    // applyFont().
    QObject::disconnect(fontConnection_);
    font_ = std::move(font);
    fontConnection_ = QObject::connect(font_.get(), &StdFont::changed, &owner_, [this] { applyFont(); });
    applyFont();
}

void ControlSurface::applyFont()
{
    owner_.setFont(font_->toQFont());
    owner_.update();
}

bool ControlSurface::setMousePointer(std::int16_t code)
{
    // The range check also guards the index into the shapes table in applyPointer(), which has
    // entries 0 to 15.
    constexpr std::int16_t lastShape = 15;
    if ((code < 0 || code > lastShape) && code != CustomPointer)
        return false;
    mousePointer_ = code;
    applyPointer();
    return true;
}

void ControlSurface::setMouseIcon(const QImage& icon)
{
    mouseIcon_ = icon;
    applyPointer();
}

void ControlSurface::applyPointer()
{
    // By code 1..15; Qt has no "icon" pointer, so 4 shows the arrow.
    static constexpr Qt::CursorShape shapes[] = {
        Qt::ArrowCursor, // 0 is the default pointer, handled below
        Qt::ArrowCursor,     Qt::CrossCursor,     Qt::IBeamCursor,     Qt::ArrowCursor,     Qt::SizeAllCursor,
        Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor, Qt::SizeHorCursor,   Qt::UpArrowCursor,
        Qt::WaitCursor,      Qt::ForbiddenCursor, Qt::BusyCursor,      Qt::WhatsThisCursor, Qt::SizeAllCursor,
    };
    // A custom pointer without an icon falls back to the default, so the code and the icon can be
    // set in either order.
    if (mousePointer_ == 0 || (mousePointer_ == CustomPointer && mouseIcon_.isNull()))
        owner_.unsetCursor();
    else if (mousePointer_ == CustomPointer)
        owner_.setCursor(QCursor(QPixmap::fromImage(mouseIcon_)));
    else
        owner_.setCursor(shapes[mousePointer_]);
}

bool ControlSurface::setScaleMode(int unit)
{
    if (unit != ScaleTwips && unit != ScalePixels)
        return false;
    scaleMode_ = unit;
    return true;
}

float ControlSurface::convertPixels(float pixels, int unit)
{
    // At 15 twips per pixel this is 96, so 48 pixels give 720 twips, 36 points, 0.5 inch or 12.7
    // millimetres.
    constexpr float pixelsPerInch = static_cast<float>(TwipsPerInch) / TwipsPerPixel;
    switch (unit) {
    case ScaleTwips:
    case ScaleContainerPosition:
        return pixels * TwipsPerPixel;
    case ScalePoints:
        return pixels * 72.0f / pixelsPerInch;
    case ScaleInches:
        return pixels / pixelsPerInch;
    case ScaleMillimeters:
        return pixels * 25.4f / pixelsPerInch;
    case ScaleCentimeters:
        return pixels * 2.54f / pixelsPerInch;
    default:
        return pixels;
    }
}

void ControlSurface::resize(const QSize& size)
{
    if (!autoRedraw_ || image_.size() == size)
        return;
    // Keeps the old pixels alive while image_ is replaced. Cls() paints the whole new image first,
    // so growing from 100 to 150 pixels wide leaves fresh background in columns 100 to 149.
    const QImage old = image_;
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    Cls();
    // A control shrunk to nothing keeps no drawing.
    if (image_.isNull() || old.isNull())
        return;
    QPainter painter(&image_);
    // Source mode replaces pixels instead of blending, so transparent parts of the old image stay
    // transparent and the picture just painted by Cls() does not show through them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, old);
}

void ControlSurface::paintBackground(QPainter& painter) const
{
    if (backStyle_ == Opaque)
        painter.fillRect(owner_.rect(), backQColor());
    if (!picture_.isNull())
        painter.drawImage(0, 0, picture_);
}

void ControlSurface::paint(QPainter& painter, const QRect& area) const
{
    // An opaque surface can be copied without blending, while a transparent one must blend to let
    // what lies behind show. The mode stays set on the painter afterwards.
    if (backStyle_ == Opaque)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area, image_, area);
}

} // namespace tavimo
