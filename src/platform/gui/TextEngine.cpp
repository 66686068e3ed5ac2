#include "platform/gui/TextEngine.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tavimo::TextEngine {
namespace {

// 96 dots per inch is 3779.5 dots per metre; Qt rounds the logical DPI of an
// image from its dots per metre, so 3780 gives exactly 96.
constexpr int dotsPerMetre = 3780;

const QPaintDevice* referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

QPaintDevice* referenceDeviceForLayout()
{
    // QTextLayout only reads the device's resolution.
    return const_cast<QPaintDevice*>(referenceDevice());
}

// The lines of text as the platform's text output splits them: at CR LF, LF
// and CR; a break at the very end starts no further line.
QStringList linesOf(const QString& text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// One paragraph laid out in lines of at most width pixels (one line when
// wordBreak is off). Every line starts at its layout's left edge: the caller
// places it by its natural width.
std::unique_ptr<QTextLayout> layOut(const QFont& font, const QString& paragraph, int width, Format format)
{
    const bool wordBreak = format.wordBreak;
    int underlined = -1;
    const QString line = format.mnemonic ? withoutMnemonics(paragraph, &underlined) : paragraph;
    auto layout = std::make_unique<QTextLayout>(line, font, referenceDeviceForLayout());
    if (underlined >= 0) {
        QTextLayout::FormatRange range;
        range.start = underlined;
        range.length = 1;
        range.format.setFontUnderline(true);
        layout->setFormats({range});
    }
    QTextOption option;
    option.setWrapMode(wordBreak ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setTextDirection(line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout->setTextOption(option);
    // Qt keeps line widths in 26.6 fixed point: wider ones would overflow.
    constexpr qreal unbounded = 1e7;
    const qreal lineWidth = wordBreak ? std::clamp<qreal>(width, 0, unbounded) : unbounded;
    layout->beginLayout();
    for (QTextLine textLine = layout->createLine(); textLine.isValid(); textLine = layout->createLine())
        textLine.setLineWidth(lineWidth);
    layout->endLayout();
    return layout;
}

int naturalWidth(const QTextLine& line) { return static_cast<int>(std::ceil(line.naturalTextWidth())); }

} // namespace

QString withoutMnemonics(const QString& line, int* underlined)
{
    QString shown;
    shown.reserve(line.size());
    int marked = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) != QLatin1Char('&')) {
            shown.append(line.at(i));
            continue;
        }
        if (++i == line.size())
            break;
        if (line.at(i) != QLatin1Char('&') && marked < 0)
            marked = static_cast<int>(shown.size());
        shown.append(line.at(i));
    }
    if (underlined)
        *underlined = marked;
    return shown;
}

QFont resolved(const QFont& font) { return QFont(font, referenceDevice()); }

int lineHeight(const QFont& font) { return QFontMetrics(font, referenceDevice()).height(); }

int textWidth(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font, referenceDevice());
    int widest = 0;
    for (const QString& line : linesOf(text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int textHeight(const QFont& font, const QString& text)
{
    return lineHeight(font) * static_cast<int>(linesOf(text).size());
}

struct Layout::Line {
    int paragraph;
    int index; // within its paragraph
    int x;     // left edge, relative to the rectangle's
    int width;
};

Layout::Layout(const QFont& font, const QString& text, int width, Format format)
    : font_(resolved(font)), width_(width), lineHeight_(lineHeight(font)), align_(format.align)
{
    if (text.isEmpty())
        return;
    for (const QString& paragraph : linesOf(text)) {
        paragraphs_.push_back(layOut(font, paragraph, width, format));
        const QTextLayout& laid = *paragraphs_.back();
        for (int i = 0; i < laid.lineCount(); ++i) {
            const int natural = naturalWidth(laid.lineAt(i));
            int x = 0;
            if (align_ == Align::Right)
                x = width - natural;
            else if (align_ == Align::Center)
                x = (width - natural) / 2;
            lines_.push_back({static_cast<int>(paragraphs_.size()) - 1, i, x, natural});
        }
    }
    lineCount_ = static_cast<int>(lines_.size());
}

Layout::~Layout() = default;
Layout::Layout(Layout&&) noexcept = default;
Layout& Layout::operator=(Layout&&) noexcept = default;

int Layout::width() const
{
    int widest = 0;
    for (const Line& line : lines_)
        widest = std::max(widest, line.width);
    return widest;
}

QRect Layout::bounds() const
{
    if (lines_.empty())
        return {};
    int left = lines_.front().x;
    int right = left + lines_.front().width;
    for (const Line& line : lines_) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    return {left, 0, right - left, height()};
}

void Layout::draw(QPainter& painter, QPoint topLeft) const
{
    painter.save();
    painter.setFont(font_);
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        const Line& placed = lines_[n];
        const QTextLine line = paragraphs_[static_cast<std::size_t>(placed.paragraph)]->lineAt(placed.index);
        // Lines laid out one by one keep their own origin: move each to its
        // place, then draw only that line.
        const QPointF origin(topLeft.x() + placed.x - line.x(),
                             topLeft.y() + static_cast<int>(n) * lineHeight_ - line.y());
        line.draw(&painter, origin);
    }
    painter.restore();
}

QSize measure(const QFont& font, const QString& text, const QRect& rect, Format format)
{
    const Layout layout(font, text, rect.width(), format);
    return {layout.width(), layout.height()};
}

int drawText(QPainter& painter, const QFont& font, const QString& text, const QRect& rect, Format format)
{
    const Layout layout(font, text, rect.width(), format);
    layout.draw(painter, rect.topLeft());
    return layout.height();
}

} // namespace tavimo::TextEngine
