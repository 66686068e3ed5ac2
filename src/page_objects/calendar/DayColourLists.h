#pragma once

#include <QStringList>

namespace tavimo {

// The two lists of the day-colour dialog ("The color of the day") as a
// calendar fills and reads them. The dialog implements it and installs it
// through CalendarWindows; tests install fakes. Calling either member must
// not show the dialog (it may create it hidden).
class DayColourLists {
public:
    virtual ~DayColourLists() = default;

    // Replaces both lists: the day list gets one entry per day of the month
    // in day order, written as the day cells show it ("  1" .. "  9" with
    // two leading spaces, then "10" .. "31"); the hidden list gets, for the
    // same days, the decimal text of (weekday number of day 1) - 2 + day.
    // The day list shows no entry chosen afterwards.
    //
    // The calendar the page editor has selected sends its days after every
    // month fill, and again whenever PCalendar::publishDayList() is called:
    // the dialog calls that on the selected calendar when it is shown, so
    // that its list always holds the days of the calendar it colours.
    virtual void setDays(const QStringList& days, const QStringList& hiddenEntries) = 0;

    // The chosen entry of the day list, 0-based; -1 when none is chosen.
    virtual int selectedDayPosition() const = 0;

protected:
    DayColourLists() = default;
    DayColourLists(const DayColourLists&) = default;
    DayColourLists& operator=(const DayColourLists&) = default;
};

} // namespace tavimo
