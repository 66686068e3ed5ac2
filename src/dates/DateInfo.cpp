/*
 * Converts, compares and steps dates of the Shamsi, Ghamari and Gregorian calendars, and keeps
 * today's dates as display texts. A date given as numbers or as text is turned into a day number,
 * the arithmetic is done there, and textOf() writes the result as text again. A failure on the way
 * travels as nullopt and ends as an empty text or a 0. The static members use no object state. The
 * texts are filled by CalculateAll(), which reads the clock through modDate, so the clock service
 * must be in place before the first DateInfo is built.
 */
#include "dates/DateInfo.h"

#include "dates/DateText.h"
#include "dates/DayNumber.h"
#include "dates/modDate.h"

#include <QStringView>

#include <array>
#include <optional>
#include <utility>

namespace tavimo {

namespace {

using DayNumber::CalendarDate;
using DayNumber::Day;

constexpr std::array<QStringView, 12> MiladiMonthNames = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December",
};
constexpr std::array<QStringView, 12> GhamariMonthNames = {
    u"محرم", u"صفر",   u"ربيع الاول", u"ربيع الثاني", u"جمادي الاول", u"جمادي الثاني",
    u"رجب",  u"شعبان", u"رمضان",      u"شوال",        u"ذوالقعده",    u"ذوالحجه",
};
// Saturday first.
constexpr std::array<QStringView, 7> ShamsiDayNames = {
    u"شنبه", u"يكشنبه", u"دوشنبه", u"سه شنبه", u"چهارشنبه", u"پنج شنبه", u"جمعه",
};
constexpr std::array<QStringView, 7> GhamariDayNames = {
    u"السبت", u"الاحد", u"الاثنين", u"الثلاثاء", u"الاربعاء", u"الخميس", u"الجمعه",
};
// Indexed by the Shamsi year mod 12.
constexpr std::array<QStringView, 12> YearAnimalNames = {
    u"Snake", u"Horse", u"گوسفند", u"Monkey", u"مرغ",    u"Dog",
    u"خوك",   u"موش",   u"گاو",    u"Tiger",  u"Rabbit", u"نهنگ",
};

// Pairs the two directions of one calendar, so that the helpers below serve Shamsi and Ghamari
// alike. Both pointers must belong to the same calendar, since addDays() goes in through from and
// comes out through to.
struct Calendar {
    Day (*from)(int, int, int);
    CalendarDate (*to)(Day);
};

constexpr Calendar Shamsi{DayNumber::fromShamsi, DayNumber::toShamsi};
constexpr Calendar Ghamari{DayNumber::fromGhamari, DayNumber::toGhamari};

// The day number of a Shamsi or Ghamari date; the day may count on.
std::optional<Day> dayOf(const Calendar& calendar, int year, int month, int day)
{
    // The converters do not check their input, so a month such as 13 has to stop here. Shamsi
    // 1405-7-31 passes, although that month has 30 days, and gets the same day number as 1405-8-1.
    if (!DayNumber::isInDomain(year, month, day))
        return std::nullopt;
    return calendar.from(year, month, day);
}

// The day number of a Gregorian date that exists.
std::optional<Day> gregorianDayOf(int year, int month, int day)
{
    // Unlike in dayOf(), a day past the month's end is refused: 2026-2-29 gives nullopt, not 1
    // March.
    if (!DayNumber::isInDomain(year, month, day) || !DayNumber::isValidGregorian(year, month, day))
        return std::nullopt;
    return DayNumber::fromGregorian(year, month, day);
}

QString text(const CalendarDate& d)
{
    return QString::number(d.year) + u'-' + QString::number(d.month) + u'-' + QString::number(d.day);
}

// The number arrives in 64 bits because addDays() may add any int to it. The range check has to
// come before the cast, which would otherwise narrow a sum too large for Day.
QString textOf(CalendarDate (*to)(Day), std::optional<std::int64_t> n)
{
    if (!n || !DayNumber::isInDomain(*n))
        return {};
    return text(to(static_cast<Day>(*n)));
}

// "year-month-day": the first three pieces between "-", each a number, in
// the range the number-taking members accept. A "-" that leads the text is
// the sign of a year before year 1 (as text() writes it), not a separator.
std::optional<CalendarDate> parse(QStringView dateText)
{
    const QStringView trimmed = dateText.trimmed();
    const bool negativeYear = trimmed.startsWith(u'-');
    // The leading sign must go before the split, or it would leave an empty first piece, which
    // reads as year 0. The text "-5-1-2" is split into 5, 1 and 2, and the year gets its sign back
    // below.
    const auto pieces = (negativeYear ? trimmed.sliced(1) : trimmed).split(u'-');
    if (pieces.size() < 3)
        return std::nullopt;
    // The 16-bit default limits would refuse years past 32767, which text() can write, so year and
    // day are read with the limits of the day-number domain.
    auto y = DateText::leadingNumber(pieces[0], -DayNumber::MaxYear, DayNumber::MaxYear);
    const auto m = DateText::leadingNumber(pieces[1]);
    const auto d = DateText::leadingNumber(pieces[2], -DayNumber::MaxDayOffset, DayNumber::MaxDayOffset);
    if (y && negativeYear)
        y = -*y;
    if (!y || !m || !d)
        return std::nullopt;
    // Three readable numbers are enough here. A month outside 1..12 is returned as it stands and
    // fails later, in dayOf() or gregorianDayOf(), or finds no name.
    return CalendarDate{*y, *m, *d};
}

// From Shamsi 1405-1-1 to 1405-2-1 the result is 31. A failed date gives 0 as well, so the result
// alone does not tell it from two equal dates.
int dateDif(const Calendar& calendar, int y1, int m1, int d1, int y2, int m2, int d2)
{
    const auto a = dayOf(calendar, y1, m1, d1);
    const auto b = dayOf(calendar, y2, m2, d2);
    return a && b ? *b - *a : 0;
}

QString addDays(const Calendar& calendar, int year, int month, int day, int count)
{
    const auto n = dayOf(calendar, year, month, day);
    if (!n)
        return {};
    return textOf(calendar.to, std::int64_t{*n} + count);
}

// The step crosses month and year ends through the day number: one day after Shamsi 1404-12-29 is
// 1405-1-1, as 1404 is not a leap year.
QString stepDays(const Calendar& calendar, const QString& dateText, int count)
{
    const auto d = parse(dateText);
    return d ? addDays(calendar, d->year, d->month, d->day, count) : QString();
}

// The index counts from 0, while the name functions of modDate count from 1. An index outside the
// table gives an empty name, which hijriText() turns into an empty cell.
template <std::size_t N> QString nameAt(const std::array<QStringView, N>& names, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N
        ? names[static_cast<std::size_t>(index)].toString()
        : QString();
}

// "year, part, day, part" with the parts of a Shamsi or Ghamari text.
QString hijriText(const CalendarDate& d, const QString& dayName, const QString& monthName)
{
    if (dayName.isEmpty() || monthName.isEmpty())
        return {};
    return QStringList{QString::number(d.year), dayName, QString::number(d.day), monthName}.join(u", ");
}

} // namespace

DateInfo::DateInfo() { CalculateAll(); }

DateInfo& DateInfo::instance()
{
    // Built on the first call and kept until the program ends, so the texts stay those of that day
    // until CalculateAll() runs again.
    static DateInfo info;
    return info;
}

void DateInfo::CalculateAll()
{
    const QDate now = modDate::today();
    const int y = now.year(), m = now.month(), d = now.day();
    // An invalid QDate reports year, month and day as 0, which the steps below refuse. The date
    // texts then come out empty, the Shamsi year is 0 and the leap text is "No".
    const QString miladi = now.isValid() ? text({y, m, d}) : QString();
    FillTexts(miladi, MiladiToShamsi(y, m, d), MiladiToGhamari(y, m, d));
    const auto n = gregorianDayOf(y, m, d);
    shamsiYear_ = n ? DayNumber::toShamsi(*n).year : 0;
    UpdateLeapState();
}

int DateInfo::DateDifShamsi(int dsYear1, int dsMonth1, int dsD1, int dsYear2, int dsMonth2, int dsD2)
{
    return dateDif(Shamsi, dsYear1, dsMonth1, dsD1, dsYear2, dsMonth2, dsD2);
}

int DateInfo::DateDifGhamari(int dgYear1, int dgMonth1, int dgD1, int dgYear2, int dgMonth2, int dgD2)
{
    return dateDif(Ghamari, dgYear1, dgMonth1, dgD1, dgYear2, dgMonth2, dgD2);
}

void DateInfo::FillTexts(const QString& ftMiladi, const QString& ftShamsi, const QString& ftGhamari)
{
    // Cleared first, because the early return below would otherwise leave the texts of an earlier
    // date standing.
    lblMiladyDate_.clear();
    lblShamsiDate_.clear();
    lblGhamariDate_.clear();
    lblYearName_.clear();

    const auto shamsi = ftShamsi.isEmpty() ? std::nullopt : parse(ftShamsi);
    // floorMod keeps the index in 0..11 for years before year 1 too; 1405 mod 12 is 1, the Horse.
    // The name needs no weekday, so it stays even when the Miladi text fails.
    if (shamsi)
        lblYearName_ = nameAt(YearAnimalNames, DayNumber::floorMod(shamsi->year, 12));

    const auto miladi = parse(ftMiladi);
    const auto n = miladi ? gregorianDayOf(miladi->year, miladi->month, miladi->day) : std::nullopt;
    if (!n)
        return; // every text names the weekday of the Miladi date
    // 0 Saturday .. 6 Friday.
    const int w = DayNumber::floorMod(DayNumber::weekdayFromSunday(*n) + 1, 7);
    // w starts at Saturday 0 and GetMiladiDayName() at Sunday 1, so only Saturday differs and is
    // passed as 7. For day number 1, a Monday, w is 2, which is Monday in both countings.
    lblMiladyDate_ = QStringList{QString::number(miladi->year), nameAt(MiladiMonthNames, miladi->month - 1),
                                 QString::number(miladi->day), modDate::GetMiladiDayName(w == 0 ? 7 : w)}
                         // Sunday 1 .. Saturday 7
                         .join(u", ");
    if (shamsi)
        lblShamsiDate_
            = hijriText(*shamsi, nameAt(ShamsiDayNames, w), modDate::GetShamsiMonthName(shamsi->month));
    // GhamariMonthNames is indexed from 0, hence the month - 1 below, while GetShamsiMonthName()
    // above takes the month as it is.
    const auto ghamari = ftGhamari.isEmpty() ? std::nullopt : parse(ftGhamari);
    if (ghamari)
        lblGhamariDate_
            = hijriText(*ghamari, nameAt(GhamariDayNames, w), nameAt(GhamariMonthNames, ghamari->month - 1));
}

bool DateInfo::IsKabiseGhamari(int igYear) { return DayNumber::isGhamariLeap(igYear); }

bool DateInfo::IsKabiseMiladi(int imYear) { return DayNumber::isGregorianLeap(imYear); }

bool DateInfo::IsKabiseShamsi(int isYear) { return DayNumber::isShamsiLeap(isYear); }

QString DateInfo::AddToShamsi(int atsYear, int atsMonth, int atsDay, int atsAdd)
{
    return addDays(Shamsi, atsYear, atsMonth, atsDay, atsAdd);
}

QString DateInfo::AddToGhamari(int atgYear, int atgMonth, int atgDay, int atgAdd)
{
    return addDays(Ghamari, atgYear, atgMonth, atgDay, atgAdd);
}

QString DateInfo::MiladiToShamsi(int mtsYear, int mtsMonth, int mtsDay)
{
    if (mtsYear < 620)
        return {};
    return textOf(DayNumber::toShamsi, gregorianDayOf(mtsYear, mtsMonth, mtsDay));
}

QString DateInfo::MiladiToGhamari(int mtgYear, int mtgMonth, int mtgDay)
{
    if (mtgYear < 570)
        return {};
    return textOf(DayNumber::toGhamari, gregorianDayOf(mtgYear, mtgMonth, mtgDay));
}

QString DateInfo::NextDayShamsi(const QString& ndDate) { return stepDays(Shamsi, ndDate, 1); }

QString DateInfo::NextDayGhamari(const QString& ndgDate) { return stepDays(Ghamari, ndgDate, 1); }

QString DateInfo::PrevDayShamsi(const QString& pdDate) { return stepDays(Shamsi, pdDate, -1); }

QString DateInfo::PrevDayGhamari(const QString& pdgDate) { return stepDays(Ghamari, pdgDate, -1); }

void DateInfo::RefillCombo2(qint16 rcDays)
{
    const int remembered = dayListIndex_;
    dayList_.clear();
    for (int day = 1; day <= rcDays; ++day)
        dayList_.append(QString::number(day));
    // With index 30 selected (day 31), a refill to 29 days selects index 28 (day 29). A refill
    // with no days gives -1, and an earlier -1 stays, being less than any size.
    dayListIndex_ = remembered < dayList_.size() ? remembered : static_cast<int>(dayList_.size()) - 1;
}

void DateInfo::setDayListIndex(int index)
{
    dayListIndex_ = index >= 0 && index < dayList_.size() ? index : -1;
}

QString DateInfo::ShamsiToGhamari(int stgYear, int stgMonth, int stgDay)
{
    return textOf(DayNumber::toGhamari, dayOf(Shamsi, stgYear, stgMonth, stgDay));
}

QString DateInfo::ShamsiToMiladi(int stmYear, int stmMonth, int stmDay)
{
    return textOf(DayNumber::toGregorian, dayOf(Shamsi, stmYear, stmMonth, stmDay));
}

QString DateInfo::GhamariToMiladi(int gtmYear, int gtmMonth, int gtmDay)
{
    return textOf(DayNumber::toGregorian, dayOf(Ghamari, gtmYear, gtmMonth, gtmDay));
}

QString DateInfo::GhamariToShamsi(int gtsYear, int gtsMonth, int gtsDay)
{
    return textOf(DayNumber::toShamsi, dayOf(Ghamari, gtsYear, gtsMonth, gtsDay));
}

void DateInfo::UpdateLeapState()
{
    // shamsiYear_ has to be set before this runs, as CalculateAll() does.
    ShamsiYearIsLeap_ = IsKabiseShamsi(shamsiYear_);
    lblYearKabise_ = ShamsiYearIsLeap_ ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace tavimo
