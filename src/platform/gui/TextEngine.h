#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace tavimo {

// The one place where text is measured and drawn, so that what a control's
// auto-size measures is exactly what its paint draws. It stands in for the
// platform's text output (text width and height of a surface, drawing into a
// rectangle): fonts are resolved at a fixed 96 dots per inch, like the page's
// 15 twips per pixel, whatever the screen says; lines break at CR LF, LF and
// CR; each line's direction follows its first strong character, so Persian
// and Arabic are shaped and run right to left; and a line is as high as the
// font's ascent plus descent, without leading.
namespace TextEngine {

enum class Align { Left, Center, Right };

struct Format {
    Align align = Align::Left;
    // Break lines between words at the rectangle's width; a word wider than
    // the rectangle stands alone on its line and runs past it.
    bool wordBreak = false;
    // The platform's ampersand rule: a single "&" is not shown and underlines
    // the character after it (the first such character of a line only), "&&"
    // shows one "&", and an "&" at the end of a line is dropped.
    bool mnemonic = false;
};

// A line as the ampersand rule shows it, and the index in it of the
// underlined character (-1 for none).
QString withoutMnemonics(const QString& line, int* underlined = nullptr);

// The font as the engine uses it: resolved at 96 dots per inch.
QFont resolved(const QFont& font);

// Ascent plus descent of the font, in pixels.
int lineHeight(const QFont& font);

// The advance width of the widest line of text, in pixels (0 for none).
int textWidth(const QFont& font, const QString& text);

// lineHeight() times the number of lines of text; an empty text is one line,
// and a line break at the very end starts no line of its own.
int textHeight(const QFont& font, const QString& text);

// Text laid out once for a rectangle's width, so that it can be measured
// and then drawn, as often as needed, without being shaped again; what
// measure() and drawText() do in one go.
class Layout {
public:
    Layout(const QFont& font, const QString& text, int width, Format format);
    ~Layout();
    Layout(Layout&&) noexcept;
    Layout& operator=(Layout&&) noexcept;

    // The height drawText() answers: lines times lineHeight() (0 for an
    // empty text).
    int height() const { return lineCount_ * lineHeight_; }
    int lineCount() const { return lineCount_; }
    // The natural width of the widest line.
    int width() const;
    // The box the lines' natural widths take, placed by the alignment,
    // relative to the rectangle's top-left corner (it may start left of it).
    // Glyphs may overhang it by a little, italic ones most.
    QRect bounds() const;
    // As drawText() into a rectangle of the layout's width whose top-left
    // corner is topLeft.
    void draw(QPainter& painter, QPoint topLeft) const;

private:
    struct Line;
    QFont font_;
    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    std::vector<Line> lines_;
    int width_ = 0;
    int lineHeight_ = 0;
    int lineCount_ = 0;
    Align align_ = Align::Left;
};

// The size text takes when drawn into rect with format: the height drawText()
// answers, and the width of its widest line.
QSize measure(const QFont& font, const QString& text, const QRect& rect, Format format);

// Draws text from rect's top, each line placed by format.align within rect's
// width, in the painter's pen colour, without clipping and without filling
// behind it. Answers the height of the drawn text in pixels (0 for an empty
// text).
int drawText(QPainter& painter, const QFont& font, const QString& text, const QRect& rect, Format format);

} // namespace TextEngine
} // namespace tavimo
