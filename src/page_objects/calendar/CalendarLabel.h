#pragma once

#include "platform/core/FontDescription.h"
#include "platform/gui/TextEngine.h"

#include <QFont>
#include <QMetaObject>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>

class QPainter;

namespace tavimo {

class CalendarTextLayer;
class StdFont;

// One text of a calendar (a day cell, a weekday name or the month title): a
// transparent label that is always exactly as large as its text in its font,
// at a place the calendar's layout gives it, in pixels of the calendar. It
// is drawn by the calendar's text layer, which also measures it, so that the
// size the layout reads is the size that is drawn.
//
// The font is a shared font object: a change made through any reference to it
// resizes and redraws the label at once.
class CalendarLabel {
public:
    enum class Reading { LeftToRight, RightToLeft };

    // Registers with the layer, which draws its labels in registration order.
    CalendarLabel(CalendarTextLayer& layer, TextEngine::Align align, Reading reading,
                  const FontDescription& font);
    ~CalendarLabel();
    CalendarLabel(const CalendarLabel&) = delete;
    CalendarLabel& operator=(const CalendarLabel&) = delete;

    const QString& text() const { return text_; }
    void setText(const QString& text);
    // An OLE colour (system colours allowed).
    std::uint32_t foreColor() const { return foreColor_; }
    void setForeColor(std::uint32_t oleColor);
    bool visible() const { return visible_; }
    void setVisible(bool on);

    // Pixels; fractions are kept, so that sums of halves stay exact, and the
    // text is drawn at the nearest pixel (halves to even).
    double left() const { return left_; }
    void setLeft(double pixels);
    double top() const { return top_; }
    void setTop(double pixels);
    // The size of the text: its advance width (a lone space is one space
    // wide) and its line height times its lines (an empty text is one line
    // high and 0 wide).
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    double right() const { return left_ + width(); }
    double bottom() const { return top_ + height(); }

    // Never null.
    const std::shared_ptr<StdFont>& font() const { return font_; }
    // Shares the object (nullptr is ignored).
    void setFont(std::shared_ptr<StdFont> font);
    // Gives this label's own font object the other label's values.
    void copyFontFrom(const CalendarLabel& other);

    // Whether a visible label covers a point of the calendar (pixels).
    bool covers(const QPointF& pixels) const;

    // For the text layer.
    void paint(QPainter& painter) const;

private:
    QSize size() const;
    // The text as measured and drawn: right-to-left labels lead with a
    // right-to-left mark, so that even digits and spaces run right to left.
    QString shownText() const;
    void watchFont();
    void fontChanged();
    void changed();

    CalendarTextLayer& layer_;
    TextEngine::Align align_;
    Reading reading_;
    QString text_;
    std::uint32_t foreColor_ = 0x80000012;
    bool visible_ = true;
    double left_ = 0.0;
    double top_ = 0.0;
    std::shared_ptr<StdFont> font_;
    QMetaObject::Connection fontConnection_;
    mutable QSize size_;
    mutable bool measured_ = false;
    mutable QFont qfont_;
    mutable bool fontResolved_ = false;
};

} // namespace tavimo
