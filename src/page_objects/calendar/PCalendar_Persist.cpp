// The calendar's entries of the page document, carried in a property bag.
//
// Written, in this order (key word, text form, member; a new calendar writes
// the value in brackets):
//   CalendarShowTemplate        text of the value   ShowTemplate       ("")
//   CalendarFaselehLeft         Integer             FaselehLeft        (1)
//   CalendarFaselehTop          Integer             FaselehTop         (1)
//   CalendarBold .. CalendarUnderline (Bold, Italic, Name, Size,
//                               Strikethrough, Underline)   Font ("False",
//                               "False", "MS Sans Serif", "8.25", "False",
//                               "False")
//   CalendarForeColorJom        Long                ForeColorJom       (-2147483630)
//   CalendarForeColorJomNum     Long                ForeColorJomNum    (-2147483640)
//   CalendarForeColorNumber     Long                ForeColorNumber    (-2147483640)
//   CalendarForeColorWord       Long                ForeColorWord      (-2147483630)
//   CalendarForeColorShamsi     Long                ForeColorShamsi    (-2147483630)
//   CalendarShamsiMonthStyle    Integer             ShamsiMonthStyle   (0)
//   CalendarSHCaption           text                SHCaption          ("N")
//   Calendarstyle               Integer             style              (1)
//   CalendarYearChange          text                YearChange         ("")
//   CalendarMonthChange         text                MontchChange       ("")
//   CalendarTemplate            text                Template           ("0")
//   CalendarPicTemplate1..3     text                PictureTemplate1..3 ("PicTemplate1" ..)
//   CalendarFontShamsiMonthBold .. CalendarFontShamsiMonthUnderline
//                               as the Font keys    FontShamsiMonth
//   CalendarWidth, CalendarHeight, CalendarLeft, CalendarTop
//                               Single twips        placement
//   CalendarVisible             Bool                Visible
//   CalendarMontAlignment       text                MontAlignment      ("0")
//   StartDayOfTheWeek           text                StartDayOfTheWeek  ("0")
//
// Read in the document reader's order: ShowTemplate, FaselehLeft, Font,
// ForeColorJom, ForeColorJomNum, ForeColorNumber, ForeColorWord, Pictop (from
// CalendarPicTopAdress, which only older documents hold), Width, Height,
// Left, Top, ForeColorShamsi, MontchChange, ShamsiMonthStyle, style,
// YearChange, FaselehTop, FontShamsiMonth, SHCaption, MontAlignment,
// StartDayOfTheWeek; then Template "0" and "1" (so the bands are laid out
// afresh), the three band paths, and Template. CalendarVisible is not read:
// the page shows every calendar it loads.
#include "page_objects/calendar/PCalendar.h"

#include "platform/core/vb.h"
#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace tavimo {

namespace {

QString longText(std::uint32_t oleColor) { return QString::number(static_cast<std::int32_t>(oleColor)); }

QString variantText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Bool)
        return vb::booleanText(value.toBool());
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return vb::doubleText(value.toDouble());
    return value.toString();
}

void writeFont(PropertyBag& bag, const QString& prefix, const StdFont& font)
{
    bag.writeProperty(prefix + QStringLiteral("Bold"), vb::booleanText(font.Bold()));
    bag.writeProperty(prefix + QStringLiteral("Italic"), vb::booleanText(font.Italic()));
    bag.writeProperty(prefix + QStringLiteral("Name"), font.Name());
    bag.writeProperty(prefix + QStringLiteral("Size"), vb::currencyText(font.Size()));
    bag.writeProperty(prefix + QStringLiteral("Strikethrough"), vb::booleanText(font.Strikethrough()));
    bag.writeProperty(prefix + QStringLiteral("Underline"), vb::booleanText(font.Underline()));
}

// The bag's text for a key it holds.
std::optional<QString> textOf(const PropertyBag& bag, const QString& key)
{
    if (!bag.contains(key))
        return std::nullopt;
    return bag.readProperty(key).toString();
}

// Each value that converts goes to its member; the others are left alone.
class Reader {
public:
    explicit Reader(const PropertyBag& bag) : bag_(bag) { }

    void text(const QString& key, const std::function<void(const QString&)>& apply) const
    {
        if (const auto value = textOf(bag_, key))
            apply(*value);
    }
    void integer(const QString& key, const std::function<void(std::int16_t)>& apply) const
    {
        text(key, [&](const QString& value) {
            if (const auto number = vb::toInteger(value))
                apply(number.value());
        });
    }
    void colour(const QString& key, const std::function<void(std::uint32_t)>& apply) const
    {
        text(key, [&](const QString& value) {
            if (const auto number = vb::toLong(value))
                apply(static_cast<std::uint32_t>(number.value()));
        });
    }
    void single(const QString& key, const std::function<void(float)>& apply) const
    {
        text(key, [&](const QString& value) {
            if (const auto number = vb::toSingle(value))
                apply(number.value());
        });
    }
    void font(const QString& prefix, StdFont& target) const
    {
        const auto flag = [&](const char* word, void (StdFont::*set)(bool)) {
            text(prefix + QLatin1String(word), [&](const QString& value) {
                if (const auto on = vb::toBoolean(value))
                    (target.*set)(on.value());
            });
        };
        flag("Bold", &StdFont::setBold);
        flag("Italic", &StdFont::setItalic);
        text(prefix + QStringLiteral("Name"), [&](const QString& value) {
            if (!value.isEmpty())
                target.setName(value);
        });
        text(prefix + QStringLiteral("Size"), [&](const QString& value) {
            if (const auto size = vb::toCurrency(value))
                target.setSize(size.value());
        });
        flag("Strikethrough", &StdFont::setStrikethrough);
        flag("Underline", &StdFont::setUnderline);
    }

private:
    const PropertyBag& bag_;
};

} // namespace

void PCalendar::onWriteProperties(PropertyBag& bag)
{
    bag.writeProperty(QStringLiteral("CalendarShowTemplate"), variantText(showTemplate_));
    bag.writeProperty(QStringLiteral("CalendarFaselehLeft"), QString::number(FaselehLeft()));
    bag.writeProperty(QStringLiteral("CalendarFaselehTop"), QString::number(FaselehTop()));
    // Cell 0's font itself: writing must not spread it as Font() does.
    writeFont(bag, QStringLiteral("Calendar"), *dateLabel_[0]->font());
    bag.writeProperty(QStringLiteral("CalendarForeColorJom"), longText(foreColorJom_));
    bag.writeProperty(QStringLiteral("CalendarForeColorJomNum"), longText(foreColorJomNum_));
    bag.writeProperty(QStringLiteral("CalendarForeColorNumber"), longText(foreColorNumber_));
    bag.writeProperty(QStringLiteral("CalendarForeColorWord"), longText(ForeColorWord()));
    bag.writeProperty(QStringLiteral("CalendarForeColorShamsi"), longText(ForeColorShamsi()));
    bag.writeProperty(QStringLiteral("CalendarShamsiMonthStyle"), QString::number(ShamsiMonthStyle()));
    bag.writeProperty(QStringLiteral("CalendarSHCaption"), SHCaption());
    bag.writeProperty(QStringLiteral("Calendarstyle"), QString::number(style()));
    bag.writeProperty(QStringLiteral("CalendarYearChange"), YearChange());
    bag.writeProperty(QStringLiteral("CalendarMonthChange"), MontchChange());
    bag.writeProperty(QStringLiteral("CalendarTemplate"), Template());
    bag.writeProperty(QStringLiteral("CalendarPicTemplate1"), PictureTemplate1());
    bag.writeProperty(QStringLiteral("CalendarPicTemplate2"), PictureTemplate2());
    bag.writeProperty(QStringLiteral("CalendarPicTemplate3"), PictureTemplate3());
    writeFont(bag, QStringLiteral("CalendarFontShamsiMonth"), *lblMonth_->font());
    bag.writeProperty(QStringLiteral("CalendarWidth"), vb::singleText(Width()));
    bag.writeProperty(QStringLiteral("CalendarHeight"), vb::singleText(Height()));
    bag.writeProperty(QStringLiteral("CalendarLeft"), vb::singleText(Left()));
    bag.writeProperty(QStringLiteral("CalendarTop"), vb::singleText(Top()));
    bag.writeProperty(QStringLiteral("CalendarVisible"), vb::booleanText(Visible()));
    bag.writeProperty(QStringLiteral("CalendarMontAlignment"), MontAlignment());
    bag.writeProperty(QStringLiteral("StartDayOfTheWeek"), StartDayOfTheWeek());
}

void PCalendar::onReadProperties(const PropertyBag& bag)
{
    const Reader read(bag);
    const QPointer<PCalendar> self(this);
    // Every step may run a layout whose Resize handler destroys the control.
    const auto step = [&](const std::function<void()>& apply) {
        if (self)
            apply();
    };
    step([&] {
        read.text(QStringLiteral("CalendarShowTemplate"), [&](const QString& v) { setShowTemplate(v); });
    });
    step([&] {
        read.integer(QStringLiteral("CalendarFaselehLeft"), [&](std::int16_t v) { setFaselehLeft(v); });
    });
    step([&] {
        read.font(QStringLiteral("Calendar"), *cell(0).font());
        Font();
    });
    step([&] {
        read.colour(QStringLiteral("CalendarForeColorJom"), [&](std::uint32_t v) { setForeColorJom(v); });
    });
    step([&] {
        read.colour(QStringLiteral("CalendarForeColorJomNum"),
                    [&](std::uint32_t v) { setForeColorJomNum(v); });
    });
    step([&] {
        read.colour(QStringLiteral("CalendarForeColorNumber"),
                    [&](std::uint32_t v) { setForeColorNumber(v); });
    });
    step([&] {
        read.colour(QStringLiteral("CalendarForeColorWord"), [&](std::uint32_t v) { setForeColorWord(v); });
    });
    step([&] { read.text(QStringLiteral("CalendarPicTopAdress"), [&](const QString& v) { setPictop(v); }); });
    step([&] { read.single(QStringLiteral("CalendarWidth"), [&](float v) { setWidth(v); }); });
    step([&] { read.single(QStringLiteral("CalendarHeight"), [&](float v) { setHeight(v); }); });
    step([&] { read.single(QStringLiteral("CalendarLeft"), [&](float v) { setLeft(v); }); });
    step([&] { read.single(QStringLiteral("CalendarTop"), [&](float v) { setTop(v); }); });
    step([&] {
        read.colour(QStringLiteral("CalendarForeColorShamsi"),
                    [&](std::uint32_t v) { setForeColorShamsi(v); });
    });
    step([&] {
        read.text(QStringLiteral("CalendarMonthChange"), [&](const QString& v) { setMontchChange(v); });
    });
    step([&] {
        read.integer(QStringLiteral("CalendarShamsiMonthStyle"),
                     [&](std::int16_t v) { setShamsiMonthStyle(v); });
    });
    step([&] { read.integer(QStringLiteral("Calendarstyle"), [&](std::int16_t v) { setstyle(v); }); });
    step([&] {
        read.text(QStringLiteral("CalendarYearChange"), [&](const QString& v) { setYearChange(v); });
    });
    step([&] {
        read.integer(QStringLiteral("CalendarFaselehTop"), [&](std::int16_t v) { setFaselehTop(v); });
    });
    step([&] { read.font(QStringLiteral("CalendarFontShamsiMonth"), *title().font()); });
    step([&] { read.text(QStringLiteral("CalendarSHCaption"), [&](const QString& v) { setSHCaption(v); }); });
    step([&] {
        read.text(QStringLiteral("CalendarMontAlignment"), [&](const QString& v) { setMontAlignment(v); });
    });
    step([&] {
        read.text(QStringLiteral("StartDayOfTheWeek"), [&](const QString& v) { setStartDayOfTheWeek(v); });
    });
    step([&] { setTemplate(QStringLiteral("0")); });
    step([&] { setTemplate(QStringLiteral("1")); });
    step([&] {
        read.text(QStringLiteral("CalendarPicTemplate1"), [&](const QString& v) { setPictureTemplate1(v); });
    });
    step([&] {
        read.text(QStringLiteral("CalendarPicTemplate2"), [&](const QString& v) { setPictureTemplate2(v); });
    });
    step([&] {
        read.text(QStringLiteral("CalendarPicTemplate3"), [&](const QString& v) { setPictureTemplate3(v); });
    });
    step([&] { read.text(QStringLiteral("CalendarTemplate"), [&](const QString& v) { setTemplate(v); }); });
}

} // namespace tavimo
