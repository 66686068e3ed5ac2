/*
 * Holds the one set of windows that calendars reach; installing copies a new set in and returns
 * the old one.
 */
#include "page_objects/calendar/CalendarWindows.h"

namespace tavimo {

namespace {

CalendarWindows& installed()
{
    static CalendarWindows windows;
    return windows;
}

} // namespace

const CalendarWindows& calendarWindows() { return installed(); }

CalendarWindows installCalendarWindows(const CalendarWindows& replacement)
{
    const CalendarWindows previous = installed();
    installed() = replacement;
    return previous;
}

} // namespace tavimo
