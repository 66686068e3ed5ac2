// The calendar's band pictures: 51 top bands (behind the weekday names, which
// are black) and 39 bottom bands (behind the day numbers). Both strips run
// round the colour wheel through a few patterns. The bands of the four
// presets are plain: mid and light green, blue, red and yellow on top, and
// two near-black bottoms for the presets' light day numbers.
#include "Draw.h"
#include "Families.h"
#include "Output.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace tavimo::gallery {
namespace {

constexpr int TopCount = 51;
constexpr int BottomCount = 39;
const QSize TopSize(512, 96);
const QSize BottomSize(512, 208);
constexpr int Quality = 88;

enum class Pattern { Plain, Stripes, Dots, Waves, Chevrons, Bokeh, Checks, Sprigs };
constexpr Pattern Cycle[] = {Pattern::Plain,    Pattern::Stripes, Pattern::Dots,   Pattern::Waves,
                             Pattern::Chevrons, Pattern::Bokeh,   Pattern::Checks, Pattern::Sprigs};

void paintPattern(QPainter& p, const QRectF& r, Pattern pattern, const QColor& base, Rng& rng)
{
    // The ground: a gentle fall from a lighter top to the colour, with a
    // sheen across the upper part.
    const bool dark = base.lightnessF() < 0.4;
    p.fillRect(r, vertical(r, tone(base, dark ? 1.05 : 1.12), tone(base, 0.94)));
    QLinearGradient sheen(r.topLeft(), r.bottomLeft());
    sheen.setColorAt(0, QColor(255, 255, 255, dark ? 16 : 50));
    sheen.setColorAt(0.45, QColor(255, 255, 255, 0));
    p.fillRect(r, sheen);
    const QColor mark = dark ? QColor(255, 255, 255, 16) : QColor(255, 255, 255, 70);
    const QColor shade = dark ? QColor(0, 0, 0, 40) : withAlpha(tone(base, 0.78), 60);
    p.save();
    p.setClipRect(r);
    switch (pattern) {
    case Pattern::Plain:
        break;
    case Pattern::Stripes:
        for (double x = r.left() - r.height(); x < r.right(); x += 28)
            flat(p,
                 polygon({{x, r.bottom()},
                          {x + 12, r.bottom()},
                          {x + 12 + r.height(), r.top()},
                          {x + r.height(), r.top()}}),
                 mark);
        break;
    case Pattern::Dots:
        for (double y = r.top() + 10; y < r.bottom(); y += 20)
            for (double x = r.left() + (int(y / 20) % 2 ? 10 : 20); x < r.right(); x += 20)
                flat(p, circle({x, y}, 3.2), mark);
        break;
    case Pattern::Waves:
        for (double y = r.top() + 14; y < r.bottom() + 10; y += 22) {
            QVector<QPointF> pts;
            for (double x = r.left() - 20; x <= r.right() + 20; x += 16)
                pts << QPointF(x, y + 5 * std::sin((x - r.left()) / 26.0 + y));
            line(p, smooth(pts), mark, 4);
        }
        break;
    case Pattern::Chevrons:
        for (double y = r.top(); y < r.bottom() + 20; y += 24) {
            QPainterPath zig;
            zig.moveTo(r.left() - 20, y);
            for (double x = r.left() - 20; x < r.right() + 20; x += 32) {
                zig.lineTo(x + 16, y - 10);
                zig.lineTo(x + 32, y);
            }
            line(p, zig, mark, 5);
        }
        break;
    case Pattern::Bokeh:
        for (int i = 0; i < 26; ++i) {
            const QPointF c(rng.range(r.left(), r.right()), rng.range(r.top(), r.bottom()));
            const double rad = rng.range(8, r.height() * 0.28);
            QRadialGradient g(c, rad);
            g.setColorAt(0, withAlpha(Qt::white, dark ? 40 : 90));
            g.setColorAt(1, withAlpha(Qt::white, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(c, rad, rad);
        }
        break;
    case Pattern::Checks:
        for (double y = r.top(); y < r.bottom(); y += 16)
            for (double x = r.left() + (int((y - r.top()) / 16) % 2 ? 16 : 0); x < r.right(); x += 32)
                flat(p, rect(QRectF(x, y, 16, 16)), mark);
        break;
    case Pattern::Sprigs:
        for (int i = 0; i < 22; ++i) {
            const QPointF c(rng.range(r.left() + 8, r.right() - 8), rng.range(r.top() + 8, r.bottom() - 8));
            flat(p, rosette(c, 5, 8, 7, rng.range(0, 72), true), mark);
        }
        break;
    }
    // A fine edge at top and bottom finishes the band.
    flat(p, rect(QRectF(r.left(), r.bottom() - 3, r.width(), 3)), shade);
    flat(p, rect(QRectF(r.left(), r.top(), r.width(), 2)), withAlpha(Qt::white, dark ? 30 : 90));
    p.restore();
}

// Hue of top band i: the wheel runs backwards so that the presets' bands
// land on green (2), red (7), blue (20) and yellow (49).
double topHue(int i)
{
    if (i <= 7)
        return 125 - (i - 2) * 25.0;
    if (i <= 20)
        return 360 - (i - 7) * (148.0 / 13);
    // Through cyan and green faster than through blue and yellow, so that
    // the greens of the middle do not crowd the strip.
    const double t = (i - 20) / 29.0;
    return 212 - 162 * (t - 0.1 * std::sin(2 * std::numbers::pi * t));
}

QColor topColour(int i)
{
    switch (i) {
    case 2: // "Black - Green"
        return hsl(122, 0.50, 0.62);
    case 7: // "Black - Red"
        return hsl(2, 0.72, 0.68);
    case 20: // "Black - Blue"
        return hsl(210, 0.62, 0.68);
    case 49: // "Black - Yellow"
        return hsl(48, 0.92, 0.60);
    case 14: // a few quiet neutrals between the colours
        return hsl(30, 0.22, 0.78);
    case 27:
        return hsl(210, 0.14, 0.76);
    case 41:
        return hsl(44, 0.40, 0.82);
    default: {
        // Light enough for black weekday names; yellows and olives need
        // more colour to stay clean.
        const double h = std::fmod(topHue(i), 360.0);
        const bool warm = h > 35 && h < 95;
        return hsl(h, warm ? 0.74 : 0.5 + 0.15 * (i % 3) / 2.0, (warm ? 0.68 : 0.66) + 0.05 * (i % 4) / 3.0);
    }
    }
}

QColor bottomColour(int i)
{
    switch (i) {
    case 38: // "Black - Green" and "Black - Blue": light green or blue numbers
        return QColor(34, 42, 46);
    case 5: // "Black - Red" and "Black - Yellow": light red or yellow numbers
        return QColor(46, 36, 34);
    default: {
        const double h = 200 - i * (360.0 / BottomCount);
        return i % 3 == 2 ? hsl(h, 0.45, 0.24) : hsl(h, 0.42, 0.87);
    }
    }
}

QImage band(QSize size, const QColor& colour, Pattern pattern, std::uint64_t seed)
{
    QImage image = filled(size.width(), size.height(), colour);
    QPainter p(&image);
    prepare(p);
    Rng rng(seed);
    paintPattern(p, QRectF(QPointF(0, 0), QSizeF(size)), pattern, colour, rng);
    return image;
}

// A month as the presets show it, for the contact sheet: black weekday
// names on the top band, the preset's day colours on the bottom band.
QImage presetPreview(const QImage& top, const QImage& bottom, QRgb number, QRgb holiday)
{
    QImage image = filled(410, 235, Qt::white);
    QPainter p(&image);
    prepare(p);
    p.drawImage(QRectF(0, 0, 410, 72), top);
    p.drawImage(QRectF(0, 72, 410, 163), bottom);
    p.setFont(face(Sans, 11, true));
    const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int d = 0; d < 7; ++d) {
        p.setPen(Qt::black);
        p.drawText(QRectF(d * 58.5, 44, 58.5, 24), Qt::AlignCenter, QLatin1String(names[d]));
    }
    p.setFont(face(Sans, 11));
    for (int day = 1; day <= 31; ++day) {
        const int cell = day + 2, col = cell % 7, row = cell / 7;
        p.setPen(QColor(col == 0 ? holiday : number));
        p.drawText(QRectF(col * 58.5, 80 + row * 29, 58.5, 24), Qt::AlignCenter, QString::number(day));
    }
    return image;
}

} // namespace

void writeBands(Output& out)
{
    for (int i = 0; i < TopCount; ++i) {
        const bool preset = i == 2 || i == 7 || i == 20 || i == 49;
        out.jpeg(QStringLiteral("Gallery/BG Template/BGTop-%1.jpg").arg(i),
                 band(TopSize, topColour(i), preset ? Pattern::Plain : Cycle[i % 8], 1000 + i), Quality,
                 "bands-top");
    }
    for (int i = 0; i < BottomCount; ++i) {
        const bool preset = i == 5 || i == 38;
        out.jpeg(QStringLiteral("Gallery/BG Template/BG-%1.jpg").arg(i),
                 band(BottomSize, bottomColour(i), preset ? Pattern::Stripes : Cycle[(i + 3) % 8], 2000 + i),
                 Quality, "bands-bottom");
    }
    const struct {
        const char* name;
        int top, bottom;
        QRgb number, holiday;
    } presets[] = {{"Black - Green", 2, 38, qRgb(0x66, 0xFF, 0x66), qRgb(0xFF, 0x33, 0x33)},
                   {"Black - Blue", 20, 38, qRgb(0x99, 0xCC, 0xFF), qRgb(0xFF, 0x33, 0x33)},
                   {"Black - Red", 7, 5, qRgb(0xFF, 0x66, 0x66), qRgb(0xFF, 0xCC, 0xCC)},
                   {"Black - Yellow", 49, 5, qRgb(0xFF, 0xFF, 0x00), qRgb(0xFF, 0x66, 0x33)}};
    for (const auto& preset : presets)
        out.preview(QLatin1String(preset.name),
                    presetPreview(
                        band(TopSize, topColour(preset.top), Pattern::Plain, 1000 + preset.top),
                        band(BottomSize, bottomColour(preset.bottom), Pattern::Stripes, 2000 + preset.bottom),
                        preset.number, preset.holiday),
                    "bands-presets");
}

} // namespace tavimo::gallery
