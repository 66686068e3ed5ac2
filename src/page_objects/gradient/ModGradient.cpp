#include "page_objects/gradient/ModGradient.h"

#include "platform/gui/SystemColors.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace tavimo::ModGradient {

namespace {

struct Rgb {
    int red, green, blue;
};

// The colour's channels after translation; none for a value that is not a
// whole 32-bit number (a Long or its unsigned reading).
std::optional<Rgb> channelsOf(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::nearbyint(value);
    if (whole < -2147483648.0 || whole > 4294967295.0)
        return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
    const std::uint32_t bgr = SystemColors::translate(bits);
    return Rgb{static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
               static_cast<int>((bgr >> 16) & 0xFFu)};
}

// The signed step of one channel over span lines.
double stepOf(int from, int to, int span) { return (to < from ? -1.0 : 1.0) * std::abs(from - to) / span; }

// The steps keep every value within its channel; the clamp only absorbs the
// single-precision blue step's last bit.
int channel(double value) { return std::clamp(static_cast<int>(std::nearbyint(value)), 0, 255); }

} // namespace

bool PaintLinearGradient(QImage& surface, double colour1, double colour2, int mode)
{
    const std::optional<Rgb> a = channelsOf(colour1);
    const std::optional<Rgb> b = channelsOf(colour2);
    const bool rows = mode == 1;
    const int span = rows ? surface.height() : surface.width();
    // A span of 0 would divide by zero.
    if (surface.isNull() || !a || !b || span <= 0)
        return false;
    const double redStep = stepOf(a->red, b->red, span);
    const double greenStep = stepOf(a->green, b->green, span);
    const auto blueStep = static_cast<float>(stepOf(a->blue, b->blue, span));
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i <= span; ++i) {
        const QColor colour(channel(a->red + i * redStep), channel(a->green + i * greenStep),
                            channel(a->blue + i * static_cast<double>(blueStep)));
        painter.setPen(colour);
        if (rows)
            painter.drawLine(0, i, surface.width(), i);
        else
            painter.drawLine(i, 0, i, surface.height());
    }
    return true;
}

} // namespace tavimo::ModGradient
