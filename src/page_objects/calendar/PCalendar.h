#pragma once

#include "imaging/bitmap/StdPicture.h"
#include "page_objects/calendar/CalendarLabel.h"
#include "page_objects/calendar/CalendarTextLayer.h"
#include "page_objects/picture/ICrossComm.h"
#include "platform/core/Event.h"
#include "platform/core/StateCell.h"
#include "platform/host/HostControl.h"

#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>

namespace tavimo {

class StdFont;
class ZuImage;

// The month calendar of a page: one Gregorian month as a grid of day numbers
// with the weekday names beside it, a month title, a logo and a month picture,
// two background bands and a selection frame. The page editor creates one
// per calendar object; the property panel and the calendar dialogs set its
// members; the document stores the members that writeProperties() writes.
//
// Pixels are the control's own unit: every position below is a pixel of the
// control; the container places it in twips (HostControl).
//
// Day cells: 49 labels, index = row x 7 + column in the header-row style
// (style 0); column 0 is Monday with the Monday start, Sunday with the Sunday
// start. A blank cell holds the text " ". A fill writes day d of a month whose
// day 1 has the weekday number K (Saturday 1 .. Friday 7) into cell K + 3 + d
// (Monday start) or K + 4 + d (Sunday start), so cell 0 never holds a day and
// the last day lands in cell 41 at most (Monday start) or 42 (Sunday start).
// A day's text is its number, days 1 to 9 with two leading spaces.
//
// Most settings are held as texts in cells: writing a cell runs its change
// handler only when the text changes, so a setter that must act on every
// write runs its work itself (each setter says which). Numeric cells are read
// as numbers; a text that is not a number reads as 0.
//
// Every setter except ForeColorNumberMilady and ForeColorNumberGhamari
// reports a property change (PropertyChanged) under the member's own name.
//
// Aspects: PCalendar.cpp (life cycle, cells, plain members, fonts),
// PCalendar_Fill.cpp (weekday names, month fill, day colours),
// PCalendar_Layout.cpp (layout, month title, auto-size),
// PCalendar_Pictures.cpp (logo, month picture, bands),
// PCalendar_Input.cpp (mouse, keys, frame, refresh, resize),
// PCalendar_Persist.cpp (the document's entries in a property bag).
class PCalendar : public HostControl, public ICrossComm {
    Q_OBJECT

public:
    // Colours as the control starts: day numbers in the window-text colour;
    // weekday names, title and the holiday colour in the label-text colour.
    static constexpr std::uint32_t WindowText = 0x80000008;
    static constexpr std::uint32_t LabelText = 0x80000012;
    // The text of Today.
    static constexpr const char* TodayText = "1388/06/16";
    // A band path cell holding its own name holds no path.
    static constexpr const char* NoTopBand = "PicTemplate1";

    explicit PCalendar(QWidget* parent = nullptr);
    ~PCalendar() override;

    // --- Members in slot order ---------------------------------------------

    // Year cell, "/", month cell, "/", day cell; the day cell is never
    // written, so the text ends with "/".
    QString DateShamsi() const;
    // The month title's text. Every month fill replaces it with the month's
    // name; a write shows at once (the title sizes itself) without a layout.
    QString SHCaption() const;
    void setSHCaption(const QString& text);
    // A free text kept for the caller; no visible effect.
    QString GhCaption() const { return ghCaption_; }
    void setGhCaption(const QString& text);
    // Always "1388/06/16".
    QString Today() const { return QString::fromLatin1(TodayText); }

    // Reads the parent's ScaleMode property by name (the container-position
    // unit 9 when it has none) as the unit of the mouse events' X and Y,
    // repaints, gives every day cell and weekday name the first cell's font
    // (as Font() does, so a change made through the font object shows), and
    // lays the calendar out. The panel and the dialogs call it after their
    // changes.
    void Refresh();

    // The pointer codes of ControlSurface; an invalid code is ignored.
    std::int16_t MousePointer() const { return surface().MousePointer(); }
    void setMousePointer(std::int16_t code);
    const StdPicture& MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const StdPicture& icon);
    // A stored code: the calendar takes no drops.
    std::int16_t OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(std::int16_t mode);

    // False when the control is disabled or has no capture-sharing link,
    // which no window here attaches: always false.
    bool isMouseOver() const;

    // Writes the weekday names for the current first weekday, then fills the
    // month (see FillMonthDays in PCalendar_Fill.cpp); no layout.
    void ShowToday();

    // ICrossComm. The link stays empty; releasing the capture raises
    // MouseExit.
    cCrossComm* CrossTalkClass() override { return link_; }
    void ReleaseMouseCapture() override;

    // The day-number colour, kept in its own field: a write stores it,
    // colours every cell, refills the month (a custom title and the month
    // picture survive) and lays out (the holiday column takes the holiday
    // colour again); a read answers the colour last written, also when it
    // equals the holiday colour.
    std::uint32_t ForeColorNumber() const { return foreColorNumber_; }
    void setForeColorNumber(std::uint32_t oleColor);
    // Kept for the caller's writes: a write does nothing, a read answers 0.
    std::uint32_t ForeColorNumberMilady() const { return 0; }
    void setForeColorNumberMilady(std::uint32_t /*oleColor*/) { }
    std::uint32_t ForeColorNumberGhamari() const { return 0; }
    void setForeColorNumberGhamari(std::uint32_t /*oleColor*/) { }
    // One day's own colour, as the day-colour dialog sends it: a colour
    // number as decimal text. The day is the dialog's chosen list position
    // + 1 (none chosen, no dialog or a text that is no number: nothing
    // happens). The cell showing that day takes the colour at once (one
    // report per cell coloured) and the calendar keeps it for that date:
    // fills, layouts and colour changes give the day its own colour again,
    // until another one is chosen for it (see singleDayColours()). A read
    // answers "0".
    QString ForeColorSingleNum() const { return QStringLiteral("0"); }
    void setForeColorSingleNum(const QString& colourText);
    // The month title's colour.
    std::uint32_t ForeColorShamsi() const;
    void setForeColorShamsi(std::uint32_t oleColor);
    // The weekday names' colour: a write colours the names (the holiday name
    // keeps the holiday colour); a read answers the colour of weekday label
    // 1, never the holiday name.
    std::uint32_t ForeColorWord() const;
    void setForeColorWord(std::uint32_t oleColor);
    // The holiday colour, of the Sunday name and the Sunday column: a write
    // colours the holiday name, refills (a custom title survives) and lays
    // out twice.
    std::uint32_t ForeColorJom() const { return foreColorJom_; }
    void setForeColorJom(std::uint32_t oleColor);

    // Fonts are shared font objects: a getter answers the label's own object,
    // so a change made through it reaches that label at once.
    //
    // The day-number font is day cell 0's. Font() first gives cells 1..48 and
    // the seven weekday names cell 0's name, size, bold, italic, underline and
    // strikethrough (so every Font() read gives the weekday names the day
    // font again), then answers cell 0's object. setFont() gives cell 0 the
    // object itself and lays nothing out (callers Refresh after a font
    // change). nullptr is ignored by every font setter.
    std::shared_ptr<StdFont> Font();
    void setFont(std::shared_ptr<StdFont> font);
    // The same font: the get spreads cell 0's values to cells 1..48 only.
    std::shared_ptr<StdFont> FontShamsi();
    void setFontShamsi(std::shared_ptr<StdFont> font);
    // The month title's font; the set lays out.
    std::shared_ptr<StdFont> FontShamsiMonth() const;
    void setFontShamsiMonth(std::shared_ptr<StdFont> font);
    // Weekday label 0's font; the get spreads its values to labels 1..6.
    std::shared_ptr<StdFont> FontWord();
    void setFontWord(std::shared_ptr<StdFont> font);

    // The holiday column's number colour, kept in its own field: what is
    // written is what a read, a copy and the document give back. It colours
    // nothing by itself (the holiday column shows ForeColorJom) and never
    // changes ForeColorNumber.
    std::uint32_t ForeColorJomNum() const { return foreColorJomNum_; }
    void setForeColorJomNum(std::uint32_t oleColor);

    // A free text kept for the caller; no visible effect.
    QString ADate() const { return aDate_; }
    void setADate(const QString& text);
    // The logo's picture file: a new path loads the file into the logo (a
    // file that cannot be loaded leaves the logo as it was); the same path
    // again loads nothing.
    QString Pictop() const;
    void setPictop(const QString& path);
    // The month picture's file, as Pictop.
    QString PicMon() const;
    void setPicMon(const QString& path);
    // The logo's opacity in percent, by the picture control's rule (150
    // shows 50).
    std::int16_t ImgTopTrans() const;
    void setImgTopTrans(std::int16_t percent);
    // Not 0: the month title is shown. A change shows or hides it and lays
    // out.
    std::int16_t ShamsiMonthStyle() const;
    void setShamsiMonthStyle(std::int16_t value);
    // The gap between day columns; it takes effect at the next layout (the
    // write lays nothing out).
    std::int16_t FaselehLeft() const;
    void setFaselehLeft(std::int16_t pixels);
    // The gap between day rows; every write lays out.
    std::int16_t FaselehTop() const;
    void setFaselehTop(std::int16_t pixels);
    // The layout: 0 weekday names in a header row over seven day columns,
    // 1 weekday names in a column at the left and one column per week (the
    // first week column after the first name and the gap, never inside a
    // longer name); any other number keeps the current positions (colours,
    // title and bands are still placed). A change lays out and keeps the
    // control's size, which the new style may need larger (AutoSizeCalendar).
    std::int16_t style() const;
    void setstyle(std::int16_t value);

    // The background bands: a value equal to 0 (also an empty value or an
    // empty text) hides them at once; a value equal to 1 lays out and shows
    // the bands from their paths (RefreshBands). Values are compared as
    // numbers (the document's texts "0" and "1" work; True is -1); any other
    // value is kept and counts as on at the next band refresh.
    QVariant ShowTemplate() const { return showTemplate_; }
    void setShowTemplate(const QVariant& value);
    // The shown month (1..12) and year, as texts. A write that changes the
    // text writes the weekday names, refills and lays out; every write,
    // changed or not, then runs RefreshBands (a layout, and the bands'
    // files loaded again while they are on).
    QString MontchChange() const;
    void setMontchChange(const QString& month);
    QString YearChange() const;
    void setYearChange(const QString& year);
    // Writing "1" sizes the control once to its day grid, in twips:
    //   Width  = (right edge of the day cells + half weekday label 6's
    //            width, or the shown title's right edge when that is
    //            farther) x 15 + FaselehLeft,
    //   Height = (bottom edge of the day cells) x 15 + 160 + FaselehTop,
    // the edges taken over the cells that hold a day, so the last day is
    // always inside (the gaps count as twips: nothing is drawn past the
    // last day's edge that they would have to cover). The size is the
    // caller's otherwise: a change of style, font or gap keeps it, so a
    // calendar sized in one style is sized again after a switch. Each size
    // change raises Resize. Then the request is
    // spent: the selected calendar (CalendarPageWindow; this one when no
    // page window is installed or it names none) gets "0", and the panel's
    // auto-size box is cleared (CalendarAutoSizeBox). Other texts do nothing.
    QString AutoSizeCalendar() const;
    void setAutoSizeCalendar(const QString& request);
    // "1" shows the selection frame over the whole control (and keeps it on
    // the edges through resizes); any other text hides it.
    QString Border() const;
    void setBorder(const QString& value);
    // A text that travels with the document; every write runs RefreshBands
    // (twice when the text changed).
    QString Template() const;
    void setTemplate(const QString& value);
    // Paths of the top, bottom and third band pictures ("PicTemplate1",
    // "PicTemplate2", "PicTemplate3" at start: no path). A write only stores
    // the path; the next RefreshBands with the bands on loads the first two
    // (only when the first holds a path); the third is never loaded.
    QString PictureTemplate1() const;
    void setPictureTemplate1(const QString& path);
    QString PictureTemplate2() const;
    void setPictureTemplate2(const QString& path);
    QString PictureTemplate3() const;
    void setPictureTemplate3(const QString& path);
    // The title's alignment: "0" starts it at weekday label 0, "1" centres it
    // (over weekday label 3 in style 0, on cell 16 otherwise), "2" ends it at
    // the right edge of cell 48 (style 0; cell 37 with cell 48's width
    // otherwise); other texts leave it where it is. A change places the
    // title at once; every layout places it again.
    QString MontAlignment() const;
    void setMontAlignment(const QString& value);
    // The first weekday: "0" (or a text that is no number) Monday, any other
    // number Sunday. A change refills and lays out.
    QString StartDayOfTheWeek() const;
    void setStartDayOfTheWeek(const QString& value);

    // Events, numbered in declaration order. Button and Shift are the
    // InputCodes bits; X and Y are in the unit Refresh read (the user unit,
    // pixels, before the first Refresh; twips in a twips container). The
    // references let a handler change the caller's values.
    //
    // Click: a click on the control's own surface, and every mouse move over
    // a text (a day cell, a weekday name, the title) or a picture (logo,
    // month picture, bands), which the page editor answers by laying its drag
    // overlay over the calendar. Presses and clicks on texts and pictures
    // raise nothing.
    Event<1> Click;
    // A double click on the surface: always 0.
    Event<2, std::int16_t> DblClick;
    Event<3> MouseExit;
    Event<4, std::int16_t&, std::int16_t&, float&, float&> MouseUp;
    // Moves over the bare surface (and every move while a press that began
    // there lasts).
    Event<5, std::int16_t&, std::int16_t&, float&, float&> MouseMove;
    Event<6, std::int16_t&, std::int16_t&, float&, float&> MouseDown;
    Event<7, std::int16_t&, std::int16_t&> KeyDown;
    Event<8, std::int16_t&> KeyPress;
    Event<9, std::int16_t&, std::int16_t&> KeyUp;
    // The size changed: raised first, before the frame follows the new
    // edges.
    Event<10> Resize;

    // --- For the windows and tests -----------------------------------------

    // A single day's colour belongs to a date of the shown month; the year
    // and month are the numbers the fill read from YearChange and
    // MontchChange.
    struct SingleDay {
        int year;
        int month;
        int day;
        friend auto operator<=>(const SingleDay&, const SingleDay&) = default;
    };
    // The single-day colours this calendar keeps, for the document writer.
    const std::map<SingleDay, std::uint32_t>& singleDayColours() const { return singleDayColours_; }
    // Restores one (the document reader); it shows at once when the date is
    // shown.
    void setSingleDayColour(const SingleDay& day, std::uint32_t oleColor);

    // Sends this calendar's days to the day-colour dialog's lists (see
    // DayColourLists); a fill does it by itself when this calendar is the
    // selected one.
    void publishDayList() const;

    // The texts, as the layout placed them.
    const CalendarLabel& dateLabel(int index) const
    {
        return *dateLabel_.at(static_cast<std::size_t>(index));
    }
    const CalendarLabel& lbl(int index) const { return *lbl_.at(static_cast<std::size_t>(index)); }
    const CalendarLabel& lblMonth() const { return *lblMonth_; }
    // The pictures: logo, month picture, top band, bottom band, and a third
    // band that is never loaded (shown until the bands are first switched).
    ZuImage& ImgLogo() const { return *imgLogo_; }
    ZuImage& ImgMonth() const { return *imgMonth_; }
    ZuImage& imgCenter() const { return *imgCenter_; }
    ZuImage& imgDown() const { return *imgDown_; }
    ZuImage& imgRight() const { return *imgRight_; }
    bool frameShown() const { return layer_.frameShown(); }
    const CalendarTextLayer& textLayer() const { return layer_; }
    // The weekday number (Saturday 1 .. Friday 7) of day 1 at the last fill.
    int firstWeekday() const { return firstWeekday_; }
    // The mouse-button bits of every press on the surface, never cleared.
    std::int16_t mouseButtonBits() const { return buttonBits_; }
    // The unit of the mouse events' X and Y (0 until the first Refresh).
    int mouseEventScale() const { return mouseScale_; }

protected:
    // The property bag carries the calendar's entries of the page document
    // (the calendar has no design-time properties of its own): the document's
    // key words without the object's index, in the writer's order, each in
    // the document's text form (Bool "True"/"False", colours as decimal
    // Longs with system colours negative, twips as Singles, font sizes as
    // Currency, texts as they are). Reading applies them in the document
    // reader's order, each key only when the bag holds it; a value that does
    // not convert leaves its member as it was. Band paths are taken as they
    // are (the document reader resolves gallery keys before). See
    // PCalendar_Persist.cpp for the table.
    void onReadProperties(const PropertyBag& bag) override;
    void onWriteProperties(PropertyBag& bag) override;
    void onResize() override;
    void onHitTest(float x, float y, HitResult& result) override;
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onClick() override;
    void onDblClick() override;
    void onKeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
    void onKeyPress(std::int16_t& keyAscii) override;
    void onKeyUp(std::int16_t& keyCode, std::int16_t& shift) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static constexpr int CellCount = 49;
    static constexpr int WeekdayCount = 7;

    CalendarLabel& cell(int index) { return *dateLabel_[static_cast<std::size_t>(index)]; }
    CalendarLabel& name(int index) { return *lbl_[static_cast<std::size_t>(index)]; }
    CalendarLabel& title() { return *lblMonth_; }
    bool mondayStart() const;
    static bool isBlank(const CalendarLabel& label) { return label.text() == QStringLiteral(" "); }
    // The day a cell shows; 0 for a blank cell or a text that is no number.
    static int dayOf(const CalendarLabel& label);
    void spreadFont(const CalendarLabel& from, int firstCell, int cellEnd, bool weekdays);

    // Change handlers of the cells.
    void dateChanged();
    void startDayChanged();
    void monthStyleChanged();
    void autoSizeRequested();
    void borderChanged();

    // PCalendar_Fill.cpp
    void writeWeekdayNames();
    void FillMonthDays();
    // Title text and month-picture path kept across a refill.
    void refillKeepingTitle();
    void applySingleDayColours();

    // PCalendar_Layout.cpp
    // False when a handler of Resize destroyed the control.
    bool ArrangeCalendar();
    void placeHeaderRow();
    void placeWeekdayColumn();
    void colourNames();
    void PlaceMonthTitle();
    void placeBands();
    // The right and bottom edges of the cells that hold a day (cell 41's
    // when none does).
    QPointF dayGridEdges() const;
    float autoSizeWidth() const;
    float autoSizeHeight() const;

    // PCalendar_Pictures.cpp
    void createPictures();
    // False when a handler destroyed the control.
    bool RefreshBands();
    void hideBands();
    static bool variantEquals(const QVariant& value, double number);

    // PCalendar_Input.cpp
    float toMouseScale(float pixels) const;
    bool overText(float x, float y) const;

    CalendarTextLayer layer_;
    std::array<std::unique_ptr<CalendarLabel>, CellCount> dateLabel_;
    std::array<std::unique_ptr<CalendarLabel>, WeekdayCount> lbl_;
    std::unique_ptr<CalendarLabel> lblMonth_;
    // Children owned by the widget tree.
    ZuImage* imgLogo_ = nullptr;
    ZuImage* imgMonth_ = nullptr;
    ZuImage* imgCenter_ = nullptr;
    ZuImage* imgDown_ = nullptr;
    ZuImage* imgRight_ = nullptr;

    // Property cells.
    std::array<StateCell, 3> lblShamsiDate_; // year, month, day
    StateCell lblStartDayOfWeek_;
    StateCell lblStyle_;
    StateCell lblMonthNameAlignment_;
    StateCell ShamsiMonth_;
    StateCell fslLeft_;
    StateCell fslTop_;
    StateCell lblTemplate_;
    StateCell PicTemplate1_;
    StateCell PicTemplate2_;
    StateCell PicTemplate3_;
    StateCell lblPicTop_;
    StateCell lblPicMon_;
    StateCell lblImgTop_;
    StateCell lblBorder_;
    StateCell AutoSizeCal_;
    QString aDate_;
    QString ghCaption_;

    std::uint32_t foreColorNumber_ = WindowText;
    std::uint32_t foreColorJom_ = LabelText;
    std::uint32_t foreColorJomNum_ = WindowText;
    QVariant showTemplate_;
    std::map<SingleDay, std::uint32_t> singleDayColours_;

    // What the last fill found.
    int firstWeekday_ = 0;
    int shownYear_ = 0;
    int shownMonth_ = 0;
    QStringList dayTexts_;
    QStringList dayEntries_;

    StdPicture mouseIcon_;
    std::int16_t oleDropMode_ = 0;
    int mouseScale_ = 0;
    std::int16_t buttonBits_ = 0;
    // Buttons held since a press on a text (which takes the press) or on the
    // bare surface (which keeps the mouse until they are released).
    std::int16_t textButtons_ = 0;
    std::int16_t surfaceButtons_ = 0;
    bool lastReleaseOnText_ = false;
    bool doubleClickOnText_ = false;
    QRect hitRect_;
    cCrossComm* link_ = nullptr;
};

} // namespace tavimo
