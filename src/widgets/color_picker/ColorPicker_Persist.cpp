// The colour chooser's persisted properties: read back through the setters in
// the order of the bag's table, written with their defaults so that a value
// equal to its default is not stored.
#include "widgets/color_picker/ColorPicker.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"

namespace tavimo {

namespace {

constexpr std::uint32_t kArrow = 0xC56A31;
constexpr std::uint32_t kWhite = 0xFFFFFF;

std::int16_t readInteger(const PropertyBag& bag, const char* key, int fallback)
{
    return static_cast<std::int16_t>(bag.readProperty(QLatin1String(key), fallback).toInt());
}

std::uint32_t readColor(const PropertyBag& bag, const char* key, std::uint32_t fallback)
{
    return bag.readProperty(QLatin1String(key), fallback).toUInt();
}

bool readBoolean(const PropertyBag& bag, const char* key, bool fallback)
{
    return bag.readProperty(QLatin1String(key), fallback).toBool();
}

// The two list lengths are stored as numbers, their defaults as texts.
std::int32_t readNumber(const PropertyBag& bag, const char* key, const char* fallback)
{
    bool ok = false;
    const std::int32_t value = bag.readProperty(QLatin1String(key), QLatin1String(fallback)).toInt(&ok);
    return ok ? value : QByteArray(fallback).toInt();
}

// Pictures are stored as picture objects; none is never stored.
StdPicture readPicture(const PropertyBag& bag, const char* key)
{
    const QVariant stored = bag.readProperty(QLatin1String(key));
    return stored.metaType() == QMetaType::fromType<StdPicture>() ? stored.value<StdPicture>() : StdPicture();
}

void writePicture(PropertyBag& bag, const char* key, const StdPicture& picture)
{
    bag.writeProperty(QLatin1String(key),
                      picture.Type() == StdPicture::None ? QVariant() : QVariant::fromValue(picture));
}

} // namespace

void ColorPicker::onReadProperties(const PropertyBag& bag)
{
    setAlignment(readInteger(bag, "Alignment", 0));
    setAppearanceCombo(readInteger(bag, "AppearanceCombo", 1));
    setArrowColor(readColor(bag, "ArrowColor", kArrow));
    setAutoCompleteWord(readBoolean(bag, "AutoCompleteWord", false));
    setBackColor(readColor(bag, "BackColor", kWhite));
    setDisabledColor(readColor(bag, "DisabledColor", 0x808080));
    setDisabledPictureUser(readPicture(bag, "DisabledPictureUser"));
    setEnabled(readBoolean(bag, "Enabled", true));
    setGradientColor1(readColor(bag, "GradientColor1", 0xFF90FF));
    setGradientColor2(readColor(bag, "GradientColor2", 0xC0E0FF));
    setFocusPictureUser(readPicture(bag, "FocusPictureUser"));
    font_ = bag.readFont(QStringLiteral("Font"), Ambient().font);
    setHighLightBorderColor(readColor(bag, "HighLightBorderColor", kArrow));
    setHighLightColorText(readColor(bag, "HighLightColorText", kWhite));
    setHighLightPictureUser(readPicture(bag, "HighLightPictureUser"));
    setListColor(readColor(bag, "ListColor", kWhite));
    setMaxListLength(readNumber(bag, "MaxListLength", "10"));
    setMouseIcon(readPicture(bag, "MouseIcon"));
    setMousePointer(readInteger(bag, "MousePointer", 0));
    setNormalBorderColor(readColor(bag, "NormalBorderColor", 0xDEEDEF));
    setNormalPictureUser(readPicture(bag, "NormalPictureUser"));
    setNumberItemsToShow(readNumber(bag, "NumberItemsToShow", "7"));
    setSelectBorderColor(readColor(bag, "SelectBorderColor", kArrow));
    setSelectListBorderColor(readColor(bag, "SelectListBorderColor", 0x6B2408));
    setSelectListColor(readColor(bag, "SelectListColor", kArrow));
    setStyle(readInteger(bag, "Style", 0));
    setText(bag.readProperty(QStringLiteral("Text"), Ambient().displayName).toString());
    setXpAppearance(readInteger(bag, "XpAppearance", 1));
    setPicture(readPicture(bag, "Picture"));
}

void ColorPicker::onWriteProperties(PropertyBag& bag)
{
    bag.writeProperty(QStringLiteral("Alignment"), alignment_, std::int16_t{0});
    bag.writeProperty(QStringLiteral("AppearanceCombo"), appearanceCombo_, std::int16_t{1});
    bag.writeProperty(QStringLiteral("ArrowColor"), arrowColor_, kArrow);
    bag.writeProperty(QStringLiteral("AutoCompleteWord"), autoCompleteWord_, false);
    bag.writeProperty(QStringLiteral("BackColor"), backColor_, kWhite);
    bag.writeProperty(QStringLiteral("DisabledColor"), disabledColor_, 0x808080u);
    writePicture(bag, "DisabledPictureUser", disabledPicture_);
    bag.writeProperty(QStringLiteral("Enabled"), Enabled(), true);
    writePicture(bag, "FocusPictureUser", focusPicture_);
    bag.writeFont(QStringLiteral("Font"), font_.get(), Ambient().font);
    bag.writeProperty(QStringLiteral("GradientColor1"), gradientColor1_, 0xFF90FFu);
    bag.writeProperty(QStringLiteral("GradientColor2"), gradientColor2_, 0xC0E0FFu);
    bag.writeProperty(QStringLiteral("HighLightBorderColor"), highLightBorderColor_, kArrow);
    bag.writeProperty(QStringLiteral("HighLightColorText"), highLightColorText_, kWhite);
    writePicture(bag, "HighLightPictureUser", highLightPicture_);
    bag.writeProperty(QStringLiteral("ListColor"), listColor_, kWhite);
    bag.writeProperty(QStringLiteral("MaxListLength"), maxListLength_, 10);
    writePicture(bag, "MouseIcon", mouseIcon_);
    bag.writeProperty(QStringLiteral("MousePointer"), mousePointer_, std::int16_t{0});
    bag.writeProperty(QStringLiteral("NormalBorderColor"), normalBorderColor_, 0xDEEDEFu);
    writePicture(bag, "NormalPictureUser", normalPicture_);
    bag.writeProperty(QStringLiteral("NumberItemsToShow"), numberItemsToShow_, 7);
    bag.writeProperty(QStringLiteral("SelectBorderColor"), selectBorderColor_, kArrow);
    bag.writeProperty(QStringLiteral("SelectListBorderColor"), selectListBorderColor_, 0x6B2408u);
    bag.writeProperty(QStringLiteral("SelectListColor"), selectListColor_, kArrow);
    bag.writeProperty(QStringLiteral("Style"), style_, std::int16_t{0});
    bag.writeProperty(QStringLiteral("Text"), Text(), Ambient().displayName);
    bag.writeProperty(QStringLiteral("XpAppearance"), xpAppearance_, std::int16_t{1});
    writePicture(bag, "Picture", picture_);
}

} // namespace tavimo
