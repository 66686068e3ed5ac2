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
    constexpr qreal unbounded = 1e7;
    layout->beginLayout();
    for (QTextLine textLine = layout->createLine(); textLine.isValid(); textLine = layout->createLine())
        textLine.setLineWidth(wordBreak ? std::max(width, 0) : unbounded);
    layout->endLayout();
    return layout;
}

// Walks every visual line of text in rect with its layout and the line's
// natural width; answers the number of lines.
template <typename Visit>
int forEachLine(const QFont& font, const QString& text, const QRect& rect, Format format, Visit&& visit)
{
    int count = 0;
    for (const QString& paragraph : linesOf(text)) {
        std::unique_ptr<QTextLayout> layout = layOut(font, paragraph, rect.width(), format);
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            visit(*layout, line, count);
            ++count;
        }
    }
    return count;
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

QSize measure(const QFont& font, const QString& text, const QRect& rect, Format format)
{
    if (text.isEmpty())
        return {0, 0};
    int widest = 0;
    const int lines = forEachLine(font, text, rect, format, [&](QTextLayout&, QTextLine& line, int) {
        widest = std::max(widest, naturalWidth(line));
    });
    return {widest, lines * lineHeight(font)};
}

int drawText(QPainter& painter, const QFont& font, const QString& text, const QRect& rect, Format format)
{
    if (text.isEmpty())
        return 0;
    const int height = lineHeight(font);
    const int lines
        = forEachLine(font, text, rect, format, [&](QTextLayout& layout, QTextLine& line, int index) {
              const int width = naturalWidth(line);
              int x = rect.left();
              if (format.align == Align::Right)
                  x = rect.left() + rect.width() - width;
              else if (format.align == Align::Center)
                  x = rect.left() + (rect.width() - width) / 2;
              // Lines laid out one by one keep their own origin: move each to its
              // place, then draw only that line.
              const QPointF origin(x - line.x(), rect.top() + index * height - line.y());
              painter.save();
              painter.setFont(layout.font());
              line.draw(&painter, origin);
              painter.restore();
          });
    return lines * height;
}

} // namespace tavimo::TextEngine
