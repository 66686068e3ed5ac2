#pragma once

// Shared pieces of the button tests: a shown, active window holding one
// button read from design values, a log of every event the button raises, and
// pixels of its drawing as OLE colours.

#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/PropertyBag.h"
#include "widgets/button/kwbutton.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace buttontest {

// Every event of a button, in the words of its name and arguments.
inline void logEvents(tavimo::kwbutton& button, QStringList& log)
{
    const auto mouse = [&log](const char* name) {
        return [&log, name](std::int16_t& b, std::int16_t& s, float& x, float& y) {
            log << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
        };
    };
    const auto key = [&log](const char* name) {
        return [&log, name](std::int16_t& code, std::int16_t& shift) {
            log << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(code).arg(shift);
        };
    };
    button.Click.connect([&log] { log << QStringLiteral("Click"); });
    button.DblClick.connect([&log] { log << QStringLiteral("DblClick"); });
    button.MouseEnter.connect([&log] { log << QStringLiteral("MouseEnter"); });
    button.MouseLeave.connect([&log] { log << QStringLiteral("MouseLeave"); });
    button.MouseMove.connect(mouse("MouseMove"));
    button.MouseUp.connect(mouse("MouseUp"));
    button.MouseDown.connect(mouse("MouseDown"));
    button.KeyDown.connect(key("KeyDown"));
    button.KeyUp.connect(key("KeyUp"));
}

// The OLE colour (0x00BBGGRR) of a pixel of the button's drawing.
inline std::uint32_t colourAt(const tavimo::kwbutton& button, int x, int y)
{
    const QRgb p = const_cast<tavimo::kwbutton&>(button).surface().image().pixel(x, y);
    return static_cast<std::uint32_t>(qRed(p)) | (static_cast<std::uint32_t>(qGreen(p)) << 8)
        | (static_cast<std::uint32_t>(qBlue(p)) << 16);
}

// A shown, active window of 300 x 200 pixels with a button of 100 x 25 pixels
// at (10, 10), read from design values.
class ButtonWindow : public ::testing::Test {
public:
    static constexpr int W = 100;
    static constexpr int H = 25;

    void SetUp() override
    {
        tavimo::FontSubstitutes::install();
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        button = place(tavimo::PropertyBag{{"ButtonStyle", 4}, {"Caption", "&Close"}});
    }

    tavimo::kwbutton* place(const tavimo::PropertyBag& bag, QPoint at = {10, 10})
    {
        auto* b = new tavimo::kwbutton(window.get());
        b->readProperties(bag);
        b->Move(float(at.x() * 15), float(at.y() * 15), float(W * 15), float(H * 15));
        b->show();
        return b;
    }

    void mouse(QEvent::Type type, QPointF pos, Qt::MouseButton changed, Qt::MouseButtons held,
               tavimo::kwbutton* to = nullptr)
    {
        tavimo::kwbutton* target = to != nullptr ? to : button;
        QMouseEvent event(type, pos, target->mapToGlobal(pos), changed, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void moveTo(QPointF pos, Qt::MouseButtons held = Qt::NoButton)
    {
        mouse(QEvent::MouseMove, pos, Qt::NoButton, held);
    }
    void press(QPointF pos, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, pos, b, b);
    }
    void release(QPointF pos, Qt::MouseButton b = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
    }

    std::unique_ptr<QWidget> window;
    tavimo::kwbutton* button = nullptr;
    QStringList log;
};

} // namespace buttontest
