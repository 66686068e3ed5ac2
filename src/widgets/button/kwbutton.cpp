/*
 * Holds the button's properties and keeps its drawing, window region, access key and listeners in
 * step with them. A setter typically stores the value, redraws through DrawButton() and then
 * reports the property by name, so listeners find the new state in place. Changes that also touch
 * size or region go through resizeStep(), which enforces the minimum size before it shapes and
 * draws. The font is an object shared with the surface, so its own changes are watched by a
 * connection that has to be renewed when the object is replaced.
 */
#include "widgets/button/kwbutton.h"

#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "widgets/button/ButtonStyles.h"

namespace tavimo {

kwbutton::kwbutton(QWidget* parent)
    : HostControl(parent), backColor_(SystemColors::translate(0x8000000F)),
      foreColor_(SystemColors::translate(0x80000012))
{
    surface().setAutoRedraw(true);
    // A focused button takes Enter itself, before the window's default button.
    setDefaultCancel(true);
    // The constructor has to connect the surface's initial font itself, as setFont() may never be
    // called.
    watchFont();
    UpdateAccessKey();
}

// The font object is shared and may outlive the button. Disconnecting here stops its signal before
// the members that the handler uses are destroyed.
kwbutton::~kwbutton() { QObject::disconnect(fontConnection_); }

void kwbutton::About()
{
    // Without a message box service the call does nothing.
    MessageBoxService* box = services().messageBox;
    if (box == nullptr)
        return;
    box->show({MessageIcon::Information, MessageButtons::Ok, DefaultButton::First, QStringLiteral("About"),
               QStringLiteral("kwbutton\r\nThe multistyle button of Tavimo: dialog, toolbar and toggle "
                              "buttons in sixteen styles.")});
}

void kwbutton::setBackColor(std::uint32_t oleColor)
{
    backColor_ = oleColor;
    DrawButton();
    PropertyChanged(QStringLiteral("BackColor"));
}

void kwbutton::setButtonStyle(std::int32_t style)
{
    buttonStyle_ = style;
    // The style's defaults overwrite the colours and focus setting held so far, so custom ones
    // have to be set after the style. The region and the drawing follow, once these values are in
    // place.
    ApplyStyleDefaults();
    ApplyButtonRegion();
    DrawButton();
    PropertyChanged(QStringLiteral("ButtonStyle"));
}

void kwbutton::setCaption(const QString& caption)
{
    caption_ = caption;
    // The access key is derived from caption_, so this has to follow the assignment.
    UpdateAccessKey();
    DrawButton();
    PropertyChanged(QStringLiteral("Caption"));
}

void kwbutton::setCaptionAlign(std::int32_t align)
{
    captionAlign_ = align;
    DrawButton();
    PropertyChanged(QStringLiteral("CaptionAlign"));
}

void kwbutton::setCheckBoxMode(bool on)
{
    checkBoxMode_ = on;
    // Leaving the mode also ends a pressed look; Value is reported along with the mode for that
    // reason.
    if (!on)
        state_ = StateNormal;
    DrawButton();
    PropertyChanged(QStringLiteral("Value"));
    PropertyChanged(QStringLiteral("CheckBoxMode"));
}

void kwbutton::setEnabled(bool on)
{
    // The base class comes first, so the redraw happens after the enabled state has changed.
    HostControl::setEnabled(on);
    DrawButton();
    PropertyChanged(QStringLiteral("Enabled"));
}

const std::shared_ptr<StdFont>& kwbutton::Font() const { return surface().Font(); }

void kwbutton::setFont(std::shared_ptr<StdFont> font)
{
    surface().setFont(std::move(font));
    // The connection still belongs to the previous font object; watchFont() reads the surface's
    // font, so the surface must have the new one by now.
    watchFont();
    DrawButton();
    PropertyChanged(QStringLiteral("Font"));
    mFont_FontChanged(QString());
}

void kwbutton::watchFont()
{
    // Without this a replaced font would go on redrawing the button. On the first call the
    // connection is empty and disconnecting it has no effect.
    QObject::disconnect(fontConnection_);
    fontConnection_ = QObject::connect(surface().Font().get(), &StdFont::changed, this,
                                       [this](const QString& name) { mFont_FontChanged(name); });
}

void kwbutton::mFont_FontChanged(const QString& /*propertyName*/)
{
    // The surface follows its font object by itself; the drawing does not.
    DrawButton();
    PropertyChanged(QStringLiteral("Font"));
}

void kwbutton::setForeColor(std::uint32_t oleColor)
{
    foreColor_ = oleColor;
    surface().setForeColor(oleColor);
    // Redraws too, after the size check and the region.
    resizeStep();
    PropertyChanged(QStringLiteral("ForeColor"));
}

void kwbutton::setHandPointer(bool on)
{
    handPointer_ = on;
    if (!on)
        surface().setMousePointer(surface().MousePointer()); // back to the surface's pointer
    PropertyChanged(QStringLiteral("HandPointer"));
}

void kwbutton::setMaskColor(std::uint32_t oleColor)
{
    maskColor_ = oleColor;
    DrawButton();
    PropertyChanged(QStringLiteral("MaskColor"));
}

void kwbutton::setMouseIcon(const StdPicture& icon)
{
    mouseIcon_ = icon;
    surface().setMouseIcon(icon.image());
    // An icon switches the surface to the custom pointer and an empty one resets it to 0, so
    // either way an earlier MousePointer is replaced.
    surface().setMousePointer(icon.Type() != StdPicture::None ? ControlSurface::CustomPointer : 0);
    PropertyChanged(QStringLiteral("MouseIcon"));
}

std::int16_t kwbutton::MousePointer() const { return surface().MousePointer(); }

void kwbutton::setMousePointer(std::int16_t code)
{
    surface().setMousePointer(code);
    PropertyChanged(QStringLiteral("MousePointer"));
}

void kwbutton::setPicture(const StdPicture& picture)
{
    picture_ = picture;
    // Tested after the assignment, so this is the path for a picture just removed.
    if (!hasPicture()) {
        resizeStep();
        return;
    }
    DrawButton();
    PropertyChanged(QStringLiteral("Picture"));
}

void kwbutton::setPictureAlign(std::int32_t align)
{
    pictureAlign_ = align;
    if (hasPicture())
        DrawButton();
    PropertyChanged(QStringLiteral("PictureAlign"));
}

void kwbutton::setPictureSize(std::int32_t size)
{
    pictureSize_ = size;
    DrawButton();
    PropertyChanged(QStringLiteral("PictureSize"));
}

void kwbutton::setPictureHover(const StdPicture& picture)
{
    // A hover picture set while there is no normal one serves as both. The test has to come before
    // pictureHover_ is stored and looks at the normal picture only.
    if (!hasPicture()) {
        picture_ = picture;
        PropertyChanged(QStringLiteral("Picture"));
    }
    pictureHover_ = picture;
    if (picture.Type() == StdPicture::None) {
        resizeStep();
        return;
    }
    DrawButton();
    PropertyChanged(QStringLiteral("PictureHover"));
}

void kwbutton::setShowFocusRect(bool on)
{
    showFocusRect_ = on;
    PropertyChanged(QStringLiteral("ShowFocusRect"));
}

void kwbutton::setUseMaskColor(bool on)
{
    useMaskColor_ = on;
    if (hasPicture())
        DrawButton();
    PropertyChanged(QStringLiteral("UseMaskColor"));
}

void kwbutton::setValue(bool on)
{
    if (checkBoxMode_) {
        value_ = on;
        if (!on)
            state_ = StateNormal;
        DrawButton();
        PropertyChanged(QStringLiteral("Value"));
        return;
    }
    // Outside check-box mode the argument is not used: the button returns to its normal state and
    // value_ stays as it was.
    state_ = StateNormal;
    DrawButton();
}

// Writes the fields directly rather than through the setters, so a style change causes one redraw
// by the caller instead of one for each value. A style without a back colour keeps the current
// one.
void kwbutton::ApplyStyleDefaults()
{
    const ButtonStyles::Traits traits = ButtonStyles::traitsOf(buttonStyle_);
    if (traits.backColor)
        backColor_ = *traits.backColor;
    foreColor_ = traits.foreColor;
    showFocusRect_ = traits.showFocusRect;
}

// Finds the letter after a single ampersand, in lower case: "&Open" gives "o". A doubled ampersand
// stands for the character itself, so "A && &B" skips the pair and gives "b". A caption without a
// marked letter, or with the ampersand at its very end, clears the key.
void kwbutton::UpdateAccessKey()
{
    accessKey_.clear();
    const auto keyAt = [&](qsizetype i) { accessKey_ = caption_.mid(i, 1).toLower(); };
    const QChar amp = QLatin1Char('&');
    if (caption_.size() >= 2) {
        const qsizetype p = caption_.indexOf(amp);
        if (p >= 0 && p + 1 < caption_.size()) {
            if (caption_.at(p + 1) != amp) {
                keyAt(p + 1);
            } else {
                // Only the group after the first doubled pair is looked at.
                const qsizetype q = caption_.indexOf(amp, p + 2);
                if (q >= 0 && q + 1 < caption_.size() && caption_.at(q + 1) != amp)
                    keyAt(q + 1);
            }
        }
    }
    // Also called with an empty key, so that the key of an earlier caption does not stay active.
    setAccessKeys(accessKey_);
}

void kwbutton::resizeStep()
{
    // setWidth() and setHeight() can lead back here through onResize(). The flag makes such a
    // nested call return at once, and the outer one shapes and draws a single time with both sides
    // corrected.
    if (inResizeStep_)
        return;
    inResizeStep_ = true;
    if (Width() < MinimumTwips)
        setWidth(MinimumTwips);
    if (Height() < MinimumTwips)
        setHeight(MinimumTwips);
    inResizeStep_ = false;
    ApplyButtonRegion();
    DrawButton();
}

void kwbutton::onResize() { resizeStep(); }

} // namespace tavimo
