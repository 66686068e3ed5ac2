#pragma once

#include "dates/DayNumber.h"

#include <QDate>
#include <QString>

#include <optional>

// Date routines on the Gregorian (Miladi) and solar Hijri (Shamsi) calendars.
// Shamsi leap years follow the arithmetic 33-year cycle (year mod 33 in
// {1, 5, 9, 13, 17, 22, 26, 30}); every conversion goes through a day number
// (DayNumber.h) and is exact over the whole domain.
//
// Short date texts are ISO 8601 ("2024-03-20"), so no locale changes what a
// returned text means. The routines keep no state between calls.
namespace tavimo::modDate {

using DayNumber::CalendarDate;
using DayNumber::Day;

// ---- Clock ------------------------------------------------------------------

// Today's date from the clock service (platform/core/Services.h), so that a
// test that sets the clock moves every date of the program.
QDate today();

// ---- Routines of the month calendar and the information tab -----------------

// Saturday 1, Sunday 2, ... Friday 7; 0 for an invalid date.
int GetDayOfWeekFromSaturday(const QDate& date);

// "January" .. "December" (August is spelt "Auguest"); empty outside 1..12.
QString GetMiladiMonthName(int month);

// The Shamsi date of a Gregorian date as "1405/09/25": the year in plain
// decimal, month and day in two digits. A non-zero shortYear keeps only the
// year's last two characters ("05/09/25"). An invalid date, or one outside
// Gregorian years 1..9999, gives "  /  /  ".
QString ConvertDateToShamsi(const QDate& date, int shortYear);
QString CalculateShamsiDate(const QDate& date, int shortYear);

// Fields of ConvertDateToShamsi(date, 0); 0 where that text holds no date.
int GetShamsiYear(const QDate& date);
int GetShamsiMonth(const QDate& date);
int GetShamsiDay(const QDate& date);

// ---- Name tables (empty outside their range) ---------------------------------

QString GetMiladiDayName(int number);   // 1 Sunday .. 7 Saturday
QString GetShamsiDayName(int number);   // 1 Sunday .. 7 Saturday
QString GetShamsiMonthName(int number); // 1 Farvardin .. 12 Esfand
QString GetShamsiDayWord(int day);      // ordinal word of day 1..31

// ---- Text converters -----------------------------------------------------------

// "year/month/day" (Shamsi) to the Gregorian date's short text. Each piece is
// read as its leading number; a year up to 1000 counts as 1300 + year. A
// zero or missing piece, a month outside 1..12 or a date outside Gregorian
// years 1..9999 gives nullopt (the null value). The day is not limited to
// the month: Esfand 31 of a plain year is 2 Farvardin.
std::optional<QString> ConvertShamsiToDate(const QString& text);

// The length of a Shamsi month (31, 30, 29), found by probing
// ConvertShamsiToDate at the year's end; 0 for a month outside 1..12 or a
// year the probe cannot convert.
int GetShamsiMonthDays(int month, int year);

// Conversions of a date in place. A valid month converts exactly (a day past
// the month's end counts on); a month outside 1..12 converts only the year,
// by the year boundary of the date's month, and keeps month and day. A year
// outside the domain (DayNumber.h) stays as it is.
void MiladiToShamsiByTable(int& year, int& month, int& day);
void ShamsiToMiladiByTable(int& year, int& month, int& day);

// "month/day/year" (Gregorian) to its Shamsi year; a year of 0 means 2000
// and a year below 1000 gets 1900 added. 0 when the text holds no valid
// Gregorian date.
int ConvertMiladiTextToShamsi(const QString& text);

// "year/month/day" (Shamsi; a year below 1300 gets 1300 added) to the
// Gregorian date's short text; empty when no date can be formed. The day
// counts on past the month's end.
QString ConvertShamsiTextToMiladi(const QString& text);

// ---- Day-number engine -----------------------------------------------------------

struct DateWithDayName {
    CalendarDate date;
    QString dayName; // GetShamsiDayNameOfDayNumber of the date
};

// Gregorian in, Shamsi out (and the reverse), with the Persian weekday name.
// A date outside the domain gives a zero date and an empty name.
DateWithDayName MiladiToShamsiByDayNumber(int year, int month, int day);
DateWithDayName ShamsiToMiladiByDayNumber(int year, int month, int day);

int IsMiladiLeapYear(int year); // 1 or 0
int IsShamsiLeapYear(int year); // 1 or 0
// Shamsi leap years among years 1..n (negative n counts those of years
// n+1..0, negated).
int CountShamsiLeapYears(int n);

// Day of the year, 1 for the first day; 0 for a date outside the domain.
int GetMiladiDayOfYear(int year, int month, int day);
int GetShamsiDayOfYear(int year, int month, int day);

// Gregorian day number (1 January of year 1 is day 1) and Shamsi day number
// (1 Farvardin of year 1 is day 1); the first is the second plus 226894.
// 0 for a date outside the domain.
Day GetMiladiDayNumber(int year, int month, int day);
Day GetShamsiDayNumber(int year, int month, int day);

// The Shamsi date of a Gregorian day number, and the Gregorian date of a
// Shamsi day number; a zero date outside the domain.
CalendarDate ShamsiDateOfDayNumber(Day gregorianDayNumber);
CalendarDate MiladiDateOfDayNumber(Day shamsiDayNumber);

// The date of a day of a year (1 for the first day); a day of year past the
// year's end counts on into the next year.
CalendarDate ShamsiMonthDayOfDayOfYear(int year, int dayOfYear);
CalendarDate MiladiMonthDayOfDayOfYear(int year, int dayOfYear);

// Persian weekday name of a Gregorian day number ("يك شنبه" for Sunday).
QString GetShamsiDayNameOfDayNumber(Day gregorianDayNumber);

} // namespace tavimo::modDate
