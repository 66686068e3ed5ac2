#pragma once

// Shared pieces of the special-text tests: a window to place the control on,
// a control of a fixed size whose text lands off its surface (for checks of
// the back and the border alone), and colour helpers.

#include "page_objects/special_text/Label.h"
#include "platform/gui/FontSubstitutes.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace labeltest {

// 0x00BBGGRR as the colour it names.
inline QRgb rgb(std::uint32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

inline int distance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A window without a ScaleMode, so the controls report twips.
class Host {
public:
    Host()
    {
        tavimo::FontSubstitutes::install();
        window.resize(600, 400);
    }

    // A control placed anew; with a size, AutoSize is turned off and the
    // control takes that client size.
    tavimo::Label& control(int width = 0, int height = 0)
    {
        auto* label = new tavimo::Label(&window);
        label->initNew();
        if (width > 0) {
            label->setAutoSize(false);
            label->Move(0, 0, float(width * 15), float(height * 15));
        }
        QObject::connect(label, &tavimo::HostControl::propertyChangeReported,
                         [this](const QString& name) { reports << name; });
        label->Change.connect([this] { ++changes; });
        return *label;
    }

    // An opaque control whose text is drawn far right of its surface, so
    // that only its back and border show.
    tavimo::Label& blank(int width, int height)
    {
        tavimo::Label& label = control(width, height);
        label.setTransparent(false);
        label.setEdgeSpace(10000);
        label.setBorderSize(0);
        return label;
    }

    QWidget window;
    QStringList reports;
    int changes = 0;
};

inline QRgb pixel(const tavimo::Label& label, int x, int y)
{
    return label.surface().Picture().pixel(x, y) | 0xFF000000u;
}

} // namespace labeltest
