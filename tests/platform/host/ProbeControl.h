/*
 * Turns the hooks that HostControl calls into lines of text, so that a test can compare a whole
 * sequence of calls at once. A hook adds its line first and then, where it has one, raises its
 * event, so the line is there when a handler runs. KeyPress works the other way round because its
 * line also tells what the handlers changed. The log grows until a test clears it.
 */
#pragma once

// A small control for the host tests: it logs every hook the host runs, in
// the words of the hook, and raises typed events from some of them.

#include "platform/core/Event.h"
#include "platform/gui/PropertyBag.h"
#include "platform/host/HostControl.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// GoogleTest finds PrintTo through the namespace of the type printed, so it stands in the global
// one beside Qt's classes, not in `test`.
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace test {

class ProbeControl : public tavimo::HostControl {
public:
    using HostControl::HostControl;
    using HostControl::setDefaultCancel;

    tavimo::Event<1> Click;
    tavimo::Event<2> DblClick;
    tavimo::Event<5, std::int16_t&, std::int16_t&, float&, float&> MouseUp;
    tavimo::Event<7, std::int16_t&, std::int16_t&, float&, float&> MouseDown;
    tavimo::Event<8, std::int16_t&, std::int16_t&> KeyDown;
    tavimo::Event<9, std::int16_t&> KeyPress;

    QStringList log;
    std::function<void(float, float, HitResult&)> hitTest;

    // Reports even an unchanged text, and only after storing it, so a listener reads the new
    // caption.
    void setCaption(const QString& caption)
    {
        caption_ = caption;
        PropertyChanged(QStringLiteral("Caption"));
    }
    QString caption() const { return caption_; }

protected:
    void onInitProperties() override { add("InitProperties"); }
    void onReadProperties(const tavimo::PropertyBag& bag) override
    {
        caption_ = bag.readProperty(QStringLiteral("Caption"), QStringLiteral("probe")).toString();
        add("ReadProperties");
    }
    void onWriteProperties(tavimo::PropertyBag& bag) override
    {
        // Name and default match those in onReadProperties, so a caption comes back the same even
        // if the bag leaves out a value equal to its default.
        bag.writeProperty(QStringLiteral("Caption"), caption_, QStringLiteral("probe"));
        add("WriteProperties");
    }
    // Pixels, not twips: a control of 1500 x 750 twips logs "Resize 100x50".
    void onResize() override { add(QStringLiteral("Resize %1x%2").arg(width()).arg(height())); }
    void onShow() override { add("Show"); }
    void onHide() override { add("Hide"); }
    void onTerminate() override { add("Terminate"); }
    void onAmbientChanged(const QString& name) override { add("AmbientChanged " + name); }
    void onAccessKeyPress(std::int16_t keyAscii) override
    {
        add(QStringLiteral("AccessKeyPress %1").arg(keyAscii));
    }
    void onHitTest(float x, float y, HitResult& result) override
    {
        // Calling an empty std::function throws, so without a test's function the result stays as
        // the host passed it.
        if (hitTest)
            hitTest(x, y, result);
    }
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override
    {
        add(mouse("MouseDown", button, shift, x, y));
        // Handlers get this hook's own copies, so what they change goes no further. Nothing of the
        // control is used after the raise, since a handler may have deleted it.
        static_cast<void>(MouseDown.raise(button, shift, x, y));
    }
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override
    {
        add(mouse("MouseMove", button, shift, x, y));
    }
    void onMouseUp(std::int16_t button, std::int16_t shift, float x, float y) override
    {
        add(mouse("MouseUp", button, shift, x, y));
        static_cast<void>(MouseUp.raise(button, shift, x, y));
    }
    void onClick() override
    {
        add("Click");
        static_cast<void>(Click.raise());
    }
    void onDblClick() override
    {
        add("DblClick");
        static_cast<void>(DblClick.raise());
    }
    void onKeyDown(std::int16_t& keyCode, std::int16_t& shift) override
    {
        add(QStringLiteral("KeyDown %1 %2").arg(keyCode).arg(shift));
        // Here the arguments are the caller's own, so what a handler changes gets back to the
        // host.
        static_cast<void>(KeyDown.raise(keyCode, shift));
    }
    // Records what the handlers left of the character too.
    void onKeyPress(std::int16_t& keyAscii) override
    {
        // Kept because handlers overwrite keyAscii: an "a" set to 0 logs "KeyPress 97 -> 0", an
        // untouched "1" logs "KeyPress 49".
        const std::int16_t typed = keyAscii;
        static_cast<void>(KeyPress.raise(keyAscii));
        add(typed == keyAscii ? QStringLiteral("KeyPress %1").arg(typed)
                              : QStringLiteral("KeyPress %1 -> %2").arg(typed).arg(keyAscii));
    }
    void onKeyUp(std::int16_t& keyCode, std::int16_t& shift) override
    {
        add(QStringLiteral("KeyUp %1 %2").arg(keyCode).arg(shift));
    }
    void onGotFocus() override { add("GotFocus"); }
    void onLostFocus() override { add("LostFocus"); }

private:
    void add(const QString& line) { log << line; }
    static QString mouse(const char* name, std::int16_t button, std::int16_t shift, float x, float y)
    {
        // Whole floats print without a fraction, so 12.0 and 5.0 give "MouseDown 1 0 12 5".
        return QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name)).arg(button).arg(shift).arg(x).arg(y);
    }

    QString caption_ = QStringLiteral("probe");
};

} // namespace test
