// The month fill: which cell holds which day, how a day is written, which
// cells are hidden, the title, the day-colour dialog's lists; and the day
// colours (number, holiday column, single days).
#include "page_objects/calendar/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using tavimo::PCalendar;

namespace {

struct FillCase {
    const char* year;
    const char* month;
    const char* start;  // StartDayOfTheWeek
    int weekdayOfFirst; // Saturday 1 .. Friday 7
    int firstCell;
    int lastCell;
    int length;
    // Cells hidden by the fill, as "a-b,c-d".
    const char* hidden;
    const char* title;
};

const FillCase kFillCases[] = {
    // Day 1 a Sunday: alone in row 0 with the Monday start; row 0 empty with
    // the Sunday start.
    {"2012", "1", "0", 2, 6, 36, 31, "0-0,37-47", "January"},
    {"2012", "1", "1", 2, 7, 37, 31, "0-0,38-48", "January"},
    // Day 1 a Friday: day 30 a Saturday in cell 40, day 31 a Sunday in 41.
    {"2016", "7", "0", 7, 11, 41, 31, "0-5,42-47", "July"},
    // Leap years by the Gregorian rule.
    {"2000", "2", "0", 4, 8, 36, 29, "0-2,37-47", "February"},
    {"2020", "2", "1", 1, 6, 34, 29, "35-48", "February"},
    {"2021", "2", "0", 3, 7, 34, 28, "0-1,35-47", "February"},
    {"2100", "2", "1", 3, 8, 35, 28, "0-1,36-48", "February"},
    // Six rows: day 31 in cell 42.
    {"2024", "3", "1", 7, 12, 42, 31, "0-5,43-48", "March"},
    {"2026", "5", "1", 7, 12, 42, 31, "0-5,43-48", "May"},
    // The other weekdays of day 1.
    {"2024", "6", "0", 1, 5, 34, 30, "35-47", "June"},
    {"2024", "9", "1", 2, 7, 36, 30, "0-0,37-48", "September"},
    {"2024", "10", "0", 4, 8, 38, 31, "0-2,39-47", "October"},
    {"2024", "5", "1", 5, 10, 40, 31, "0-3,41-48", "May"},
    {"2024", "2", "0", 6, 10, 38, 29, "0-4,39-47", "February"},
    {"2024", "8", "0", 6, 10, 40, 31, "0-4,41-47", "Auguest"},
    // A year that forms no date starts on a Saturday; a month outside 1..12
    // has 31 days and an empty title; a month that is no number keeps the
    // title the calendar had (here the design text).
    {"abc", "3", "0", 1, 5, 35, 31, "36-47", "March"},
    {"2024", "13", "0", 1, 5, 35, 31, "36-47", ""},
    {"2024", "x", "1", 1, 6, 36, 31, "37-48", "N"},
};

void PrintTo(const FillCase& row, std::ostream* out)
{
    *out << row.year << "/" << row.month << " start " << row.start;
}

std::set<int> cellsIn(const char* ranges)
{
    std::set<int> cells;
    for (const QString& range : QString::fromLatin1(ranges).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = range.split(QLatin1Char('-'));
        for (int i = ends[0].toInt(); i <= ends[1].toInt(); ++i)
            cells.insert(i);
    }
    return cells;
}

QString dayText(int day) { return day < 10 ? QStringLiteral("  %1").arg(day) : QString::number(day); }

class FillTest : public ::testing::TestWithParam<FillCase> { };

TEST_P(FillTest, PlacesEveryDay)
{
    const FillCase& row = GetParam();
    caltest::FakeWindows windows;
    caltest::Page page;
    PCalendar& c = page.calendar();
    windows.selected = &c;
    c.setStartDayOfTheWeek(QString::fromLatin1(row.start));
    // The month's first fill, without a year, starts on a Saturday and hides
    // no cell before a day.
    c.setMontchChange(QString::fromLatin1(row.month));
    c.setYearChange(QString::fromLatin1(row.year));

    EXPECT_EQ(c.firstWeekday(), row.weekdayOfFirst);
    EXPECT_EQ(c.SHCaption(), QString::fromLatin1(row.title));
    QStringList days;
    QStringList hiddenEntries;
    for (int day = 1; day <= row.length; ++day) {
        const int at = row.firstCell + day - 1;
        EXPECT_EQ(c.dateLabel(at).text(), dayText(day)) << "day " << day;
        EXPECT_TRUE(c.dateLabel(at).visible()) << "day " << day;
        days << dayText(day);
        hiddenEntries << QString::number(row.weekdayOfFirst - 2 + day);
    }
    EXPECT_EQ(row.firstCell + row.length - 1, row.lastCell);
    const std::set<int> hidden = cellsIn(row.hidden);
    for (int i = 0; i < 49; ++i) {
        if (i < row.firstCell || i > row.lastCell) {
            EXPECT_EQ(c.dateLabel(i).text(), QStringLiteral(" ")) << "cell " << i;
        }
        // Cells between the hidden ones and day 1 keep their visibility:
        // shown, on a new calendar.
        EXPECT_EQ(c.dateLabel(i).visible(), hidden.count(i) == 0) << "cell " << i;
    }
    EXPECT_EQ(windows.days, days);
    EXPECT_EQ(windows.hidden, hiddenEntries);
}

INSTANTIATE_TEST_SUITE_P(Months, FillTest, ::testing::ValuesIn(kFillCases));

TEST(PCalendarFill, WeekdayNamesFollowTheFirstDay)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    const QStringList monday = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    const QStringList sunday = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (const auto& [start, names] : {std::pair{"0", monday}, std::pair{"1", sunday},
                                       std::pair{"abc", monday}, std::pair{"-3", sunday}}) {
        c.setStartDayOfTheWeek(QString::fromLatin1(start));
        c.ShowToday();
        QStringList shown;
        for (int i = 0; i < 7; ++i)
            shown << c.lbl(i).text();
        EXPECT_EQ(shown, names) << start;
    }
}

TEST(PCalendarFill, OnlyTheSelectedCalendarFillsTheDialog)
{
    caltest::FakeWindows windows;
    caltest::Page page;
    PCalendar& selected = page.calendar();
    PCalendar& other = page.calendar();
    windows.selected = &selected;
    selected.setYearChange(QStringLiteral("2024"));
    selected.setMontchChange(QStringLiteral("2"));
    other.setYearChange(QStringLiteral("2024"));
    other.setMontchChange(QStringLiteral("3"));
    EXPECT_EQ(windows.days.size(), 29);

    // The dialog asks the calendar it is shown for.
    windows.selected = &other;
    other.publishDayList();
    EXPECT_EQ(windows.days.size(), 31);
}

// Day colours --------------------------------------------------------------

constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

// January 2012 with the Monday start: days 1..31 in cells 6..36, the Sunday
// column 6, 13, .. 48.
PCalendar& january(caltest::Page& page)
{
    PCalendar& c = page.calendar();
    c.setYearChange(QStringLiteral("2012"));
    c.setMontchChange(QStringLiteral("1"));
    return c;
}

bool holidayCell(int index) { return index % 7 == 6; }

TEST(PCalendarColours, NumbersAndHolidayColumn)
{
    caltest::Page page;
    PCalendar& c = january(page);
    c.setForeColorJom(kRed);
    c.setForeColorNumber(kBlue);
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(c.dateLabel(i).foreColor(), holidayCell(i) ? kRed : kBlue) << "cell " << i;
    EXPECT_EQ(c.lbl(6).foreColor(), kRed);
    EXPECT_EQ(c.ForeColorNumber(), kBlue);

    // The holiday column moves with the first weekday.
    c.setStartDayOfTheWeek(QStringLiteral("1"));
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(c.dateLabel(i).foreColor(), i % 7 == 0 ? kRed : kBlue) << "cell " << i;
    EXPECT_EQ(c.lbl(0).foreColor(), kRed);
    EXPECT_EQ(c.lbl(6).foreColor(), c.ForeColorWord());
}

// The number colour is its own value: equal to the holiday colour it stays
// what was set (it does not turn 0), and the holiday-number colour never
// leaks into it.
TEST(PCalendarColours, EachColourReadsBackWhatWasSet)
{
    caltest::Page page;
    PCalendar& c = january(page);
    c.setForeColorNumber(kRed);
    c.setForeColorJom(kRed);
    EXPECT_EQ(c.ForeColorNumber(), kRed);
    EXPECT_EQ(c.dateLabel(7).foreColor(), kRed); // day 2, a Monday
    c.setMontchChange(QStringLiteral("2"));
    EXPECT_EQ(c.ForeColorNumber(), kRed);
    EXPECT_EQ(c.dateLabel(7).foreColor(), kRed);

    c.setForeColorNumber(kBlue);
    c.setForeColorJomNum(kGreen);
    EXPECT_EQ(c.ForeColorJomNum(), kGreen);
    EXPECT_EQ(c.ForeColorNumber(), kBlue);
    c.setMontchChange(QStringLiteral("3"));
    EXPECT_EQ(c.ForeColorNumber(), kBlue);
    EXPECT_EQ(c.dateLabel(10).foreColor(), kBlue);
}

TEST(PCalendarColours, ANumberColourKeepsACustomTitle)
{
    caltest::Page page;
    PCalendar& c = january(page);
    c.setSHCaption(QStringLiteral("Happy new year"));
    c.setForeColorNumber(kBlue);
    c.setForeColorJom(kRed);
    EXPECT_EQ(c.SHCaption(), QStringLiteral("Happy new year"));
    c.setMontchChange(QStringLiteral("2"));
    EXPECT_EQ(c.SHCaption(), QStringLiteral("February"));
}

TEST(PCalendarColours, WeekdayColourLeavesTheHolidayName)
{
    caltest::Page page;
    PCalendar& c = january(page);
    c.setForeColorJom(kRed);
    c.setForeColorWord(kGreen);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(c.lbl(i).foreColor(), kGreen) << i;
    EXPECT_EQ(c.lbl(6).foreColor(), kRed);
    EXPECT_EQ(c.ForeColorWord(), kGreen);
}

// A day's own colour is kept by its calendar for its date: it survives the
// fills and layouts that follow, also on the holiday column, and comes back
// with its month.
TEST(PCalendarColours, SingleDayColourStaysWithItsDate)
{
    caltest::FakeWindows windows;
    caltest::Page page;
    PCalendar& c = january(page);
    c.setForeColorNumber(kBlue);
    c.setForeColorJom(kRed);
    page.reports.clear();

    windows.chosen = 4; // day 5, cell 10
    c.setForeColorSingleNum(QString::number(kGreen));
    EXPECT_EQ(c.dateLabel(10).foreColor(), kGreen);
    EXPECT_EQ(page.reports, QStringList{QStringLiteral("ForeColorSingleNum")});
    windows.chosen = 7; // day 8, a Sunday in cell 13
    c.setForeColorSingleNum(QString::number(kGreen));
    EXPECT_EQ(c.dateLabel(13).foreColor(), kGreen);
    EXPECT_EQ(c.ForeColorSingleNum(), QStringLiteral("0"));

    c.setForeColorNumber(0x123456);
    c.setStartDayOfTheWeek(QStringLiteral("1")); // day 5 now in cell 11, day 8 in 14
    c.setStartDayOfTheWeek(QStringLiteral("0"));
    c.Refresh();
    EXPECT_EQ(c.dateLabel(10).foreColor(), kGreen);
    EXPECT_EQ(c.dateLabel(13).foreColor(), kGreen);
    EXPECT_EQ(c.dateLabel(9).foreColor(), 0x123456u);

    c.setMontchChange(QStringLiteral("2")); // February 5 is another day
    for (int i = 0; i < 49; ++i)
        EXPECT_NE(c.dateLabel(i).foreColor(), kGreen) << "cell " << i;
    c.setMontchChange(QStringLiteral("1"));
    EXPECT_EQ(c.dateLabel(10).foreColor(), kGreen);
    const std::map<PCalendar::SingleDay, std::uint32_t> kept
        = {{{2012, 1, 5}, kGreen}, {{2012, 1, 8}, kGreen}};
    EXPECT_EQ(c.singleDayColours(), kept);
}

TEST(PCalendarColours, SingleDayColourNeedsADayAndAColour)
{
    caltest::FakeWindows windows;
    caltest::Page page;
    PCalendar& c = january(page);
    c.setForeColorNumber(kBlue);
    const auto unchanged = [&] {
        for (int i = 0; i < 49; ++i)
            if (c.dateLabel(i).foreColor() == kGreen)
                return false;
        return c.singleDayColours().empty();
    };
    windows.chosen = -1;
    c.setForeColorSingleNum(QString::number(kGreen));
    EXPECT_TRUE(unchanged()) << "no day chosen";
    windows.chosen = 3;
    c.setForeColorSingleNum(QStringLiteral("green"));
    EXPECT_TRUE(unchanged()) << "no colour number";
    // A day the month does not have (the list of a longer month).
    c.setMontchChange(QStringLiteral("2"));
    windows.chosen = 30;
    c.setForeColorSingleNum(QString::number(kGreen));
    EXPECT_TRUE(unchanged()) << "no such day";
}

} // namespace
