#pragma once

// Shared pieces of the calendar tests: fakes of the windows the calendar
// writes into, a page to place calendars on, and a painted snapshot.

#include "page_objects/calendar/CalendarAutoSizeBox.h"
#include "page_objects/calendar/CalendarPageWindow.h"
#include "page_objects/calendar/CalendarWindows.h"
#include "page_objects/calendar/DayColourLists.h"
#include "page_objects/calendar/PCalendar.h"
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/StdFont.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

namespace caltest {

// The page window, the panel's auto-size box and the day-colour dialog, as
// scripted fakes installed while this object lives.
class FakeWindows : public tavimo::CalendarPageWindow,
                    public tavimo::CalendarAutoSizeBox,
                    public tavimo::DayColourLists {
public:
    FakeWindows() { previous_ = tavimo::installCalendarWindows(tavimo::CalendarWindows{this, this, this}); }
    ~FakeWindows() override { tavimo::installCalendarWindows(previous_); }
    FakeWindows(const FakeWindows&) = delete;
    FakeWindows& operator=(const FakeWindows&) = delete;

    tavimo::PCalendar* selectedCalendar() override { return selected; }
    void clearAutoSizeBox() override { ++boxCleared; }
    void setDays(const QStringList& dayList, const QStringList& hiddenList) override
    {
        days = dayList;
        hidden = hiddenList;
        chosen = -1;
        ++daysSent;
    }
    int selectedDayPosition() const override { return chosen; }

    tavimo::PCalendar* selected = nullptr;
    int boxCleared = 0;
    QStringList days;
    QStringList hidden;
    int daysSent = 0;
    int chosen = -1;

private:
    tavimo::CalendarWindows previous_;
};

// A page without a ScaleMode (so mouse events come in twips after Refresh),
// holding calendars and the property changes they report.
class Page {
public:
    Page()
    {
        tavimo::FontSubstitutes::install();
        window.resize(800, 600);
    }

    tavimo::PCalendar& calendar()
    {
        auto* made = new tavimo::PCalendar(&window);
        made->initNew();
        made->Move(0, 0, 500 * 15, 400 * 15);
        QObject::connect(made, &tavimo::HostControl::propertyChangeReported,
                         [this](const QString& name) { reports << name; });
        return *made;
    }

    QWidget window;
    QStringList reports;
};

// A calendar as the page editor's factory makes one: gaps, colours, fonts,
// title and style, then the month.
inline void likeFactory(tavimo::PCalendar& c, int style, const QString& year, const QString& month)
{
    c.setShowTemplate(0);
    c.setFaselehTop(15);
    c.setFaselehLeft(40);
    c.setForeColorShamsi(0xFF0000);
    c.setForeColorJom(0x0000FF);
    c.setForeColorJomNum(0x0000FF);
    c.setForeColorNumber(0xFF0000);
    c.setForeColorWord(0xFF0000);
    c.Font()->setSize(8.0);
    c.FontShamsiMonth()->setSize(18.0);
    c.FontShamsiMonth()->setBold(true);
    c.setShamsiMonthStyle(1);
    c.setstyle(static_cast<std::int16_t>(style));
    c.setTemplate(QStringLiteral("1"));
    c.setYearChange(year);
    c.setMontchChange(month);
    c.Refresh();
}

// What the calendar paints over a white page.
inline QImage painted(tavimo::PCalendar& c)
{
    QImage page(c.size(), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    c.render(&page, QPoint(), QRegion(c.rect()), QWidget::DrawChildren);
    return page;
}

// The cells that hold a day, in day order.
inline std::vector<int> dayCells(const tavimo::PCalendar& c)
{
    std::vector<int> cells(32, -1);
    int last = 0;
    for (int i = 0; i < 49; ++i) {
        bool ok = false;
        const int day = c.dateLabel(i).text().trimmed().toInt(&ok);
        if (ok && day >= 1 && day <= 31) {
            cells[static_cast<std::size_t>(day)] = i;
            last = std::max(last, day);
        }
    }
    cells.resize(static_cast<std::size_t>(last + 1));
    return cells;
}

} // namespace caltest
