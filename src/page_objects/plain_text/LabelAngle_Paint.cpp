// PaintRotated: the turned caption, its back, border and see-through key,
// and the auto-size arithmetic.
#include "page_objects/plain_text/LabelAngle.h"

#include "platform/core/Twips.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "platform/gui/TextEngine.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavimo {

namespace {

std::int32_t nearestLong(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

// The see-through key: one shade off the fore colour, so that the edges of
// the text blend into a colour next to its own.
std::uint32_t keyColour(std::uint32_t foreColor)
{
    const std::int64_t fore = static_cast<std::int32_t>(foreColor);
    return static_cast<std::uint32_t>(std::llabs(fore - 3));
}

} // namespace

std::optional<int> LabelAngle::ReduceAngle(float degrees)
{
    if (!std::isfinite(degrees))
        return std::nullopt;
    const float sign = degrees > 0.0f ? 1.0f : (degrees < 0.0f ? -1.0f : 0.0f);
    // The remainder takes the dividend's sign.
    const double turned = std::fmod(std::nearbyint(static_cast<double>(degrees + 180.0f * sign)), 360.0);
    return static_cast<int>(turned) - static_cast<int>(180.0f * sign);
}

LabelAngle::Placement LabelAngle::AutoSizePlacement(int a, std::int32_t w, std::int32_t h, bool border)
{
    const double theta = a / 180.0 * 3.14159265358979;
    const auto c = static_cast<double>(static_cast<float>(std::cos(theta)));
    const auto n = static_cast<double>(static_cast<float>(std::sin(theta)));
    Placement p{};
    if (a >= 0 && a <= 90) {
        p.posX = 0;
        p.posY = nearestLong(std::fabs(w * n));
    } else if (a > 90) {
        p.posX = nearestLong(std::fabs(w * c));
        p.posY = nearestLong(nearestLong(std::fabs(w * n)) + std::fabs(h * c));
    } else if (a >= -90) {
        p.posX = nearestLong(-h * n);
        p.posY = 0;
    } else {
        p.posX = nearestLong(nearestLong(-h * n) + std::fabs(w * c));
        p.posY = nearestLong(std::fabs(h * c));
    }
    // The margin grows the control; the origin stays, as the client area
    // starts inside the border.
    const double r = border ? 2.0 * TwipsPerPixel : 0.0;
    p.width = nearestLong(std::fabs(h * n) + std::fabs(w * c) + 2 * r);
    p.height = nearestLong(std::fabs(w * n) + std::fabs(h * c) + 2 * r);
    return p;
}

QFont LabelAngle::captionFont() const
{
    const FontDescription description = font_ ? font_->description() : FontDescription{};
    QFont font = StdFont::toQFont(description);
    // A font of nearest(-20 x size / twips per pixel) pixels, as the turned
    // font is asked for; 1 pixel at the least.
    const double size = static_cast<double>(description.sizeUnits) / FontDescription::SizeScale;
    font.setPixelSize(std::max(1, static_cast<int>(std::nearbyint(20.0 * size / TwipsPerPixel))));
    return font;
}

void LabelAngle::ensureFont()
{
    if (font_ && !font_->Name().isEmpty())
        return;
    // Only the font falls back; the other properties are the user's.
    FontDescription description = font_ ? font_->description() : FontDescription{};
    description.name = QStringLiteral("Arial");
    font_ = StdFont::create(description);
}

void LabelAngle::drawBorder()
{
    QImage& image = surface().image();
    if (borderStyle_ != 1 || image.isNull())
        return;
    // A sunken edge, two pixels wide.
    const QRect r = image.rect();
    QPainter painter(&image);
    const auto edge = [&](int inset, std::uint32_t topLeft, std::uint32_t bottomRight) {
        const QRect e = r.adjusted(inset, inset, -inset - 1, -inset - 1);
        painter.setPen(SystemColors::toQColor(topLeft));
        painter.drawLine(e.topLeft(), e.topRight());
        painter.drawLine(e.topLeft(), e.bottomLeft());
        painter.setPen(SystemColors::toQColor(bottomRight));
        painter.drawLine(e.bottomLeft(), e.bottomRight());
        painter.drawLine(e.topRight(), e.bottomRight());
    };
    edge(0, 0x80000010, 0x80000014); // button shadow, button highlight
    edge(1, 0x80000015, 0x80000016); // 3D dark shadow, 3D light
}

void LabelAngle::PaintRotated()
{
    ensureFont();
    // Without the auto-size a paint changes nothing a later one reads.
    if (layoutHeld() && !autoSize_) {
        paintPending_ = true;
        return;
    }
    paintPending_ = false;
    const unsigned paint = ++paints_;
    surface().setBackStyle(ControlSurface::Opaque);

    std::uint32_t fore = foreColor_;
    std::uint32_t back = backColor_;
    if (colorStyle_ == 1) {
        back = Ambient().backColor;
    } else if (colorStyle_ == 2) {
        fore = Ambient().foreColor;
        back = Ambient().backColor;
    }
    surface().setForeColor(fore);
    surface().setBackColor(backStyle_ == 0 ? keyColour(foreColor_) : back);
    surface().Cls();
    drawBorder();

    // The surface's font follows the font object's face and weight.
    StdFont& surfaceFont = *surface().Font();
    surfaceFont.setName(font_->Name());
    static_cast<void>(surfaceFont.setSize(font_->Size()));
    surfaceFont.setBold(font_->Bold());
    surfaceFont.setItalic(font_->Italic());

    // One font measures and draws the caption.
    const QFont font = captionFont();
    std::int32_t w = 1;
    std::int32_t h = 1;
    if (!caption_.isEmpty()) {
        w = TextEngine::textWidth(font, caption_) * TwipsPerPixel;
        h = TextEngine::textHeight(font, caption_) * TwipsPerPixel;
    }
    const std::optional<int> a = ReduceAngle(angle_);
    if (!a) {
        update();
        return;
    }

    if (autoSize_) {
        const Placement placement = AutoSizePlacement(*a, w, h, borderStyle_ == 1);
        posX_ = placement.posX;
        posY_ = placement.posY;
        const QPointer<LabelAngle> self(this);
        Move(Left(), Top(), static_cast<float>(placement.width), static_cast<float>(placement.height));
        // A new size painted everything anew (or a Resize handler closed
        // the control).
        if (!self || paint != paints_)
            return;
    }

    QImage& image = surface().image();
    if (!image.isNull() && !caption_.isEmpty()) {
        QPainter painter(&image);
        painter.setPen(SystemColors::toQColor(fore));
        const int inset = borderInset();
        painter.translate(inset + twipsToPixels(posX_), inset + twipsToPixels(posY_));
        painter.rotate(-*a); // counter-clockwise on a screen whose y grows downward
        TextEngine::drawText(painter, font, caption_, QRect(0, 0, w / TwipsPerPixel, h / TwipsPerPixel), {});
    }

    if (backStyle_ == 0) {
        // Key-coloured pixels are outside the control's shape.
        surface().setMaskColor(surface().BackColor());
        surface().setMaskPicture(image);
        surface().setBackStyle(ControlSurface::Transparent);
    }
    update();
}

} // namespace tavimo
