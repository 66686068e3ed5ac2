/*
 * Checks measuring and drawing against each other by painting black text on a white image and
 * looking for pixels that are no longer white. One helper makes the font, and another draws and
 * answers the rectangle covered by ink. Expected values are mostly relations, such as a whole
 * number of line heights or ink inside the measured box, so they do not hang on exact glyph
 * shapes. The last test holds a prepared layout to the same results as the single calls.
 */
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/TextEngine.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

using namespace tavimo;

namespace {

QFont font(int points = 12)
{
    FontSubstitutes::install();
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    return f;
}

// Draws text on white and answers the rectangle its inked pixels cover.
QRect inkOf(const QString& text, const QRect& rect, TextEngine::Format format, int* height = nullptr,
            const QFont& f = font())
{
    // The image is larger than the rectangles the tests pass, so ink that leaves a rectangle is
    // still seen. Whatever falls outside the image is lost.
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    const int drawn = TextEngine::drawText(painter, f, text, rect, format);
    painter.end();
    if (height)
        *height = drawn;
    // Starts as a null rectangle. Uniting with a null rectangle gives the other one unchanged, so
    // the first inked pixel sets the box, and without ink it stays empty.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST(TextEngine, ALineIsAscentPlusDescentAtNinetySixDotsPerInch)
{
    // 12 points at 96 dpi is 16 pixels of em; the line is a little more.
    const int h = TextEngine::lineHeight(font(12));
    EXPECT_GE(h, 16);
    EXPECT_LE(h, 20);
    EXPECT_GT(TextEngine::lineHeight(font(24)), h);
    // A CR LF pair ends one line, and so does either character alone, which makes four lines here.
    // A break at the very end adds no line, and empty text still counts as one.
    EXPECT_EQ(TextEngine::textHeight(font(), QStringLiteral("a\r\nb\nc\rd")), 4 * h);
    EXPECT_EQ(TextEngine::textHeight(font(), QStringLiteral("a\r\n")), h);
    EXPECT_EQ(TextEngine::textHeight(font(), QString()), h);
}

TEST(TextEngine, WhatIsMeasuredIsWhatIsDrawn)
{
    struct Case {
        const char* text;
        TextEngine::Align align;
        bool wordBreak;
    };
    const QRect rect(10, 20, 120, 150);
    for (const Case& c : {Case{"Hello world", TextEngine::Align::Left, false},
                          Case{"one two three four five six", TextEngine::Align::Center, true},
                          Case{"سلام دنیا، تقویم ۱۴۰۵", TextEngine::Align::Right, true},
                          Case{"first\r\nsecond line", TextEngine::Align::Left, false}}) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const TextEngine::Format format{c.align, c.wordBreak};
        int height = 0;
        const QRect ink = inkOf(text, rect, format, &height);
        const QSize size = TextEngine::measure(font(), text, rect, format);
        // drawText answers the height it used, and measure must come to the same height from the
        // same text, rectangle and format.
        EXPECT_EQ(size.height(), height);
        ASSERT_FALSE(ink.isEmpty());
        // The ink lies within the measured lines, placed as the alignment says.
        EXPECT_GE(ink.top(), rect.top());
        // QRect::bottom is inclusive, so the last row of the lines is top + height - 1, and this
        // allows one row more.
        EXPECT_LE(ink.bottom(), rect.top() + height);
        // Smoothed glyph edges can lie slightly outside the measured width, hence the two pixels
        // of slack here and in the alignment checks.
        EXPECT_LE(ink.width(), size.width() + 2);
        if (c.align == TextEngine::Align::Left) {
            EXPECT_LE(ink.left(), rect.left() + 2);
        }
        if (c.align == TextEngine::Align::Right) {
            // The right edge is inclusive too: 10 + 120 - 1 = 129, so the ink must reach column
            // 127 or beyond.
            EXPECT_GE(ink.right(), rect.right() - 2);
        }
        // Holds because no single word in the wrapped cases is wider than the 120 pixels of the
        // rectangle. A wider word would run past it.
        if (c.wordBreak) {
            EXPECT_LE(size.width(), rect.width());
        }
    }
}

TEST(TextEngine, WordBreakMakesLinesAndALongWordRunsPast)
{
    const int h = TextEngine::lineHeight(font());
    const QRect narrow(0, 0, 60, 100);
    // The height must be a whole number of lines, and the next check asks for more than one. The
    // exact count is left open because it depends on the glyph widths.
    EXPECT_EQ(
        TextEngine::measure(font(), QStringLiteral("aa bb cc dd ee ff"), narrow, {.wordBreak = true}).height()
            % h,
        0);
    EXPECT_GT(TextEngine::measure(font(), QStringLiteral("aa bb cc dd ee ff"), narrow, {.wordBreak = true})
                  .height(),
              h);
    // Without word break the same text stays on one line, however narrow the rectangle is.
    EXPECT_EQ(TextEngine::measure(font(), QStringLiteral("aa bb cc dd ee ff"), narrow, {}).height(), h);
    const QSize longWord
        = TextEngine::measure(font(), QStringLiteral("Supercalifragilistic"), narrow, {.wordBreak = true});
    // A single word is not split: it takes one line, and its measured width goes beyond the 60
    // pixels.
    EXPECT_EQ(longWord.height(), h);
    EXPECT_GT(longWord.width(), narrow.width());
    // -1 is no real height, so the 0 below must come from the call. Drawing empty text takes no
    // height, although textHeight counts one line for it.
    int drawn = -1;
    EXPECT_TRUE(inkOf(QString(), narrow, {}, &drawn).isEmpty());
    EXPECT_EQ(drawn, 0);
}

TEST(TextEngine, TextWidthIsTheWidestLine)
{
    const QFont f = font();
    const int a = TextEngine::textWidth(f, QStringLiteral("short"));
    const int b = TextEngine::textWidth(f, QStringLiteral("a much longer line"));
    // The width is that of the longer line and not the sum of both.
    EXPECT_EQ(TextEngine::textWidth(f, QStringLiteral("short\r\na much longer line")), b);
    EXPECT_LT(a, b);
    EXPECT_EQ(TextEngine::textWidth(f, QString()), 0);
    // Right-to-left text is measured by the advances of its shaped glyphs.
    EXPECT_GT(TextEngine::textWidth(f, QStringLiteral("فروردین")), 0);
}

TEST(TextEngine, TheAmpersandRuleHidesMarkersAndUnderlinesTheMarkedCharacter)
{
    // The last field is a position in the shown text, counted after the markers are gone, or -1
    // when nothing is underlined.
    struct Case {
        const char* line;
        const char* shown;
        int underlined;
    };
    // In "&&x &y &z" the pair becomes one plain ampersand, giving "&x y z". Two characters are
    // marked, and the first one keeps the underline: y at position 3. A marker at the end of the
    // line disappears and marks nothing.
    const Case cases[] = {
        {"&Close", "Close", 0},         {"Save &As", "Save As", 5}, {"a && b", "a & b", -1},
        {"&&x &y &z", "&x y z", 3},     {"end&", "end", -1},        {"", "", -1},
        {"no marker", "no marker", -1},
    };
    for (const Case& c : cases) {
        // No case expects -2, so a call that never set the value would fail even where -1 is
        // right.
        int underlined = -2;
        EXPECT_EQ(TextEngine::withoutMnemonics(QString::fromUtf8(c.line), &underlined),
                  QString::fromUtf8(c.shown))
            << c.line;
        EXPECT_EQ(underlined, c.underlined) << c.line;
    }

    // Drawn with the rule, "&Close" is "Close" with a line under its "C" only.
    const QRect rect(10, 10, 200, 40);
    const TextEngine::Format rule{.mnemonic = true};
    EXPECT_EQ(TextEngine::measure(font(), QStringLiteral("&Close"), rect, rule),
              TextEngine::measure(font(), QStringLiteral("Close"), rect, {}));
    const QRect plain = inkOf(QStringLiteral("Close"), rect, {});
    const QRect marked = inkOf(QStringLiteral("&Close"), rect, rule);
    EXPECT_EQ(marked.left(), plain.left());
    EXPECT_GT(marked.bottom(), plain.bottom()); // the underline runs below the letters
    // Draws the text once more because the helper answers only the ink's rectangle, and the scan
    // below needs the pixels.
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    TextEngine::drawText(painter, font(), QStringLiteral("&Close"), rect, rule);
    painter.end();
    // This row lies below all the ink of plain "Close", so only the underline can have marked it.
    const int underlineRow = marked.bottom();
    const int cWidth = TextEngine::textWidth(font(), QStringLiteral("C"));
    // Becomes the rightmost inked column of that row. It must stay within the width of "C" plus
    // one pixel, or the underline would run on beneath the "l".
    int inkedRight = -1;
    for (int x = rect.left(); x < rect.left() + 200; ++x)
        if (image.pixel(x, underlineRow) != qRgb(255, 255, 255))
            inkedRight = x;
    EXPECT_LE(inkedRight, rect.left() + cWidth + 1);
}

TEST(TextEngine, ALayoutMeasuresAndDrawsAsTheOneGoCalls)
{
    const QRect rect(10, 20, 150, 150);
    for (const TextEngine::Align align :
         {TextEngine::Align::Left, TextEngine::Align::Center, TextEngine::Align::Right}) {
        const TextEngine::Format format{align, true};
        const QString text = QString::fromUtf8("one two three four\r\nسلام دنیا");
        // A layout is given only a width. The position comes later with draw, while the single
        // calls take both from the rectangle.
        const TextEngine::Layout layout(font(), text, rect.width(), format);
        const QSize measured = TextEngine::measure(font(), text, rect, format);
        EXPECT_EQ(layout.height(), measured.height());
        EXPECT_EQ(layout.width(), measured.width());
        EXPECT_EQ(layout.lineCount() * TextEngine::lineHeight(font()), layout.height());
        // The lines' box lies where the alignment puts it.
        const QRect box = layout.bounds();
        EXPECT_EQ(box.height(), layout.height());
        if (align == TextEngine::Align::Left) {
            EXPECT_EQ(box.left(), 0);
        }
        if (align == TextEngine::Align::Right) {
            EXPECT_EQ(box.left() + box.width(), rect.width());
        }

        QImage once(400, 200, QImage::Format_ARGB32_Premultiplied);
        once.fill(Qt::white);
        // Copied after the fill, so both images start white. QImage copies share their pixels
        // until one of them is painted on.
        QImage laid = once;
        {
            // The inner scopes end each painter before the scan reads the pixels.
            QPainter painter(&once);
            TextEngine::drawText(painter, font(), text, rect, format);
        }
        {
            QPainter painter(&laid);
            layout.draw(painter, rect.topLeft());
            layout.draw(painter, rect.topLeft()); // drawn twice over black: the same
        }
        QRect inkOnce, inkLaid;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                if (once.pixel(x, y) != qRgb(255, 255, 255))
                    inkOnce |= QRect(x, y, 1, 1);
                if (laid.pixel(x, y) != qRgb(255, 255, 255))
                    inkLaid |= QRect(x, y, 1, 1);
            }
        // Compares the inked rectangles and not the pixels: drawing twice can darken smoothed
        // edges, but it must not ink a wider area.
        EXPECT_EQ(inkOnce, inkLaid);
    }
}
