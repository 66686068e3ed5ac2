#pragma once

namespace tavimo {

class CalendarPageWindow;
class CalendarAutoSizeBox;
class DayColourLists;

// The windows above the calendars that a calendar writes into, reached
// through one installed set: the windows install their implementations when
// they are created, tests install fakes. The set does not own them; an empty
// slot means that window does not exist, and the calendar then skips what it
// would have done there (see PCalendar).
struct CalendarWindows {
    CalendarPageWindow* page = nullptr;
    CalendarAutoSizeBox* autoSizeBox = nullptr;
    DayColourLists* dayColours = nullptr;
};

// The installed set; empty until a window installs one.
const CalendarWindows& calendarWindows();

// Installs a set whose windows stay alive while it is installed (empty slots
// included), and answers the set it replaced, so that the caller can put it
// back.
CalendarWindows installCalendarWindows(const CalendarWindows& replacement);

} // namespace tavimo
