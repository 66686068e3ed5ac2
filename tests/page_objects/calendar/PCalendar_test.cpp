// The calendar's members: the state a new calendar starts in, what each write
// sets off (a refill, a layout, or only its own cell), the change reports and
// the shared fonts.
#include "page_objects/calendar/CalendarTestSupport.h"

#include "page_objects/picture/ZuImage.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using tavimo::PCalendar;
using tavimo::StdFont;

namespace {

TEST(PCalendar, StartsWithTheDesignPlaceholders)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    // All 49 cells, seven rows of seven, are visible and carry the same placeholder before a year
    // and month are written.
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(c.dateLabel(i).text(), QStringLiteral("30")) << i;
        EXPECT_TRUE(c.dateLabel(i).visible()) << i;
    }
    EXPECT_FALSE(c.lblMonth().visible());
    EXPECT_EQ(c.SHCaption(), QStringLiteral("N"));
    EXPECT_EQ(c.style(), 1);
    EXPECT_EQ(c.StartDayOfTheWeek(), QStringLiteral("0"));
    EXPECT_EQ(c.FaselehLeft(), 1);
    EXPECT_EQ(c.FaselehTop(), 1);
    EXPECT_EQ(c.MontAlignment(), QStringLiteral("0"));
    EXPECT_EQ(c.Template(), QStringLiteral("0"));
    EXPECT_EQ(c.PictureTemplate1(), QStringLiteral("PicTemplate1"));
    EXPECT_EQ(c.PictureTemplate3(), QStringLiteral("PicTemplate3"));
    EXPECT_EQ(c.ImgTopTrans(), 100);
    EXPECT_EQ(c.ShamsiMonthStyle(), 0);
    EXPECT_EQ(c.Border(), QStringLiteral("0"));
    EXPECT_EQ(c.AutoSizeCalendar(), QStringLiteral("0"));
    // An invalid variant, not 0: the property has never been written. It still counts as off when
    // the bands are refreshed.
    EXPECT_FALSE(c.ShowTemplate().isValid());
    EXPECT_EQ(c.ForeColorNumber(), PCalendar::WindowText);
    EXPECT_EQ(c.ForeColorJom(), PCalendar::LabelText);
    EXPECT_EQ(c.ForeColorJomNum(), PCalendar::WindowText);
    EXPECT_EQ(c.ForeColorSingleNum(), QStringLiteral("0"));
    // A fixed starting text, not the system date, so the check gives the same result on whatever
    // day it runs.
    EXPECT_EQ(c.Today(), QStringLiteral("1388/06/16"));
    // Year, month and day joined by slashes, all three still empty. After year 2024 and month 3 it
    // reads "2024/3/": the month gets no leading zero and the day part stays empty.
    EXPECT_EQ(c.DateShamsi(), QStringLiteral("//"));
    EXPECT_FALSE(c.isMouseOver());
    EXPECT_EQ(c.CrossTalkClass(), nullptr);
    EXPECT_FALSE(c.imgRight().isHidden());
    EXPECT_TRUE(c.imgCenter().isHidden());
}

TEST(PCalendar, PlainTextsAndTheShownDate)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    c.setYearChange(QStringLiteral("2024"));
    c.setMontchChange(QStringLiteral("3"));
    EXPECT_EQ(c.DateShamsi(), QStringLiteral("2024/3/"));
    c.setADate(QStringLiteral("a"));
    c.setGhCaption(QStringLiteral("g"));
    EXPECT_EQ(c.ADate(), QStringLiteral("a"));
    EXPECT_EQ(c.GhCaption(), QStringLiteral("g"));
    // These two colours accept a write but drop it, so they still read 0 afterwards. They send no
    // change report either, which EverySetterReportsItsName checks.
    c.setForeColorNumberMilady(0x123456);
    c.setForeColorNumberGhamari(0x123456);
    EXPECT_EQ(c.ForeColorNumberMilady(), 0u);
    EXPECT_EQ(c.ForeColorNumberGhamari(), 0u);
    // The caption and the month label share one text: writing the property also changes what
    // lblMonth holds.
    c.setSHCaption(QStringLiteral("Spring"));
    EXPECT_EQ(c.SHCaption(), QStringLiteral("Spring"));
    EXPECT_EQ(c.lblMonth().text(), QStringLiteral("Spring"));
}

// What a write sets off. A refill is seen by the day-colour dialog (every
// fill sends it the days); a layout by the day cells moving to a column gap
// that was written without one.
struct WriteCase {
    const char* what;
    std::function<void(PCalendar&)> write;
    // Refilling and laying out are independent. ShowToday refills without moving the cells, a new
    // style moves them without a refill, and a new year does both.
    bool refills;
    bool laysOut;
};

// The "same" rows repeat the values that the test body sets up (style 0, month style 1, year 2012,
// month 1) or a starting value such as Template "0". If the setup changes, these rows must change
// with it, or they turn into "new" rows. Note that an unchanged year or month still lays out,
// while an unchanged style does nothing.
const WriteCase kWriteCases[] = {
    {"YearChange, same", [](PCalendar& c) { c.setYearChange(QStringLiteral("2012")); }, false, true},
    {"YearChange, new", [](PCalendar& c) { c.setYearChange(QStringLiteral("2013")); }, true, true},
    {"MontchChange, same", [](PCalendar& c) { c.setMontchChange(QStringLiteral("1")); }, false, true},
    {"MontchChange, new", [](PCalendar& c) { c.setMontchChange(QStringLiteral("5")); }, true, true},
    {"StartDayOfTheWeek, same", [](PCalendar& c) { c.setStartDayOfTheWeek(QStringLiteral("0")); }, false,
     false},
    {"StartDayOfTheWeek, new", [](PCalendar& c) { c.setStartDayOfTheWeek(QStringLiteral("1")); }, true, true},
    {"style, same", [](PCalendar& c) { c.setstyle(0); }, false, false},
    {"style, new", [](PCalendar& c) { c.setstyle(1); }, false, true},
    {"ShamsiMonthStyle, same", [](PCalendar& c) { c.setShamsiMonthStyle(1); }, false, false},
    {"ShamsiMonthStyle, new", [](PCalendar& c) { c.setShamsiMonthStyle(0); }, false, true},
    {"FaselehTop, same", [](PCalendar& c) { c.setFaselehTop(c.FaselehTop()); }, false, true},
    {"FaselehLeft", [](PCalendar& c) { c.setFaselehLeft(12); }, false, false},
    {"MontAlignment", [](PCalendar& c) { c.setMontAlignment(QStringLiteral("2")); }, false, false},
    {"Template, same", [](PCalendar& c) { c.setTemplate(QStringLiteral("0")); }, false, true},
    {"Template, new", [](PCalendar& c) { c.setTemplate(QStringLiteral("7")); }, false, true},
    {"ShowTemplate 1", [](PCalendar& c) { c.setShowTemplate(1); }, false, true},
    {"ShowTemplate 0", [](PCalendar& c) { c.setShowTemplate(0); }, false, false},
    {"ForeColorNumber", [](PCalendar& c) { c.setForeColorNumber(0xFF0000); }, true, true},
    {"ForeColorJom", [](PCalendar& c) { c.setForeColorJom(0x0000FF); }, true, true},
    {"ForeColorJomNum", [](PCalendar& c) { c.setForeColorJomNum(0x0000FF); }, false, false},
    {"ForeColorWord", [](PCalendar& c) { c.setForeColorWord(0x00FF00); }, false, false},
    {"SHCaption", [](PCalendar& c) { c.setSHCaption(QStringLiteral("x")); }, false, false},
    {"Border", [](PCalendar& c) { c.setBorder(QStringLiteral("1")); }, false, false},
    {"PictureTemplate1", [](PCalendar& c) { c.setPictureTemplate1(QStringLiteral("band.png")); }, false,
     false},
    {"Font", [](PCalendar& c) { c.setFont(StdFont::create()); }, false, false},
    {"FontShamsiMonth", [](PCalendar& c) { c.setFontShamsiMonth(StdFont::create()); }, false, true},
    {"ShowToday", [](PCalendar& c) { c.ShowToday(); }, true, false},
    {"Refresh", [](PCalendar& c) { c.Refresh(); }, false, true},
};

// GoogleTest finds this overload by argument lookup and prints the row's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const WriteCase& row, std::ostream* out) { *out << row.what; }

class WriteTest : public ::testing::TestWithParam<WriteCase> { };

TEST_P(WriteTest, SetsOffWhatItShould)
{
    const WriteCase& row = GetParam();
    // Declared before the page so that it is still alive while the page and its calendar are being
    // destroyed.
    caltest::FakeWindows windows;
    caltest::Page page;
    PCalendar& c = page.calendar();
    windows.selected = &c;
    c.setstyle(0);
    c.setShamsiMonthStyle(1);
    c.setYearChange(QStringLiteral("2012"));
    c.setMontchChange(QStringLiteral("1"));
    // Stores a wider column gap, up from the starting 1, without moving any cell. The gap stays
    // pending, so a layout set off by the write under test shows itself by moving cell 6. The
    // FaselehLeft row only replaces 30 by 12 and must leave the cell where it is.
    c.setFaselehLeft(30);
    const double left = c.dateLabel(6).left();
    // Taken after the setup, because the year and month writes above fill the calendar too.
    const int fills = windows.daysSent;

    row.write(c);
    EXPECT_EQ(windows.daysSent > fills, row.refills) << row.what;
    // Comparing the doubles exactly is fine here: without a layout the position is never written
    // again, so it stays identical.
    EXPECT_EQ(c.dateLabel(6).left() != left, row.laysOut) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Members, WriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const ::testing::TestParamInfo<WriteCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name and needs each one to be unique. "YearChange, same"
                             // becomes "YearChangesame", so two rows must differ in more than
                             // punctuation.
                             QString name = QString::fromLatin1(param.param.what);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

TEST(PCalendar, EverySetterReportsItsName)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    // Several entries write the value the property already has, such as Border "0" and
    // StartDayOfTheWeek "0", and two name a picture file that does not exist. The report is
    // expected all the same: it tells of a write, not of a change.
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"YearChange", [&] { c.setYearChange(QStringLiteral("2024")); }},
        {"MontchChange", [&] { c.setMontchChange(QStringLiteral("2")); }},
        {"StartDayOfTheWeek", [&] { c.setStartDayOfTheWeek(QStringLiteral("0")); }},
        {"style", [&] { c.setstyle(0); }},
        {"ShamsiMonthStyle", [&] { c.setShamsiMonthStyle(1); }},
        {"FaselehLeft", [&] { c.setFaselehLeft(3); }},
        {"FaselehTop", [&] { c.setFaselehTop(3); }},
        {"MontAlignment", [&] { c.setMontAlignment(QStringLiteral("1")); }},
        {"SHCaption", [&] { c.setSHCaption(QStringLiteral("t")); }},
        {"GhCaption", [&] { c.setGhCaption(QStringLiteral("t")); }},
        {"ADate", [&] { c.setADate(QStringLiteral("t")); }},
        {"ForeColorNumber", [&] { c.setForeColorNumber(1); }},
        {"ForeColorJom", [&] { c.setForeColorJom(2); }},
        {"ForeColorJomNum", [&] { c.setForeColorJomNum(3); }},
        {"ForeColorWord", [&] { c.setForeColorWord(4); }},
        {"ForeColorShamsi", [&] { c.setForeColorShamsi(5); }},
        {"Font", [&] { c.setFont(StdFont::create()); }},
        {"FontShamsi", [&] { c.setFontShamsi(StdFont::create()); }},
        {"FontShamsiMonth", [&] { c.setFontShamsiMonth(StdFont::create()); }},
        {"FontWord", [&] { c.setFontWord(StdFont::create()); }},
        {"Pictop", [&] { c.setPictop(QStringLiteral("none.png")); }},
        {"PicMon", [&] { c.setPicMon(QStringLiteral("none.png")); }},
        {"ImgTopTrans", [&] { c.setImgTopTrans(50); }},
        {"ShowTemplate", [&] { c.setShowTemplate(0); }},
        {"Template", [&] { c.setTemplate(QStringLiteral("1")); }},
        {"PictureTemplate1", [&] { c.setPictureTemplate1(QStringLiteral("a")); }},
        {"PictureTemplate2", [&] { c.setPictureTemplate2(QStringLiteral("b")); }},
        {"PictureTemplate3", [&] { c.setPictureTemplate3(QStringLiteral("c")); }},
        {"AutoSizeCalendar", [&] { c.setAutoSizeCalendar(QStringLiteral("0")); }},
        {"Border", [&] { c.setBorder(QStringLiteral("0")); }},
        {"MousePointer", [&] { c.setMousePointer(5); }},
        {"OLEDropMode", [&] { c.setOLEDropMode(1); }},
    };
    for (const auto& [name, set] : setters) {
        page.reports.clear();
        set();
        // The whole list is compared, so a setter that reports twice, or that also reports another
        // property it touches, fails as well.
        EXPECT_EQ(page.reports, QStringList{QString::fromLatin1(name)}) << name;
    }
    page.reports.clear();
    c.setForeColorNumberMilady(1);
    c.setForeColorNumberGhamari(1);
    // A null font is ignored without a report, like the two dropped colours above.
    c.setFont(nullptr);
    EXPECT_TRUE(page.reports.isEmpty());
    EXPECT_EQ(c.MousePointer(), 5);
    c.setMousePointer(77); // no such pointer
    EXPECT_EQ(c.MousePointer(), 5);
}

// Fonts ---------------------------------------------------------------------

TEST(PCalendarFonts, TheDayFontSpreadsAtTheNextReadOrRefresh)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    // Font returns the very object cell 0 uses, not a copy. Changes made through it reach cell 0
    // at once, but the other cells have fonts of their own and keep the old values for now.
    const std::shared_ptr<StdFont> font = c.Font();
    font->setName(QStringLiteral("DejaVu Serif"));
    font->setSize(14.0);
    EXPECT_EQ(c.dateLabel(0).font()->Name(), QStringLiteral("DejaVu Serif"));
    EXPECT_NE(c.dateLabel(1).font()->Name(), QStringLiteral("DejaVu Serif"));
    // This read is what spreads the font: besides returning the same object, it brings the other
    // cells and the weekday names up to date. Without it the two loops below would fail.
    EXPECT_EQ(c.Font(), font);
    for (int i = 0; i < 49; ++i)
        EXPECT_EQ(c.dateLabel(i).font()->description(), font->description()) << i;
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(c.lbl(i).font()->description(), font->description()) << i;

    font->setBold(true);
    // Refresh spreads the font too, so a caller that changed the shared object need not read the
    // property again.
    c.Refresh();
    EXPECT_TRUE(c.dateLabel(48).font()->Bold());
    EXPECT_TRUE(c.lbl(3).font()->Bold());

    // FontShamsi spreads to the cells only.
    font->setItalic(true);
    // FontShamsi hands out the same object as Font, so it already carries the italic set above.
    // Only the reach of the spreading differs: weekday name 3 keeps the state of the last Refresh.
    EXPECT_EQ(c.FontShamsi(), font);
    EXPECT_TRUE(c.dateLabel(20).font()->Italic());
    EXPECT_FALSE(c.lbl(3).font()->Italic());
}

TEST(PCalendarFonts, WeekdayFontUntilTheNextDayFontRead)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    auto word = StdFont::create();
    word->setName(QStringLiteral("DejaVu Sans Mono"));
    c.setFontWord(word);
    // Weekday label 0 takes the caller's object itself, so later changes on either side are seen
    // by both.
    EXPECT_EQ(c.lbl(0).font(), word);
    EXPECT_EQ(c.FontWord(), word);
    EXPECT_EQ(c.lbl(6).font()->Name(), QStringLiteral("DejaVu Sans Mono"));
    // Called only for its side effect: reading the day font overwrites the weekday fonts. A
    // separate weekday font therefore lasts only until the next such read, and the object the
    // caller passed in is changed along with it.
    c.Font();
    EXPECT_EQ(c.lbl(6).font()->Name(), c.dateLabel(0).font()->Name());
    EXPECT_EQ(word->Name(), c.dateLabel(0).font()->Name()); // label 0's own object took it
}

// A label is as large as its text: a bigger font widens the cells at once,
// and the next layout places them by the new sizes.
TEST(PCalendarFonts, LabelsFollowTheirFont)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    c.setstyle(0);
    c.setYearChange(QStringLiteral("2012"));
    c.setMontchChange(QStringLiteral("1"));
    const int width = c.dateLabel(20).width();
    const int height = c.dateLabel(20).height();
    // Cells 14 and 21 start neighbouring rows, so the difference of their tops is the distance
    // from one row to the next.
    const double rowPitch = c.dateLabel(21).top() - c.dateLabel(14).top();
    c.Font()->setSize(24.0);
    // The line above enlarges cell 0 alone; this read passes the size on to the others, among them
    // cell 20, which is measured next.
    c.Font();
    EXPECT_GT(c.dateLabel(20).width(), width);
    EXPECT_GT(c.dateLabel(20).height(), height);
    // The cells have grown but not moved, so the row distance is still the one worked out for the
    // smaller font.
    EXPECT_EQ(c.dateLabel(21).top() - c.dateLabel(14).top(), rowPitch);
    c.Refresh();
    // After a layout the row distance is the cell height plus the row gap. With the starting gap
    // of 1, each row begins one unit below the end of the row above.
    EXPECT_EQ(c.dateLabel(21).top() - c.dateLabel(14).top(), c.dateLabel(14).height() + c.FaselehTop());

    // The title's font lays out at once.
    c.setShamsiMonthStyle(1);
    const double namesTop = c.lbl(0).top();
    auto big = StdFont::create();
    big->setSize(30.0);
    c.setFontShamsiMonth(big);
    EXPECT_EQ(c.FontShamsiMonth(), big);
    // The weekday names sit below the title, so a taller title pushes them down without a Refresh.
    EXPECT_GT(c.lbl(0).top(), namesTop);
}

} // namespace
