// The layout as invariants of the placed texts (their sizes come from the
// installed fonts, so no pixel count is fixed here): days under the right
// weekday names, one row per weekday, the empty first week, the gaps, the
// title's alignment, the bands and the auto-size.
#include "page_objects/calendar/CalendarTestSupport.h"

#include "page_objects/picture/ZuImage.h"
#include "platform/core/Twips.h"

#include <QDate>

#include <gtest/gtest.h>

using tavimo::PCalendar;

namespace {

QString englishDayName(const QDate& date)
{
    static const char* const names[]
        = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    return QString::fromLatin1(names[date.dayOfWeek() - 1]);
}

PCalendar& shown(caltest::Page& page, int style, const char* start, int year, int month)
{
    PCalendar& c = page.calendar();
    c.setstyle(static_cast<std::int16_t>(style));
    c.setStartDayOfTheWeek(QString::fromLatin1(start));
    c.setShamsiMonthStyle(1);
    c.setYearChange(QString::number(year));
    c.setMontchChange(QString::number(month));
    return c;
}

double centre(const tavimo::CalendarLabel& label) { return label.left() + label.width() / 2.0; }

// Every day of three years, in both styles and with both first weekdays,
// stands in the line of its weekday's name: below it (the header row) or
// beside it (the weekday column).
TEST(PCalendarLayout, DaysStandByTheirWeekdayNames)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    c.setShamsiMonthStyle(1);
    for (int style : {0, 1}) {
        c.setstyle(static_cast<std::int16_t>(style));
        for (const char* start : {"0", "1"}) {
            c.setStartDayOfTheWeek(QString::fromLatin1(start));
            for (int year = 2024; year <= 2026; ++year) {
                c.setYearChange(QString::number(year));
                for (int month = 1; month <= 12; ++month) {
                    c.setMontchChange(QString::number(month));
                    const std::vector<int> cells = caltest::dayCells(c);
                    ASSERT_EQ(int(cells.size()) - 1, QDate(year, month, 1).daysInMonth());
                    for (int day = 1; day < int(cells.size()); ++day) {
                        const int at = cells[std::size_t(day)];
                        const tavimo::CalendarLabel& cell = c.dateLabel(at);
                        const int line = at % 7;
                        const tavimo::CalendarLabel& name = c.lbl(line);
                        ASSERT_EQ(name.text(), englishDayName(QDate(year, month, day)))
                            << year << "/" << month << "/" << day << " style " << style << " start " << start;
                        if (style == 1) {
                            ASSERT_EQ(cell.top(), name.top());
                            ASSERT_GT(cell.left(), name.left());
                        } else {
                            ASSERT_GT(cell.top(), name.bottom());
                            ASSERT_EQ(cell.left(), c.dateLabel(line).left());
                        }
                    }
                    if (style == 0) {
                        // Name 0 is centred over its column, the others on
                        // their column's left edge.
                        ASSERT_EQ(centre(c.dateLabel(0)), centre(c.lbl(0)));
                        for (int column = 1; column < 7; ++column)
                            ASSERT_EQ(c.dateLabel(column).left(), centre(c.lbl(column)));
                    }
                }
            }
        }
    }
}

// One row per weekday and one column per week; rows and columns in order.
TEST(PCalendarLayout, WeekdayColumnStyleHasOneRowPerWeekday)
{
    caltest::Page page;
    PCalendar& c = shown(page, 1, "0", 2012, 1); // days in weeks 0..5
    for (int day = 0; day < 7; ++day) {
        if (day > 0) {
            EXPECT_GE(c.lbl(day).top(), c.lbl(day - 1).bottom());
        }
        for (int week = 0; week < 7; ++week)
            EXPECT_EQ(c.dateLabel(week * 7 + day).top(), c.lbl(day).top()) << week << " " << day;
    }
    for (int week = 1; week < 6; ++week)
        for (int day = 0; day < 7; ++day) {
            EXPECT_EQ(c.dateLabel(week * 7 + day).left(), c.dateLabel(week * 7).left());
            EXPECT_GT(c.dateLabel(week * 7).left(), c.dateLabel((week - 1) * 7).left());
        }
}

TEST(PCalendarLayout, AnEmptyFirstWeekCollapses)
{
    caltest::Page page;
    // January 2012 starts on a Sunday: row 0 is empty with the Sunday start
    // and holds day 1 with the Monday start.
    PCalendar& empty = shown(page, 0, "1", 2012, 1);
    PCalendar& full = shown(page, 0, "0", 2012, 1);
    EXPECT_EQ(empty.dateLabel(7).top(), empty.dateLabel(0).top());
    EXPECT_EQ(empty.dateLabel(7).top(), empty.lbl(0).bottom() + empty.FaselehTop());
    EXPECT_EQ(full.dateLabel(7).top(), full.dateLabel(0).bottom() + full.FaselehTop());

    PCalendar& column = shown(page, 1, "1", 2012, 1);
    EXPECT_EQ(column.dateLabel(7).left(), column.dateLabel(0).left());
    PCalendar& columnFull = shown(page, 1, "0", 2012, 1);
    EXPECT_EQ(columnFull.dateLabel(7).left(), columnFull.dateLabel(6).right() + columnFull.FaselehLeft());
}

// The column gap takes effect at the next layout, one gap per column step;
// the row gap at once.
TEST(PCalendarLayout, GapsWidenTheGridByThemselves)
{
    caltest::Page page;
    PCalendar& c = shown(page, 0, "0", 2012, 1);
    const double width = c.dateLabel(6).left() - c.dateLabel(0).left();
    const double height = c.dateLabel(42).top() - c.dateLabel(7).top();
    c.setFaselehLeft(static_cast<std::int16_t>(c.FaselehLeft() + 1));
    EXPECT_EQ(c.dateLabel(6).left() - c.dateLabel(0).left(), width);
    c.Refresh();
    EXPECT_EQ(c.dateLabel(6).left() - c.dateLabel(0).left(), width + 6);
    c.setFaselehTop(static_cast<std::int16_t>(c.FaselehTop() + 1));
    EXPECT_EQ(c.dateLabel(42).top() - c.dateLabel(7).top(), height + 5);

    PCalendar& column = shown(page, 1, "0", 2012, 1);
    const double wide = column.dateLabel(42).left() - column.dateLabel(0).left();
    column.setFaselehLeft(static_cast<std::int16_t>(column.FaselehLeft() + 1));
    column.Refresh();
    EXPECT_EQ(column.dateLabel(42).left() - column.dateLabel(0).left(), wide + 6);
}

TEST(PCalendarLayout, OtherStylesKeepThePlaces)
{
    caltest::Page page;
    PCalendar& c = shown(page, 0, "0", 2012, 1);
    const double left = c.dateLabel(20).left();
    const double top = c.dateLabel(20).top();
    c.setstyle(2);
    c.setFaselehLeft(30);
    c.setForeColorJom(0x0000FF);
    c.Refresh();
    EXPECT_EQ(c.dateLabel(20).left(), left);
    EXPECT_EQ(c.dateLabel(20).top(), top);
    EXPECT_EQ(c.dateLabel(20).foreColor(), 0x0000FFu);
}

TEST(PCalendarLayout, TitleAlignment)
{
    caltest::Page page;
    for (int style : {0, 1}) {
        PCalendar& c = shown(page, style, "0", 2012, 1);
        const tavimo::CalendarLabel& title = c.lblMonth();
        EXPECT_EQ(title.top(), 10);
        c.setMontAlignment(QStringLiteral("0"));
        EXPECT_EQ(title.left(), c.lbl(0).left());
        c.setMontAlignment(QStringLiteral("1"));
        if (style == 0) {
            EXPECT_EQ(centre(title), centre(c.lbl(3)));
        } else {
            EXPECT_EQ(centre(title), c.dateLabel(16).left() - c.dateLabel(16).width() / 2.0);
        }
        c.setMontAlignment(QStringLiteral("2"));
        if (style == 0) {
            EXPECT_EQ(title.right(), c.dateLabel(48).right());
        } else { // week column 5, with the last cell's width
            EXPECT_EQ(title.right(), c.dateLabel(37).left() + c.dateLabel(48).width());
        }
        const double placed = title.left();
        c.setMontAlignment(QStringLiteral("left"));
        c.Refresh();
        EXPECT_EQ(title.left(), placed);
    }
}

TEST(PCalendarLayout, AHiddenTitleStillTakesItsHeight)
{
    caltest::Page page;
    PCalendar& c = shown(page, 0, "0", 2012, 1);
    const double namesTop = c.lbl(0).top();
    c.setShamsiMonthStyle(0);
    EXPECT_FALSE(c.lblMonth().visible());
    EXPECT_EQ(c.lbl(0).top(), namesTop);
    EXPECT_EQ(namesTop, 10 + c.lblMonth().height() + 10);
}

// The bottom band reaches 5 pixels below the last row holding a day, also
// when that is the seventh row (day 31 in cell 42).
TEST(PCalendarLayout, BandsCoverTheGrid)
{
    caltest::Page page;
    for (const auto& [start, year, month, lastCell] :
         {std::tuple{"1", 2024, 3, 42}, std::tuple{"0", 2016, 7, 41}, std::tuple{"0", 2021, 2, 34}}) {
        PCalendar& c = shown(page, 0, start, year, month);
        ASSERT_EQ(caltest::dayCells(c).back(), lastCell);
        const QRect top = c.imgCenter().geometry();
        const QRect bottom = c.imgDown().geometry();
        EXPECT_EQ(top.top(), 0);
        EXPECT_EQ(top.left(), c.lbl(0).left() - 10);
        EXPECT_EQ(top.bottom() + 1, c.lbl(0).bottom() + 10);
        EXPECT_EQ(bottom.top(), top.bottom() + 1);
        EXPECT_EQ(bottom.width(), top.width());
        EXPECT_EQ(bottom.bottom() + 1, c.dateLabel(lastCell).bottom() + 5) << year << "/" << month;
        EXPECT_GE(top.right() + 1, c.dateLabel(48).right());
    }
    PCalendar& column = shown(page, 1, "0", 2016, 7);
    EXPECT_EQ(column.imgCenter().geometry().bottom() + 1, column.lbl(0).top() - 10);
    EXPECT_EQ(column.imgDown().geometry().bottom() + 1, column.lbl(6).bottom() + 5);
}

// Auto-size takes the day grid's right and bottom edges over the cells that
// hold a day, so day 31 in cell 42 is inside; the request is spent and the
// panel's box cleared.
TEST(PCalendarLayout, AutoSizeCoversTheLastDay)
{
    caltest::FakeWindows windows;
    caltest::Page page;
    for (const auto& [style, start, year, month] :
         {std::tuple{0, "1", 2024, 3}, std::tuple{0, "0", 2016, 7}, std::tuple{1, "1", 2027, 1},
          std::tuple{0, "1", 2012, 1}}) {
        PCalendar& c = shown(page, style, start, year, month);
        c.setFaselehLeft(7);
        c.setFaselehTop(9);
        c.Refresh();
        windows.selected = &c;
        int resized = 0;
        c.Resize.connect([&] { ++resized; });
        const int cleared = windows.boxCleared;
        c.setAutoSizeCalendar(QStringLiteral("1"));

        double right = 0;
        double bottom = 0;
        for (int day = 1; day < int(caltest::dayCells(c).size()); ++day) {
            right = std::max(right, c.dateLabel(caltest::dayCells(c)[std::size_t(day)]).right());
            bottom = std::max(bottom, c.dateLabel(caltest::dayCells(c)[std::size_t(day)]).bottom());
        }
        const float width = float((right + c.lbl(6).width() / 2.0) * 15 + 7);
        const float height = float(bottom * 15 + 160 + 9);
        EXPECT_EQ(c.Width(), width) << year << "/" << month;
        EXPECT_EQ(c.Height(), height) << year << "/" << month;
        EXPECT_GE(c.width(), right);
        EXPECT_GE(c.height(), bottom);
        EXPECT_EQ(resized, 2);
        EXPECT_EQ(c.AutoSizeCalendar(), QStringLiteral("0"));
        EXPECT_EQ(windows.boxCleared, cleared + 1);
    }
}

TEST(PCalendarLayout, AutoSizeWithAResizeHandlerThatLaysOut)
{
    caltest::Page page;
    PCalendar& c = shown(page, 0, "1", 2024, 3);
    c.Resize.connect([&] { c.Refresh(); });
    c.setAutoSizeCalendar(QStringLiteral("1"));
    const float width = c.Width();
    c.setAutoSizeCalendar(QStringLiteral("1"));
    EXPECT_EQ(c.Width(), width);
    EXPECT_EQ(c.AutoSizeCalendar(), QStringLiteral("0"));
    c.setAutoSizeCalendar(QStringLiteral("0"));
    EXPECT_EQ(c.Width(), width);
}

// The page may have another calendar selected: that one is told, and this
// one's request is spent all the same.
TEST(PCalendarLayout, AutoSizeSpendsTheRequestWhateverIsSelected)
{
    caltest::FakeWindows windows;
    caltest::Page page;
    PCalendar& c = shown(page, 0, "0", 2012, 1);
    PCalendar& other = page.calendar();
    windows.selected = &other;
    c.setAutoSizeCalendar(QStringLiteral("1"));
    EXPECT_EQ(c.AutoSizeCalendar(), QStringLiteral("0"));
    EXPECT_EQ(other.AutoSizeCalendar(), QStringLiteral("0"));
    const float width = c.Width();
    c.Move(0, 0, 100 * 15, 100 * 15);
    c.setAutoSizeCalendar(QStringLiteral("1"));
    EXPECT_EQ(c.Width(), width);
}

} // namespace
