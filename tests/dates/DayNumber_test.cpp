// Every day of six centuries through the day-number conversions, checked
// against ICU's Persian and civil Islamic calendars and against a walk that
// steps one day at a time by month lengths alone.
#include "dates/DayNumber.h"

#include <QDate>

#include "dates/IcuOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace tavimo;

namespace {

using DayNumber::CalendarDate;
using DayNumber::Day;

using test::UnixEpochDay;

// ---- Compile-time anchors ------------------------------------------------------

static_assert(DayNumber::fromGregorian(1, 1, 1) == 1);
// 719162 days lie before 1 January 1970 when 1 January of year 1 is day 1. The assertion ties the
// oracle's constant to the converter, since ICU counts its milliseconds from that date.
static_assert(DayNumber::fromGregorian(1970, 1, 1) == UnixEpochDay);
// Weekdays run from 0 for Sunday to 6 for Saturday.
static_assert(DayNumber::weekdayFromSunday(DayNumber::fromGregorian(2026, 12, 16)) == 3); // Wednesday
// 2000 is a century year that keeps its 29 February, so the exception for 400 is covered in both
// directions.
static_assert(DayNumber::toGregorian(DayNumber::fromGregorian(2000, 2, 29)) == CalendarDate{2000, 2, 29});
static_assert(DayNumber::fromShamsi(1, 1, 1) == DayNumber::fromGregorian(622, 3, 21));
// The Ghamari epoch is the one ICU's civil calendar uses. A shift by one day would fail on each
// day of the sweep.
static_assert(DayNumber::fromGhamari(1, 1, 1) == DayNumber::fromGregorian(622, 7, 19));
// One epoch shared by all three calendars.
static_assert(DayNumber::toShamsi(DayNumber::fromGregorian(2006, 12, 28)) == CalendarDate{1385, 10, 7});
// Together with the line above, this holds both lunar and solar conversions to one shared day
// number.
static_assert(DayNumber::toGhamari(DayNumber::fromGregorian(2006, 12, 28)) == CalendarDate{1427, 12, 7});
// A day past the month's end counts on.
static_assert(DayNumber::fromShamsi(1402, 12, 30) == DayNumber::fromShamsi(1403, 1, 1));
// 2023 has no 29 February, so the count runs on to 1 March. Callers that must refuse such a date
// have to check the month length themselves.
static_assert(DayNumber::fromGregorian(2023, 2, 29) == DayNumber::fromGregorian(2023, 3, 1));
// Negative day numbers and years before 1 keep the cycles.
static_assert(DayNumber::toGregorian(DayNumber::fromGregorian(-400, 2, 29)) == CalendarDate{-400, 2, 29});
// The remainder is taken with floor division: -32 modulo 33 is 1, a leap remainder, so the 30th
// exists. C++'s own % would give -32 and miss it.
static_assert(DayNumber::toShamsi(DayNumber::fromShamsi(-32, 12, 30)) == CalendarDate{-32, 12, 30});
// In the same way -1 modulo 30 is 29, a leap remainder.
static_assert(DayNumber::toGhamari(DayNumber::fromGhamari(-1, 12, 30)) == CalendarDate{-1, 12, 30});

// Leap tests answer for every int (a constant expression cannot overflow).
static_assert(DayNumber::isShamsiLeap(2147483647) && !DayNumber::isShamsiLeap(-2147483647 - 1));
// The lowest int is written as a subtraction because 2147483648 does not fit an int before the
// minus is applied. Modulo 30 the two ends leave 7, which is leap, and 22, which is not.
static_assert(DayNumber::isGhamariLeap(2147483647) && !DayNumber::isGhamariLeap(-2147483647 - 1));

// ---- Independent walk -------------------------------------------------------------

template <typename MonthLength> CalendarDate nextDay(CalendarDate d, MonthLength monthLength)
{
    // The length depends on the year for the last month: after 1403-12-29 comes the 30th, while
    // 1402-12-29 falls through to 1403-1-1.
    if (d.day < monthLength(d.year, d.month))
        return {d.year, d.month, d.day + 1};
    if (d.month < 12)
        return {d.year, d.month + 1, 1};
    return {d.year + 1, 1, 1};
}

std::string text(const CalendarDate& d)
{
    std::ostringstream out;
    out << d.year << '-' << d.month << '-' << d.day;
    return out.str();
}

// Collects mismatches and reports the first few, so that a broken
// conversion does not print a quarter of a million lines.
class Mismatches {
public:
    // Keeps the text of the first ten mismatches but counts them all, so the reported total stays
    // true.
    void add(const std::string& what)
    {
        if (lines_.size() < 10)
            lines_.push_back(what);
        ++count_;
    }
    void expectNone(const char* name) const
    {
        std::string all;
        for (const auto& line : lines_)
            all += "\n  " + line;
        // The comparison sits outside the loop so that one sweep gives one failure, with the kept
        // lines attached.
        EXPECT_EQ(count_, 0u) << name << all;
    }

private:
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

// The range holds 219,511 days and spans many whole 33-year and 30-year cycles.
constexpr Day FirstDay = DayNumber::fromGregorian(1800, 1, 1);
constexpr Day LastDay = DayNumber::fromGregorian(2400, 12, 31);

// Describes one calendar by its functions, so that the same sweep serves both.
struct CalendarUnderTest {
    const char* name;
    // A factory rather than an oracle: each query changes the ICU calendar inside, so each sweep
    // builds its own.
    test::IcuOracle (*oracle)();
    CalendarDate (*to)(Day);
    Day (*from)(int, int, int);
    // Takes the year first and then the month, the order in which nextDay passes them.
    int (*monthLength)(int, int);
};

const CalendarUnderTest Shamsi{"Shamsi", test::IcuOracle::persian, DayNumber::toShamsi, DayNumber::fromShamsi,
                               DayNumber::shamsiMonthLength};
const CalendarUnderTest Ghamari{"Ghamari", test::IcuOracle::islamicCivil, DayNumber::toGhamari,
                                DayNumber::fromGhamari, DayNumber::ghamariMonthLength};

// Both directions against ICU and against the one-day walk.
void sweep(const CalendarUnderTest& c)
{
    test::IcuOracle icu = c.oracle();
    // The oracle's queries use its calendar without a check, so the sweep must end here if ICU
    // could not create one.
    ASSERT_TRUE(icu.ok()) << c.name;
    Mismatches walk, toIcu, fromIcu;
    // The walk starts from the converter's own answer and so proves the steps, not the starting
    // point. The ICU comparison fixes that.
    CalendarDate expected = c.to(FirstDay);
    for (Day n = FirstDay; n <= LastDay; ++n) {
        const CalendarDate d = c.to(n);
        // Tests the way back in the same step: the date must be the expected one and must return
        // to the same day number.
        if (d != expected || c.from(d.year, d.month, d.day) != n)
            walk.add(std::to_string(n) + ": " + text(d) + " expected " + text(expected));
        // An ICU failure is an empty optional, which differs from any date and so counts as a
        // mismatch.
        if (const auto i = icu.dateOf(n); i != d)
            toIcu.add(std::to_string(n) + ": " + text(d) + " ICU " + (i ? text(*i) : "failed"));
        if (const auto i = icu.dayOf(d); i != n)
            fromIcu.add(text(d) + ": " + std::to_string(n) + " ICU " + (i ? std::to_string(*i) : "failed"));
        // Continues from the converted date, not from the expected one. A single wrong day then
        // gives a mismatch or two instead of one for each day that follows.
        expected = nextDay(d, c.monthLength);
    }
    walk.expectNone(c.name);
    toIcu.expectNone(c.name);
    fromIcu.expectNone(c.name);
}

TEST(DayNumberSweep, ShamsiAgreesWithIcuPersianEveryDay) { sweep(Shamsi); }

TEST(DayNumberSweep, GhamariAgreesWithIcuCivilIslamicEveryDay) { sweep(Ghamari); }

TEST(DayNumberSweep, GregorianAndWeekdayAdvanceByOneEveryDay)
{
    Mismatches walk;
    CalendarDate expected = DayNumber::toGregorian(FirstDay);
    // Seeded by the function under test; Qt's weekday in the loop checks that the start is right.
    int weekday = DayNumber::weekdayFromSunday(FirstDay);
    for (Day n = FirstDay; n <= LastDay; ++n) {
        const CalendarDate d = DayNumber::toGregorian(n);
        // Qt serves as the second opinion here in place of ICU. Day 719163 becomes Julian day
        // 2440588, which is 1 January 1970.
        const QDate q = QDate::fromJulianDay(n + 1721425); // Julian day of day number 0
        if (d != expected || DayNumber::fromGregorian(d.year, d.month, d.day) != n
            || q != QDate(d.year, d.month, d.day))
            walk.add(std::to_string(n) + ": " + text(d) + " expected " + text(expected));
        // Qt numbers Monday 1 to Sunday 7, so modulo 7 turns Sunday into 0 and leaves the other
        // days as they are.
        if (DayNumber::weekdayFromSunday(n) != weekday || q.dayOfWeek() % 7 != weekday)
            walk.add(std::to_string(n) + ": weekday " + std::to_string(DayNumber::weekdayFromSunday(n)));
        expected = nextDay(d, DayNumber::gregorianMonthLength);
        weekday = (weekday + 1) % 7;
    }
    walk.expectNone("Gregorian");
}

// The leap rules as the calendars state them, over whole cycles.
TEST(DayNumberLeapYears, FollowTheirCycles)
{
    // Remainders of the leap years: 8 in 33 Shamsi years and 11 in 30 Ghamari years.
    const std::vector<int> shamsiLeaps{1, 5, 9, 13, 17, 22, 26, 30};
    const std::vector<int> ghamariLeaps{2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29};
    auto contains
        = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    // Starts two whole Shamsi cycles below year 0, so negative remainders are covered as well.
    for (int y = -66; y <= 3300; ++y) {
        EXPECT_EQ(DayNumber::isShamsiLeap(y), contains(shamsiLeaps, DayNumber::floorMod(y, 33))) << y;
        EXPECT_EQ(DayNumber::isGhamariLeap(y), contains(ghamariLeaps, DayNumber::floorMod(y, 30))) << y;
        // The distance between two new years must agree with the leap test, since the day count
        // and the leap rule could otherwise drift apart.
        EXPECT_EQ(DayNumber::fromShamsi(y + 1, 1, 1) - DayNumber::fromShamsi(y, 1, 1),
                  DayNumber::isShamsiLeap(y) ? 366 : 365)
            << y;
        EXPECT_EQ(DayNumber::fromGhamari(y + 1, 1, 1) - DayNumber::fromGhamari(y, 1, 1),
                  DayNumber::isGhamariLeap(y) ? 355 : 354)
            << y;
    }
}

// The ends of the domain convert and round-trip without overflow (the
// sanitizer build checks the arithmetic).
TEST(DayNumberDomain, EndsRoundTrip)
{
    // Takes both limits and the days 0 and -1, where the day number changes sign just before 1
    // January of year 1.
    for (const Day n : {-DayNumber::MaxDay, Day{-1}, Day{0}, DayNumber::MaxDay}) {
        const CalendarDate g = DayNumber::toGregorian(n);
        EXPECT_EQ(DayNumber::fromGregorian(g.year, g.month, g.day), n);
        const CalendarDate s = DayNumber::toShamsi(n);
        EXPECT_EQ(DayNumber::fromShamsi(s.year, s.month, s.day), n);
        const CalendarDate h = DayNumber::toGhamari(n);
        EXPECT_EQ(DayNumber::fromGhamari(h.year, h.month, h.day), n);
    }
    // The extreme years are combined with the extreme day offsets in month 12, so the day numbers
    // furthest out still have to lie inside the domain.
    for (const int y : {-DayNumber::MaxYear, DayNumber::MaxYear}) {
        for (const int d : {-DayNumber::MaxDayOffset, DayNumber::MaxDayOffset}) {
            EXPECT_TRUE(DayNumber::isInDomain(std::int64_t{DayNumber::fromGregorian(y, 12, d)}));
            EXPECT_TRUE(DayNumber::isInDomain(std::int64_t{DayNumber::fromShamsi(y, 12, d)}));
            EXPECT_TRUE(DayNumber::isInDomain(std::int64_t{DayNumber::fromGhamari(y, 12, d)}));
        }
    }
}

} // namespace
