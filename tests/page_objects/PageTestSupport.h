#pragma once

// A window to place page objects on, and what a control paints over a page
// of one colour.

#include "platform/host/HostControl.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "(" << r.x() << ", " << r.y() << ") " << r.width() << "x" << r.height();
}

namespace pagetest {

// Keeps every change report of the controls it watches.
class Page {
public:
    Page() { window.resize(400, 400); }

    template <typename Control> Control& place(int width, int height)
    {
        auto* control = new Control(&window);
        control->initNew();
        control->Move(0, 0, float(width * 15), float(height * 15));
        watch(*control);
        return *control;
    }

    void watch(tavimo::HostControl& control)
    {
        QObject::connect(&control, &tavimo::HostControl::propertyChangeReported,
                         [this](const QString& name) { reports << name; });
    }

    QWidget window;
    QStringList reports;
};

// The control's part of its page, the page filled with `page`: rendered
// through the page window as the page capture renders it, so that the
// control's shape (its mask) lets the page show through. One control per
// page: others at the same place would show too.
inline QImage painted(QWidget& control, QColor page = Qt::white)
{
    QImage image(control.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(page);
    control.parentWidget()->render(&image, QPoint(), QRegion(control.geometry()), QWidget::DrawChildren);
    return image;
}

// The bounding box of the pixels that differ from `background`.
inline QRect inkOf(const QImage& image, QColor background)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() != background.rgb())
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace pagetest
