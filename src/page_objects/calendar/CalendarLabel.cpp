/*
 * Keeps one text with its place, colour and font, and measures it only when a size is read. A
 * setter that changes what is drawn reports to the layer through changed(); a new text or font
 * also drops the cached size, which size() rebuilds on the next read. The layer must outlive the
 * label, whose destructor still takes it off the layer's list.
 */
#include "page_objects/calendar/CalendarLabel.h"

#include "page_objects/calendar/CalendarTextLayer.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace tavimo {

namespace {

const QChar rightToLeftMark(0x200F);

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int nearestPixel(double pixels) { return static_cast<int>(std::nearbyint(pixels)); }

} // namespace

CalendarLabel::CalendarLabel(CalendarTextLayer& layer, TextEngine::Align align, Reading reading,
                             const FontDescription& font)
    : layer_(layer), align_(align), reading_(reading), font_(StdFont::create(font))
{
    watchFont();
    layer_.addLabel(this);
}

CalendarLabel::~CalendarLabel()
{
    // The layer is the connection's context and outlives the label, so a font object held
    // elsewhere could otherwise still call into the destroyed label.
    QObject::disconnect(fontConnection_);
    layer_.removeLabel(this);
}

void CalendarLabel::changed() { layer_.labelChanged(); }

void CalendarLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    measured_ = false;
    changed();
}

void CalendarLabel::setForeColor(std::uint32_t oleColor)
{
    if (oleColor == foreColor_)
        return;
    foreColor_ = oleColor;
    // A hidden label draws nothing, so a redraw can wait until setVisible() asks for one.
    if (visible_)
        changed();
}

void CalendarLabel::setVisible(bool on)
{
    if (on == visible_)
        return;
    visible_ = on;
    changed();
}

void CalendarLabel::setLeft(double pixels)
{
    if (pixels == left_)
        return;
    left_ = pixels;
    if (visible_)
        changed();
}

void CalendarLabel::setTop(double pixels)
{
    if (pixels == top_)
        return;
    top_ = pixels;
    if (visible_)
        changed();
}

void CalendarLabel::setFont(std::shared_ptr<StdFont> font)
{
    if (font == nullptr || font == font_)
        return;
    font_ = std::move(font);
    watchFont();
    fontChanged();
}

void CalendarLabel::copyFontFrom(const CalendarLabel& other)
{
    // Through the object, so that whoever shares it sees the change too.
    font_->setDescription(other.font_->description());
}

void CalendarLabel::watchFont()
{
    // The former font object may live on with other holders, and its changes must no longer reach
    // this label.
    QObject::disconnect(fontConnection_);
    fontConnection_ = QObject::connect(font_.get(), &StdFont::changed, &layer_, [this] { fontChanged(); });
}

void CalendarLabel::fontChanged()
{
    measured_ = false;
    fontResolved_ = false;
    changed();
}

QString CalendarLabel::shownText() const
{
    return reading_ == Reading::RightToLeft ? rightToLeftMark + text_ : text_;
}

QSize CalendarLabel::size() const
{
    if (!fontResolved_) {
        qfont_ = font_->toQFont();
        fontResolved_ = true;
    }
    if (!measured_) {
        size_ = layer_.measure(font_->description(), qfont_, shownText());
        measured_ = true;
    }
    return size_;
}

bool CalendarLabel::covers(const QPointF& pixels) const
{
    if (!visible_)
        return false;
    // The left and top edges count, the right and bottom ones do not: at left 10 with width 20, x
    // covers 10 up to but not including 30, so two touching labels do not both claim a point.
    const QSize extent = size();
    return pixels.x() >= left_ && pixels.x() < left_ + extent.width() && pixels.y() >= top_
        && pixels.y() < top_ + extent.height();
}

void CalendarLabel::paint(QPainter& painter) const
{
    if (!visible_ || text_.isEmpty())
        return;
    // Besides the extent, size() brings qfont_ up to date, so it has to run before drawText().
    const QSize extent = size();
    painter.setPen(SystemColors::toQColor(foreColor_));
    const QRect box(nearestPixel(left_), nearestPixel(top_), extent.width(), extent.height());
    TextEngine::drawText(painter, qfont_, shownText(), box, TextEngine::Format{align_, false});
}

} // namespace tavimo
