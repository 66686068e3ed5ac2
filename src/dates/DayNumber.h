#pragma once

#include <cstdint>

// One representation for every calendar: a day number counts days with
// 1 January of year 1 of the proleptic Gregorian calendar as day 1 (a Monday).
// Domain: years within +-MaxYear, a day of month within +-MaxDayOffset, day
// numbers within +-MaxDay; inside it no intermediate value exceeds 1.1e9 in
// magnitude, so 32-bit arithmetic is exact. Callers check isInDomain before
// converting numbers that come from outside.
// Months are 1..12. A day outside its month counts on from day 1 of that
// month (day 32 of a 31-day month is day 1 of the next); the lenient readers
// of date texts rely on that.
namespace tavimo::DayNumber {

using Day = std::int32_t;

inline constexpr int MaxYear = 80'000;
inline constexpr int MaxDayOffset = 1'000'000;
inline constexpr Day MaxDay = 31'000'000;

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend constexpr bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Floor division and modulo (b != 0, and not INT_MIN / -1): the calendars'
// cycles run through year 0 and before without a bend.
constexpr int floorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr int floorMod(int a, int b)
{
    const int r = a % b;
    return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}

// 0 Sunday .. 6 Saturday.
constexpr int weekdayFromSunday(Day n) { return floorMod(n, 7); }

// ---- Gregorian (Miladi), after Hinnant's civil-day algorithms -------------

constexpr bool isGregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int gregorianMonthLength(int year, int month)
{
    constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isGregorianLeap(year) ? 29 : lengths[month - 1];
}

constexpr Day fromGregorian(int year, int month, int day)
{
    // Years start on 1 March, so the leap day is the last day of a year.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = floorDiv(y, 400);                                              // |era| <= 201
    const int yoe = y - era * 400;                                                 // [0, 399]
    const int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1; // [0, 365] for valid days
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                         // [0, 146096]
    // Day 0 of era 0 (1 March of year 0) is day number -305.
    return era * 146097 + doe - 305; // |.| < 3.1e7
}

constexpr CalendarDate toGregorian(Day n)
{
    const int z = n + 305; // days since 1 March 0
    const int era = floorDiv(z, 146097);
    const int doe = z - era * 146097;                                      // [0, 146096]
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // [0, 365]
    const int mp = (5 * doy + 2) / 153;                                    // [0, 11], March = 0
    const int day = doy - (153 * mp + 2) / 5 + 1;                          // [1, 31]
    const int month = mp < 10 ? mp + 3 : mp - 9;                           // [1, 12]
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// ---- Solar Hijri (Shamsi), arithmetic 33-year cycle ------------------------
// Leap years are those with year mod 33 in {1, 5, 9, 13, 17, 22, 26, 30}.

inline constexpr Day ShamsiEpoch = 226895; // 1 Farvardin 1 = 21 March 622 (Gregorian)

// Any year: the cycle position is taken first.
constexpr bool isShamsiLeap(int year) { return floorMod(25 * floorMod(year, 33) + 11, 33) < 8; }

// Leap years among years 1..n (n >= 0); negative n counts backwards from 0.
constexpr int shamsiLeapsThrough(int n) { return floorDiv(8 * n + 29, 33); }

constexpr int shamsiMonthLength(int year, int month)
{
    return month <= 6 ? 31 : month <= 11 ? 30 : isShamsiLeap(year) ? 30 : 29;
}

// Days of months 1..month-1.
constexpr int shamsiMonthStart(int month)
{
    return month <= 7 ? 31 * (month - 1) : 30 * (month - 1) + 6; // [0, 336]
}

constexpr Day fromShamsi(int year, int month, int day)
{
    return ShamsiEpoch - 1 + 365 * (year - 1) + shamsiLeapsThrough(year - 1) + shamsiMonthStart(month)
        + day; // |.| < 3.1e7
}

constexpr CalendarDate toShamsi(Day n)
{
    // 12053 days make 33 years; the +3 aligns the cycle's leap years.
    const int year = 1 + floorDiv(33 * (n - ShamsiEpoch) + 3, 12053); // |33 d| < 1.1e9
    const int doy = n - fromShamsi(year, 1, 1);                       // [0, 365]
    const int month = doy < 186 ? doy / 31 + 1 : (doy - 6) / 30 + 1;  // [1, 12]
    return {year, month, doy - shamsiMonthStart(month) + 1};
}

// ---- Lunar Hijri (Ghamari), tabular civil calendar -------------------------
// Leap years are those with year mod 30 in {2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29}.

inline constexpr Day GhamariEpoch = 227015; // 1 Muharram 1 = 19 July 622 (Gregorian)

// Any year: the cycle position is taken first.
constexpr bool isGhamariLeap(int year) { return floorMod(14 + 11 * floorMod(year, 30), 30) < 11; }

constexpr int ghamariMonthLength(int year, int month)
{
    return month == 12 ? (isGhamariLeap(year) ? 30 : 29) : 30 - (month + 1) % 2;
}

// Days of months 1..month-1: odd months have 30 days, even months 29.
constexpr int ghamariMonthStart(int month)
{
    return 29 * (month - 1) + month / 2; // [0, 325]
}

constexpr Day fromGhamari(int year, int month, int day)
{
    return GhamariEpoch - 1 + 354 * (year - 1) + floorDiv(3 + 11 * year, 30) + ghamariMonthStart(month)
        + day; // |.| < 3.1e7
}

constexpr CalendarDate toGhamari(Day n)
{
    // 10631 days make 30 years.
    const int year = floorDiv(30 * (n - GhamariEpoch) + 10646, 10631); // |30 d| < 9.5e8
    const int doy = n - fromGhamari(year, 1, 1);                       // [0, 354]
    const int month = doy / 59 * 2 + (doy % 59 >= 30 ? 2 : 1);         // [1, 13]
    const int capped = month > 12 ? 12 : month;
    return {year, capped, doy - ghamariMonthStart(capped) + 1};
}

// ---- Domain and validity -------------------------------------------------

constexpr bool isInDomain(int year, int month, int day)
{
    return year >= -MaxYear && year <= MaxYear && month >= 1 && month <= 12 && day >= -MaxDayOffset
        && day <= MaxDayOffset;
}

constexpr bool isInDomain(std::int64_t n) { return n >= -MaxDay && n <= MaxDay; }

// ---- Validity (dates that exist) --------------------------------------------------------------

constexpr bool isValidGregorian(int year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= gregorianMonthLength(year, month);
}

constexpr bool isValidShamsi(int year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= shamsiMonthLength(year, month);
}

constexpr bool isValidGhamari(int year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= ghamariMonthLength(year, month);
}

} // namespace tavimo::DayNumber
