// The calendar's entries. The calendar's property bag carries the entries
// older writers stored, under the document's key words, in the writer's
// order, and applies them in the reader's order (PCalendar_Persist.cpp);
// this file adds what the page keeps in the document beside them.
#include "editor/DocumentFormat.h"
#include "editor/DocumentObjects.h"
#include "editor/GalleryPaths.h"
#include "editor/ObjectEntryReader.h"
#include "editor/ObjectEntryWriter.h"
#include "page_objects/calendar/PCalendar.h"
#include "platform/gui/PropertyBag.h"

#include <QStringList>

#include <array>

namespace tavimo::DocumentObjects {
namespace {

// The bag's keys that the reader applies; the others the Parts' reader read
// and dropped ("CalendarADate", the Milady and Ghamari fonts, ...).
constexpr std::array<const char16_t*, 36> AppliedKeys{
    u"CalendarShowTemplate",
    u"CalendarFaselehLeft",
    u"CalendarBold",
    u"CalendarItalic",
    u"CalendarName",
    u"CalendarSize",
    u"CalendarStrikethrough",
    u"CalendarUnderline",
    u"CalendarForeColorJom",
    u"CalendarForeColorJomNum",
    u"CalendarForeColorNumber",
    u"CalendarForeColorWord",
    u"CalendarPicTopAdress",
    u"CalendarWidth",
    u"CalendarHeight",
    u"CalendarLeft",
    u"CalendarTop",
    u"CalendarForeColorShamsi",
    u"CalendarMonthChange",
    u"CalendarShamsiMonthStyle",
    u"Calendarstyle",
    u"CalendarYearChange",
    u"CalendarFaselehTop",
    u"CalendarFontShamsiMonthBold",
    u"CalendarFontShamsiMonthItalic",
    u"CalendarFontShamsiMonthName",
    u"CalendarFontShamsiMonthSize",
    u"CalendarFontShamsiMonthStrikethrough",
    u"CalendarFontShamsiMonthUnderline",
    u"CalendarSHCaption",
    u"CalendarMontAlignment",
    u"StartDayOfTheWeek",
    u"CalendarPicTemplate1",
    u"CalendarPicTemplate2",
    u"CalendarPicTemplate3",
    u"CalendarTemplate",
};

// The prefix covers the three band pictures, CalendarPicTemplate1 to 3. CalendarTemplate does not
// match it and passes through as a plain value.
bool isPicturePath(QStringView key)
{
    return key == u"CalendarPicTopAdress" || key.startsWith(u"CalendarPicTemplate");
}

bool isPosition(QStringView key) { return key == u"CalendarLeft" || key == u"CalendarTop"; }

bool isSize(QStringView key) { return key == u"CalendarWidth" || key == u"CalendarHeight"; }

// Both are point sizes, which readCalendar bounds as Currency; the positions and sizes above are
// bounded as Single.
bool isFontSize(QStringView key) { return key == u"CalendarSize" || key == u"CalendarFontShamsiMonthSize"; }

// Far more days than a user colours one by one; the rest of a longer list
// is not read.
constexpr int MaxSingleDays = 4096;

// Builds the list that readSingleDays takes apart, in the map's order. The zero padding gives 5
// March 2026 with colour 255 as "2026-03-05:255". The colour is written as a signed number, so
// 0x80000005 appears as -2147483643, and the reader's cast back to unsigned restores the same
// bits.
QString singleDaysText(const std::map<PCalendar::SingleDay, std::uint32_t>& days)
{
    QStringList entries;
    for (const auto& [day, colour] : days) {
        entries.append(QStringLiteral("%1-%2-%3:%4")
                           .arg(day.year, 4, 10, QChar(u'0'))
                           .arg(day.month, 2, 10, QChar(u'0'))
                           .arg(day.day, 2, 10, QChar(u'0'))
                           .arg(static_cast<std::int32_t>(colour)));
    }
    return entries.join(u';');
}

// Applies each well-formed entry on its own: a malformed one is skipped and the rest still count.
// Colours go straight to the calendar, and days it already has are not cleared first.
void readSingleDays(const QString& text, PCalendar& calendar)
{
    int read = 0;
    for (const QStringView entry : QStringView(text).split(u';', Qt::SkipEmptyParts)) {
        // Malformed entries count towards the limit as well, which bounds the work on a long list;
        // empty ones were already dropped by the split.
        if (++read > MaxSingleDays)
            return;
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0)
            continue;
        const QList<QStringView> date = entry.first(colon).split(u'-');
        const auto colour = vb::toLong(entry.sliced(colon + 1));
        // A date must split into exactly three parts, so a minus sign before the year, which adds
        // an empty part, rules the entry out.
        if (date.size() != 3 || !colour)
            continue;
        bool yearOk = false, monthOk = false, dayOk = false;
        const int year = date[0].trimmed().toInt(&yearOk);
        const int month = date[1].trimmed().toInt(&monthOk);
        const int day = date[2].trimmed().toInt(&dayOk);
        // The ranges are checked part by part: the day may be 1 to 31 whatever the month.
        if (!yearOk || !monthOk || !dayOk || year < 1 || year > 9999 || month < 1 || month > 12 || day < 1
            || day > 31)
            continue;
        calendar.setSingleDayColour({year, month, day}, static_cast<std::uint32_t>(colour.value()));
    }
}

} // namespace

// Lets the calendar fill a property bag and writes its entries in the bag's order, changing only
// picture paths, which become gallery keys where possible. The logo, the month picture and the
// single-day colours follow from the calendar's own getters.
void writeCalendar(DocumentWriter& writer, PCalendar& calendar, int index, const QString& appPath)
{
    ObjectEntryWriter out(writer, index);
    PropertyBag bag;
    calendar.writeProperties(bag);
    for (const PropertyBag::Entry& entry : bag.entries()) {
        const QString value = entry.value.toString();
        out.text(entry.name, isPicturePath(entry.name) ? storedPicturePath(value, appPath) : value);
    }
    out.text(u"CalendarPicTopAdress", storedPicturePath(calendar.Pictop(), appPath));
    out.text(u"CalendarPicMon", storedPicturePath(calendar.PicMon(), appPath));
    out.text(u"CalendarSingleDayColors", singleDaysText(calendar.singleDayColours()));
}

// Collects the applied entries in a bag, corrected on the way, and hands them to the calendar in a
// single readProperties call. The month picture and single-day colours are set directly
// afterwards, because AppliedKeys does not list them.
void readCalendar(const DocumentReader& reader, int index, PCalendar& calendar, const QString& appPath)
{
    const ObjectEntryReader in(reader, DocumentFormat::CalendarSection, index);
    PropertyBag bag;
    for (const char16_t* key : AppliedKeys) {
        const QStringView name(key);
        QString value = in.text(name);
        if (isPicturePath(name)) {
            value = GalleryPaths::LocateStoredPicture(value, appPath);
        } else if (isFontSize(name)) {
            // The value is turned into a number, bounded and turned back into text, since the bag
            // is given text. One that does not convert goes into the bag unchanged, as do
            // unconvertible positions and sizes below.
            if (const auto points = vb::toCurrency(value))
                value = vb::currencyText(ObjectEntryReader::boundedFontSize(points.value()));
        } else if (isPosition(name) || isSize(name)) {
            // Sizes and positions have separate bounds, so the key decides which one applies.
            if (const auto twips = vb::toSingle(value)) {
                value = vb::singleText(isSize(name) ? ObjectEntryReader::boundedSize(twips.value())
                                                    : ObjectEntryReader::boundedPosition(twips.value()));
            }
        }
        bag.writeProperty(name.toString(), value);
    }
    // The pointer turns null if the calendar is deleted while it takes in its properties. Without
    // the check after the call, the setters below would run on a deleted object.
    const QPointer<PCalendar> alive(&calendar);
    calendar.readProperties(bag);
    if (!alive)
        return;
    // An empty entry leaves the month picture as it stands instead of clearing it, so a document
    // without this key reads as before.
    if (const QString month = in.text(u"CalendarPicMon"); !month.isEmpty())
        calendar.setPicMon(GalleryPaths::LocateStoredPicture(month, appPath));
    readSingleDays(in.text(u"CalendarSingleDayColors"), calendar);
    calendar.setBorder(QStringLiteral("1"));
    // Shown only after all the entries are in, so that the calendar does not appear half set up; a
    // loaded element starts hidden.
    calendar.setVisible(true);
    calendar.ZOrder(0);
}

} // namespace tavimo::DocumentObjects
