#pragma once

namespace tavimo {

class PCalendar;

// What a calendar reaches in the page window that holds it. The page window
// implements it and installs it through CalendarWindows; tests install fakes.
class CalendarPageWindow {
public:
    virtual ~CalendarPageWindow() = default;

    // The calendar the page editor works on: the element of its calendar
    // collection whose index is the selection cell's text read as a 16-bit
    // number. nullptr when that text is no number, or names no loaded
    // element. Element 0, the hidden template, is an element like any other.
    //
    // A calendar asks while it sizes itself (it hands the spent request back
    // to the selected calendar) and after each month fill (only the selected
    // calendar gives the day-colour dialog its days). It never keeps the
    // answer.
    virtual PCalendar* selectedCalendar() = 0;

protected:
    CalendarPageWindow() = default;
    CalendarPageWindow(const CalendarPageWindow&) = default;
    CalendarPageWindow& operator=(const CalendarPageWindow&) = default;
};

} // namespace tavimo
