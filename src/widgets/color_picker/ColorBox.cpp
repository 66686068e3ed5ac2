/*
 * Fills the widget grey, then all but a one-pixel rim with its colour, which is kept as given and
 * converted at each paint. Accepted mouse events stop here instead of passing to the parent.
 */
#include "widgets/color_picker/ColorBox.h"

#include "platform/gui/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavimo {

namespace {

constexpr QRgb kBorder = 0xFF808080;

} // namespace

ColorBox::ColorBox(QWidget* parent, const QRect& geometry, std::uint32_t color)
    : QWidget(parent), color_(color)
{
    setGeometry(geometry);
    setMouseTracking(true);
    // The two fills in paintEvent cover the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorBox::setColor(std::uint32_t oleColor)
{
    color_ = oleColor;
    update();
}

void ColorBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(kBorder));
    painter.fillRect(rect().adjusted(1, 1, -1, -1), SystemColors::toQColor(color_));
}

void ColorBox::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ColorBox::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void ColorBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ColorBox::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

} // namespace tavimo
