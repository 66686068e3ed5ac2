/*
 * Gives the button its property values, either fresh for a newly placed one or from a property
 * bag, and stores them again. The fields are set directly instead of through the button's own
 * setters, and reading ends with resizeStep, which shows the finished state. Hover, press and
 * focus are run-time state and are not stored.
 */
#include "widgets/button/kwbutton.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"

namespace tavimo {
namespace {

const QString CaptionRead = QStringLiteral("kwbutton");
const QString CaptionNotWritten = QStringLiteral("kwbutton1");

// The default colours are looked up at each call, so reading and writing compare with the system
// colours of that moment; the button then holds a resolved colour, not the system index.
std::uint32_t buttonFace() { return SystemColors::translate(0x8000000F); }
std::uint32_t buttonText() { return SystemColors::translate(0x80000012); }

} // namespace

void kwbutton::onInitProperties()
{
    buttonStyle_ = 0;
    showFocusRect_ = true;
    // The base is named because the button's own setEnabled hides it and would be called instead.
    HostControl::setEnabled(true);
    caption_ = Ambient().displayName;
    UpdateAccessKey();
    surface().Font()->setName(QStringLiteral("Tahoma"));
    pictureAlign_ = 1;
    useMaskColor_ = false;
    maskColor_ = DefaultMaskColor;
    captionAlign_ = 1;
    // The style's colours and focus rectangle default depend on buttonStyle_, so this follows it.
    // onReadProperties has no such call, as it would replace the stored colours.
    ApplyStyleDefaults();
}

void kwbutton::onReadProperties(const PropertyBag& bag)
{
    buttonStyle_ = bag.readLong("ButtonStyle", 1);
    showFocusRect_ = bag.readBoolean("ShowFocusRect", false);
    surface().setFont(bag.readFont(QStringLiteral("Font"), Ambient().font));
    // Has to follow setFont, so that the font object now in the surface is the one being watched.
    watchFont();
    backColor_ = bag.readColor("BackColor", buttonFace());
    HostControl::setEnabled(bag.readBoolean("Enabled", true));
    caption_ = bag.readProperty(QStringLiteral("Caption"), CaptionRead).toString();
    // Taken as stored, before CheckBoxMode is known; DrawButton tests both flags, so a True
    // without toggle mode does not show.
    value_ = bag.readBoolean("Value", false);
    surface().setMousePointer(static_cast<std::int16_t>(bag.readLong("MousePointer", 0)));
    handPointer_ = bag.readBoolean("HandPointer", false);
    mouseIcon_ = readPicture(bag, "MouseIcon");
    surface().setMouseIcon(mouseIcon_.image());
    picture_ = readPicture(bag, "Picture");
    pictureHover_ = readPicture(bag, "PictureHover");
    pictureSize_ = bag.readLong("PictureSize", 0);
    maskColor_ = bag.readColor("MaskColor", DefaultMaskColor);
    useMaskColor_ = bag.readBoolean("UseMaskCOlor", false);
    checkBoxMode_ = bag.readBoolean("CheckBoxMode", false);
    pictureAlign_ = bag.readLong("PictureAlign", 1);
    captionAlign_ = bag.readLong("CaptionAlign", 1);
    foreColor_ = bag.readColor("ForeColor", buttonText());
    surface().setForeColor(foreColor_);
    UpdateAccessKey();

    // The run-mode start: the hand is only ever shown when asked for here.
    handCursorLoaded_ = handPointer_;
    parentActive_ = isActiveWindow();
    isDefault_ = Ambient().displayAsDefault;
    // Comes last because the region needs the style, and the drawing needs the access key,
    // activation and default flag set above.
    resizeStep();
}

void kwbutton::onWriteProperties(PropertyBag& bag)
{
    // The last argument is the default, which is left out of the bag. A style 1 button stores no
    // ButtonStyle and gets 1 back from onReadProperties, so the two defaults must change together.
    bag.writeProperty(QStringLiteral("ButtonStyle"), buttonStyle_, 1);
    bag.writeProperty(QStringLiteral("ShowFocusRect"), showFocusRect_, false);
    bag.writeProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.writeFont(QStringLiteral("Font"), surface().Font().get(), Ambient().font);
    bag.writeProperty(QStringLiteral("BackColor"), backColor_, buttonFace());
    bag.writeProperty(QStringLiteral("Caption"), caption_, CaptionNotWritten);
    bag.writeProperty(QStringLiteral("ForeColor"), foreColor_, buttonText());
    bag.writeProperty(QStringLiteral("CheckBoxMode"), checkBoxMode_, false);
    bag.writeProperty(QStringLiteral("Value"), value_, false);
    // The surface holds the pointer code; the button has no field of its own for it.
    bag.writeProperty(QStringLiteral("MousePointer"), static_cast<std::int32_t>(surface().MousePointer()), 0);
    bag.writeProperty(QStringLiteral("HandPointer"), handPointer_, false);
    writePicture(bag, "MouseIcon", mouseIcon_);
    writePicture(bag, "Picture", picture_);
    writePicture(bag, "PictureHover", pictureHover_);
    bag.writeProperty(QStringLiteral("PictureAlign"), pictureAlign_, 1);
    bag.writeProperty(QStringLiteral("pictureSize"), pictureSize_, 0);
    bag.writeProperty(QStringLiteral("UseMaskCOlor"), useMaskColor_, false);
    bag.writeProperty(QStringLiteral("MaskColor"), maskColor_, DefaultMaskColor);
    bag.writeProperty(QStringLiteral("CaptionAlign"), captionAlign_, 1);
}

} // namespace tavimo
