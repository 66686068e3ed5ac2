// The coverage the special text is painted from: laying it on a surface,
// and the coverage of many shifted copies at once.
#include "page_objects/special_text/TextCoverage.h"

#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/TextEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using tavimo::TextCoverage;
namespace TextEngine = tavimo::TextEngine;

namespace {

// The substitutes are installed before the font is made, so that the family name can be resolved
// where that font itself is absent. Italic letters lean beyond their advance width, which makes
// clipping and bounds harder to get right.
QFont font()
{
    tavimo::FontSubstitutes::install();
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(18);
    f.setItalic(true);
    return f;
}

// Lays the text out, places it at (5, 4) and keeps only the coverage inside the given rectangle.
// If rendering gives no value, the check fails and an empty coverage is returned, so the caller
// can go on without reading an empty optional.
TextCoverage coverageOf(const QString& text, const QRect& keep)
{
    const TextEngine::Layout layout(font(), text, 300, {});
    TextCoverage::Scratch scratch;
    std::optional<TextCoverage> coverage = TextCoverage::render(layout, QPoint(5, 4), keep, scratch);
    EXPECT_TRUE(coverage.has_value());
    return coverage.value_or(TextCoverage());
}

TEST(TextCoverage, IsKeptInsideItsRectangle)
{
    const TextCoverage whole = coverageOf(QStringLiteral("Wavy gj"), QRect(-20, -20, 400, 100));
    ASSERT_FALSE(whole.isEmpty());
    // Covers x from 20 to 49 and y from 0 to 14, which cuts through the text instead of holding
    // all of it.
    const QRect keep(20, 0, 30, 15);
    const TextCoverage part = coverageOf(QStringLiteral("Wavy gj"), keep);
    EXPECT_TRUE(keep.contains(part.bounds()));
    // Walks exactly the 400 by 100 rectangle the whole text was kept in. Outside the smaller
    // rectangle the coverage must read as 0, and inside it must not change by a single step.
    for (int y = -20; y < 80; ++y)
        for (int x = -20; x < 380; ++x)
            ASSERT_EQ(part.at(x, y), keep.contains(x, y) ? whole.at(x, y) : 0) << x << "," << y;
}

TEST(TextCoverage, PaintBlendsEachPixelByItsCoverage)
{
    const TextCoverage text = coverageOf(QString::fromUtf8("Ag تقویم"), QRect(-20, -20, 400, 100));
    QImage surface(230, 40, QImage::Format_ARGB32_Premultiplied);
    // A background that varies in all three channels shows up a swapped channel or a wrong row,
    // which a plain one would hide. Its pixels are opaque, so the premultiplied values equal the
    // plain ones.
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            surface.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
    const QImage before = surface;
    const QRgb colour = qRgb(200, 30, 90);
    const QPoint offset(3, -2);
    text.paint(surface, offset, colour);
    // The expected blend, rounded to the nearest whole number: colour 200 over 100 at coverage 51
    // gives (200 * 51 + 100 * 204) / 255 = 120.
    const auto mix
        = [](int c, int a, int d) { return static_cast<int>(std::lround((c * a + d * (255 - a)) / 255.0)); };
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            // The text is moved by (3, -2), so surface pixel (x, y) takes the coverage stored at
            // (x - 3, y + 2).
            const int a = text.at(x - offset.x(), y - offset.y());
            const QRgb d = before.pixel(x, y);
            const QRgb expected = qRgb(mix(qRed(colour), a, qRed(d)), mix(qGreen(colour), a, qGreen(d)),
                                       mix(qBlue(colour), a, qBlue(d)));
            ASSERT_EQ(surface.pixel(x, y), expected) << x << "," << y << " coverage " << a;
        }
}

TEST(TextCoverage, SpreadIsTheCoverageOfEveryShiftedCopy)
{
    const TextCoverage text = coverageOf(QStringLiteral("Hi!"), QRect(-20, -20, 400, 100));
    ASSERT_FALSE(text.isEmpty());
    const QRect area(-5, -5, 120, 60);
    for (const int radius : {0, 1, 3, 6, 7, 20}) {
        SCOPED_TRACE(radius);
        TextCoverage::Scratch scratch;
        const std::optional<TextCoverage> spread = text.spread(radius, area, scratch);
        ASSERT_TRUE(spread.has_value());
        EXPECT_TRUE(area.contains(spread->bounds()));
        const QRect ink = text.bounds();
        // Above radius 6 only every third pixel each way is checked, as one pixel at radius 20 can
        // need up to 41 * 41 = 1681 factors.
        for (int y = area.top(); y <= area.bottom(); y += (radius > 6 ? 3 : 1))
            for (int x = area.left(); x <= area.right(); x += (radius > 6 ? 3 : 1)) {
                // What the copies let through is multiplied. Two of them at coverage 51 let 0.8 *
                // 0.8 = 0.64 pass, which gives an expected coverage of 255 * 0.36 = 91.8.
                double through = 1.0;
                for (int v = std::max(ink.top(), y - radius); v <= std::min(ink.bottom(), y + radius); ++v)
                    for (int u = std::max(ink.left(), x - radius); u <= std::min(ink.right(), x + radius);
                         ++u)
                        through *= 1.0 - text.at(u, v) / 255.0;
                const double expected = 255.0 * (1.0 - through);
                ASSERT_NEAR(spread->at(x, y), expected, 1.0) << x << "," << y;
            }
    }
    TextCoverage::Scratch scratch;
    // An area beyond the reach of the ink gives an empty coverage that is still a value, unlike
    // the missing value of a failed call.
    EXPECT_TRUE(text.spread(5, QRect(500, 500, 10, 10), scratch)->isEmpty());
}

} // namespace
