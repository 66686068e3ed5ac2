// Where the weekday names, the day cells, the title and the bands go, and the
// auto-size to the day grid.
#include "page_objects/calendar/PCalendar.h"

#include "page_objects/calendar/CalendarAutoSizeBox.h"
#include "page_objects/calendar/CalendarPageWindow.h"
#include "page_objects/calendar/CalendarWindows.h"
#include "page_objects/picture/ZuImage.h"
#include "platform/core/Twips.h"
#include "platform/core/vb.h"

#include <QPointer>

#include <algorithm>

namespace tavimo {

namespace {

// Pixels from the control's left edge to the weekday names, and from its top
// to the title, and between the title and the names.
constexpr double kNamesLeft = 20.0;
constexpr double kTitleTop = 10.0;
constexpr double kTitleGap = 10.0;
// Around the top band.
constexpr double kBandMargin = 10.0;
// Below the last row, inside the bottom band.
constexpr double kBottomBandMargin = 5.0;
// Below the last row of an auto-sized calendar.
constexpr float kAutoSizeBottomTwips = 160.0f;

// In the weekday-column style, week column w starts after the cell of this
// index (columns 2..6).
constexpr int kColumnAfter[5] = {13, 20, 27, 28, 35};

double styleNumber(const QString& text) { return vb::toDouble(text).valueOr(0.0); }

// Places a picture by pixels, each value on its own, as the picture control
// takes it (a negative size is refused and leaves that size as it was).
void placePicture(ZuImage& picture, double left, double top, double width, double height)
{
    const auto twips = [](double pixels) { return static_cast<float>(pixels * TwipsPerPixel); };
    picture.setLeft(twips(left));
    picture.setTop(twips(top));
    picture.setWidth(twips(width));
    picture.setHeight(twips(height));
}

} // namespace

bool PCalendar::ArrangeCalendar()
{
    writeWeekdayNames();
    const double layoutStyle = styleNumber(lblStyle_.text());
    if (layoutStyle == 0.0)
        placeHeaderRow();
    else if (layoutStyle == 1.0)
        placeWeekdayColumn();
    colourNames();
    PlaceMonthTitle();
    placeBands();
    if (AutoSizeCal_.text() != QStringLiteral("1"))
        return true;
    // Inside an auto-size (a Resize handler laying the calendar out): the
    // same width as the auto-size itself.
    const QPointer<PCalendar> self(this);
    setWidth(autoSizeWidth());
    return !self.isNull();
}

void PCalendar::placeHeaderRow()
{
    const double gapLeft = FaselehLeft();
    const double gapTop = FaselehTop();
    CalendarLabel& first = name(0);
    first.setLeft(kNamesLeft);
    cell(0).setLeft(first.left() + first.width() / 2.0 - cell(0).width() / 2.0);
    // Each column steps by the width of the cell being placed.
    for (int column = 1; column < 7; ++column)
        cell(column).setLeft(cell(column - 1).left() + cell(column).width() + gapLeft);
    for (int row = 1; row < 7; ++row)
        for (int column = 0; column < 7; ++column)
            cell(row * 7 + column).setLeft(cell(column).left());

    title().setTop(kTitleTop);
    // The title's height counts even while it is hidden.
    const double namesTop = title().top() + title().height() + kTitleGap;
    for (auto& label : lbl_)
        label->setTop(namesTop);
    const double firstRow = first.top() + first.height() + gapTop;
    for (int column = 0; column < 7; ++column)
        cell(column).setTop(firstRow);
    // An empty first week gives its place to the second.
    const double secondRow = isBlank(cell(6)) ? cell(0).top() : cell(0).top() + cell(0).height() + gapTop;
    for (int column = 0; column < 7; ++column)
        cell(7 + column).setTop(secondRow);
    for (int row = 2; row < 7; ++row) {
        const CalendarLabel& above = cell(7 * (row - 1));
        const double top = above.top() + above.height() + gapTop;
        for (int column = 0; column < 7; ++column)
            cell(row * 7 + column).setTop(top);
    }
    // Names 1..6 are centred on the left edge of their column.
    for (int column = 1; column < 7; ++column)
        name(column).setLeft(cell(column).left() - name(column).width() / 2.0);
}

void PCalendar::placeWeekdayColumn()
{
    const double gapLeft = FaselehLeft();
    const double gapTop = FaselehTop();
    for (auto& label : lbl_)
        label->setLeft(kNamesLeft);
    title().setTop(kTitleTop);
    name(0).setTop(title().top() + title().height() + kTitleGap);
    for (int day = 1; day < 7; ++day)
        name(day).setTop(name(day - 1).top() + name(1).height() + gapTop);

    const auto placeWeek = [this](int week, double left) {
        for (int day = 0; day < 7; ++day)
            cell(week * 7 + day).setLeft(left);
    };
    // The gap is measured from the first name, but no day may start inside
    // a longer one (Wednesday beside a Monday start at a small gap).
    double namesRight = 0.0;
    for (const auto& label : lbl_)
        namesRight = std::max(namesRight, label->right());
    placeWeek(0, std::max(name(0).right() + gapLeft, namesRight));
    placeWeek(1, isBlank(cell(6)) ? cell(0).left() : cell(6).right() + gapLeft);
    for (int week = 2; week < 7; ++week)
        placeWeek(week, cell(kColumnAfter[week - 2]).right() + gapLeft);
    for (int week = 0; week < 7; ++week)
        for (int day = 0; day < 7; ++day)
            cell(week * 7 + day).setTop(name(day).top());
}

void PCalendar::colourNames()
{
    const std::uint32_t word = ForeColorWord();
    for (auto& label : lbl_)
        label->setForeColor(word);
    // The holiday column, whether or not its cells hold a day.
    const int holiday = mondayStart() ? 6 : 0;
    name(holiday).setForeColor(foreColorJom_);
    for (int row = 0; row < 7; ++row)
        cell(row * 7 + holiday).setForeColor(foreColorJom_);
    applySingleDayColours();
}

void PCalendar::PlaceMonthTitle()
{
    const QString alignment = lblMonthNameAlignment_.text();
    const bool headerRow = styleNumber(lblStyle_.text()) == 0.0;
    const double width = title().width();
    double left = 0.0;
    if (alignment == QStringLiteral("0"))
        left = name(0).left();
    else if (alignment == QStringLiteral("1"))
        left = headerRow ? name(3).left() + name(3).width() / 2.0 - width / 2.0
                         : cell(16).left() - cell(16).width() / 2.0 - width / 2.0;
    else if (alignment == QStringLiteral("2"))
        left = headerRow ? cell(48).right() - width : cell(37).left() + cell(48).width() - width;
    else
        return;
    title().setLeft(left);
}

QPointF PCalendar::dayGridEdges() const
{
    double right = 0.0;
    double bottom = 0.0;
    bool found = false;
    for (const auto& label : dateLabel_) {
        if (isBlank(*label) || !label->visible())
            continue;
        right = found ? std::max(right, label->right()) : label->right();
        bottom = found ? std::max(bottom, label->bottom()) : label->bottom();
        found = true;
    }
    if (!found)
        return {dateLabel_[41]->right(), dateLabel_[41]->bottom()};
    return {right, bottom};
}

void PCalendar::placeBands()
{
    const bool weekdayColumn = styleNumber(lblStyle_.text()) == 1.0;
    const CalendarLabel& first = name(0);
    const CalendarLabel& last = cell(48);
    const double height = weekdayColumn ? first.top() - kBandMargin : first.bottom() + kBandMargin;
    const double left = first.left() - kBandMargin;
    // In the weekday-column style that width ends early in the last week
    // column, which holds day 31 when the month reaches it: the bands reach
    // past the last day by their margin.
    const double width = std::max(weekdayColumn ? first.left() + last.left() : first.right() + last.right(),
                                  dayGridEdges().x() + kBandMargin - left);
    placePicture(*imgCenter_, left, 0.0, width, height);
    // The bottom band follows the top band as it was placed.
    const double top = imgCenter_->y() + imgCenter_->height();
    placePicture(*imgDown_, imgCenter_->x(), top, imgCenter_->width(),
                 dayGridEdges().y() - top + kBottomBandMargin);
}

float PCalendar::autoSizeWidth() const
{
    double right = dayGridEdges().x() + lbl_[6]->width() / 2.0;
    // A title wider than a narrow grid is not cut off either.
    if (lblMonth_->visible())
        right = std::max(right, lblMonth_->right());
    return static_cast<float>(right * TwipsPerPixel) + FaselehLeft();
}

float PCalendar::autoSizeHeight() const
{
    return static_cast<float>(dayGridEdges().y() * TwipsPerPixel) + kAutoSizeBottomTwips + FaselehTop();
}

void PCalendar::autoSizeRequested()
{
    if (AutoSizeCal_.text() != QStringLiteral("1"))
        return;
    const QPointer<PCalendar> self(this);
    setWidth(autoSizeWidth());
    if (!self)
        return;
    setHeight(autoSizeHeight());
    if (!self)
        return;
    const CalendarWindows windows = calendarWindows();
    PCalendar* selected = windows.page != nullptr ? windows.page->selectedCalendar() : nullptr;
    if (selected != nullptr)
        selected->setAutoSizeCalendar(QStringLiteral("0"));
    // The request is spent also when the page names another calendar.
    if (self && selected != this)
        setAutoSizeCalendar(QStringLiteral("0"));
    if (self && windows.autoSizeBox != nullptr)
        windows.autoSizeBox->clearAutoSizeBox();
}

} // namespace tavimo
