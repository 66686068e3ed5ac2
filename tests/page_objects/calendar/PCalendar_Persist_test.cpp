// The calendar's entries of the page document in a property bag: the keys,
// their order and text forms, what a new calendar writes, that a change of
// one member changes only its own entries, and that everything written reads
// back.
#include "page_objects/calendar/CalendarTestSupport.h"

#include "platform/gui/PropertyBag.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using tavimo::PCalendar;
using tavimo::PropertyBag;

namespace {

using Entries = std::vector<std::pair<QString, QString>>;

// Flattens what the calendar writes into name and text pairs in the bag's order, so one comparison
// covers keys, order and text forms.
Entries entriesOf(PCalendar& c)
{
    PropertyBag bag;
    c.writeProperties(bag);
    Entries entries;
    for (const PropertyBag::Entry& e : bag.entries())
        entries.emplace_back(e.name, e.value.toString());
    return entries;
}

// Also the baseline of the change table and the read-back test, which compare by index, so a new
// entry belongs at the place where writeProperties writes it. Colours appear as signed 32-bit
// decimals: PCalendar::LabelText, 0x80000012, is -2147483630, while a plain 0x123456 is 1193046.
// Sizes and places are in twips, 15 to a pixel, so the width of 7500 is 500 pixels.
const Entries kNewCalendar = {
    {"CalendarShowTemplate", ""},
    {"CalendarFaselehLeft", "1"},
    {"CalendarFaselehTop", "1"},
    {"CalendarBold", "False"},
    {"CalendarItalic", "False"},
    {"CalendarName", "MS Sans Serif"},
    {"CalendarSize", "8.25"},
    {"CalendarStrikethrough", "False"},
    {"CalendarUnderline", "False"},
    {"CalendarForeColorJom", "-2147483630"},
    {"CalendarForeColorJomNum", "-2147483640"},
    {"CalendarForeColorNumber", "-2147483640"},
    {"CalendarForeColorWord", "-2147483630"},
    {"CalendarForeColorShamsi", "-2147483630"},
    {"CalendarShamsiMonthStyle", "0"},
    {"CalendarSHCaption", "N"},
    {"Calendarstyle", "1"},
    {"CalendarYearChange", ""},
    {"CalendarMonthChange", ""},
    {"CalendarTemplate", "0"},
    {"CalendarPicTemplate1", "PicTemplate1"},
    {"CalendarPicTemplate2", "PicTemplate2"},
    {"CalendarPicTemplate3", "PicTemplate3"},
    {"CalendarFontShamsiMonthBold", "False"},
    {"CalendarFontShamsiMonthItalic", "False"},
    {"CalendarFontShamsiMonthName", "MS Sans Serif"},
    {"CalendarFontShamsiMonthSize", "8.25"},
    {"CalendarFontShamsiMonthStrikethrough", "False"},
    {"CalendarFontShamsiMonthUnderline", "False"},
    {"CalendarWidth", "7500"},
    {"CalendarHeight", "6000"},
    {"CalendarLeft", "0"},
    {"CalendarTop", "0"},
    {"CalendarVisible", "True"},
    {"CalendarMontAlignment", "0"},
    {"StartDayOfTheWeek", "0"},
};

TEST(PCalendarPersist, ANewCalendarWritesItsStartingValuesInOrder)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    // Comparing the whole lists also fails on an extra, missing or moved entry.
    EXPECT_EQ(entriesOf(c), kNewCalendar);
}

// One member changed; the entries that change with it.
struct ChangeCase {
    // Names the row in a failure message.
    const char* what;
    // Runs on a new calendar, so a row sees no effect of the rows before it.
    std::function<void(PCalendar&)> change;
    // The differing entries with their new text, in the order they are written. Empty means the
    // document must not change.
    Entries changed;
};

// Each expected change must differ from the starting text, or the comparison cannot see it: style
// is set to 0 because it starts at 1. The month row lists two entries, since setting the month
// also replaces the caption, and the caption comes first because it is written first.
const ChangeCase kChangeCases[] = {
    {"ShowTemplate", [](PCalendar& c) { c.setShowTemplate(1); }, {{"CalendarShowTemplate", "1"}}},
    {"ShowTemplate text",
     [](PCalendar& c) { c.setShowTemplate(QStringLiteral("0")); },
     {{"CalendarShowTemplate", "0"}}},
    {"FaselehLeft", [](PCalendar& c) { c.setFaselehLeft(40); }, {{"CalendarFaselehLeft", "40"}}},
    {"FaselehTop", [](PCalendar& c) { c.setFaselehTop(-3); }, {{"CalendarFaselehTop", "-3"}}},
    {"Font bold", [](PCalendar& c) { c.Font()->setBold(true); }, {{"CalendarBold", "True"}}},
    {"Font size", [](PCalendar& c) { c.Font()->setSize(10.5); }, {{"CalendarSize", "10.5"}}},
    {"Font name",
     [](PCalendar& c) { c.Font()->setName(QStringLiteral("Noto Naskh Arabic")); },
     {{"CalendarName", "Noto Naskh Arabic"}}},
    {"Font underline", [](PCalendar& c) { c.Font()->setUnderline(true); }, {{"CalendarUnderline", "True"}}},
    {"ForeColorJom", [](PCalendar& c) { c.setForeColorJom(0x0000FF); }, {{"CalendarForeColorJom", "255"}}},
    // Once the holiday-number colour leaked into the number colour.
    {"ForeColorJomNum",
     [](PCalendar& c) { c.setForeColorJomNum(0x00FF00); },
     {{"CalendarForeColorJomNum", "65280"}}},
    // Once a number colour equal to the holiday colour was stored as 0.
    {"ForeColorNumber equal to ForeColorJom",
     [](PCalendar& c) { c.setForeColorNumber(PCalendar::LabelText); },
     {{"CalendarForeColorNumber", "-2147483630"}}},
    {"ForeColorJom equal to ForeColorNumber",
     [](PCalendar& c) { c.setForeColorJom(PCalendar::WindowText); },
     {{"CalendarForeColorJom", "-2147483640"}}},
    {"ForeColorWord",
     [](PCalendar& c) { c.setForeColorWord(0xFF0000); },
     {{"CalendarForeColorWord", "16711680"}}},
    {"ForeColorShamsi",
     [](PCalendar& c) { c.setForeColorShamsi(0x123456); },
     {{"CalendarForeColorShamsi", "1193046"}}},
    {"ShamsiMonthStyle", [](PCalendar& c) { c.setShamsiMonthStyle(1); }, {{"CalendarShamsiMonthStyle", "1"}}},
    {"SHCaption",
     [](PCalendar& c) { c.setSHCaption(QStringLiteral("بهار")); },
     {{"CalendarSHCaption", "بهار"}}},
    {"style", [](PCalendar& c) { c.setstyle(0); }, {{"Calendarstyle", "0"}}},
    {"YearChange",
     [](PCalendar& c) { c.setYearChange(QStringLiteral("2024")); },
     {{"CalendarYearChange", "2024"}}},
    {"MontchChange",
     [](PCalendar& c) { c.setMontchChange(QStringLiteral("8")); },
     {{"CalendarSHCaption", "Auguest"}, {"CalendarMonthChange", "8"}}},
    {"Template", [](PCalendar& c) { c.setTemplate(QStringLiteral("1")); }, {{"CalendarTemplate", "1"}}},
    {"PictureTemplate1",
     [](PCalendar& c) { c.setPictureTemplate1(QStringLiteral("C:\\Gallery\\BG-1.jpg")); },
     {{"CalendarPicTemplate1", "C:\\Gallery\\BG-1.jpg"}}},
    {"PictureTemplate2",
     [](PCalendar& c) { c.setPictureTemplate2(QStringLiteral("b")); },
     {{"CalendarPicTemplate2", "b"}}},
    {"PictureTemplate3",
     [](PCalendar& c) { c.setPictureTemplate3(QStringLiteral("c")); },
     {{"CalendarPicTemplate3", "c"}}},
    {"FontShamsiMonth",
     [](PCalendar& c) { c.FontShamsiMonth()->setSize(18.0); },
     {{"CalendarFontShamsiMonthSize", "18"}}},
    {"Width", [](PCalendar& c) { c.setWidth(4500.0f); }, {{"CalendarWidth", "4500"}}},
    {"Left", [](PCalendar& c) { c.setLeft(150.0f); }, {{"CalendarLeft", "150"}}},
    {"MontAlignment",
     [](PCalendar& c) { c.setMontAlignment(QStringLiteral("2")); },
     {{"CalendarMontAlignment", "2"}}},
    {"StartDayOfTheWeek",
     [](PCalendar& c) { c.setStartDayOfTheWeek(QStringLiteral("1")); },
     {{"StartDayOfTheWeek", "1"}}},
    // Members the document does not hold.
    {"FontWord", [](PCalendar& c) { c.FontWord()->setName(QStringLiteral("DejaVu Serif")); }, {}},
    {"Pictop", [](PCalendar& c) { c.setPictop(QStringLiteral("logo.png")); }, {}},
    {"PicMon", [](PCalendar& c) { c.setPicMon(QStringLiteral("month.png")); }, {}},
    {"ImgTopTrans", [](PCalendar& c) { c.setImgTopTrans(40); }, {}},
    {"Border", [](PCalendar& c) { c.setBorder(QStringLiteral("1")); }, {}},
    {"ADate", [](PCalendar& c) { c.setADate(QStringLiteral("x")); }, {}},
    {"GhCaption", [](PCalendar& c) { c.setGhCaption(QStringLiteral("x")); }, {}},
    {"Refresh", [](PCalendar& c) { c.Refresh(); }, {}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChangeCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const ChangeCase& row, std::ostream* out) { *out << row.what; }

class ChangeTest : public ::testing::TestWithParam<ChangeCase> { };

// Applies one row to a new calendar and collects the entries whose text is no longer the starting
// one. A setter that leaks into another entry adds a pair, and one that is not stored leaves a
// pair out; both fail the final comparison.
TEST_P(ChangeTest, ChangesOnlyItsOwnEntries)
{
    const ChangeCase& row = GetParam();
    caltest::Page page;
    PCalendar& c = page.calendar();
    GetParam().change(c);
    Entries changed;
    const Entries written = entriesOf(c);
    // The loop indexes both lists together, so it must not start on lists of different length.
    ASSERT_EQ(written.size(), kNewCalendar.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        // Values may only be compared under the same key; a shifted list would otherwise report
        // changes that are none.
        ASSERT_EQ(written[i].first, kNewCalendar[i].first);
        if (written[i].second != kNewCalendar[i].second)
            changed.push_back(written[i]);
    }
    EXPECT_EQ(changed, row.changed);
}

// Makes one test of each row. The table has to be defined above this line.
INSTANTIATE_TEST_SUITE_P(Members, ChangeTest, ::testing::ValuesIn(kChangeCases));

// Every member the document holds, away from its starting value, read back
// by a new calendar in the document reader's order.
TEST(PCalendarPersist, EveryStoredMemberReadsBack)
{
    caltest::Page page;
    PCalendar& source = page.calendar();
    source.setFaselehLeft(40);
    source.setFaselehTop(15);
    // The handle is shared with the calendar: changes made through it show up in what the calendar
    // writes, and it serves again below to compare the copy's cells.
    const auto font = source.Font();
    font->setName(QStringLiteral("DejaVu Serif"));
    font->setSize(9.75);
    font->setBold(true);
    font->setItalic(true);
    font->setStrikethrough(true);
    font->setUnderline(true);
    source.setForeColorJom(0x0000FF);
    source.setForeColorJomNum(0x00FF00);
    source.setForeColorNumber(0x0000FF); // equal to the holiday colour
    source.setForeColorWord(0x800000);
    source.setForeColorShamsi(0x008000);
    source.setShamsiMonthStyle(1);
    source.setstyle(0);
    source.setYearChange(QStringLiteral("2024"));
    source.setMontchChange(QStringLiteral("3"));
    // Set after the month, which would otherwise replace it with the month's own name.
    source.setSHCaption(QStringLiteral("اسفند"));
    source.setTemplate(QStringLiteral("3"));
    source.setPictureTemplate1(QStringLiteral("top.png"));
    source.setPictureTemplate2(QStringLiteral("bottom.png"));
    source.setPictureTemplate3(QStringLiteral("third.png"));
    source.setShowTemplate(1);
    const auto title = source.FontShamsiMonth();
    title->setName(QStringLiteral("Noto Naskh Arabic"));
    title->setSize(18);
    title->setBold(true);
    title->setItalic(true);
    title->setStrikethrough(true);
    title->setUnderline(true);
    // Left, top, width and height, each different from the starting 0, 0, 7500 and 6000.
    source.Move(1500.0f, 3000.0f, 6000.0f, 4500.0f);
    source.setMontAlignment(QStringLiteral("1"));
    source.setStartDayOfTheWeek(QStringLiteral("1"));
    // A new column gap reaches the cells only at the next layout. The source is laid out here so
    // that its cell positions can be compared with the copy's at the end.
    source.Refresh();
    const Entries written = entriesOf(source);
    // Guards the test itself: an entry still at its starting text would seem to read back even if
    // readProperties ignored it. A member added to the document must therefore also be set above.
    // Only the visibility is left at its start.
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i].first != QStringLiteral("CalendarVisible")) {
            EXPECT_NE(written[i].second, kNewCalendar[i].second) << written[i].first.toStdString();
        }
    }

    PropertyBag bag;
    source.writeProperties(bag);
    PCalendar& copy = page.calendar();
    copy.readProperties(bag);
    // This also covers the order of reading. The caption is written before the month, and setting
    // a month replaces the caption, so the reader must end up with the stored caption and not the
    // month's name.
    EXPECT_EQ(entriesOf(copy), written);
    EXPECT_EQ(copy.ForeColorNumber(), 0x0000FFu);
    EXPECT_EQ(copy.ForeColorJomNum(), 0x00FF00u);
    // Equal entries do not yet prove an equal picture. All 49 cells, seven rows of seven, are
    // compared in text, font and position, with no Refresh on the copy, so reading has to lay the
    // calendar out itself.
    for (int i = 0; i < 49; ++i) {
        ASSERT_EQ(copy.dateLabel(i).text(), source.dateLabel(i).text()) << i;
        ASSERT_EQ(copy.dateLabel(i).font()->description(), font->description()) << i;
        ASSERT_EQ(copy.dateLabel(i).left(), source.dateLabel(i).left()) << i;
    }
}

// Writing reads the day font without spreading it (as Font() would), so
// saving changes nothing on the calendar.
TEST(PCalendarPersist, WritingChangesNothing)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    c.FontWord()->setName(QStringLiteral("DejaVu Serif"));
    // Called for its effect, not its result: like Font(), it spreads its font to the labels. The
    // assertion below makes sure the weekday name has the new font before anything is written.
    c.FontWord();
    ASSERT_EQ(c.lbl(3).font()->Name(), QStringLiteral("DejaVu Serif"));
    // The list is dropped, as only the writing matters. Had it gone through Font(), the day font,
    // still MS Sans Serif, would have replaced the one on the weekday name.
    entriesOf(c);
    EXPECT_EQ(c.lbl(3).font()->Name(), QStringLiteral("DejaVu Serif"));
}

// A key the bag does not hold, or a value that does not convert, leaves its
// member as it was.
TEST(PCalendarPersist, MissingAndBadValuesLeaveTheMember)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    // Values away from the start, so that a member reset to its default can be told from one left
    // alone: a gap of 40 must not fall back to 1.
    c.setFaselehLeft(40);
    c.setForeColorNumber(0xFF0000);
    c.Font()->setSize(12.0);
    // Four values that do not convert, then a good year: the bad ones must not stop the reader
    // before it gets there. The other keys are absent.
    c.readProperties(PropertyBag{{QStringLiteral("CalendarFaselehLeft"), QStringLiteral("wide")},
                                 {QStringLiteral("CalendarForeColorNumber"), QStringLiteral("")},
                                 {QStringLiteral("CalendarSize"), QStringLiteral("-4")},
                                 {QStringLiteral("CalendarName"), QStringLiteral("")},
                                 {QStringLiteral("CalendarYearChange"), QStringLiteral("2030")}});
    EXPECT_EQ(c.FaselehLeft(), 40);
    EXPECT_EQ(c.ForeColorNumber(), 0xFF0000u);
    EXPECT_EQ(c.Font()->Size().toDouble(), 12.0);
    EXPECT_EQ(c.Font()->Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(c.YearChange(), QStringLiteral("2030"));
    // An older document's logo path.
    c.readProperties(PropertyBag{{QStringLiteral("CalendarPicTopAdress"), QStringLiteral("logo.png")}});
    // This key is only read, never written: the list of a new calendar lacks it, and the Pictop
    // row of the change table expects no changed entry.
    EXPECT_EQ(c.Pictop(), QStringLiteral("logo.png"));
}

} // namespace
