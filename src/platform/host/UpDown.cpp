/*
 * Steps a bounded number with two stacked arrow buttons. A click, or a repeat while an arrow is
 * held, goes through step() to setValue(), the one place that raises Change.
 */
#include "platform/host/UpDown.h"

#include <QToolButton>

#include <algorithm>

namespace tavimo {

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        // A click on an arrow leaves the keyboard focus where it was, such as in the number field.
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setRange(int min, int max)
{
    // The ends may come in either order; the clamp in step() needs min_ <= max_.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    value_ = std::clamp(value_, min_, max_);
}

// A step below 1 becomes 1, as zero would stop the arrows and a negative one would swap them.
void UpDown::setIncrement(int step) { increment_ = std::max(1, step); }

bool UpDown::setValue(int value)
{
    if (value < min_ || value > max_)
        return false;
    if (value != value_) {
        // Stored before the event, so a handler that reads Value() sees the new number.
        value_ = value;
        static_cast<void>(Change.raise());
    }
    return true;
}

void UpDown::step(int direction)
{
    // The sum is taken in 64 bits so it cannot overflow near the ends of int. Clamping before
    // setValue() avoids a refusal: from 9 by 5 with Max 10, 14 becomes 10, and the next click
    // changes nothing and raises no Change.
    const long long next = static_cast<long long>(value_) + static_cast<long long>(direction) * increment_;
    static_cast<void>(setValue(static_cast<int>(std::clamp<long long>(next, min_, max_))));
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 is split into 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace tavimo
