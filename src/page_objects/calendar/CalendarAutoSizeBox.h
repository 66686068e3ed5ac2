#pragma once

namespace tavimo {

// The property panel's auto-size check box of the calendar layout, as a
// calendar reaches it. The main window implements it and installs it through
// CalendarWindows; tests install fakes.
class CalendarAutoSizeBox {
public:
    virtual ~CalendarAutoSizeBox() = default;

    // Called once at the end of every auto-size (after the calendar has
    // taken its new size and spent its request): the box shows unchecked.
    // The box's own change handler may then write "0" to the selected
    // calendar's AutoSizeCalendar, which changes nothing.
    virtual void clearAutoSizeBox() = 0;

protected:
    CalendarAutoSizeBox() = default;
    CalendarAutoSizeBox(const CalendarAutoSizeBox&) = default;
    CalendarAutoSizeBox& operator=(const CalendarAutoSizeBox&) = default;
};

} // namespace tavimo
