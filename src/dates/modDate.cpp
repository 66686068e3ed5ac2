/*
 * Converts between Shamsi and Gregorian dates, reads dates written with "/", and supplies month,
 * weekday and day names. The text converters split the text, read three numbers, complete a short
 * year and go through DayNumber to the result. The functions on day numbers use two counts, one
 * starting at 1 January 1 and one at 1 Farvardin 1, so a number must go to a function that expects
 * its count. Nothing is stored here; today() asks the clock service each time. Failure takes a
 * different form from function to function, among them nullopt, an empty text and zeros.
 */
#include "dates/modDate.h"

#include "dates/DateText.h"
#include "platform/core/Clock.h"
#include "platform/core/Services.h"

#include <QStringView>

#include <array>
#include <utility>

namespace tavimo::modDate {

namespace {

// The Gregorian day number minus the Shamsi day number of the same day.
constexpr Day ShamsiDayNumberOffset = DayNumber::ShamsiEpoch - 1;
// Stops the build if the epoch moves, since GetShamsiDayNumber() and MiladiDateOfDayNumber() shift
// by this amount in opposite directions and callers may hold numbers in between.
static_assert(ShamsiDayNumberOffset == 226894);

// QDate's Julian day of 1 January of year 1, less one.
constexpr qint64 JulianDayOfDayZero = 1721425;

constexpr std::array<QStringView, 12> MiladiMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"Auguest",  u"September", u"October", u"November", u"December",
};
constexpr std::array<QStringView, 12> ShamsiMonthNames = {
    u"فروردين", u"ارديبهشت", u"خرداد", u"تير", u"مرداد", u"شهريور",
    u"مهر",     u"آبان",     u"آذر",   u"دي",  u"بهمن",  u"اسفند",
};
// Sunday first.
constexpr std::array<QStringView, 7> MiladiDayNames = {
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday",
};
// Same order as MiladiDayNames, so one number picks the same weekday from both tables.
constexpr std::array<QStringView, 7> ShamsiDayNames = {
    u"يكشنبه", u"دوشنبه", u"سه شنبه", u"چهارشنبه", u"پنجشنبه", u"جمعه", u"شنبه",
};
// A third spelling of the weekdays, Sunday first, for day numbers.
constexpr std::array<QStringView, 7> DayNumberDayNames = {
    u"يك شنبه", u"دو شنبه", u"سه شنبه", u"چهار شنبه", u"پنج شنبه", u"جمعه", u"شنبه",
};
constexpr std::array<QStringView, 31> ShamsiDayWords = {
    u"اول",         u"دوم",        u"سوم",         u"چهارم",       u"پنجم",       u"ششم",
    u"هفتم",        u"هشتم",       u"نهم",         u"دهم",         u"يازدهم",     u"دوازدهم",
    u"سيزدهم",      u"چهاردهم",    u"پانزدهم",     u"شانزدهم",     u"هفدهم",      u"هجدهم",
    u"نوزدهم",      u"بيستم",      u"بيت و يكم",   u"بيست و دوم",  u"بيست و سوم", u"بيست و چهارم",
    u"بيست و پنجم", u"بيست و ششم", u"بيست و هفتم", u"بيست و هشتم", u"بيست و نهم", u"سيم",
    u"سي و يكم",
};

// The number counts from 1: 1 gives the first entry and N the last. Zero, negative and larger
// numbers give an empty text.
template <std::size_t N> QString nameAt(const std::array<QStringView, N>& names, int number)
{
    if (number < 1 || static_cast<std::size_t>(number) > N)
        return {};
    return names[static_cast<std::size_t>(number - 1)].toString();
}

// What CalculateShamsiDate() returns when there is no date. It holds blanks and slashes, so
// isEmpty() does not detect it.
constexpr QStringView EmptyDateText = u"  /  /  ";

std::optional<Day> dayNumberOf(const QDate& date)
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    // 1 January of year 1 has Julian day 1721426 and so becomes 1. The year limits above keep the
    // difference far inside the 32 bits of Day.
    return static_cast<Day>(date.toJulianDay() - JulianDayOfDayZero);
}

CalendarDate shamsiDateOf(const QDate& date)
{
    const auto n = dayNumberOf(date);
    // A failure gives zeros. Month and day are never 0 in a converted date, but year 0 is also a
    // real result, for instance for 20 March 622.
    return n ? DayNumber::toShamsi(*n) : CalendarDate{};
}

// The short date text of a Gregorian day number; nullopt outside years 1..9999.
std::optional<QString> shortDateText(Day n)
{
    const CalendarDate g = DayNumber::toGregorian(n);
    if (g.year < 1 || g.year > 9999)
        return std::nullopt;
    // The ISO form has a fixed width, as in "2026-03-21", so two equal texts mean the same day.
    // GetShamsiMonthDays() relies on this.
    return QDate(g.year, g.month, g.day).toString(Qt::ISODate);
}

QString twoDigits(int value) { return QString::number(value).rightJustified(2, u'0'); }

// The pieces are views into the text that was split, so that text must outlive them. A piece that
// is not there stays empty and is later read as 0.
struct Pieces {
    QStringView first, second, third;
};

// Before the first "/", between it and the next "/", and the rest.
Pieces splitAtFirstTwo(QStringView text)
{
    const qsizetype a = text.indexOf(u'/');
    if (a < 0)
        return {text, {}, {}};
    const qsizetype b = text.indexOf(u'/', a + 1);
    if (b < 0)
        return {text.first(a), text.sliced(a + 1), {}};
    // Further slashes stay in the third piece, where reading stops at them: "1405/9/25/7" gives
    // 1405, 9 and 25.
    return {text.first(a), text.sliced(a + 1, b - a - 1), text.sliced(b + 1)};
}

// Before the first "/", between the first and the last "/", after the last.
Pieces splitAtFirstAndLast(QStringView text)
{
    const qsizetype a = text.indexOf(u'/');
    if (a < 0)
        return {text, {}, {}};
    const qsizetype b = text.lastIndexOf(u'/');
    // With a single "/" the middle piece is the empty one: "9/25" gives 9, nothing and 25, whereas
    // splitAtFirstTwo() gives 9, 25 and nothing.
    if (b == a)
        return {text.first(a), {}, text.sliced(a + 1)};
    return {text.first(a), text.sliced(a + 1, b - a - 1), text.sliced(b + 1)};
}

struct Numbers {
    int first = 0, second = 0, third = 0;
};

std::optional<Numbers> readNumbers(const Pieces& pieces)
{
    // Each number must fit the 16-bit default range of leadingNumber(), and one overlong number
    // fails the whole date. A missing piece does not fail here but counts as 0, so the callers
    // decide what 0 means.
    const auto a = DateText::leadingNumber(pieces.first);
    const auto b = DateText::leadingNumber(pieces.second);
    const auto c = DateText::leadingNumber(pieces.third);
    if (!a || !b || !c)
        return std::nullopt;
    return Numbers{*a, *b, *c};
}

// The Gregorian short text of a Shamsi date, the day counting on.
std::optional<QString> shamsiToShortDateText(int year, int month, int day)
{
    if (!DayNumber::isInDomain(year, month, day))
        return std::nullopt;
    return shortDateText(DayNumber::fromShamsi(year, month, day));
}

} // namespace

// ---- Clock ------------------------------------------------------------------

QDate today() { return services().clock->today(); }

// ---- Routines of the month calendar and the information tab -----------------

int GetDayOfWeekFromSaturday(const QDate& date)
{
    // 0 lies outside the results for real dates, which run from 1 Saturday to 7 Friday. Saturday
    // is 6 in Qt, and (6 + 1) % 7 + 1 is 1; Friday is 5 and gives 7.
    if (!date.isValid())
        return 0;
    // Qt counts Monday 1 .. Sunday 7.
    return (date.dayOfWeek() + 1) % 7 + 1;
}

QString GetMiladiMonthName(int month) { return nameAt(MiladiMonthNames, month); }

QString ConvertDateToShamsi(const QDate& date, int shortYear) { return CalculateShamsiDate(date, shortYear); }

QString CalculateShamsiDate(const QDate& date, int shortYear)
{
    const auto n = dayNumberOf(date);
    if (!n)
        return EmptyDateText.toString();
    const CalendarDate s = DayNumber::toShamsi(*n);
    QString year = QString::number(s.year);
    // Keeps the last two digits only: 1405 becomes "05", and the century is lost.
    if (shortYear != 0)
        year = year.right(2);
    return year + u'/' + twoDigits(s.month) + u'/' + twoDigits(s.day);
}

int GetShamsiYear(const QDate& date) { return shamsiDateOf(date).year; }

int GetShamsiMonth(const QDate& date) { return shamsiDateOf(date).month; }

int GetShamsiDay(const QDate& date) { return shamsiDateOf(date).day; }

// ---- Name tables -----------------------------------------------------------------

QString GetMiladiDayName(int number) { return nameAt(MiladiDayNames, number); }

QString GetShamsiDayName(int number) { return nameAt(ShamsiDayNames, number); }

QString GetShamsiMonthName(int number) { return nameAt(ShamsiMonthNames, number); }

QString GetShamsiDayWord(int day) { return nameAt(ShamsiDayWords, day); }

// ---- Text converters -----------------------------------------------------------

std::optional<QString> ConvertShamsiToDate(const QString& text)
{
    const auto numbers = readNumbers(splitAtFirstTwo(text));
    // A missing part was read as 0, so "1405/9" is refused here. Without this check, day 0 would
    // count as the last day of the month before.
    if (!numbers || numbers->first == 0 || numbers->second == 0 || numbers->third == 0)
        return std::nullopt;
    // Years up to 1000 are taken as short: 99 becomes 1399 and 5 becomes 1305, while 1405 stays.
    const int year = numbers->first > 1000 ? numbers->first : numbers->first + 1300;
    return shamsiToShortDateText(year, numbers->second, numbers->third);
}

int GetShamsiMonthDays(int month, int year)
{
    if (month >= 1 && month <= 6)
        return 31;
    if (month >= 7 && month <= 11)
        return 30;
    if (month != 12)
        return 0;
    // The length of month 12 is found by asking which day past its 29th is already the next New
    // Year. In leap year 1403, 12/31 falls on 1404/1/1, so the month has 30 days; in 1405, 12/30
    // falls on 1406/1/1, so it has 29. The year is widened so that adding 1 cannot overflow.
    const QString y = QString::number(year);
    const auto newYear = ConvertShamsiToDate(QString::number(qint64{year} + 1) + QStringLiteral("/1/1"));
    // Has to come before the comparisons, as two failed conversions would compare equal and pass
    // for a match.
    if (!newYear)
        return 0;
    if (ConvertShamsiToDate(y + QStringLiteral("/12/31")) == newYear)
        return 30;
    if (ConvertShamsiToDate(y + QStringLiteral("/12/30")) == newYear)
        return 29;
    return 0;
}

void MiladiToShamsiByTable(int& year, int& month, int& day)
{
    // A year outside the domain leaves all three arguments unchanged.
    if (year < -DayNumber::MaxYear || year > DayNumber::MaxYear)
        return;
    // The year is known to fit, so the month or the day is out of range. Only the year is then
    // moved, by the usual distance between the calendars, and month and day stay: 2026 with month
    // 13 becomes 1405, with month 0 it becomes 1404.
    if (!DayNumber::isInDomain(year, month, day)) {
        const bool beforeNowruz = month < 3 || (month == 3 && day < 21);
        year -= beforeNowruz ? 622 : 621;
        return;
    }
    // Converted into a separate value first, because the arguments are also the results and must
    // all be read before one is overwritten.
    const CalendarDate s = DayNumber::toShamsi(DayNumber::fromGregorian(year, month, day));
    year = s.year;
    month = s.month;
    day = s.day;
}

void ShamsiToMiladiByTable(int& year, int& month, int& day)
{
    if (year < -DayNumber::MaxYear || year > DayNumber::MaxYear)
        return;
    // The mirror of the case above: only the year moves, with 11 Dey (month 10) as the turn of the
    // Gregorian year. 1405 with month 0 becomes 2026, with month 13 it becomes 2027.
    if (!DayNumber::isInDomain(year, month, day)) {
        const bool beforeJanuary = month < 10 || (month == 10 && day < 11);
        year += beforeJanuary ? 621 : 622;
        return;
    }
    const CalendarDate g = DayNumber::toGregorian(DayNumber::fromShamsi(year, month, day));
    year = g.year;
    month = g.month;
    day = g.day;
}

int ConvertMiladiTextToShamsi(const QString& text)
{
    const auto numbers = readNumbers(splitAtFirstAndLast(text));
    if (!numbers)
        return 0;
    // The text is read as month/day/year, so "3/21/2026" gives 1405. A year of 0 or an empty last
    // piece means 2000, and other years below 1000 get 1900 added: 99 becomes 1999.
    int year = numbers->third;
    if (year == 0)
        year = 2000;
    else if (year < 1000)
        year += 1900;
    int month = numbers->first;
    int day = numbers->second;
    // MiladiToShamsiByTable() would let 2/31 count on into March, so dates that do not exist are
    // refused before it.
    if (!DayNumber::isValidGregorian(year, month, day))
        return 0;
    MiladiToShamsiByTable(year, month, day);
    return year;
}

QString ConvertShamsiTextToMiladi(const QString& text)
{
    const auto numbers = readNumbers(splitAtFirstAndLast(QStringView(text).trimmed()));
    if (!numbers)
        return {};
    // The limit here is 1300, not the 1000 of ConvertShamsiToDate(): 1200 becomes 2500 here and
    // stays 1200 there.
    const int year = numbers->first < 1300 ? numbers->first + 1300 : numbers->first;
    return shamsiToShortDateText(year, numbers->second, numbers->third).value_or(QString());
}

// ---- Day-number engine -----------------------------------------------------------

DateWithDayName MiladiToShamsiByDayNumber(int year, int month, int day)
{
    if (!DayNumber::isInDomain(year, month, day))
        return {};
    const Day n = GetMiladiDayNumber(year, month, day);
    return {ShamsiDateOfDayNumber(n), GetShamsiDayNameOfDayNumber(n)};
}

DateWithDayName ShamsiToMiladiByDayNumber(int year, int month, int day)
{
    if (!DayNumber::isInDomain(year, month, day))
        return {};
    const Day n = GetShamsiDayNumber(year, month, day);
    // The weekday function expects the Gregorian count, so the offset is added back. 1405/1/1 has
    // Shamsi number 512802; with 226894 added it is 739696, which is 6 modulo 7, a Saturday.
    return {MiladiDateOfDayNumber(n), GetShamsiDayNameOfDayNumber(n + ShamsiDayNumberOffset)};
}

int IsMiladiLeapYear(int year) { return DayNumber::isGregorianLeap(year) ? 1 : 0; }

int IsShamsiLeapYear(int year) { return DayNumber::isShamsiLeap(year) ? 1 : 0; }

// For n = 40 there is one whole cycle with 8 leap years and a rest of 7 years with 2 (years 34 and
// 38), 10 in all.
int CountShamsiLeapYears(int n)
{
    // Whole cycles first, so that no n overflows.
    return 8 * DayNumber::floorDiv(n, 33) + DayNumber::shamsiLeapsThrough(DayNumber::floorMod(n, 33));
}

int GetMiladiDayOfYear(int year, int month, int day)
{
    if (!DayNumber::isInDomain(year, month, day))
        return 0;
    // Taken as a difference of day numbers, so the leap day is included by itself: 1 March is day
    // 61 in 2024 and day 60 in 2023.
    return DayNumber::fromGregorian(year, month, day) - DayNumber::fromGregorian(year, 1, 1) + 1;
}

int GetShamsiDayOfYear(int year, int month, int day)
{
    if (!DayNumber::isInDomain(year, month, day))
        return 0;
    // The year only takes part in the range check, because the one month whose length varies is
    // the last: 7/1 is day 187 in every year.
    return DayNumber::shamsiMonthStart(month) + day;
}

Day GetMiladiDayNumber(int year, int month, int day)
{
    // 0 marks a failure but is also the number of 31 December of year 0, so callers that reach
    // back that far must check the domain themselves.
    return DayNumber::isInDomain(year, month, day) ? DayNumber::fromGregorian(year, month, day) : 0;
}

Day GetShamsiDayNumber(int year, int month, int day)
{
    if (!DayNumber::isInDomain(year, month, day))
        return 0;
    return DayNumber::fromShamsi(year, month, day) - ShamsiDayNumberOffset;
}

CalendarDate ShamsiDateOfDayNumber(Day gregorianDayNumber)
{
    if (!DayNumber::isInDomain(gregorianDayNumber))
        return {};
    return DayNumber::toShamsi(gregorianDayNumber);
}

CalendarDate MiladiDateOfDayNumber(Day shamsiDayNumber)
{
    // Added in 64 bits, since a Day near its upper limit would overflow before the range check
    // sees it.
    const std::int64_t n = std::int64_t{shamsiDayNumber} + ShamsiDayNumberOffset;
    if (!DayNumber::isInDomain(n))
        return {};
    return DayNumber::toGregorian(static_cast<Day>(n));
}

CalendarDate ShamsiMonthDayOfDayOfYear(int year, int dayOfYear)
{
    if (!DayNumber::isInDomain(year, 1, dayOfYear))
        return {};
    // The day of the year is passed as a day of month 1 and counts on from there: 187 gives 7/1.
    // Past the year's end the returned year moves too, so day 366 of 1405 is 1406/1/1.
    return DayNumber::toShamsi(DayNumber::fromShamsi(year, 1, dayOfYear));
}

CalendarDate MiladiMonthDayOfDayOfYear(int year, int dayOfYear)
{
    if (!DayNumber::isInDomain(year, 1, dayOfYear))
        return {};
    return DayNumber::toGregorian(DayNumber::fromGregorian(year, 1, dayOfYear));
}

QString GetShamsiDayNameOfDayNumber(Day gregorianDayNumber)
{
    // The remainder lies in 0..6 for negative numbers too, so the index fits the table for any Day
    // and no range check is needed.
    return DayNumberDayNames[static_cast<std::size_t>(DayNumber::weekdayFromSunday(gregorianDayNumber))]
        .toString();
}

} // namespace tavimo::modDate
