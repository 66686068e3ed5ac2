// What a new object of each kind is given: the create-mode defaults, step by
// step in their order, and the copy of the clipboard object.
#include "editor/frmMain.h"

#include "dialogs/SpecialTextStore.h"
#include "platform/core/Clock.h"
#include "platform/core/Services.h"
#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"

namespace tavimo {

namespace {

void defaultShape(tavimo::ZuShape& shape)
{
    shape.setFillColor(0x0000FF);
    shape.setBorderColor(0x000001);
    shape.setHeight(1000);
    shape.setWidth(3000);
    shape.setBorderStyle(1);
    shape.Move(200, 200);
    shape.ZOrder(0);
}

void defaultPlainText(tavimo::LabelAngle& text, int index)
{
    text.setCaption(QStringLiteral("Text ") + QString::number(index));
    text.setAngle(0);
    text.setForeColor(0x666666);
    text.setBackColor(0xEBEBC4);
    text.Font()->setSize(35.0);
    text.Font()->setBold(true);
    text.setBackStyle(1);
    // Fits the text once, then keeps the size.
    text.setAutoSize(true);
    text.setAutoSize(false);
    text.Move(100, 200, 2000, 1000);
    text.ZOrder(0);
}

void defaultSpecialText(tavimo::Label& text, int index, tavimo::SpecialTextStore& store)
{
    const QString caption = QStringLiteral("Text ") + QString::number(index);
    text.setText(caption);
    store.setText(index, caption);
    text.setForeColor(0);
    text.setBackColor(0x02B5F8);
    text.setGradientBackColorEnd(0x06D4A8);
    text.setGradientBackColorStart(0x043C98);
    text.setShadowColorEnd(0x999999);
    text.setShadowColorStart(0);
    text.Font()->setSize(35.0);
    text.Font()->setBold(true);
    text.Move(100, 200, 2000, 1000);
    text.ZOrder(0);
}

// From the bands' switch on; the selection index was written before the
// calendar was loaded.
void defaultCalendar(tavimo::PCalendar& calendar)
{
    calendar.setShowTemplate(0);
    calendar.setBorder(QStringLiteral("1"));
    calendar.setFaselehTop(15);
    calendar.setFaselehLeft(40);
    calendar.setForeColorShamsi(0xFF0000);
    calendar.setForeColorJom(0x0000FF);
    calendar.setForeColorJomNum(0x0000FF);
    calendar.setForeColorNumber(0xFF0000);
    calendar.setForeColorWord(0xFF0000);
    calendar.Font()->setSize(8.0);
    calendar.FontShamsiMonth()->setSize(18.0);
    calendar.FontShamsiMonth()->setBold(true);
    calendar.setShamsiMonthStyle(1);
    calendar.setstyle(0);
    calendar.setTemplate(QStringLiteral("1"));
    const QDate today = services().clock->today();
    calendar.setMontchChange(QString::number(today.month()));
    calendar.setYearChange(QString::number(today.year()));
    calendar.setMontAlignment(QStringLiteral("1"));
    // Names no file: the calendar shows no logo.
    calendar.setPictop(QStringLiteral("70"));
    calendar.setStartDayOfTheWeek(QStringLiteral("1"));
    calendar.ZOrder(0);
    calendar.Move(100, 200);
    calendar.setBorder(QStringLiteral("1"));
}

// What the calendar's bag leaves out: its logo and month picture, the
// weekday names' font and the days' own colours.
void copyCalendarExtras(tavimo::PCalendar& copy, tavimo::PCalendar& original)
{
    copy.FontWord()->setName(original.FontWord()->Name());
    copy.setPictop(original.Pictop());
    copy.setPicMon(original.PicMon());
    for (const auto& [day, colour] : original.singleDayColours())
        copy.setSingleDayColour(day, colour);
}

} // namespace

void frmMain::applyDefaults(ObjectKind kind, HostControl& element, int index)
{
    const QString n = QString::number(index);
    switch (kind) {
    case ObjectKind::Shape:
        defaultShape(static_cast<tavimo::ZuShape&>(element));
        lblValue.setText(n);
        lblObjectType.setText(QStringLiteral("Shape"));
        break;
    case ObjectKind::Pic: {
        auto& picture = static_cast<tavimo::ZuImage&>(element);
        picture.hide();
        // A missing default picture leaves the object empty, its path kept.
        static_cast<void>(picture.LoadImage_FromFile(defaultPicturePath()));
        setPicAddress(index, defaultPicturePath());
        picture.setBorder(QStringLiteral("1"));
        picture.ZOrder(0);
        lblValue.setText(n);
        lblObjectType.setText(QStringLiteral("Pic"));
        picture.Move(100, 200);
        break;
    }
    case ObjectKind::LabelClassic:
        defaultPlainText(static_cast<tavimo::LabelAngle&>(element), index);
        lblValue.setText(n);
        lblObjectType.setText(QStringLiteral("LabelClassic"));
        break;
    case ObjectKind::Calendar:
        defaultCalendar(static_cast<tavimo::PCalendar&>(element));
        lblObjectType.setText(QStringLiteral("Calendar"));
        break;
    case ObjectKind::Label:
        defaultSpecialText(static_cast<tavimo::Label&>(element), index, txtBackUp);
        lblValue.setText(n);
        lblObjectType.setText(QStringLiteral("Label"));
        break;
    }
}

// A copy equals its source in every persisted property: the source's
// property bag is read into the copy, and what the bag does not hold (the
// size, the picture's path, the special text's stored text) follows.
void frmMain::copyObject(ObjectKind kind, HostControl& copy, int index, int source)
{
    if (HostControl* original = elementOf(kind, source)) {
        PropertyBag persisted;
        original->writeProperties(persisted);
        copy.readProperties(persisted);
        copy.setWidth(original->Width());
        copy.setHeight(original->Height());
        if (kind == ObjectKind::LabelClassic) {
            // A caption equal to the source's own name is not in its bag.
            static_cast<tavimo::LabelAngle&>(copy).setCaption(
                static_cast<tavimo::LabelAngle*>(original)->Caption());
        }
        if (kind == ObjectKind::Label)
            txtBackUp.setText(index, static_cast<tavimo::Label*>(original)->Text());
        if (kind == ObjectKind::Calendar)
            copyCalendarExtras(static_cast<tavimo::PCalendar&>(copy),
                               static_cast<tavimo::PCalendar&>(*original));
    }
    if (kind == ObjectKind::Pic) {
        setPicAddress(index, PicAddress(source));
        static_cast<tavimo::ZuImage&>(copy).setBorder(QStringLiteral("1"));
    }
    copy.Move(float(MoveX), float(MoveY));
    copy.show();
    copy.ZOrder(0);
    if (kind == ObjectKind::LabelClassic) {
        lblValue.setText(QString::number(index));
        lblObjectType.setText(QStringLiteral("LabelClassic"));
        ShowSelectionHandles();
    }
}

} // namespace tavimo
