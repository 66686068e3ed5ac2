// The colour chooser's life cycle and its properties.
#include "widgets/color_picker/ColorPicker.h"

#include "platform/core/Clock.h"
#include "platform/core/InputCodes.h"
#include "platform/core/Services.h"
#include "platform/gui/StdFont.h"
#include "widgets/color_picker/ColorPickerPanel.h"
#include "widgets/color_picker/ComboColors.h"
#include "widgets/color_picker/ComboEdit.h"
#include "widgets/color_picker/PointerProbe.h"

#include <QDate>

namespace tavimo {

using ComboColors::LightenColor;
using ComboColors::translated;

namespace {

// The design place of the edit field, in pixels (600, 240, 1935 x 195 twips).
constexpr QRect kEditDesign{40, 16, 129, 13};

// Only the name is set; size and styles keep the defaults of FontDescription. The drawing surface
// and the edit field both start from it, so their text matches.
FontDescription surfaceFont()
{
    FontDescription font;
    font.name = QStringLiteral("Tahoma");
    return font;
}

} // namespace

// The views point at string literals, so they stay valid for the whole run. A value outside the
// enum falls through to the last return.
std::string_view ListErrorText(ListError error)
{
    switch (error) {
    case ListError::None:
        return "no error";
    case ListError::IndexOutOfRange:
        return "Subscript out of range";
    }
    return "unknown error";
}

// items_ starts with one slot because items are numbered from 1 and slot 0 is only a filler.
ColorPicker::ColorPicker(QWidget* parent) : HostControl(parent), items_(1)
{
    probe_ = &PointerProbe::desktop();
    surface().setAutoRedraw(true);
    surface().setScaleMode(ControlSurface::ScalePixels);
    surface().setFont(StdFont::create(surfaceFont()));
    font_ = StdFont::create(Ambient().font);

    txtCombo_ = new ComboEdit(this);
    txtCombo_->setGeometry(kEditDesign);
    txtCombo_->setFont(StdFont::toQFont(surfaceFont()));
    txtCombo_->f4Pressed = [this] { pressCombo(InputCodes::LeftButton); };
    txtCombo_->focusLost = [this](Qt::FocusReason reason) { controlLostFocus(reason); };
    // textChanged also fires when the program sets the text, so setText reaches autoComplete just
    // as typing does.
    connect(txtCombo_, &QLineEdit::textChanged, this, [this] { autoComplete(); });
    setFocusProxy(txtCombo_);

    buildPanel();
    // Only the interval is set here; the timer is not started with the chooser.
    pollTimer_.setInterval(PollInterval);
    connect(&pollTimer_, &QTimer::timeout, this, [this] { pollTick(); });
}

ColorPicker::~ColorPicker() = default;

void ColorPicker::onInitProperties()
{
    // The base call sets the flag alone; this class's setEnabled would also repaint twice and
    // report a change.
    QWidget::setEnabled(true);
    selected_ = 0;
    anyPicture_ = false;
    maxListLength_ = 10;
    autoCompleteWord_ = false;
    appearanceCombo_ = 1;
    numberItemsToShow_ = 7;
    style_ = 0;
    setFocusProxy(txtCombo_);
    xpAppearance_ = 1;
    font_ = StdFont::create(Ambient().font);
    items_.assign(1, ComboItem{});
    newIndex_ = 0;
    // Comes last because setText repaints the face, which must find the fields above already
    // reset.
    setText(Ambient().displayName);
}

void ColorPicker::onResize()
{
    // The second paint draws the arrow button where the first recorded it.
    RepaintState();
    RepaintState();
}

void ColorPicker::onShow()
{
    pollTimer_.stop();
    // Without item pictures no room is needed on the left, so the field goes to x = 8 and keeps
    // its y.
    if (!anyPicture_)
        txtCombo_->move(8, txtCombo_->y());
}

// The panel is a window of its own: it goes with the chooser's form.
void ColorPicker::onHide() { hidePanel(); }

void ColorPicker::onTerminate()
{
    // List and count are reset together: with newIndex_ at 0, isItem refuses every index, so the
    // lone filler slot is never read as an item.
    items_.assign(1, ComboItem{});
    newIndex_ = 0;
    pollTimer_.stop();
    hidePanel();
}

void ColorPicker::onAmbientChanged(const QString& /*name*/) { pollTimer_.stop(); }

// With repaint false the face keeps its last drawing until something else paints it, and
// RepaintState is not called to close an open panel.
void ColorPicker::changed(const char* bagKey, bool repaint)
{
    if (repaint)
        RepaintState();
    PropertyChanged(QLatin1String(bagKey));
    update();
}

void ColorPicker::setColorProperty(std::uint32_t& field, std::uint32_t color, const char* bagKey,
                                   bool repaint)
{
    // field refers to the caller's own member, so the new colour is in place before changed()
    // repaints from it.
    field = translated(color);
    changed(bagKey, repaint);
}

void ColorPicker::setPictureProperty(StdPicture& field, const StdPicture& picture, const char* bagKey,
                                     bool repaint)
{
    field = picture;
    changed(bagKey, repaint);
}

// Lightening is done on each call and never stored, so reading DisabledColor and writing it back
// does not make it paler each time.
std::uint32_t ColorPicker::disabledPaintColor() const { return LightenColor(disabledColor_, 94); }

void ColorPicker::setPicture(const StdPicture& picture)
{
    picture_ = picture;
    PropertyChanged(QStringLiteral("Picture"));
}

void ColorPicker::setAlignment(std::int16_t alignment)
{
    alignment_ = alignment;
    changed("Alignment", false);
}

void ColorPicker::setAppearanceCombo(std::int16_t look)
{
    appearanceCombo_ = look <= 0 ? std::int16_t{1} : look;
    changed("AppearanceCombo", true);
}

void ColorPicker::setArrowColor(std::uint32_t color)
{
    setColorProperty(arrowColor_, color, "ArrowColor", true);
}

void ColorPicker::setAutoCompleteWord(bool on)
{
    autoCompleteWord_ = on;
    changed("AutoCompleteWord", false);
}

void ColorPicker::setBackColor(std::uint32_t color)
{
    setColorProperty(backColor_, color, "BackColor", true);
}

void ColorPicker::setDisabledColor(std::uint32_t color)
{
    setColorProperty(disabledColor_, color, "DisabledColor", true);
}

void ColorPicker::setDisabledPictureUser(const StdPicture& picture)
{
    setPictureProperty(disabledPicture_, picture, "DisabledPictureUser", true);
}

void ColorPicker::setEnabled(bool on)
{
    // The flag must change first, since RepaintState picks state 1 or -1 from it. The face is then
    // painted twice for the same reason as in onResize.
    HostControl::setEnabled(on);
    RepaintState();
    RepaintState();
    PropertyChanged(QStringLiteral("Enabled"));
}

void ColorPicker::setFocusPictureUser(const StdPicture& picture)
{
    setPictureProperty(focusPicture_, picture, "FocusPictureUser", false);
}

void ColorPicker::setFont(const StdFont* font)
{
    if (font == nullptr)
        return;
    // The kept object is edited in place rather than replaced, so anyone holding the pointer from
    // Font() sees the new values.
    font_->setName(font->Name());
    font_->setSize(font->Size());
    font_->setBold(font->Bold());
    font_->setItalic(font->Italic());
    font_->setUnderline(font->Underline());
    font_->setStrikethrough(font->Strikethrough());
    applyEditFont(font->Name());
    changed("Font", false);
}

// Takes only the family from the converted description and puts it into the field's current font,
// so the field's size and styles stay as they were.
void ColorPicker::applyEditFont(const QString& name)
{
    QFont font = txtCombo_->font();
    font.setFamily(StdFont::toQFont(FontDescription{name}).family());
    txtCombo_->setFont(font);
}

void ColorPicker::setGradientColor1(std::uint32_t color)
{
    setColorProperty(gradientColor1_, color, "GradientColor1", true);
}

void ColorPicker::setGradientColor2(std::uint32_t color)
{
    setColorProperty(gradientColor2_, color, "GradientColor2", true);
}

void ColorPicker::setHighLightBorderColor(std::uint32_t color)
{
    setColorProperty(highLightBorderColor_, color, "HighLightBorderColor", false);
}

void ColorPicker::setHighLightColorText(std::uint32_t color)
{
    setColorProperty(highLightColorText_, color, "HighLightColorText", false);
}

void ColorPicker::setHighLightPictureUser(const StdPicture& picture)
{
    setPictureProperty(highLightPicture_, picture, "HighLightPictureUser", false);
}

QString ColorPicker::ItemTag(std::int32_t ListIndex) const
{
    // The check comes before the cast: a negative index would turn into a huge unsigned one, and
    // slot 0 would pass as an item.
    return isItem(ListIndex) ? items_[static_cast<std::size_t>(ListIndex)].ItemTag : QString();
}

void ColorPicker::setListColor(std::uint32_t color)
{
    listColor_ = translated(color);
    // The panel gets the translated colour, not the raw argument, so it agrees with what ListColor
    // returns. It must already exist, which the constructor sees to through buildPanel.
    panel_->setBackColor(listColor_);
    changed("ListColor", true);
}

std::int32_t ColorPicker::MaxListLength() const { return maxListLength_ < 0 ? ListCount() : maxListLength_; }

void ColorPicker::setMaxListLength(std::int32_t value)
{
    // One past the last item: with 5 items it is 6, so 1 to 5 are stored as given, while 0 or 6
    // stores 5. An empty list accepts nothing and stores -1, after which MaxListLength follows the
    // item count as items are added.
    const std::int32_t arraySize = newIndex_ > 0 ? ListCount() + 1 : 0;
    maxListLength_ = value > 0 && value < arraySize ? value : ListCount();
    changed("MaxListLength", false);
}

void ColorPicker::setNormalBorderColor(std::uint32_t color)
{
    setColorProperty(normalBorderColor_, color, "NormalBorderColor", true);
}

void ColorPicker::setNormalPictureUser(const StdPicture& picture)
{
    setPictureProperty(normalPicture_, picture, "NormalPictureUser", true);
}

std::int32_t ColorPicker::NumberItemsToShow()
{
    // Reading can write: a stored -1 becomes 7 when MaxListLength is 12, or 5 when it is 5. With
    // an empty list and no set maximum it stays -1, so a later read tries again.
    if (numberItemsToShow_ < 0) {
        const std::int32_t longest = MaxListLength();
        numberItemsToShow_ = longest > 8 ? 7 : longest;
    }
    return numberItemsToShow_;
}

void ColorPicker::setNumberItemsToShow(std::int32_t value)
{
    const std::int32_t longest = MaxListLength();
    // With MaxListLength 10, a value of 5 is stored, but 1 or 10 is refused and 10 - 8 = 2 is
    // stored instead. At 8 or below, a refused value stores the item count, or -1 for an empty
    // list, which NumberItemsToShow resolves when read.
    if (value > 1 && value < longest)
        numberItemsToShow_ = value;
    else
        numberItemsToShow_ = longest > 8 ? longest - 8 : ListCount();
    changed("NumberItemsToShow", false);
}

void ColorPicker::setSelectBorderColor(std::uint32_t color)
{
    setColorProperty(selectBorderColor_, color, "SelectBorderColor", false);
}

void ColorPicker::setSelectListBorderColor(std::uint32_t color)
{
    setColorProperty(selectListBorderColor_, color, "SelectListBorderColor", false);
}

void ColorPicker::setSelectListColor(std::uint32_t color)
{
    setColorProperty(selectListColor_, color, "SelectListColor", false);
}

void ColorPicker::setStyle(std::int16_t style)
{
    style_ = style;
    // The edit field takes the focus while it is shown.
    setFocusProxy(style_ == 1 ? nullptr : txtCombo_);
    changed("Style", true);
}

QString ColorPicker::Text() const { return txtCombo_->text(); }

void ColorPicker::setText(const QString& text)
{
    // If the text differs, textChanged runs autoComplete inside this call, before the repaint. The
    // same text again raises no signal but still repaints and reports.
    txtCombo_->setText(text);
    RepaintState();
    PropertyChanged(QStringLiteral("Text"));
}

void ColorPicker::setXpAppearance(std::int16_t scheme)
{
    xpAppearance_ = scheme;
    RepaintState();
    PropertyChanged(QStringLiteral("XpAppearance"));
}

QString ColorPicker::GetControlVersion() const
{
    // The year comes from the clock service, so a replaced clock changes the result. It is padded
    // to four digits: 987 gives 0987.
    const int year = services().clock->today().year();
    return QStringLiteral("Tavimo colour chooser: swatches, colour dialog and item list, ")
        + QString::number(year).rightJustified(4, QLatin1Char('0')) + QLatin1Char('.');
}

QLineEdit& ColorPicker::editField() { return *txtCombo_; }

void ColorPicker::setPointerProbe(PointerProbe* probe)
{
    // Keeps probe_ from ever being null. The chooser does not delete the probe, so the caller must
    // keep it alive until another is set or the chooser is gone.
    probe_ = probe != nullptr ? probe : &PointerProbe::desktop();
}

} // namespace tavimo
