#pragma once

// Shared pieces of the colour chooser's tests: a shown window holding a
// chooser placed as the windows place theirs, a pointer probe the tests
// steer, the input the tests send, and pictures of what the chooser shows.

#include "doubles/FakeServices.h"
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/PropertyBag.h"
#include "widgets/button/kwbutton.h"
#include "widgets/color_picker/ColorBox.h"
#include "widgets/color_picker/ColorPicker.h"
#include "widgets/color_picker/ColorPickerPanel.h"
#include "widgets/color_picker/ComboColors.h"
#include "widgets/color_picker/PointerProbe.h"

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace cptest {

using tavimo::ColorPicker;
using tavimo::ColorPickerPanel;

// Answers what the test set; starts far from every window.
class SteeredProbe final : public tavimo::PointerProbe {
public:
    QPoint position() const override { return at; }
    Qt::MouseButtons buttons() const override { return held; }

    QPoint at{5000, 5000};
    Qt::MouseButtons held = Qt::NoButton;
};

// The design values the windows give their choosers: look 3 with scheme 1,
// list style, centred rows, list lengths stored after an empty list, no text.
inline tavimo::PropertyBag windowsBag()
{
    return {{"AppearanceCombo", 3}, {"XpAppearance", 1},       {"Style", 1},       {"Alignment", 2},
            {"MaxListLength", -1},  {"NumberItemsToShow", -1}, {"Text", QString()}};
}

// A shown, active window of 400 x 300 pixels with one chooser of the
// property panel's size (2535 x 300 twips) at (20, 20), read from the
// windows' design values, with scripted services and a steered probe.
class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tavimo::FontSubstitutes::install();
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        window->move(100, 100);
        picker = new ColorPicker(window.get());
        picker->setPointerProbe(&probe);
        tavimo::AmbientProperties ambient;
        ambient.displayName = QStringLiteral("ColorPicker1");
        picker->setAmbient(ambient);
        picker->Move(300, 300, 2535, 300);
        placeAs(windowsBag());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        picker->SelectionMade.connect([this] { ++selections; });
    }

    void TearDown() override
    {
        if (picker != nullptr)
            picker->terminate();
        window.reset();
    }

    void placeAs(const tavimo::PropertyBag& bag) { picker->readProperties(bag); }

    ColorPickerPanel& panel() { return picker->panel(); }
    tavimo::ColorBox& swatch(int index) { return *panel().swatch(index); }

    // A press or release as the platform delivers it to a widget (the
    // release of a press goes to the widget that took the press, wherever
    // it happens).
    static void send(QWidget& target, QEvent::Type type, Qt::MouseButton button, QPoint pos = {5, 5})
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                         : Qt::MouseButtons(button);
        QMouseEvent event(type, pos, target.mapToGlobal(QPointF(pos)), button,
                          type == QEvent::MouseMove ? Qt::MouseButtons(Qt::NoButton) : held, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }
    static void press(QWidget& target, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {5, 5})
    {
        send(target, QEvent::MouseButtonPress, button, pos);
    }
    static void release(QWidget& target, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {5, 5})
    {
        send(target, QEvent::MouseButtonRelease, button, pos);
    }
    static void click(QWidget& target, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {5, 5})
    {
        press(target, button, pos);
        release(target, button, pos);
    }
    static void hover(QWidget& target, QPoint pos = {5, 5})
    {
        send(target, QEvent::MouseMove, Qt::NoButton, pos);
    }

    void enterFace()
    {
        QEnterEvent event(QPointF(30, 10), QPointF(30, 10), picker->mapToGlobal(QPointF(30, 10)));
        QApplication::sendEvent(picker, &event);
    }
    void leaveFace()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(picker, &event);
    }
    void key(int qtKey) { QTest::keyClick(picker, static_cast<Qt::Key>(qtKey)); }

    void openByMouse()
    {
        press(*picker, Qt::LeftButton, {60, 10});
        release(*picker, Qt::LeftButton, {60, 10});
    }

    // The face's pixel as 0x00BBGGRR.
    std::uint32_t facePixel(int x, int y) const
    {
        return tavimo::ComboColors::fromRgb(picker->surface().image().pixel(x, y));
    }

    tavimo::FakeServices services;
    SteeredProbe probe;
    std::unique_ptr<QWidget> window;
    ColorPicker* picker = nullptr;
    int selections = 0;
};

// What a widget shows, its children included, over white.
inline QImage painted(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The chooser's window with the open panel drawn where it stands on the
// screen, as the user sees them together.
inline QImage withPanel(QWidget& window, ColorPicker& picker)
{
    QImage image = painted(window);
    if (picker.isDropped()) {
        const QImage panelImage = painted(picker.panel());
        QPainter painter(&image);
        painter.drawImage(window.mapFromGlobal(picker.panel().pos()), panelImage);
    }
    return image;
}

// Saves a picture for looking at, as it is and four times enlarged, when
// TAVIMO_RENDER_DIR names a folder.
inline void keep(const QImage& image, const char* name)
{
    const char* folder = std::getenv("TAVIMO_RENDER_DIR");
    if (folder == nullptr)
        return;
    const QString stem = QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name);
    image.save(stem + QStringLiteral(".png"));
    image.scaled(image.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(stem + QStringLiteral("_x4.png"));
}

} // namespace cptest
