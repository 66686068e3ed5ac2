// The weekday names, the month fill and the day colours.
#include "page_objects/calendar/PCalendar.h"

#include "dates/modDate.h"
#include "page_objects/calendar/CalendarPageWindow.h"
#include "page_objects/calendar/CalendarWindows.h"
#include "page_objects/calendar/DayColourLists.h"
#include "platform/core/vb.h"

#include <QDate>
#include <QPointer>

#include <optional>

namespace tavimo {

namespace {

// The weekday names from the first day of the week on.
constexpr const char* kMondayFirst[7]
    = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr const char* kSundayFirst[7]
    = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The last target of the fill's walk over the weekday numbers.
constexpr int kLastStep = 43;

QString dayText(int day)
{
    const QString digits = QString::number(day);
    return day < 10 ? QStringLiteral("  ") + digits : digits;
}

bool isGregorianLeapYear(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Months outside 1..12 fall to the default and count 31 days, so the fill still has a length when
// the month text is no number and arrives as 0.
int monthLength(int month, long year)
{
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return isGregorianLeapYear(year) ? 29 : 28;
    default:
        return 31;
    }
}

// Day 1 of the month, when the year text is a whole number from 100 to 9999
// (the years a date can hold) and the month is 1..12.
std::optional<QDate> firstDayOf(const QString& yearText, std::optional<int> month)
{
    const QString year = yearText.trimmed();
    if (!month || year.isEmpty() || year.size() > 4)
        return std::nullopt;
    // Only plain digits pass, so a sign or a decimal point yields no date. With at most four
    // characters left, toInt below cannot overflow.
    for (const QChar c : year)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int number = year.toInt();
    if (number < 100)
        return std::nullopt;
    const QDate date(number, *month, 1);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

void PCalendar::writeWeekdayNames()
{
    const auto& names = mondayStart() ? kMondayFirst : kSundayFirst;
    for (int i = 0; i < WeekdayCount; ++i)
        name(i).setText(QString::fromLatin1(names[i]));
}

void PCalendar::ShowToday()
{
    writeWeekdayNames();
    FillMonthDays();
}

// Blanks and recolours all cells, then walks step from k up to 43, turning each step into a day
// and a cell. Day texts, list entries and the shown year and month are rebuilt along the way for
// the single-day colours and the dialog's lists.
void PCalendar::FillMonthDays()
{
    for (auto& label : dateLabel_) {
        label->setText(QStringLiteral(" "));
        label->setForeColor(foreColorNumber_);
    }

    const vb::Converted<std::int16_t> monthNumber = vb::toInteger(lblShamsiDate_[1].text());
    const std::optional<int> month = monthNumber ? std::optional<int>(monthNumber.value()) : std::nullopt;
    // A year text that is no number becomes 0, which passes the leap-year test, so February then
    // gets 29 days.
    const long year = vb::toLong(lblShamsiDate_[0].text()).valueOr(0);
    const int length = monthLength(month.value_or(0), year);
    const std::optional<QDate> first = firstDayOf(lblShamsiDate_[0].text(), month);
    // A month that is no number leaves the title as it was; one outside
    // 1..12 empties it.
    if (month)
        title().setText(modDate::GetMiladiMonthName(*month));
    // A month whose day 1 cannot be formed starts on a Saturday.
    const int k = first ? modDate::GetDayOfWeekFromSaturday(*first) : 1;

    for (int i = 0; i <= k - 2; ++i)
        cell(i).setVisible(false);
    // Example for a month starting on a Monday, k = 3: day 1 goes to cell 7 with the Monday start
    // and cell 8 with the Sunday start, the Monday column in both. The last step reaches cell 43 +
    // 5 = 48, the last index of the array, so raising kLastStep or the offset would run past it.
    const int offset = mondayStart() ? 4 : 5;
    dayTexts_.clear();
    dayEntries_.clear();
    for (int step = k; step <= kLastStep; ++step) {
        const int day = step - k + 1;
        CalendarLabel& target = cell(step + offset);
        // Steps past the month's end hide their cells and add nothing to the lists, so both lists
        // hold one entry per day.
        if (day > length) {
            target.setVisible(false);
            continue;
        }
        target.setText(dayText(day));
        target.setVisible(true);
        dayTexts_ << dayText(day);
        // The entry equals step - 1: with k = 3, day 1 gives "2".
        dayEntries_ << QString::number(k - 2 + day);
    }
    firstWeekday_ = k;
    // Set before applySingleDayColours, which looks the colours up under this year and month.
    shownYear_ = static_cast<int>(year);
    shownMonth_ = month.value_or(0);
    applySingleDayColours();

    // Without a page window no calendar can be the selected one, so the fill publishes its days
    // anyway.
    const CalendarWindows& windows = calendarWindows();
    if (windows.page == nullptr || windows.page->selectedCalendar() == this)
        publishDayList();
}

void PCalendar::publishDayList() const
{
    if (DayColourLists* lists = calendarWindows().dayColours)
        lists->setDays(dayTexts_, dayEntries_);
}

void PCalendar::applySingleDayColours()
{
    if (singleDayColours_.empty())
        return;
    for (auto& label : dateLabel_) {
        const int day = dayOf(*label);
        if (day == 0)
            continue;
        const auto found = singleDayColours_.find(SingleDay{shownYear_, shownMonth_, day});
        if (found != singleDayColours_.end())
            label->setForeColor(found->second);
    }
}

void PCalendar::setSingleDayColour(const SingleDay& day, std::uint32_t oleColor)
{
    singleDayColours_[day] = oleColor;
    applySingleDayColours();
}

void PCalendar::setForeColorSingleNum(const QString& colourText)
{
    const DayColourLists* lists = calendarWindows().dayColours;
    // No dialog counts as position -1, which makes the day 0 and ends the call below.
    const int day = (lists != nullptr ? lists->selectedDayPosition() : -1) + 1;
    const vb::Converted<std::int32_t> colour = vb::toLong(colourText);
    if (day < 1 || !colour)
        return;
    // The cast keeps the bits, so the negative text "-2147483640" becomes the system colour
    // 0x80000008.
    const auto oleColor = static_cast<std::uint32_t>(colour.value());
    bool coloured = false;
    for (auto& label : dateLabel_) {
        if (dayOf(*label) != day)
            continue;
        label->setForeColor(oleColor);
        coloured = true;
        PropertyChanged(QStringLiteral("ForeColorSingleNum"));
    }
    // Stored only when a cell showed the day, under the date of the last fill.
    if (coloured)
        singleDayColours_[SingleDay{shownYear_, shownMonth_, day}] = oleColor;
}

void PCalendar::refillKeepingTitle()
{
    const QString caption = title().text();
    const QString monthPicture = lblPicMon_.text();
    // The refill also lays out, and a handler may destroy the control during it; the guard keeps
    // the restoring writes off a dead object.
    const QPointer<PCalendar> self(this);
    dateChanged();
    if (!self)
        return;
    title().setText(caption);
    lblPicMon_.setText(monthPicture);
}

void PCalendar::setForeColorNumber(std::uint32_t oleColor)
{
    // Stored before the refill, because the fill colours each cell from this field.
    foreColorNumber_ = oleColor;
    for (auto& label : dateLabel_)
        label->setForeColor(oleColor);
    const QPointer<PCalendar> self(this);
    refillKeepingTitle();
    if (self)
        PropertyChanged(QStringLiteral("ForeColorNumber"));
}

void PCalendar::setForeColorJom(std::uint32_t oleColor)
{
    for (auto& label : dateLabel_)
        label->setForeColor(foreColorNumber_);
    foreColorJom_ = oleColor;
    // Sunday is the last name with the Monday start and the first with the Sunday start.
    name(mondayStart() ? 6 : 0).setForeColor(oleColor);
    const QPointer<PCalendar> self(this);
    refillKeepingTitle();
    if (!self || !ArrangeCalendar())
        return;
    PropertyChanged(QStringLiteral("ForeColorJom"));
}

} // namespace tavimo
