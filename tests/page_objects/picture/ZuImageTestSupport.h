#pragma once

// Shared pieces of the picture-control tests: pictures built in code, a host
// window to place controls on, and a painted snapshot of a control.

#include "page_objects/picture/ZuImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }
inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace zutest {

// The bytes Qt writes for an image in a format ("png", "jpeg", "bmp").
inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// An opaque picture of one colour with a few noisy pixels in its last row,
// so that its files are never too small to be taken for pictures.
inline QImage solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    for (int x = 0; x < width; x += 3)
        image.setPixelColor(x, height - 1, QColor((x * 37) % 256, (x * 91) % 256, colour.blue()));
    return image;
}

// A transparent picture with an opaque rectangle `inner` of one colour.
inline QImage framed(int width, int height, QRect inner, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(inner, colour);
    return image;
}

// A window to place controls on; it has no ScaleMode, so the controls
// report twips.
class Host {
public:
    Host() { window.resize(400, 400); }

    // A control placed anew at (0, 0) with the given client size, AutoSize
    // off unless asked.
    tavimo::ZuImage& control(int width, int height, bool autoSize = false)
    {
        auto* image = new tavimo::ZuImage(&window);
        image->initNew();
        image->setAutoSize(autoSize);
        image->Move(0, 0, float(width * 15), float(height * 15));
        QObject::connect(image, &tavimo::HostControl::propertyChangeReported,
                         [this](const QString& name) { reports << name; });
        return *image;
    }

    QWidget window;
    QStringList reports;
};

// What the control paints over a white page, for the whole client area or
// only the given part of it (the rest stays white).
inline QImage painted(tavimo::ZuImage& control, const QRegion& part = {})
{
    QImage page(control.size(), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    const QRegion area = part.isEmpty() ? QRegion(control.rect()) : part;
    control.render(&page, area.boundingRect().topLeft(), area, QWidget::RenderFlags());
    return page;
}

// Colour distance, the largest channel difference.
inline int distance(QColor a, QColor b)
{
    return std::max(
        {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace zutest
