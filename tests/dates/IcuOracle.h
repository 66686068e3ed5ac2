#pragma once

// ICU's Persian and civil Islamic calendars as the oracle of the date tests,
// driven by setting fields and times (no formatting), so that a sweep over
// six centuries stays fast.
#include "dates/DayNumber.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>

namespace tavimo::DayNumber {
// Readable dates in test failures.
inline void PrintTo(const CalendarDate& d, std::ostream* out)
{
    *out << d.year << '-' << d.month << '-' << d.day;
}
} // namespace tavimo::DayNumber

namespace test {

inline constexpr tavimo::DayNumber::Day UnixEpochDay = 719163; // 1 January 1970

class IcuOracle {
public:
    // "fa_IR@calendar=persian" or "ar@calendar=islamic-civil".
    explicit IcuOracle(const char* locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        calendar_.reset(
            icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale(locale), status));
        if (U_FAILURE(status))
            calendar_.reset();
    }
    static IcuOracle persian() { return IcuOracle("fa_IR@calendar=persian"); }
    static IcuOracle islamicCivil() { return IcuOracle("ar@calendar=islamic-civil"); }

    bool ok() const { return calendar_ != nullptr; }

    // The calendar's date of a day number; nullopt when ICU fails.
    std::optional<tavimo::DayNumber::CalendarDate> dateOf(tavimo::DayNumber::Day n)
    {
        UErrorCode status = U_ZERO_ERROR;
        calendar_->setTime((n - UnixEpochDay) * MsPerDay + MsPerDay / 2, status);
        const tavimo::DayNumber::CalendarDate d{calendar_->get(UCAL_EXTENDED_YEAR, status),
                                                calendar_->get(UCAL_MONTH, status) + 1,
                                                calendar_->get(UCAL_DATE, status)};
        if (U_FAILURE(status))
            return std::nullopt;
        return d;
    }

    // The day number of a date of the calendar; nullopt when ICU fails.
    std::optional<tavimo::DayNumber::Day> dayOf(const tavimo::DayNumber::CalendarDate& d)
    {
        UErrorCode status = U_ZERO_ERROR;
        calendar_->clear();
        calendar_->set(UCAL_EXTENDED_YEAR, d.year);
        calendar_->set(UCAL_MONTH, d.month - 1);
        calendar_->set(UCAL_DATE, d.day);
        calendar_->set(UCAL_HOUR_OF_DAY, 12);
        const double ms = calendar_->getTime(status);
        if (U_FAILURE(status))
            return std::nullopt;
        return static_cast<tavimo::DayNumber::Day>(std::floor(ms / MsPerDay)) + UnixEpochDay;
    }

private:
    static constexpr double MsPerDay = 86400000.0;
    std::unique_ptr<icu::Calendar> calendar_;
};

} // namespace test
