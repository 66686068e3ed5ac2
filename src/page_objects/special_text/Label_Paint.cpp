// The special text's picture: back, shadow layers, text and border, painted
// on tPic and handed to the control's surface.
//
// The text is shaped and rasterised once per paint (TextCoverage); every
// layer of the shadow, the outline and the text itself are laid from that
// one coverage, as if the text were drawn for each of them.
#include "page_objects/special_text/Label.h"

#include "page_objects/color/mColor.h"
#include "page_objects/special_text/TextCoverage.h"
#include "platform/gui/Plotter.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "platform/gui/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tavimo {

namespace {

// The outline radius is a 16-bit value.
constexpr std::int64_t LargestRadius = std::numeric_limits<std::int16_t>::max();

constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Grey = qRgb(167, 166, 170);
constexpr QRgb SunkenDark = qRgb(133, 135, 140);
constexpr QRgb SunkenLight = qRgb(220, 223, 228);

QRgb rgbOf(std::uint32_t oleColor) { return SystemColors::toQColor(oleColor).rgba(); }

bool onlySpaces(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool fitsLong(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min()
        && value <= std::numeric_limits<std::int32_t>::max();
}

TextEngine::Align alignOf(std::int32_t alignment)
{
    if (alignment == 0)
        return TextEngine::Align::Left;
    if (alignment == 1)
        return TextEngine::Align::Right;
    return TextEngine::Align::Center;
}

// Where a text drawn into a rectangle of width rectWidth at x = left lies,
// with a layout width an int can hold: the same lines in the same places.
struct Placement {
    std::int64_t left;
    int width;
};

Placement placeText(std::int64_t left, std::int64_t rectWidth, TextEngine::Align align)
{
    std::int64_t width = std::clamp(rectWidth, -Label::WidestLayout, Label::WidestLayout);
    // Centred lines move by half the difference: keep it whole.
    if ((rectWidth - width) % 2 != 0)
        width += width > 0 ? -1 : 1;
    if (align == TextEngine::Align::Right)
        left += rectWidth - width;
    else if (align == TextEngine::Align::Center)
        left += (rectWidth - width) / 2;
    return {left, static_cast<int>(width)};
}

} // namespace

void Label::clearPicture()
{
    tPic_ = QImage();
    surface().setPicture(QImage());
    // See-through everywhere: a mask picture without a pixel that shows.
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(rgbOf(ButtonFace));
    surface().setMaskPicture(blank);
    surface().setBackStyle(ControlSurface::Transparent);
    lineCount_ = 0;
}

void Label::PaintText(const QString& text)
{
    // A text of spaces draws nothing; what the last text drew goes too.
    if (onlySpaces(text)) {
        clearPicture();
        return;
    }

    surface().setPicture(QImage());
    const QFont font = font_->toQFont();
    const int w = width();
    const int h = height();
    if (w > MaxSurfaceSide || h > MaxSurfaceSide || std::int64_t(w) * h > MaxSurfaceArea) {
        tPic_ = QImage();
        return;
    }
    // The surface no longer holds the last picture: its pixels can be reused.
    if (tPic_.size() != QSize(w, h))
        tPic_ = w > 0 && h > 0 ? QImage(w, h, QImage::Format_ARGB32_Premultiplied) : QImage();
    if (w > 0 && h > 0) {
        if (tPic_.isNull())
            return;
        tPic_.fill(rgbOf(transparent_ ? ButtonFace : backColor_));
    }

    // The text rectangle keeps the shadow's room on the side it points to.
    const std::int64_t inset = std::int64_t(borderSize_) + edgeSpace_;
    const std::int64_t depth = shadowDepth_;
    const bool shadowLeft = shadow_ && (shadowStyle_ == 0 || shadowStyle_ == 2);
    const bool shadowUp = shadow_ && (shadowStyle_ == 0 || shadowStyle_ == 1);
    const std::int64_t left = inset + (shadowLeft ? depth : 0);
    const std::int64_t top = inset + (shadowUp ? depth : 0);
    const std::int64_t right = w - inset;
    const std::int64_t bottom = h - inset;
    if (!fitsLong(left) || !fitsLong(top) || !fitsLong(right) || !fitsLong(bottom))
        return;

    if (backColorStyle_ == 1 && !transparent_ && !FillGradientBack(tPic_, gradientBackColorStyle_))
        return;

    const TextEngine::Align align = alignOf(alignment_);
    const Placement place = placeText(left, right - left, align);
    const TextEngine::Layout layout(font, text, place.width, {align, wordWrap_});
    const int drawn = layout.height();

    // Only the part of the text that some layer can move onto tPic is taken.
    std::int64_t reach = shadow_ ? std::max<std::int64_t>(depth, 0) : 0;
    if (borderStyle_ == 2)
        reach = std::max(reach, std::clamp<std::int64_t>(borderSize_, 0, LargestRadius));
    const QRect box = layout.bounds();
    // Glyphs overhang their advances a little (italics most).
    // The text height of the first character: one line, whatever it is.
    const int lineHeight = TextEngine::lineHeight(font);
    const std::int64_t slack = lineHeight / 4 + 2;
    const std::int64_t keepLeft = std::max(-reach, place.left + box.left() - slack);
    const std::int64_t keepTop = std::max(-reach, top + box.top() - slack);
    const std::int64_t keepRight = std::min(w + reach, place.left + box.left() + box.width() + slack);
    const std::int64_t keepBottom = std::min(h + reach, top + box.top() + box.height() + slack);
    std::optional<TextCoverage> coverage = TextCoverage();
    if (keepLeft < keepRight && keepTop < keepBottom && fitsLong(place.left)) {
        const QRect keep(static_cast<int>(keepLeft), static_cast<int>(keepTop),
                         static_cast<int>(keepRight - keepLeft), static_cast<int>(keepBottom - keepTop));
        coverage = TextCoverage::render(layout, QPoint(static_cast<int>(place.left), static_cast<int>(top)),
                                        keep, scratch_);
    }
    if (!coverage)
        return;

    if (shadow_ && !DrawShadow(tPic_, *coverage))
        return;
    coverage->paint(tPic_, QPoint(0, 0), rgbOf(foreColor_));
    if (lineHeight <= 0)
        return;
    lineCount_ = static_cast<std::int32_t>(std::lrint(static_cast<double>(drawn) / lineHeight));

    if (!drawBorder(tPic_, *coverage))
        return;

    surface().setPicture(tPic_);
    if (transparent_) {
        surface().setMaskPicture(tPic_);
        surface().setBackStyle(ControlSurface::Transparent);
    } else {
        surface().setBackStyle(ControlSurface::Opaque);
    }
}

bool Label::drawBorder(QImage& surface, const TextCoverage& text)
{
    const int w = surface.width();
    const int h = surface.height();
    switch (borderStyle_) {
    case 1: {
        // Frames past the middle of the control hold no pixel.
        const std::int64_t visible = std::min(w, h) / 2 + 1;
        const QRgb colour = rgbOf(borderColor_);
        for (std::int64_t i = 1; i <= std::min<std::int64_t>(borderSize_, visible); ++i) {
            const int n = static_cast<int>(i);
            Plotter::frame(surface, n - 1, n - 1, w - n + 1, h - n + 1, colour);
        }
        return true;
    }
    case 2:
        if (!DrawOutline(surface, text, borderSize_))
            return false;
        text.paint(surface, QPoint(0, 0), rgbOf(foreColor_));
        return true;
    case 3:
    case 4: {
        borderSize_ = 2;
        PropertyChanged(QStringLiteral("BorderSize"));
        const bool sunken = borderStyle_ == 3;
        Plotter::line(surface, {0, 0}, {w - 1, 0}, Grey);
        Plotter::line(surface, {0, 0}, {0, h - 1}, Grey);
        Plotter::line(surface, {w - 1, 0}, {w - 1, h}, White);
        Plotter::line(surface, {0, h - 1}, {w, h - 1}, White);
        Plotter::line(surface, {1, 1}, {w - 2, 1}, sunken ? SunkenDark : White);
        Plotter::line(surface, {1, 1}, {1, h - 2}, sunken ? SunkenDark : White);
        Plotter::line(surface, {w - 2, 1}, {w - 2, h - 1}, sunken ? SunkenLight : Grey);
        Plotter::line(surface, {1, h - 2}, {w - 1, h - 2}, sunken ? SunkenLight : Grey);
        return true;
    }
    case 5:
        borderSize_ = 3;
        PropertyChanged(QStringLiteral("BorderSize"));
        Plotter::frame(surface, 0, 0, w, h, White);
        Plotter::frame(surface, 2, 2, w - 2, h - 2, White);
        Plotter::frame(surface, 1, 1, w - 1, h - 1, Grey);
        return true;
    default:
        return true;
    }
}

bool Label::DrawShadow(QImage& surface, const TextCoverage& text) const
{
    const std::int32_t depth = shadowDepth_;
    std::vector<std::uint32_t> ramp;
    if (!mColor::BuildColorRamp(shadowColorEnd_, shadowColorStart_, depth + 1, ramp))
        return false;
    int dx = 0;
    int dy = 0;
    switch (shadowStyle_) {
    case 0:
        dx = -1, dy = -1;
        break;
    case 1:
        dx = 1, dy = -1;
        break;
    case 2:
        dx = -1, dy = 1;
        break;
    case 3:
        dx = 1, dy = 1;
        break;
    default:
        break;
    }
    // Far to near: nearer layers cover farther ones.
    for (std::int32_t k = depth; k >= 1; --k)
        text.paint(surface, QPoint(k * dx, k * dy), rgbOf(ramp[static_cast<std::size_t>(depth - k)]));
    return true;
}

// As (2r + 1)^2 copies of the text, one at each offset within r, laid at
// once from the coverage they make together.
bool Label::DrawOutline(QImage& surface, const TextCoverage& text, std::int32_t radius)
{
    if (radius > LargestRadius)
        return false;
    const std::optional<TextCoverage> outline = text.spread(radius, surface.rect(), scratch_);
    if (!outline)
        return false;
    outline->paint(surface, QPoint(0, 0), rgbOf(outlineColor_));
    return true;
}

bool Label::FillGradientBack(QImage& surface, std::int32_t layout) const
{
    const int w = surface.width();
    const int h = surface.height();
    std::int32_t steps = w;
    switch (layout) {
    case 2:
    case 3:
        steps = h;
        break;
    case 4:
    case 5:
        steps = 2 * w - 1;
        break;
    case 6:
        steps = (w + 1) / 2;
        break;
    case 7:
        steps = (h + 1) / 2;
        break;
    default:
        break;
    }
    std::vector<std::uint32_t> ramp;
    if (!mColor::BuildColorRamp(gradientBackColorStart_, gradientBackColorEnd_, steps, ramp))
        return false;
    const auto colour = [&ramp](std::int64_t i) { return rgbOf(ramp[static_cast<std::size_t>(i)]); };
    // Lines from the top edge to the bottom one leave every row alike:
    // draw the first row and copy it.
    const auto columns = [&](auto&& drawRow) {
        if (h == 0)
            return;
        QImage first = surface.copy(0, 0, w, 1);
        drawRow(first);
        for (int y = 0; y < h; ++y)
            std::memcpy(surface.scanLine(y), first.constScanLine(0),
                        static_cast<std::size_t>(w) * sizeof(QRgb));
    };
    switch (layout) {
    case 0:
        columns([&](QImage& row) {
            for (int i = 0; i < w; ++i)
                Plotter::line(row, {i, 0}, {i, 1}, colour(i));
        });
        break;
    case 1:
        columns([&](QImage& row) {
            for (int i = 0; i < w; ++i)
                Plotter::line(row, {i, 0}, {i, 1}, colour(w - 1 - i));
        });
        break;
    case 2:
        for (int i = 0; i < h; ++i)
            Plotter::line(surface, {0, i}, {w, i}, colour(i));
        break;
    case 3:
        for (int i = 0; i < h; ++i)
            Plotter::line(surface, {0, i}, {w, i}, colour(h - 1 - i));
        break;
    case 4:
        Plotter::point(surface, {0, 0}, colour(0));
        Plotter::point(surface, {w - 1, h - 1}, colour(2 * w - 2));
        for (int i = 1; i <= 2 * w - 3; ++i)
            Plotter::line(surface, {i - w + 1, h - 1}, {i + 1, -1}, colour(i));
        break;
    case 5:
        Plotter::point(surface, {0, h - 1}, colour(0));
        Plotter::point(surface, {w - 1, 0}, colour(2 * w - 2));
        for (int i = 1; i <= 2 * w - 3; ++i)
            Plotter::line(surface, {i - w + 1, -1}, {i + 1, h - 1}, colour(i));
        break;
    case 6:
        columns([&](QImage& row) {
            const int k = (w + 1) / 2;
            const int s = w / 2;
            for (int i = 0; i < k; ++i) {
                Plotter::line(row, {i, 0}, {i, 1}, colour(k - 1 - i));
                Plotter::line(row, {i + s, 0}, {i + s, 1}, colour(i));
            }
        });
        break;
    case 7: {
        const int k = (h + 1) / 2;
        const int s = h / 2;
        for (int i = 0; i < k; ++i) {
            Plotter::line(surface, {0, i}, {w, i}, colour(k - 1 - i));
            Plotter::line(surface, {0, i + s}, {w, i + s}, colour(i));
        }
        break;
    }
    case 8:
        for (int i = 0; i <= w; ++i) {
            Plotter::line(surface, {i - w + 1, h - 1}, {i + 1, -1}, colour(w - i));
            Plotter::line(surface, {i, h - 1}, {i + w, -1}, colour(i));
        }
        break;
    case 9:
        for (int i = 0; i <= w; ++i) {
            Plotter::line(surface, {i - w + 1, 0}, {i + 1, h}, colour(w - i));
            Plotter::line(surface, {i, 0}, {i + w, h}, colour(i));
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace tavimo
