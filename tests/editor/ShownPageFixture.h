#pragma once

// The page window shown on the screen, 18000 x 12000 twips of page, driven
// with Qt's mouse and key events: the control under the pointer takes the
// mouse, the pressed control keeps it and the focused one takes the keys.
// Points are given in twips of a control (an object, the page) and may fall
// between pixels.

#include "editor/ObjectEditorLink.h"
#include "editor/PageWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWindow>

#include <gtest/gtest.h>

namespace pagetest {

// The pointer on a shown window. Qt's window hands its widgets the pointer
// in whole pixels, so a pointer there moves in steps of 15 twips; by default
// these events carry the exact point instead, delivered as the window
// delivers them: spontaneous, to the widget under the pointer (or to the
// one pressed, while a button is down), which takes the focus on a press.
// WindowSystem sends them through the platform's window instead, whole
// pixels and all.
class Mouse {
public:
    enum Delivery { ExactPoint, WindowSystem };

    explicit Mouse(QWidget& window, Delivery delivery = ExactPoint) : window_(window), delivery_(delivery) { }

    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        buttons_ |= button;
        send(at, button, QEvent::MouseButtonPress, 1000);
    }
    void move(QPointF at) { send(at, Qt::NoButton, QEvent::MouseMove, 20); }
    void release(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        buttons_ &= ~button;
        send(at, button, QEvent::MouseButtonRelease, 20);
    }
    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        press(at, button);
        release(at, button);
    }
    // The second press comes soon enough to make a double click.
    void doubleClick(QPointF at)
    {
        click(at);
        buttons_ |= Qt::LeftButton;
        send(at, Qt::LeftButton, QEvent::MouseButtonPress, 50);
        if (delivery_ == ExactPoint)
            send(at, Qt::LeftButton, QEvent::MouseButtonDblClick, 0);
        release(at);
    }
    // Press, a move in `steps` even steps and the release at the end.
    void drag(QPointF from, QPointF to, int steps = 4, Qt::MouseButton button = Qt::LeftButton)
    {
        press(from, button);
        for (int i = 1; i <= steps; ++i)
            move(from + (to - from) * (double(i) / steps));
        release(to, button);
    }

    // Where the last event put the pointer.
    QPointF position() const { return position_; }

private:
    void send(QPointF at, Qt::MouseButton button, QEvent::Type type, int milliseconds)
    {
        timestamp_ += milliseconds;
        position_ = at;
        const QPointF global = window_.mapToGlobal(at);
        if (delivery_ == WindowSystem) {
            qt_handleMouseEvent(window_.windowHandle(), at, global, buttons_, button, type, Qt::NoModifier,
                                timestamp_);
            return;
        }
        QWidget* receiver = grab_;
        if (receiver == nullptr)
            receiver = window_.childAt(at.toPoint());
        if (receiver == nullptr)
            receiver = &window_;
        if (type == QEvent::MouseButtonPress)
            grab_ = receiver;
        else if (type == QEvent::MouseButtonRelease && buttons_ == Qt::NoButton)
            grab_ = nullptr;
        QMouseEvent event(type, receiver->mapFrom(&window_, at), at, global, button, buttons_,
                          Qt::NoModifier);
        event.setTimestamp(ulong(timestamp_));
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(receiver, &event);
    }

    QWidget& window_;
    Delivery delivery_;
    QPointer<QWidget> grab_;
    Qt::MouseButtons buttons_;
    QPointF position_;
    int timestamp_ = 0;
};

// The text and calendar dialogs a double click opens, recorded.
class FakeObjectEditors final : public tavimo::ObjectEditorLink {
public:
    void editText(tavimo::ObjectKind kind) override { opened << tavimo::kindWord(kind); }
    void editCalendar() override { opened << QStringLiteral("CalendarEdit"); }

    QStringList opened;
};

// What the Edit menu showed when it popped up: "Caption" for an enabled
// item, "(Caption)" for a disabled one, hidden items left out.
inline QStringList menuItems(const QMenu& menu)
{
    QStringList items;
    for (const QAction* action : menu.actions())
        if (action->isVisible())
            items << (action->isSeparator()
                          ? QStringLiteral("-")
                          : (action->isEnabled() ? action->text()
                                                 : QLatin1Char('(') + action->text() + QLatin1Char(')')));
    return items;
}

class ShownPage : public PageFixture {
protected:
    static constexpr int PageWidth = 18000;
    static constexpr int PageHeight = 12000;

    ShownPage()
    {
        page->setWidth(PageWidth);
        page->setHeight(PageHeight);
        page->PicMain->Move(0, 0, PageWidth, PageHeight);
        // What the window's load does: a see-through overlay.
        page->CalendarMove.BackStyle = 0;
        page->refreshAids();
        page->setObjectEditors(&editors);
        page->setMenuPopup([this](QMenu& menu) { popups.push_back(menuItems(menu)); });
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }

    // A point in twips from a control's exact place (not the whole pixel
    // it stands on), in the window's pixels.
    QPointF at(const tavimo::HostControl* control, double x, double y) const
    {
        const QPointF inParent((control->Left() + x) / tavimo::TwipsPerPixel,
                               (control->Top() + y) / tavimo::TwipsPerPixel);
        return control->parentWidget()->mapTo(page.get(), inParent);
    }
    QPointF onPage(double x, double y) const { return at(page->PicMain, x, y); }

    void key(Qt::Key code) { QTest::keyClick(page->windowHandle(), code); }

    QString status(int panel) { return main.statusPanels[panel]; }

    // The last text written into a panel box, "" for none.
    QString lastGeometry(MainWindowLink::GeometryBox box) const
    {
        for (auto i = main.geometry.rbegin(); i != main.geometry.rend(); ++i)
            if (i->box == box)
                return i->text;
        return {};
    }

    QRectF placeOf(const tavimo::HostControl& control) const
    {
        return {control.Left(), control.Top(), control.Width(), control.Height()};
    }
    static QRectF placeOf(const tavimo::PageAid& aid) { return {aid.Left, aid.Top, aid.Width, aid.Height}; }

    // An object of a kind made as the Add Object command makes it, then
    // placed and shown.
    tavimo::HostControl& add(tavimo::ObjectKind kind, QRectF place)
    {
        switch (kind) {
        case tavimo::ObjectKind::Calendar:
            page->mnuAddCalendar_Click();
            break;
        case tavimo::ObjectKind::Label:
            page->mnuAddText_Click();
            break;
        case tavimo::ObjectKind::LabelClassic:
            page->mnuAddTextClassic_Click();
            break;
        case tavimo::ObjectKind::Pic:
            page->mnuAddPic_Click();
            break;
        case tavimo::ObjectKind::Shape:
            page->mnuAddShape_Click();
            break;
        }
        tavimo::HostControl& object = *page->elementOf(kind, page->counterOf(kind).text().toInt());
        if (auto* text = qobject_cast<tavimo::LabelAngle*>(&object))
            text->setAutoSize(false);
        object.Move(float(place.left()), float(place.top()), float(place.width()), float(place.height()));
        object.show();
        return object;
    }

    FakeObjectEditors editors;
    std::vector<QStringList> popups;
};

} // namespace pagetest
