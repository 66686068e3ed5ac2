#include "widgets/button/kwbutton.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"

namespace tavimo {
namespace {

const QString CaptionRead = QStringLiteral("kwbutton");
const QString CaptionNotWritten = QStringLiteral("kwbutton1");

std::int32_t readLong(const PropertyBag& bag, const char* key, std::int32_t fallback)
{
    return bag.readProperty(QLatin1String(key), fallback).toInt();
}

std::uint32_t readColour(const PropertyBag& bag, const char* key, std::uint32_t fallback)
{
    return bag.readProperty(QLatin1String(key), fallback).toUInt();
}

bool readBoolean(const PropertyBag& bag, const char* key, bool fallback)
{
    return bag.readProperty(QLatin1String(key), fallback).toBool();
}

StdPicture readPicture(const PropertyBag& bag, const char* key)
{
    const QVariant stored = bag.readProperty(QLatin1String(key));
    return stored.metaType() == QMetaType::fromType<StdPicture>() ? stored.value<StdPicture>() : StdPicture();
}

// None is never stored.
void writePicture(PropertyBag& bag, const char* key, const StdPicture& picture)
{
    bag.writeProperty(QLatin1String(key),
                      picture.Type() == StdPicture::None ? QVariant() : QVariant::fromValue(picture));
}

std::uint32_t buttonFace() { return SystemColors::translate(0x8000000F); }
std::uint32_t buttonText() { return SystemColors::translate(0x80000012); }

} // namespace

void kwbutton::onInitProperties()
{
    buttonStyle_ = 0;
    showFocusRect_ = true;
    HostControl::setEnabled(true);
    caption_ = Ambient().displayName;
    UpdateAccessKey();
    surface().Font()->setName(QStringLiteral("Tahoma"));
    pictureAlign_ = 1;
    useMaskColor_ = false;
    maskColor_ = DefaultMaskColor;
    captionAlign_ = 1;
    ApplyStyleDefaults();
}

void kwbutton::onReadProperties(const PropertyBag& bag)
{
    buttonStyle_ = readLong(bag, "ButtonStyle", 1);
    showFocusRect_ = readBoolean(bag, "ShowFocusRect", false);
    surface().setFont(bag.readFont(QStringLiteral("Font"), Ambient().font));
    watchFont();
    backColor_ = readColour(bag, "BackColor", buttonFace());
    HostControl::setEnabled(readBoolean(bag, "Enabled", true));
    caption_ = bag.readProperty(QStringLiteral("Caption"), CaptionRead).toString();
    value_ = readBoolean(bag, "Value", false);
    surface().setMousePointer(static_cast<std::int16_t>(readLong(bag, "MousePointer", 0)));
    handPointer_ = readBoolean(bag, "HandPointer", false);
    mouseIcon_ = readPicture(bag, "MouseIcon");
    surface().setMouseIcon(mouseIcon_.image());
    picture_ = readPicture(bag, "Picture");
    pictureHover_ = readPicture(bag, "PictureHover");
    pictureSize_ = readLong(bag, "PictureSize", 0);
    maskColor_ = readColour(bag, "MaskColor", DefaultMaskColor);
    useMaskColor_ = readBoolean(bag, "UseMaskCOlor", false);
    checkBoxMode_ = readBoolean(bag, "CheckBoxMode", false);
    pictureAlign_ = readLong(bag, "PictureAlign", 1);
    captionAlign_ = readLong(bag, "CaptionAlign", 1);
    foreColor_ = readColour(bag, "ForeColor", buttonText());
    surface().setForeColor(foreColor_);
    UpdateAccessKey();

    // The run-mode start: the hand is only ever shown when asked for here.
    handCursorLoaded_ = handPointer_;
    parentActive_ = isActiveWindow();
    isDefault_ = Ambient().displayAsDefault;
    resizeStep();
}

void kwbutton::onWriteProperties(PropertyBag& bag)
{
    bag.writeProperty(QStringLiteral("ButtonStyle"), buttonStyle_, 1);
    bag.writeProperty(QStringLiteral("ShowFocusRect"), showFocusRect_, false);
    bag.writeProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.writeFont(QStringLiteral("Font"), surface().Font().get(), Ambient().font);
    bag.writeProperty(QStringLiteral("BackColor"), backColor_, buttonFace());
    bag.writeProperty(QStringLiteral("Caption"), caption_, CaptionNotWritten);
    bag.writeProperty(QStringLiteral("ForeColor"), foreColor_, buttonText());
    bag.writeProperty(QStringLiteral("CheckBoxMode"), checkBoxMode_, false);
    bag.writeProperty(QStringLiteral("Value"), value_, false);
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
