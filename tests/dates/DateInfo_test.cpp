/*
 * Checks DateInfo's calendar arithmetic between the Shamsi, Ghamari and Gregorian (Miladi)
 * calendars, then its display labels and its day list. The static members are called directly with
 * texts or numbers and compared with fixed answers, and one sweep compares them with ICU by way of
 * day numbers. The label and list tests set the clock of a FakeServices before they build a
 * DateInfo, because a new object takes today from that clock. FillTexts then replaces the labels
 * from three date texts. Members that return a date text answer a refused date with an empty
 * QString.
 */
#include "dates/DateInfo.h"
#include "doubles/FakeServices.h"

#include "dates/IcuOracle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavimo;

using namespace Qt::StringLiterals;

namespace {

using DayNumber::CalendarDate;
using DayNumber::Day;

// Month and day stay unpadded, as in 1403-1-1, because the sweep compares this text character for
// character with what DateInfo writes.
QString text(const CalendarDate& d) { return u"%1-%2-%3"_s.arg(d.year).arg(d.month).arg(d.day); }

// GoogleTest messages stream a std::string directly, so a QString is turned into UTF-8 first.
std::string str(const QString& s) { return s.toStdString(); }

TEST(DateInfoLeapYears, FollowEachCalendar)
{
    // A Shamsi year is leap by its remainder modulo 33: 1403 leaves 17 and 1408 leaves 22, both
    // leap, while 1404 leaves 18 and is plain. The gap from 1403 to 1408 is five years, which a
    // rule of every fourth year would miss.
    EXPECT_TRUE(DateInfo::IsKabiseShamsi(1403));
    EXPECT_FALSE(DateInfo::IsKabiseShamsi(1404));
    EXPECT_TRUE(DateInfo::IsKabiseShamsi(1408));
    // The Ghamari cycle has 30 years: 1447 leaves 7, a leap remainder, and 1448 leaves 8, a plain
    // one.
    EXPECT_TRUE(DateInfo::IsKabiseGhamari(1447));
    EXPECT_FALSE(DateInfo::IsKabiseGhamari(1448));
    // A century year is leap when 400 divides it, so 1900 is plain and 2000 is leap.
    EXPECT_FALSE(DateInfo::IsKabiseMiladi(1900));
    EXPECT_TRUE(DateInfo::IsKabiseMiladi(2000));
    EXPECT_FALSE(DateInfo::IsKabiseMiladi(2023));
}

// One row of the stepping table. The member is held as a function pointer, so both calendars and
// both directions share one loop.
struct StepCase {
    QString (*step)(const QString&);
    const char* in;
    // An empty text here means that the member must refuse the input.
    const char* out;
};

TEST(DateInfoStepping, CrossesMonthAndYearEnds)
{
    // The rows sit on the edges where a month length matters: 31 to 30 days after Shamsi month 6,
    // 30 and 29 days in Ghamari months 1 and 2, and the last month, which gains a day in leap
    // years. Each next step has a matching previous step for most edges, so an error in one
    // direction shows up alone.
    const std::vector<StepCase> cases = {
        {DateInfo::NextDayShamsi, "1403-12-29", "1403-12-30"}, // 1403 is a leap year
        {DateInfo::NextDayShamsi, "1402-12-29", "1403-1-1"},
        {DateInfo::NextDayShamsi, "1403-12-30", "1404-1-1"},
        {DateInfo::NextDayShamsi, "1403-6-31", "1403-7-1"},
        {DateInfo::NextDayShamsi, "1403-7-30", "1403-8-1"},
        {DateInfo::PrevDayShamsi, "1404-1-1", "1403-12-30"},
        {DateInfo::PrevDayShamsi, "1403-1-1", "1402-12-29"},
        {DateInfo::PrevDayShamsi, "1403-7-1", "1403-6-31"},
        {DateInfo::NextDayGhamari, "1447-12-29", "1447-12-30"}, // 1447 is a leap year
        {DateInfo::NextDayGhamari, "1448-12-29", "1449-1-1"},
        {DateInfo::NextDayGhamari, "1448-1-30", "1448-2-1"},
        {DateInfo::NextDayGhamari, "1448-2-29", "1448-3-1"},
        {DateInfo::PrevDayGhamari, "1448-1-1", "1447-12-30"},
        {DateInfo::PrevDayGhamari, "1449-1-1", "1448-12-29"},
        {DateInfo::PrevDayGhamari, "1448-3-1", "1448-2-29"},
        // Texts that are not dates.
        {DateInfo::NextDayShamsi, "1403-12", ""},
        {DateInfo::NextDayShamsi, "", ""},
        {DateInfo::NextDayShamsi, "1403-13-1", ""},
        {DateInfo::PrevDayGhamari, "99999-1-1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.step(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// The text readers take what the number-taking members write, across their
// whole range: a leading "-" is a year's sign, and years go to +-80000.
TEST(DateInfoStepping, ReadsTheTextsTheConversionsWrite)
{
    // Years before 1 are counted with a year 0: Shamsi year 1 begins in March 622, year 0 in March
    // 621 and year -1 in March 620, so June 620 falls in year -1.
    EXPECT_EQ(DateInfo::MiladiToShamsi(620, 6, 1), "-1-3-11");
    EXPECT_EQ(DateInfo::NextDayShamsi(DateInfo::MiladiToShamsi(620, 6, 1)), "-1-3-12");
    // Year -2 leaves 31 modulo 33, which is no leap remainder, so its last month ends on the 29th.
    EXPECT_EQ(DateInfo::PrevDayShamsi("-1-1-1"), "-2-12-29");
    // A blank before the sign is skipped, and the answer is written without it.
    EXPECT_EQ(DateInfo::NextDayShamsi(" -1-3-11"), "-1-3-12");
    // 620 and 621 give negative years in both calendars, 2026 an ordinary year and 40'000 a
    // five-digit one.
    for (const int year : {620, 621, 2026, 40'000}) {
        SCOPED_TRACE(year);
        const QString shamsi = DateInfo::MiladiToShamsi(year, 1, 1);
        // An empty text must stop the test here. Stepping an empty text gives an empty text again,
        // so two failed conversions would otherwise compare equal below.
        ASSERT_FALSE(shamsi.isEmpty());
        EXPECT_EQ(DateInfo::NextDayShamsi(shamsi), DateInfo::MiladiToShamsi(year, 1, 2));
        EXPECT_EQ(DateInfo::PrevDayShamsi(DateInfo::NextDayShamsi(shamsi)), shamsi);
        const QString ghamari = DateInfo::MiladiToGhamari(year, 1, 1);
        EXPECT_EQ(DateInfo::NextDayGhamari(ghamari), DateInfo::MiladiToGhamari(year, 1, 2));
    }
    // One year past the limit of 80000 is refused rather than stepped.
    EXPECT_EQ(DateInfo::NextDayShamsi("80001-1-1"), "");
}

TEST(DateInfoArithmetic, AddsAndCountsDays)
{
    // Adding zero days gives the same date back, still unpadded.
    EXPECT_EQ(DateInfo::AddToShamsi(1403, 5, 5, 0), u"1403-5-5"_s);
    EXPECT_EQ(DateInfo::AddToShamsi(1385, 10, 7, 365), u"1386-10-7"_s);
    EXPECT_EQ(DateInfo::AddToShamsi(1403, 1, 1, 366), u"1404-1-1"_s);
    // 1402 is a plain year, so the day before 1403-1-1 is the 29th.
    EXPECT_EQ(DateInfo::AddToShamsi(1403, 1, 1, -1), u"1402-12-29"_s);
    EXPECT_EQ(DateInfo::AddToGhamari(1427, 12, 7, -355), u"1426-12-7"_s); // 1426 is a leap year
    // A year after the 30th of a leap year's last month: the plain year has
    // no 30th, so the count lands on the 29th.
    EXPECT_EQ(DateInfo::AddToShamsi(1403, 12, 30, 365), u"1404-12-29"_s);
    // 1447-12-30 plus one day is 1448-1-1, and 353 more reach day 354, the last day of the plain
    // year 1448.
    EXPECT_EQ(DateInfo::AddToGhamari(1447, 12, 30, 354), u"1448-12-29"_s);
    EXPECT_EQ(DateInfo::AddToShamsi(1403, 13, 1, 1), QString());
    EXPECT_EQ(DateInfo::AddToShamsi(1403, 1, 1, 2'000'000'000), QString()); // outside the domain
    // The result is the second date minus the first, so it is negative when the second is earlier,
    // as in the next line, where the leap year 1403 is crossed backwards.
    EXPECT_EQ(DateInfo::DateDifShamsi(1403, 12, 30, 1404, 1, 1), 1);
    EXPECT_EQ(DateInfo::DateDifShamsi(1404, 1, 1, 1403, 1, 1), -366);
    EXPECT_EQ(DateInfo::DateDifGhamari(1447, 1, 1, 1448, 1, 1), 355);
    EXPECT_EQ(DateInfo::DateDifGhamari(1448, 1, 1, 1449, 1, 1), 354);
    // Month 0 is no date and the answer is 0, the same number that two equal dates give. A caller
    // cannot tell the two cases apart from the result.
    EXPECT_EQ(DateInfo::DateDifShamsi(1403, 0, 1, 1404, 1, 1), 0);
}

TEST(DateInfoConversions, MeetAtTheCommonEpoch)
{
    // One day is written in all three calendars and converted along each direct path, so an epoch
    // shifted in one calendar breaks the lines that involve it.
    EXPECT_EQ(DateInfo::MiladiToShamsi(2006, 12, 28), u"1385-10-7"_s);
    EXPECT_EQ(DateInfo::MiladiToGhamari(2006, 12, 28), u"1427-12-7"_s);
    EXPECT_EQ(DateInfo::ShamsiToMiladi(1385, 10, 7), u"2006-12-28"_s);
    EXPECT_EQ(DateInfo::GhamariToMiladi(1427, 12, 7), u"2006-12-28"_s);
    EXPECT_EQ(DateInfo::MiladiToShamsi(2026, 12, 16), u"1405-9-25"_s);
    EXPECT_EQ(DateInfo::MiladiToGhamari(2026, 12, 16), u"1448-7-6"_s);
    // The direct Shamsi to Ghamari path must meet the two Gregorian conversions just above, which
    // start from the same day.
    EXPECT_EQ(DateInfo::ShamsiToGhamari(1405, 9, 25), u"1448-7-6"_s);
    EXPECT_EQ(DateInfo::GhamariToShamsi(1448, 7, 6), u"1405-9-25"_s);
    EXPECT_EQ(DateInfo::MiladiToGhamari(2024, 7, 8), u"1446-1-1"_s); // tabular, not the observed calendar
}

TEST(DateInfoConversions, RefuseWhatIsNoDate)
{
    // The Shamsi conversion accepts Gregorian years from 620 on, so these two lines hold the last
    // refused and the first accepted day.
    EXPECT_EQ(DateInfo::MiladiToShamsi(619, 12, 31), QString());
    EXPECT_FALSE(DateInfo::MiladiToShamsi(620, 1, 1).isEmpty());
    EXPECT_EQ(DateInfo::MiladiToGhamari(569, 12, 31), QString());
    // A day past the month's end is refused here, although the day-number functions underneath
    // count it on into the next month.
    EXPECT_EQ(DateInfo::MiladiToShamsi(2023, 2, 29), QString());
    EXPECT_EQ(DateInfo::MiladiToGhamari(2023, 13, 1), QString());
    EXPECT_EQ(DateInfo::ShamsiToMiladi(1403, 13, 1), QString());
    EXPECT_EQ(DateInfo::GhamariToShamsi(1448, 0, 1), QString());
    // The year lies beyond the domain limit, so the conversion refuses it before any text is made.
    EXPECT_EQ(DateInfo::ShamsiToGhamari(100000, 1, 1), QString());
}

// Every day of two centuries through the members' texts, both ways, against
// ICU, and the one-day steps against the same days (the day-number sweep
// covers six centuries below the texts).
TEST(DateInfoSweep, AgreesWithIcuEveryDay)
{
    auto persian = test::IcuOracle::persian();
    auto civil = test::IcuOracle::islamicCivil();
    // Without both calendars there is nothing to compare with, and the loop reads both oracles on
    // each pass.
    ASSERT_TRUE(persian.ok() && civil.ok());
    int failures = 0;
    // Both hold the texts of the day before and are empty on the first pass, which skips the step
    // checks there.
    QString shamsiBefore, ghamariBefore;
    const Day last = DayNumber::fromGregorian(2100, 12, 31);
    // The loop ends after ten failures, so a broken conversion does not print a message for each
    // of some 73,000 days.
    for (Day n = DayNumber::fromGregorian(1900, 1, 1); n <= last && failures < 10; ++n) {
        const CalendarDate g = DayNumber::toGregorian(n);
        const QString miladi = text(g);
        const QString shamsi = DateInfo::MiladiToShamsi(g.year, g.month, g.day);
        const QString ghamari = DateInfo::MiladiToGhamari(g.year, g.month, g.day);
        const CalendarDate s = *persian.dateOf(n);
        const CalendarDate h = *civil.dateOf(n);
        // The chain checks both conversions from Gregorian against ICU first. The other members
        // are then checked from ICU's numbers or from the texts, and all must meet on the same
        // day.
        const bool ok = shamsi == text(s) && ghamari == text(h)
            && DateInfo::ShamsiToMiladi(s.year, s.month, s.day) == miladi
            && DateInfo::GhamariToMiladi(h.year, h.month, h.day) == miladi
            && DateInfo::ShamsiToGhamari(s.year, s.month, s.day) == ghamari
            && DateInfo::GhamariToShamsi(h.year, h.month, h.day) == shamsi
            && (shamsiBefore.isEmpty() || DateInfo::NextDayShamsi(shamsiBefore) == shamsi)
            && (ghamariBefore.isEmpty() || DateInfo::NextDayGhamari(ghamariBefore) == ghamari)
            && (shamsiBefore.isEmpty() || DateInfo::PrevDayShamsi(shamsi) == shamsiBefore)
            && (ghamariBefore.isEmpty() || DateInfo::PrevDayGhamari(ghamari) == ghamariBefore);
        // The message gives the three texts of the day but not which link of the chain failed.
        if (!ok) {
            ADD_FAILURE() << str(miladi) << ": " << str(shamsi) << " / " << str(ghamari);
            ++failures;
        }
        // Updated after a failure as well, so the next day is compared with its real neighbour.
        shamsiBefore = shamsi;
        ghamariBefore = ghamari;
    }
}

TEST(DateInfoTexts, NameTheDateInEachCalendar)
{
    FakeServices fakes;
    // The clock stands at another date on purpose: labels that still came from today would show
    // the year 2000 instead of the given texts.
    fakes.clock.set(QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
    DateInfo info;
    info.FillTexts(u"2026-12-16"_s, u"1405-9-25"_s, u"1448-7-6"_s);
    // The Gregorian label ends with the weekday, while the other two put the weekday second and
    // the month name last.
    EXPECT_EQ(info.lblMiladyDate(), u"2026, December, 16, Wednesday"_s);
    EXPECT_EQ(info.lblShamsiDate(),
              u"1405, \u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647, 25, \u0622\u0630\u0631"_s);
    EXPECT_EQ(info.lblGhamariDate(),
              u"1448, \u0627\u0644\u0627\u0631\u0628\u0639\u0627\u0621, 6, \u0631\u062C\u0628"_s);
    // The name belongs to the Shamsi year 1405 and is English here, while 1398 below has a Persian
    // one. Both spellings are expected as they stand.
    EXPECT_EQ(info.lblYearName(), u"Horse"_s);

    // Thursday, with the spaced spelling; a year of the pig; Dhu al-Qadah.
    info.FillTexts(u"2019-7-18"_s, u"1398-4-27"_s, u"1440-11-15"_s);
    EXPECT_EQ(info.lblMiladyDate(), u"2019, July, 18, Thursday"_s);
    EXPECT_EQ(info.lblShamsiDate(),
              u"1398, \u067E\u0646\u062C \u0634\u0646\u0628\u0647, 27, \u062A\u064A\u0631"_s);
    EXPECT_EQ(
        info.lblGhamariDate(),
        u"1440, \u0627\u0644\u062E\u0645\u064A\u0633, 15, \u0630\u0648\u0627\u0644\u0642\u0639\u062F\u0647"_s);
    EXPECT_EQ(info.lblYearName(), u"\u062E\u0648\u0643"_s);
}

TEST(DateInfoTexts, LeaveThePartsThatCannotBeFormedEmpty)
{
    FakeServices fakes;
    fakes.clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    DateInfo info;
    // One good text, one empty and one with month 13 show that a bad text empties its own label
    // and leaves the Gregorian one alone.
    info.FillTexts(u"2026-12-16"_s, QString(), u"1448-13-6"_s);
    EXPECT_EQ(info.lblMiladyDate(), u"2026, December, 16, Wednesday"_s);
    EXPECT_TRUE(info.lblShamsiDate().isEmpty());
    EXPECT_TRUE(info.lblGhamariDate().isEmpty());
    // The year name is formed from the Shamsi text, which is empty here.
    EXPECT_TRUE(info.lblYearName().isEmpty());

    // Without a Gregorian date there is no weekday for any text.
    info.FillTexts(u"2026-2-30"_s, u"1405-9-25"_s, u"1448-7-6"_s);
    EXPECT_TRUE(info.lblMiladyDate().isEmpty());
    EXPECT_TRUE(info.lblShamsiDate().isEmpty());
    EXPECT_TRUE(info.lblGhamariDate().isEmpty());
    // The year name needs no weekday, so it survives a Gregorian text that is no date.
    EXPECT_EQ(info.lblYearName(), u"Horse"_s);
}

TEST(DateInfoToday, ComesFromTheClock)
{
    FakeServices fakes;
    fakes.clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    // No call to FillTexts is made: the labels must be filled by construction alone.
    const DateInfo info;
    EXPECT_EQ(info.lblMiladyDate(), u"2026, December, 16, Wednesday"_s);
    EXPECT_EQ(info.lblShamsiDate(),
              u"1405, \u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647, 25, \u0622\u0630\u0631"_s);
    EXPECT_EQ(info.lblGhamariDate(),
              u"1448, \u0627\u0644\u0627\u0631\u0628\u0639\u0627\u0621, 6, \u0631\u062C\u0628"_s);
    EXPECT_EQ(info.lblYearName(), u"Horse"_s);
    // 1405 leaves 19 modulo 33, a plain year. The flag and the Yes or No label must agree.
    EXPECT_FALSE(info.ShamsiYearIsLeap());
    EXPECT_EQ(info.lblYearKabise(), u"No"_s);

    // 20 March 2029 is Nowruz of the leap year 1408.
    fakes.clock.set(QDateTime(QDate(2029, 3, 20), QTime(12, 0)));
    // A new object is built after the clock has moved, so it starts from the new day.
    const DateInfo nowruz;
    EXPECT_TRUE(nowruz.ShamsiYearIsLeap());
    EXPECT_EQ(nowruz.lblYearKabise(), u"Yes"_s);
    EXPECT_TRUE(nowruz.lblShamsiDate().startsWith(u"1408, "_s));
}

TEST(DateInfoDayList, KeepsTheSelectionWhereItStillExists)
{
    FakeServices fakes;
    fakes.clock.set(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
    DateInfo info;
    info.RefillCombo2(31);
    ASSERT_EQ(info.dayList().size(), 31);
    EXPECT_EQ(info.dayList().front(), u"1"_s);
    EXPECT_EQ(info.dayList().back(), u"31"_s);
    // A first fill selects nothing, and -1 stands for no selection.
    EXPECT_EQ(info.dayListIndex(), -1);
    // Indexes start at 0 and days at 1, so index 30 is day 31. Refilling with 30 days removes it,
    // and the selection moves to the last day left, index 29.
    info.setDayListIndex(30);
    info.RefillCombo2(30);
    EXPECT_EQ(info.dayList().size(), 30);
    EXPECT_EQ(info.dayListIndex(), 29);
    // Day 5 exists in a list of 29 days too, so its index stays.
    info.setDayListIndex(4);
    info.RefillCombo2(29);
    EXPECT_EQ(info.dayListIndex(), 4);
    // An empty list has no last day to fall back on, so the selection returns to -1.
    info.RefillCombo2(0);
    EXPECT_TRUE(info.dayList().isEmpty());
    EXPECT_EQ(info.dayListIndex(), -1);
}

} // namespace
