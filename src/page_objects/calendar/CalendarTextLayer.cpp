/*
 * Draws the labels into the picture texts_ and shows that picture at each repaint. A label's
 * change sets textsDirty_ and asks for a repaint; paintEvent() then redraws the picture if it is
 * dirty or no longer fits the layer, and lays the frame over it. The table of measured sizes is
 * shared by all layers, so a text measured for one calendar is found by the next.
 */
#include "page_objects/calendar/CalendarTextLayer.h"

#include "page_objects/calendar/CalendarLabel.h"
#include "platform/gui/TextEngine.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace tavimo {

namespace {

// The calendars of a page meet a few dozen texts per font, and share what
// they measured (one thread: the program's); a runaway set of fonts starts
// the memory afresh rather than growing without end.
constexpr qsizetype kRememberedSizes = 2048;

QHash<QString, QSize>& rememberedSizes()
{
    static QHash<QString, QSize> sizes;
    return sizes;
}

// The key holds the font's name, size and style and then the text, parted by a control character.
// Bold and italic together give the flags 3.
QString sizeKey(const FontDescription& font, const QString& text)
{
    const int flags = (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0)
        | (font.strikethrough ? 8 : 0);
    return font.name + QChar(0x1F) + QString::number(font.sizeUnits) + QChar(0x1F) + QString::number(flags)
        + QChar(0x1F) + text;
}

} // namespace

CalendarTextLayer::CalendarTextLayer(QWidget* calendar) : QWidget(calendar)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

CalendarTextLayer::~CalendarTextLayer() = default;

void CalendarTextLayer::addLabel(const CalendarLabel* label)
{
    labels_.push_back(label);
    labelChanged();
}

void CalendarTextLayer::removeLabel(const CalendarLabel* label)
{
    std::erase(labels_, label);
    labelChanged();
}

void CalendarTextLayer::labelChanged()
{
    // The flag stays set until redrawTexts() runs, so many changes in a row ask for one repaint.
    if (textsDirty_)
        return;
    textsDirty_ = true;
    update();
}

void CalendarTextLayer::setFrameShown(bool on)
{
    if (on == frameShown_)
        return;
    frameShown_ = on;
    update();
}

QSize CalendarTextLayer::measure(const FontDescription& description, const QFont& font, const QString& text)
{
    QHash<QString, QSize>& sizes = rememberedSizes();
    const QString key = sizeKey(description, text);
    if (const auto found = sizes.constFind(key); found != sizes.constEnd())
        return *found;
    if (sizes.size() >= kRememberedSizes)
        sizes.clear();
    // An empty text is 0 wide but keeps the height the engine gives it.
    const QSize size(text.isEmpty() ? 0 : TextEngine::textWidth(font, text),
                     TextEngine::textHeight(font, text));
    sizes.insert(key, size);
    return size;
}

void CalendarTextLayer::redrawTexts(qreal ratio)
{
    // The picture is in device pixels: a layer of 101 x 50 at ratio 1.5 needs 152 x 75.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (texts_.size() != pixels) {
        texts_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        texts_.setDevicePixelRatio(ratio);
    }
    // Cleared before the early return, so that a layer without any area still notices the next
    // change.
    textsDirty_ = false;
    if (texts_.isNull())
        return;
    // A new image has undefined content and a reused one still holds the former texts.
    texts_.fill(Qt::transparent);
    QPainter painter(&texts_);
    for (const CalendarLabel* label : labels_)
        label->paint(painter);
}

void CalendarTextLayer::paintEvent(QPaintEvent* /*event*/)
{
    const qreal ratio = devicePixelRatioF();
    if (textsDirty_ || texts_.devicePixelRatio() != ratio
        || texts_.size() != (QSizeF(size()) * ratio).toSize())
        redrawTexts(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), texts_);
    if (frameShown_ && width() > 0 && height() > 0) {
        // This mode inverts the pixels beneath and ignores the pen's colour; the pen only decides
        // which pixels are touched.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        // An outline covers one column and row more than its rectangle's size, so a layer 200 wide
        // needs a rectangle 199 wide to reach columns 0 to 199.
        painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
}

} // namespace tavimo
