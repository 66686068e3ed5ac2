// The calendar's life cycle, its property cells, its plain members and its
// fonts.
#include "page_objects/calendar/PCalendar.h"

#include "page_objects/calendar/CalendarPageWindow.h"
#include "page_objects/calendar/CalendarWindows.h"
#include "page_objects/picture/cCrossComm.h"
#include "page_objects/picture/ZuImage.h"
#include "platform/core/vb.h"
#include "platform/gui/StdFont.h"
#include "platform/host/ControlSurface.h"

#include <QPointer>

namespace tavimo {

namespace {

// The colour the holiday column of the design grid shows before the first
// fill.
constexpr std::uint32_t kDesignHolidayColour = 0x0000C0;

// Text that is no number counts as 0, so an empty or unreadable cell acts like one holding "0".
double numberOf(const StateCell& cell) { return vb::toDouble(cell.text()).valueOr(0.0); }

// Gives 0 where the text does not convert to a 16-bit integer.
std::int16_t integerOf(const StateCell& cell) { return vb::toInteger(cell.text()).valueOr(0); }

QString integerText(std::int16_t value) { return QString::number(value); }

} // namespace

// The cells get their starting texts before any handler is attached, so these set nothing off. The
// labels and pictures are made next, and the handlers come after them, because they work on both.
PCalendar::PCalendar(QWidget* parent)
    : HostControl(parent), layer_(this), lblStartDayOfWeek_(QStringLiteral("0")),
      lblStyle_(QStringLiteral("1")), lblMonthNameAlignment_(QStringLiteral("0")),
      ShamsiMonth_(QStringLiteral("0")), fslLeft_(QStringLiteral("1")), fslTop_(QStringLiteral("1")),
      lblTemplate_(QStringLiteral("0")), PicTemplate1_(QStringLiteral("PicTemplate1")),
      PicTemplate2_(QStringLiteral("PicTemplate2")), PicTemplate3_(QStringLiteral("PicTemplate3")),
      lblImgTop_(QStringLiteral("100")), lblBorder_(QStringLiteral("0")), AutoSizeCal_(QStringLiteral("0"))
{
    // The page shows through between the texts; every point of the client
    // area still belongs to the calendar (onHitTest).
    surface().setBackStyle(ControlSurface::Transparent);

    // The labels start with equal font values but are not handed a common font object, which is
    // why the font getters below copy values from one label to the others.
    const FontDescription designFont;
    using Align = TextEngine::Align;
    using Reading = CalendarLabel::Reading;
    for (int i = 0; i < CellCount; ++i) {
        auto& label = dateLabel_[static_cast<std::size_t>(i)];
        label = std::make_unique<CalendarLabel>(layer_, Align::Center, Reading::RightToLeft, designFont);
        label->setText(QStringLiteral("30"));
        // The last of seven columns, cells 6, 13, 20 and so on, takes the holiday colour.
        label->setForeColor(i % 7 == 6 ? kDesignHolidayColour : WindowText);
    }
    for (auto& label : lbl_) {
        label = std::make_unique<CalendarLabel>(layer_, Align::Center, Reading::LeftToRight, designFont);
        label->setForeColor(LabelText);
    }
    lblMonth_ = std::make_unique<CalendarLabel>(layer_, Align::Right, Reading::RightToLeft, designFont);
    lblMonth_->setText(QStringLiteral("N"));
    lblMonth_->setForeColor(LabelText);
    // Agrees with the "0" that ShamsiMonth_ starts with; monthStyleChanged() shows the title
    // later.
    lblMonth_->setVisible(false);
    writeWeekdayNames();

    createPictures();
    layer_.setGeometry(rect());
    // The pictures were created after the layer and would otherwise lie over the texts.
    layer_.raise();

    // Each of the three date parts has this handler, so a date written part by part is worked
    // through with the parts still mixed.
    for (StateCell& cell : lblShamsiDate_)
        cell.setHandler([this] { dateChanged(); });
    lblStartDayOfWeek_.setHandler([this] { startDayChanged(); });
    lblStyle_.setHandler([this] { ArrangeCalendar(); });
    lblMonthNameAlignment_.setHandler([this] { PlaceMonthTitle(); });
    ShamsiMonth_.setHandler([this] { monthStyleChanged(); });
    lblTemplate_.setHandler([this] { RefreshBands(); });
    lblPicTop_.setHandler([this] { imgLogo_->LoadImage_FromFile(lblPicTop_.text()); });
    lblPicMon_.setHandler([this] { imgMonth_->LoadImage_FromFile(lblPicMon_.text()); });
    // Unreadable text gives the full 100 here, whereas ImgTopTrans() reads it as 0.
    lblImgTop_.setHandler([this] { imgLogo_->setOpacity(vb::toLong(lblImgTop_.text()).valueOr(100)); });
    lblBorder_.setHandler([this] { borderChanged(); });
    AutoSizeCal_.setHandler([this] { autoSizeRequested(); });

    // The design grid: the placeholders stand in the weekday-column style
    // until the first layout.
    placeWeekdayColumn();
}

PCalendar::~PCalendar() = default;

// Text that is no number also means a Monday start, since numberOf() turns it into 0.
bool PCalendar::mondayStart() const { return numberOf(lblStartDayOfWeek_) == 0.0; }

// A cell whose text is no number counts as day 0.
int PCalendar::dayOf(const CalendarLabel& label) { return vb::toInteger(label.text()).valueOr(0); }

// --- Change handlers -------------------------------------------------------

void PCalendar::dateChanged()
{
    // The texts must be in place before the layout, which works from label sizes that follow the
    // texts.
    ShowToday();
    ArrangeCalendar();
}

void PCalendar::startDayChanged()
{
    // Filling comes first for the same reason: the layout has to measure the day texts of the new
    // week order.
    FillMonthDays();
    ArrangeCalendar();
}

void PCalendar::monthStyleChanged()
{
    // Any number other than 0 shows the title; "0", empty or unreadable text hides it.
    title().setVisible(numberOf(ShamsiMonth_) != 0.0);
    ArrangeCalendar();
}

// The text itself is compared, not its number, so "01" leaves the frame hidden.
void PCalendar::borderChanged() { layer_.setFrameShown(lblBorder_.text() == QStringLiteral("1")); }

// --- Plain members -----------------------------------------------------------

QString PCalendar::DateShamsi() const
{
    // The parts are joined as they stand, without padding: "1403", "7" and "1" give "1403/7/1".
    return lblShamsiDate_[0].text() + QLatin1Char('/') + lblShamsiDate_[1].text() + QLatin1Char('/')
        + lblShamsiDate_[2].text();
}

QString PCalendar::SHCaption() const { return lblMonth_->text(); }

void PCalendar::setSHCaption(const QString& text)
{
    // The caption has no cell of its own; the title label holds it, and SHCaption() reads it back
    // from there.
    title().setText(text);
    PropertyChanged(QStringLiteral("SHCaption"));
}

void PCalendar::setGhCaption(const QString& text)
{
    // The text is stored and reported; nothing is redrawn by this call.
    ghCaption_ = text;
    PropertyChanged(QStringLiteral("GhCaption"));
}

void PCalendar::setADate(const QString& text)
{
    aDate_ = text;
    PropertyChanged(QStringLiteral("ADate"));
}

void PCalendar::setMousePointer(std::int16_t code)
{
    surface().setMousePointer(code); // an invalid code keeps the pointer
    PropertyChanged(QStringLiteral("MousePointer"));
}

void PCalendar::setMouseIcon(const StdPicture& icon)
{
    // The whole picture is kept here, while the surface gets just its image.
    mouseIcon_ = icon;
    surface().setMouseIcon(icon.image());
    PropertyChanged(QStringLiteral("MouseIcon"));
}

void PCalendar::setOLEDropMode(std::int16_t mode)
{
    oleDropMode_ = mode;
    PropertyChanged(QStringLiteral("OLEDropMode"));
}

bool PCalendar::isMouseOver() const
{
    // A calendar that is disabled or has no link answers false without asking who holds the
    // capture.
    return Enabled() && link_ != nullptr && link_->CapturedControl() == this;
}

std::uint32_t PCalendar::ForeColorShamsi() const { return lblMonth_->foreColor(); }

void PCalendar::setForeColorShamsi(std::uint32_t oleColor)
{
    title().setForeColor(oleColor);
    PropertyChanged(QStringLiteral("ForeColorShamsi"));
}

// Index 1 can speak for all the names because setForeColorWord() gives its separate colour to
// index 6 or 0, so index 1 keeps the common one.
std::uint32_t PCalendar::ForeColorWord() const { return lbl_[1]->foreColor(); }

void PCalendar::setForeColorWord(std::uint32_t oleColor)
{
    for (const int index : {6, 1, 2, 3, 4, 5, 0})
        name(index).setForeColor(oleColor);
    // The loop has just painted over the one name with a colour of its own, so that colour is put
    // back: on index 6 with a Monday start, otherwise on index 0.
    name(mondayStart() ? 6 : 0).setForeColor(foreColorJom_);
    PropertyChanged(QStringLiteral("ForeColorWord"));
}

void PCalendar::setForeColorJomNum(std::uint32_t oleColor)
{
    // Cells already shown are not recoloured by this call.
    foreColorJomNum_ = oleColor;
    PropertyChanged(QStringLiteral("ForeColorJomNum"));
}

QString PCalendar::Pictop() const { return lblPicTop_.text(); }

void PCalendar::setPictop(const QString& path)
{
    // Writing the cell can run its handler, and the calendar may be gone when the write returns.
    // The guard then reads as null, and no member may be touched any more. The other setters with
    // such a guard follow the same rule.
    const QPointer<PCalendar> self(this);
    lblPicTop_.setText(path);
    if (self)
        PropertyChanged(QStringLiteral("Pictop"));
}

QString PCalendar::PicMon() const { return lblPicMon_.text(); }

void PCalendar::setPicMon(const QString& path)
{
    lblPicMon_.setText(path);
    PropertyChanged(QStringLiteral("PicMon"));
}

std::int16_t PCalendar::ImgTopTrans() const { return integerOf(lblImgTop_); }

void PCalendar::setImgTopTrans(std::int16_t percent)
{
    // The cell's handler passes the value on to the logo picture as its opacity.
    lblImgTop_.setText(integerText(percent));
    PropertyChanged(QStringLiteral("ImgTopTrans"));
}

std::int16_t PCalendar::ShamsiMonthStyle() const { return integerOf(ShamsiMonth_); }

void PCalendar::setShamsiMonthStyle(std::int16_t value)
{
    const QPointer<PCalendar> self(this);
    // The handler shows or hides the title and lays the calendar out before the change is
    // reported.
    ShamsiMonth_.setText(integerText(value));
    if (self)
        PropertyChanged(QStringLiteral("ShamsiMonthStyle"));
}

std::int16_t PCalendar::FaselehLeft() const { return integerOf(fslLeft_); }

void PCalendar::setFaselehLeft(std::int16_t pixels)
{
    fslLeft_.setText(integerText(pixels));
    PropertyChanged(QStringLiteral("FaselehLeft"));
}

std::int16_t PCalendar::FaselehTop() const { return integerOf(fslTop_); }

void PCalendar::setFaselehTop(std::int16_t pixels)
{
    fslTop_.setText(integerText(pixels));
    PropertyChanged(QStringLiteral("FaselehTop"));
    // fslTop_ has no handler, so the layout has to be asked for here.
    ArrangeCalendar();
}

std::int16_t PCalendar::style() const { return integerOf(lblStyle_); }

void PCalendar::setstyle(std::int16_t value)
{
    const QPointer<PCalendar> self(this);
    // The layout in the new style comes from the cell's handler, so this setter does not call it.
    lblStyle_.setText(integerText(value));
    if (self)
        PropertyChanged(QStringLiteral("style"));
}

QString PCalendar::MontchChange() const { return lblShamsiDate_[1].text(); }

void PCalendar::setMontchChange(const QString& month)
{
    const QPointer<PCalendar> self(this);
    // The month is the second date part, so this write goes through dateChanged().
    lblShamsiDate_[1].setText(month);
    if (!self)
        return;
    PropertyChanged(QStringLiteral("MontchChange"));
    // The bands come last, once the handler's fill and layout are done.
    RefreshBands();
}

QString PCalendar::YearChange() const { return lblShamsiDate_[0].text(); }

void PCalendar::setYearChange(const QString& year)
{
    const QPointer<PCalendar> self(this);
    // The year is the first date part and takes the same path as the month in setMontchChange().
    lblShamsiDate_[0].setText(year);
    if (!self)
        return;
    PropertyChanged(QStringLiteral("YearChange"));
    RefreshBands();
}

QString PCalendar::AutoSizeCalendar() const { return AutoSizeCal_.text(); }

void PCalendar::setAutoSizeCalendar(const QString& request)
{
    const QPointer<PCalendar> self(this);
    // The handler acts on the request within this write, before the property is reported.
    AutoSizeCal_.setText(request);
    if (self)
        PropertyChanged(QStringLiteral("AutoSizeCalendar"));
}

QString PCalendar::Border() const { return lblBorder_.text(); }

void PCalendar::setBorder(const QString& value)
{
    lblBorder_.setText(value);
    PropertyChanged(QStringLiteral("Border"));
}

QString PCalendar::Template() const { return lblTemplate_.text(); }

void PCalendar::setTemplate(const QString& value)
{
    const QPointer<PCalendar> self(this);
    lblTemplate_.setText(value);
    if (!self)
        return;
    PropertyChanged(QStringLiteral("Template"));
    RefreshBands();
}

QString PCalendar::PictureTemplate1() const { return PicTemplate1_.text(); }

void PCalendar::setPictureTemplate1(const QString& path)
{
    // The three template path cells have no handler, so their setters store and report the path
    // without refreshing the bands.
    PicTemplate1_.setText(path);
    PropertyChanged(QStringLiteral("PictureTemplate1"));
}

QString PCalendar::PictureTemplate2() const { return PicTemplate2_.text(); }

void PCalendar::setPictureTemplate2(const QString& path)
{
    PicTemplate2_.setText(path);
    PropertyChanged(QStringLiteral("PictureTemplate2"));
}

QString PCalendar::PictureTemplate3() const { return PicTemplate3_.text(); }

void PCalendar::setPictureTemplate3(const QString& path)
{
    PicTemplate3_.setText(path);
    PropertyChanged(QStringLiteral("PictureTemplate3"));
}

QString PCalendar::MontAlignment() const { return lblMonthNameAlignment_.text(); }

void PCalendar::setMontAlignment(const QString& value)
{
    // The handler places the month title again and does not ask for a whole layout itself.
    lblMonthNameAlignment_.setText(value);
    PropertyChanged(QStringLiteral("MontAlignment"));
}

QString PCalendar::StartDayOfTheWeek() const { return lblStartDayOfWeek_.text(); }

void PCalendar::setStartDayOfTheWeek(const QString& value)
{
    const QPointer<PCalendar> self(this);
    // The handler refills the days and then lays them out; "0" puts Monday first.
    lblStartDayOfWeek_.setText(value);
    if (self)
        PropertyChanged(QStringLiteral("StartDayOfTheWeek"));
}

// --- Fonts ---------------------------------------------------------------------

void PCalendar::spreadFont(const CalendarLabel& from, int firstCell, int cellEnd, bool weekdays)
{
    // Values are copied, not the object, so each target keeps its own font object and anyone
    // sharing that object sees the change. cellEnd itself is not included.
    for (int i = firstCell; i < cellEnd; ++i)
        cell(i).copyFontFrom(from);
    if (weekdays)
        for (auto& label : lbl_)
            label->copyFontFrom(from);
}

// Reading has an effect: the first cell's font values are spread to the other cells and the
// weekday names before the object is handed out. The object belongs to the first cell, so a later
// change made through it reaches the others when the font is read again.
std::shared_ptr<StdFont> PCalendar::Font()
{
    spreadFont(cell(0), 1, CellCount, true);
    return cell(0).font();
}

void PCalendar::setFont(std::shared_ptr<StdFont> font)
{
    // A null font is neither taken nor reported.
    if (font == nullptr)
        return;
    // The first cell alone takes the object here; Font() and FontShamsi() pass its values on when
    // they are read.
    cell(0).setFont(std::move(font));
    PropertyChanged(QStringLiteral("Font"));
}

std::shared_ptr<StdFont> PCalendar::FontShamsi()
{
    // Starts from the same first cell as Font() but leaves the weekday names as they are.
    spreadFont(cell(0), 1, CellCount, false);
    return cell(0).font();
}

void PCalendar::setFontShamsi(std::shared_ptr<StdFont> font)
{
    if (font == nullptr)
        return;
    // Sets the same label as setFont(), so the two properties share one font and differ in the
    // name they report.
    cell(0).setFont(std::move(font));
    PropertyChanged(QStringLiteral("FontShamsi"));
}

// The title is a single label, so nothing has to be spread and the getter can stay const.
std::shared_ptr<StdFont> PCalendar::FontShamsiMonth() const { return lblMonth_->font(); }

void PCalendar::setFontShamsiMonth(std::shared_ptr<StdFont> font)
{
    if (font == nullptr)
        return;
    title().setFont(std::move(font));
    PropertyChanged(QStringLiteral("FontShamsiMonth"));
    // The title's size follows its font, so the places are worked out again.
    ArrangeCalendar();
}

std::shared_ptr<StdFont> PCalendar::FontWord()
{
    // The first name is the model, and the loop starts at 1 to leave it alone.
    for (int i = 1; i < WeekdayCount; ++i)
        name(i).copyFontFrom(name(0));
    return name(0).font();
}

void PCalendar::setFontWord(std::shared_ptr<StdFont> font)
{
    if (font == nullptr)
        return;
    // The other names take over the new values when FontWord() is read.
    name(0).setFont(std::move(font));
    PropertyChanged(QStringLiteral("FontWord"));
}

} // namespace tavimo
