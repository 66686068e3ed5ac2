/*
 * Checks modDate's conversions between Gregorian and Shamsi dates, which come as formatted text,
 * as numbers changed in place and as day numbers with weekday names. Most tests are tables of
 * fixed answers run through one loop. Nowruz, leap years and month ends get the most rows, since a
 * wrong leap rule shows there first. The tests that read today use a fixture that owns a fake
 * clock, and one of them compares the result with ICU. Refusals take several forms: blank text, an
 * empty optional, an empty string or 0, depending on the function.
 */
#include "dates/modDate.h"
#include "doubles/FakeServices.h"

#include "dates/IcuOracle.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

#include <optional>
#include <vector>

using namespace tavimo;

using namespace Qt::StringLiterals;

namespace {

using DayNumber::CalendarDate;

// Today through the clock service, put back after each test.
class ModDateClock : public ::testing::Test {
protected:
    // Noon keeps the date clear of both midnights.
    void setToday(QDate date) { fakes_->clock.set(QDateTime(date, QTime(12, 0))); }
    // Destroying the fakes hands the clock back before the test ends, which one test needs in
    // order to see the real date.
    void restoreSystemClock() { fakes_.reset(); }

private:
    // GoogleTest builds a fresh fixture for each test, so no test inherits another's date.
    std::unique_ptr<FakeServices> fakes_ = std::make_unique<FakeServices>();
};

// The Shamsi text ICU gives for a Gregorian date.
QString icuShamsiText(test::IcuOracle& persian, const QDate& date)
{
    // QDate counts Julian days; subtracting 1721425 gives the day number in which 1 January of
    // year 1 is day 1.
    const auto d = persian.dateOf(static_cast<DayNumber::Day>(date.toJulianDay() - 1721425));
    if (!d)
        return {};
    // Month and day are padded to two digits and the year is not, to match the text of
    // ConvertDateToShamsi exactly.
    return QString::asprintf("%d/%02d/%02d", d->year, d->month, d->day);
}

// ---- Today as Shamsi ------------------------------------------------------------

struct ShamsiTextCase {
    QDate date;
    // With 1 the year is cut to its last two digits, so 1405 becomes 05; with 0 it is written in
    // full.
    int shortYear;
    const char* text;
};

TEST(ModDateConvertDateToShamsi, GivesTheShamsiDateAsText)
{
    // The rows come in pairs around a boundary. 1402 is plain and ends on its 29th, 1403 is leap
    // and ends on its 30th, so Nowruz falls on 20 March in 2024 and on 21 March in 2025. The blank
    // text in the last rows keeps the slashes and is not an empty string.
    const std::vector<ShamsiTextCase> cases = {
        {QDate(2026, 12, 16), 0, "1405/09/25"},
        {QDate(2026, 12, 16), 1, "05/09/25"},
        // Nowruz of a leap and of a plain year.
        {QDate(2024, 3, 19), 0, "1402/12/29"},
        {QDate(2024, 3, 20), 0, "1403/01/01"},
        {QDate(2025, 3, 20), 0, "1403/12/30"},
        {QDate(2025, 3, 21), 0, "1404/01/01"},
        {QDate(1996, 3, 20), 0, "1375/01/01"},
        // The Gregorian new year falls inside Dey.
        {QDate(1996, 12, 31), 0, "1375/10/11"},
        {QDate(1997, 1, 1), 0, "1375/10/12"},
        {QDate(1960, 3, 21), 0, "1339/01/01"},
        // 1407 is a plain year and 1408 a leap year: five years apart, which
        // a four-year pattern cannot follow.
        {QDate(2029, 3, 19), 0, "1407/12/29"},
        {QDate(2029, 3, 20), 0, "1408/01/01"},
        {QDate(2030, 3, 20), 0, "1408/12/30"},
        {QDate(2030, 3, 21), 0, "1409/01/01"},
        // Month ends.
        {QDate(2024, 9, 21), 0, "1403/06/31"},
        {QDate(2024, 9, 22), 0, "1403/07/01"},
        {QDate(2024, 2, 29), 0, "1402/12/10"},
        {QDate(1, 1, 1), 0, "-621/10/11"},
        {QDate(2008, 3, 20), 1, "87/01/01"},
        // Not a date, or outside years 1..9999.
        {QDate(), 0, "  /  /  "},
        {QDate(0, 12, 31), 0, "  /  /  "},
        {QDate(10000, 1, 1), 0, "  /  /  "},
    };
    for (const auto& c : cases) {
        // The ISO date in the message names the failing row, since the loop gives the same source
        // line for all of them.
        EXPECT_EQ(modDate::ConvertDateToShamsi(c.date, c.shortYear), QString::fromLatin1(c.text))
            << c.date.toString(Qt::ISODate).toStdString();
    }
}

// Every day of the years where a table of fixed month boundaries runs a
// day off (20 March 2029 to 20 March 2030, and four years later), read
// through the clock as the information tab does.
TEST_F(ModDateClock, TodayIsExactWhereFixedBoundariesDrift)
{
    auto persian = test::IcuOracle::persian();
    // An oracle without a calendar must end the test before its first query.
    ASSERT_TRUE(persian.ok());
    for (const QDate first : {QDate(2029, 3, 1), QDate(2033, 3, 1)}) {
        // Thirteen months from 1 March take in two Nowruz days, so the whole shifted year and the
        // return to normal on either side are covered.
        for (QDate day = first; day < first.addYears(1).addMonths(1); day = day.addDays(1)) {
            // Moves the fake clock for each day, so that today() is tested together with the
            // conversion.
            setToday(day);
            EXPECT_EQ(modDate::ConvertDateToShamsi(modDate::today(), 0), icuShamsiText(persian, day))
                << day.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST_F(ModDateClock, TheSystemClockIsBackWhenTheFakeGoes)
{
    // First shows that the fake is in force; without this the check after the restore would prove
    // little.
    setToday(QDate(2029, 3, 20));
    EXPECT_EQ(modDate::today(), QDate(2029, 3, 20));
    restoreSystemClock();
    const QDate before = QDate::currentDate();
    const QDate now = modDate::today();
    // The two readings are taken one after the other, and midnight can pass between them, so the
    // following day is accepted too.
    EXPECT_TRUE(now == before || now == before.addDays(1));
}

TEST(ModDateFields, ReadTheShamsiDate)
{
    // The three getters must give the parts of one date, 1405/09/25.
    EXPECT_EQ(modDate::GetShamsiYear(QDate(2026, 12, 16)), 1405);
    EXPECT_EQ(modDate::GetShamsiMonth(QDate(2026, 12, 16)), 9);
    EXPECT_EQ(modDate::GetShamsiDay(QDate(2026, 12, 16)), 25);
    // An invalid QDate gives 0 in each part, which no real month or day can be.
    EXPECT_EQ(modDate::GetShamsiYear(QDate()), 0);
    EXPECT_EQ(modDate::GetShamsiMonth(QDate()), 0);
    EXPECT_EQ(modDate::GetShamsiDay(QDate()), 0);
}

// ---- Weekday and names --------------------------------------------------------------

TEST(ModDateWeekday, CountsFromSaturday)
{
    // 28 November 2026 is a Saturday.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(modDate::GetDayOfWeekFromSaturday(QDate(2026, 11, 28).addDays(i)), i + 1) << i;
    // Saturday is 1, Sunday 2, Monday 3 and so Tuesday 4.
    EXPECT_EQ(modDate::GetDayOfWeekFromSaturday(QDate(2026, 12, 1)), 4); // a Tuesday
    // 0 lies outside the range 1 to 7 and marks an invalid date.
    EXPECT_EQ(modDate::GetDayOfWeekFromSaturday(QDate()), 0);
}

// One row for the name tables, which all take a number and return a text. An expected text of {}
// stands for a number outside the table.
struct NameCase {
    QString (*table)(int);
    int number;
    QString expected;
};

// The weekday tables start with Sunday as 1, while GetDayOfWeekFromSaturday gives Saturday 1. Its
// result therefore names the wrong day if it is passed to them unchanged.
TEST(ModDateNames, AreTheTablesTexts)
{
    // Escapes, not UTF-8, so that these lines are checked code point by code
    // point: Arabic yeh U+064A and kaf U+0643 stand where Persian uses other
    // letters, and the misspellings stay.
    const std::vector<NameCase> cases = {
        {modDate::GetMiladiMonthName, 1, u"January"_s},
        {modDate::GetMiladiMonthName, 8, u"Auguest"_s},
        {modDate::GetMiladiMonthName, 12, u"December"_s},
        {modDate::GetMiladiMonthName, 0, {}},
        {modDate::GetMiladiMonthName, 13, {}},
        {modDate::GetMiladiDayName, 1, u"Sunday"_s},
        {modDate::GetMiladiDayName, 7, u"Saturday"_s},
        {modDate::GetMiladiDayName, 8, {}},
        {modDate::GetShamsiMonthName, 1, u"\u0641\u0631\u0648\u0631\u062F\u064A\u0646"_s},
        {modDate::GetShamsiMonthName, 8, u"\u0622\u0628\u0627\u0646"_s},
        {modDate::GetShamsiMonthName, 10, u"\u062F\u064A"_s},
        {modDate::GetShamsiMonthName, 0, {}},
        {modDate::GetShamsiDayName, 1, u"\u064A\u0643\u0634\u0646\u0628\u0647"_s},
        {modDate::GetShamsiDayName, 5, u"\u067E\u0646\u062C\u0634\u0646\u0628\u0647"_s},
        {modDate::GetShamsiDayName, 0, {}},
        {modDate::GetShamsiDayWord, 1, u"\u0627\u0648\u0644"_s},
        {modDate::GetShamsiDayWord, 21, u"\u0628\u064A\u062A \u0648 \u064A\u0643\u0645"_s},
        {modDate::GetShamsiDayWord, 30, u"\u0633\u064A\u0645"_s},
        {modDate::GetShamsiDayWord, 31, u"\u0633\u064A \u0648 \u064A\u0643\u0645"_s},
        {modDate::GetShamsiDayWord, 32, {}},
    };
    // A null QString equals an empty one, so the rows with {} accept either.
    for (const auto& c : cases)
        EXPECT_EQ(c.table(c.number), c.expected) << c.number;
}

TEST(ModDateNames, DayNumberWeekdaysStartOnSunday)
{
    // 20 March 2024 is a Wednesday, so three days back is Sunday and three days on is Saturday,
    // the two ends of the week.
    const DayNumber::Day wednesday = modDate::GetMiladiDayNumber(2024, 3, 20);
    // These names are written with a space before the last word, unlike those of GetShamsiDayName,
    // so the two sets are not interchangeable in comparisons.
    EXPECT_EQ(modDate::GetShamsiDayNameOfDayNumber(wednesday),
              u"\u0686\u0647\u0627\u0631 \u0634\u0646\u0628\u0647"_s);
    EXPECT_EQ(modDate::GetShamsiDayNameOfDayNumber(wednesday - 3),
              u"\u064A\u0643 \u0634\u0646\u0628\u0647"_s);
    EXPECT_EQ(modDate::GetShamsiDayNameOfDayNumber(wednesday + 3), u"\u0634\u0646\u0628\u0647"_s);
}

// ---- Text converters -------------------------------------------------------------------

struct ShamsiToDateCase {
    const char* text;
    // Holds nullopt when the text must be refused.
    std::optional<QString> expected;
};

TEST(ModDateConvertShamsiToDate, GivesTheGregorianShortText)
{
    // The month must lie between 1 and 12, but a day past the month's end is accepted: 1402 is
    // plain, so its 30th of month 12 is the first day of 1403. Text after the day is ignored, and
    // a missing day is refused.
    const std::vector<ShamsiToDateCase> cases = {
        {"1403/1/1", u"2024-03-20"_s},
        {"1402/1/1", u"2023-03-21"_s},
        {"1408/1/1", u"2029-03-20"_s},
        // Esfand after a 29-day February.
        {"1402/12/10", u"2024-02-29"_s},
        {"1402/12/29", u"2024-03-19"_s},
        {"1403/12/30", u"2025-03-20"_s},
        // The day counts on past the month's end.
        {"1402/12/30", u"2024-03-20"_s},
        // Two-digit years are 13yy.
        {"75/1/1", u"1996-03-20"_s},
        {"1403/1/1 extra", u"2024-03-20"_s},
        {"1402/0/5", std::nullopt},
        {"  /  /  ", std::nullopt},
        {"1403/13/1", std::nullopt},
        {"1403/1", std::nullopt},
        {"99999/1/1", std::nullopt},
        {"9500/1/1", std::nullopt}, // past Gregorian 9999
    };
    for (const auto& c : cases)
        EXPECT_EQ(modDate::ConvertShamsiToDate(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(ModDateGetShamsiMonthDays, GivesTheMonthLength)
{
    struct Case {
        // The month comes before the year, as in the function's own parameters.
        int month, year, days;
    };
    // Month lengths are 31 for months 1 to 6, 30 for 7 to 11 and 29 or 30 for month 12. A month
    // outside the year gives 0. 1408 and 1441 both leave 22 modulo 33, a leap remainder, though
    // only one of them is divisible by 4.
    const std::vector<Case> cases = {
        {12, 1403, 30},
        {12, 1402, 29},
        {7, 1402, 30},
        {13, 1402, 0},
        {1, 1402, 31},
        {6, 1402, 31},
        {11, 1402, 30},
        {0, 1402, 0},
        // Leap years of the 33-year cycle that a year-mod-4 rule misses.
        {12, 1408, 30},
        {12, 1407, 29},
        {12, 1441, 30},
        {12, 1440, 29},
        {12, 75, 30}, // 1375
    };
    for (const auto& c : cases)
        EXPECT_EQ(modDate::GetShamsiMonthDays(c.month, c.year), c.days) << c.month << " " << c.year;
}

TEST(ModDateByTable, ConvertsInPlace)
{
    // Both directions use the same pair; the input is kept unchanged for the failure message.
    struct Case {
        CalendarDate in, out;
    };
    // The rows stand around 29 February and Nowruz, where the distance between the two calendars
    // changes by a day.
    const std::vector<Case> toShamsi = {
        {{2024, 3, 1}, {1402, 12, 11}}, {{2000, 2, 29}, {1378, 12, 10}}, {{2000, 3, 1}, {1378, 12, 11}},
        {{2000, 3, 20}, {1379, 1, 1}},  {{2029, 3, 20}, {1408, 1, 1}},   {{2024, 12, 31}, {1403, 10, 11}},
        {{2024, 13, 5}, {1403, 13, 5}}, // a month outside the year converts only the year
    };
    for (const auto& c : toShamsi) {
        // The converter overwrites its arguments, so it works on a copy.
        CalendarDate d = c.in;
        modDate::MiladiToShamsiByTable(d.year, d.month, d.day);
        EXPECT_EQ(d, c.out) << c.in.year << "-" << c.in.month << "-" << c.in.day;
    }
    // The way back for the same boundaries. In the last row month 0 leaves month and day untouched
    // and moves the year by 621.
    const std::vector<Case> toMiladi = {
        {{1378, 12, 10}, {2000, 2, 29}}, {{1378, 12, 11}, {2000, 3, 1}},  {{1379, 1, 1}, {2000, 3, 20}},
        {{1379, 10, 12}, {2001, 1, 1}},  {{1408, 12, 30}, {2030, 3, 20}}, {{1403, 0, 5}, {2024, 0, 5}},
    };
    for (const auto& c : toMiladi) {
        CalendarDate d = c.in;
        modDate::ShamsiToMiladiByTable(d.year, d.month, d.day);
        EXPECT_EQ(d, c.out) << c.in.year << "-" << c.in.month << "-" << c.in.day;
    }
}

TEST(ModDateTextConverters, ReadNumbersNotTheLocale)
{
    // Day-first locales must not change what a text means.
    const QLocale saved;
    // One locale puts the month first, one the day first, and one is Persian; the answers must be
    // the same under each.
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
          QLocale(QLocale::Persian, QLocale::Iran)}) {
        // The default locale belongs to the whole process, so it has to be put back after the
        // loop.
        QLocale::setDefault(locale);
        // The text is read as month, day, year and the answer is the Shamsi year alone. 21 March
        // 2024 lies after Nowruz and gives 1403, while 19 March lies before it and gives 1402.
        EXPECT_EQ(modDate::ConvertMiladiTextToShamsi(u"3/21/2024"_s), 1403);
        EXPECT_EQ(modDate::ConvertMiladiTextToShamsi(u"3/19/2024"_s), 1402);
        EXPECT_EQ(modDate::ConvertMiladiTextToShamsi(u"12/31/2024"_s), 1403);
        // Blanks around the text do not matter, and the answer is in ISO form whatever the locale.
        EXPECT_EQ(modDate::ConvertShamsiTextToMiladi(u" 1403/1/1 "_s), u"2024-03-20"_s);
        EXPECT_EQ(modDate::ConvertShamsiToDate(u"1403/1/13"_s), u"2024-04-01"_s);
    }
    // Later tests in the same process would otherwise run under the Persian locale.
    QLocale::setDefault(saved);
}

TEST(ModDateTextConverters, FollowTheirYearRules)
{
    // 1 January 2000 comes before Nowruz, so it still belongs to 1378.
    EXPECT_EQ(modDate::ConvertMiladiTextToShamsi(u"1/1/0"_s), 1378);   // year 0 is 2000
    EXPECT_EQ(modDate::ConvertMiladiTextToShamsi(u"3/21/96"_s), 1375); // 1996
    EXPECT_EQ(modDate::ConvertMiladiTextToShamsi(u"2/30/2024"_s), 0);  // no such day
    // A text with a single number is no date and gives 0, as an impossible day does.
    EXPECT_EQ(modDate::ConvertMiladiTextToShamsi(u"2024"_s), 0);
    // A three-digit year has 1300 added, so 103 becomes 1403.
    EXPECT_EQ(modDate::ConvertShamsiTextToMiladi(u"103/1/1"_s), u"2024-03-20"_s); // 1403
    EXPECT_EQ(modDate::ConvertShamsiTextToMiladi(u"1378/12/10"_s), u"2000-02-29"_s);
    EXPECT_EQ(modDate::ConvertShamsiTextToMiladi(u"1379/1/1"_s), u"2000-03-20"_s);
    // Refusal is an empty QString here, whereas ConvertShamsiToDate gives an empty optional.
    EXPECT_EQ(modDate::ConvertShamsiTextToMiladi(u"1403/13/1"_s), QString());
    EXPECT_EQ(modDate::ConvertShamsiTextToMiladi(QString()), QString());
}

// ---- Day-number engine -------------------------------------------------------------------

TEST(ModDateEngine, ConvertsWithTheWeekdayName)
{
    // The result carries the date together with the weekday name in the Shamsi spelling, whichever
    // way the conversion goes.
    const auto s = modDate::MiladiToShamsiByDayNumber(2024, 3, 1);
    EXPECT_EQ(s.date, (CalendarDate{1402, 12, 11}));
    EXPECT_EQ(s.dayName, u"\u062C\u0645\u0639\u0647"_s); // Friday
    const auto m = modDate::ShamsiToMiladiByDayNumber(1403, 1, 1);
    EXPECT_EQ(m.date, (CalendarDate{2024, 3, 20}));
    EXPECT_EQ(m.dayName, u"\u0686\u0647\u0627\u0631 \u0634\u0646\u0628\u0647"_s); // Wednesday
    // A year outside the domain gives a default date and no name, so the two fields fail together.
    const auto outside = modDate::MiladiToShamsiByDayNumber(100000, 1, 1);
    EXPECT_EQ(outside.date, CalendarDate{});
    EXPECT_TRUE(outside.dayName.isEmpty());
}

TEST(ModDateEngine, PartsAnswerAsTheCalendarsSay)
{
    // Counts the leap years from year 1 up to and including the given one. A full cycle has 8, and
    // up to year 21 there are the remainders 1, 5, 9, 13 and 17, which makes 5.
    EXPECT_EQ(modDate::CountShamsiLeapYears(33), 8);
    EXPECT_EQ(modDate::CountShamsiLeapYears(21), 5);
    EXPECT_EQ(modDate::CountShamsiLeapYears(0), 0);
    EXPECT_EQ(modDate::CountShamsiLeapYears(1), 1);
    // 2147483647 is 65075262 cycles of 33 years plus one: 65075262 times 8 is 520602096, and the
    // leap year with remainder 1 adds the last. The count must get there without overflow.
    EXPECT_EQ(modDate::CountShamsiLeapYears(2147483647), 520602097);
    // The count above accepts this year, but the month length refuses it as outside the domain.
    EXPECT_EQ(modDate::GetShamsiMonthDays(12, 2147483647), 0);
    // The leap tests answer with the ints 1 and 0.
    EXPECT_EQ(modDate::IsShamsiLeapYear(1403), 1);
    EXPECT_EQ(modDate::IsShamsiLeapYear(1404), 0);
    EXPECT_EQ(modDate::IsMiladiLeapYear(1900), 0);
    EXPECT_EQ(modDate::IsMiladiLeapYear(2000), 1);
    EXPECT_EQ(modDate::GetMiladiDayOfYear(2024, 12, 31), 366);
    // 31 days of January and 28 of February come before 1 March, which makes it day 60.
    EXPECT_EQ(modDate::GetMiladiDayOfYear(2023, 3, 1), 60);
    EXPECT_EQ(modDate::GetShamsiDayOfYear(1403, 12, 30), 366);
    // Six months of 31 days make 186, so month 7 starts on day 187.
    EXPECT_EQ(modDate::GetShamsiDayOfYear(1403, 7, 1), 187);
    EXPECT_EQ(modDate::GetMiladiDayNumber(1, 1, 1), 1);
    // Each calendar numbers from its own first day, so a Gregorian and a Shamsi number for the
    // same date differ by the 226894 of the next line.
    EXPECT_EQ(modDate::GetShamsiDayNumber(1, 1, 1), 1);
    EXPECT_EQ(modDate::GetMiladiDayNumber(2024, 3, 20), modDate::GetShamsiDayNumber(1403, 1, 1) + 226894);
    // A month outside the year gives 0.
    EXPECT_EQ(modDate::GetMiladiDayNumber(2024, 13, 1), 0);
    // ShamsiDateOfDayNumber expects a Gregorian day number, and MiladiDateOfDayNumber below
    // expects a Shamsi one. Passing the other kind would shift the date by more than six
    // centuries.
    EXPECT_EQ(modDate::ShamsiDateOfDayNumber(modDate::GetMiladiDayNumber(2026, 12, 16)),
              (CalendarDate{1405, 9, 25}));
    EXPECT_EQ(modDate::MiladiDateOfDayNumber(modDate::GetShamsiDayNumber(1385, 10, 7)),
              (CalendarDate{2006, 12, 28}));
    // A day of the year past its end rolls over: 366 is the 30th of month 12 in the leap year 1403
    // but the first day of 1403 when counted from the plain year 1402.
    EXPECT_EQ(modDate::ShamsiMonthDayOfDayOfYear(1403, 366), (CalendarDate{1403, 12, 30}));
    EXPECT_EQ(modDate::ShamsiMonthDayOfDayOfYear(1402, 366), (CalendarDate{1403, 1, 1}));
    // Day 186 is the last day of the six long months, the edge where the month length changes to
    // 30.
    EXPECT_EQ(modDate::ShamsiMonthDayOfDayOfYear(1403, 186), (CalendarDate{1403, 6, 31}));
    // January and a 29-day February make 60 days, so day 60 is still in February; in 2023 the same
    // number is 1 March.
    EXPECT_EQ(modDate::MiladiMonthDayOfDayOfYear(2024, 60), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(modDate::MiladiMonthDayOfDayOfYear(2023, 60), (CalendarDate{2023, 3, 1}));
}

} // namespace
