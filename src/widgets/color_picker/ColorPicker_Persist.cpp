// The colour chooser's persisted properties: read back through the setters in
// the order of the bag's table, written with their defaults so that a value
// equal to its default is not stored.
#include "widgets/color_picker/ColorPicker.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"

namespace tavimo {

namespace {

// Colours are 0x00BBGGRR, so this one has red 0x31, green 0x6A and blue 0xC5. It is the default of
// several properties in both the reading and the writing method, which keeps those pairs equal
// when it changes.
constexpr std::uint32_t kArrow = 0xC56A31;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The two list lengths are stored as numbers, their defaults as texts.
std::int32_t readNumber(const PropertyBag& bag, const char* key, const char* fallback)
{
    // The flag tells a stored 0 from text that is no number. A stored "0" gives 0, while "abc" or
    // an empty text fails the conversion and gives the number in fallback, so "10" comes back as
    // 10. The fallback must itself be a whole number, because its own conversion is not checked.
    bool ok = false;
    const std::int32_t value = bag.readProperty(QLatin1String(key), QLatin1String(fallback)).toInt(&ok);
    return ok ? value : QByteArray(fallback).toInt();
}

} // namespace

// Each fallback here has to equal the default given for the same key in onWriteProperties. A value
// equal to its default leaves no entry in the bag, so a fallback changed on one side only would
// turn an unstored value into a different one at the next load.
void ColorPicker::onReadProperties(const PropertyBag& bag)
{
    setAlignment(bag.readInteger("Alignment", 0));
    setAppearanceCombo(bag.readInteger("AppearanceCombo", 1));
    setArrowColor(bag.readColor("ArrowColor", kArrow));
    setAutoCompleteWord(bag.readBoolean("AutoCompleteWord", false));
    setBackColor(bag.readColor("BackColor", kWhite));
    setDisabledColor(bag.readColor("DisabledColor", 0x808080));
    setDisabledPictureUser(readPicture(bag, "DisabledPictureUser"));
    setEnabled(bag.readBoolean("Enabled", true));
    setGradientColor1(bag.readColor("GradientColor1", 0xFF90FF));
    setGradientColor2(bag.readColor("GradientColor2", 0xC0E0FF));
    setFocusPictureUser(readPicture(bag, "FocusPictureUser"));
    // The font goes straight into the field, unlike the properties around it, so nothing a setter
    // might do happens for it here. The ambient font stands in when the bag holds none.
    font_ = bag.readFont(QStringLiteral("Font"), Ambient().font);
    setHighLightBorderColor(bag.readColor("HighLightBorderColor", kArrow));
    setHighLightColorText(bag.readColor("HighLightColorText", kWhite));
    setHighLightPictureUser(readPicture(bag, "HighLightPictureUser"));
    setListColor(bag.readColor("ListColor", kWhite));
    // A missing entry arrives as the text "10" and is converted like a stored one. The writing
    // side gives the same default as the number 10, so both have to change together.
    setMaxListLength(readNumber(bag, "MaxListLength", "10"));
    setMouseIcon(readPicture(bag, "MouseIcon"));
    setMousePointer(bag.readInteger("MousePointer", 0));
    setNormalBorderColor(bag.readColor("NormalBorderColor", 0xDEEDEF));
    setNormalPictureUser(readPicture(bag, "NormalPictureUser"));
    setNumberItemsToShow(readNumber(bag, "NumberItemsToShow", "7"));
    setSelectBorderColor(bag.readColor("SelectBorderColor", kArrow));
    setSelectListBorderColor(bag.readColor("SelectListBorderColor", 0x6B2408));
    setSelectListColor(bag.readColor("SelectListColor", kArrow));
    setStyle(bag.readInteger("Style", 0));
    // The default is the control's ambient display name, not a fixed text. A text equal to that
    // name is left out of the bag and comes back as whatever the display name is at loading time.
    setText(bag.readProperty(QStringLiteral("Text"), Ambient().displayName).toString());
    setXpAppearance(bag.readInteger("XpAppearance", 1));
    setPicture(readPicture(bag, "Picture"));
}

void ColorPicker::onWriteProperties(PropertyBag& bag)
{
    bag.writeProperty(QStringLiteral("Alignment"), alignment_, std::int16_t{0});
    bag.writeProperty(QStringLiteral("AppearanceCombo"), appearanceCombo_, std::int16_t{1});
    bag.writeProperty(QStringLiteral("ArrowColor"), arrowColor_, kArrow);
    bag.writeProperty(QStringLiteral("AutoCompleteWord"), autoCompleteWord_, false);
    bag.writeProperty(QStringLiteral("BackColor"), backColor_, kWhite);
    // The u suffix keeps the default unsigned like kArrow and kWhite; a plain 0x808080 would be an
    // int.
    bag.writeProperty(QStringLiteral("DisabledColor"), disabledColor_, 0x808080u);
    // The key carries the property's name while the field's name is shorter. The key is what has
    // to agree with readPicture above, since it alone links the stored picture to its setter.
    writePicture(bag, "DisabledPictureUser", disabledPicture_);
    bag.writeProperty(QStringLiteral("Enabled"), Enabled(), true);
    writePicture(bag, "FocusPictureUser", focusPicture_);
    // Only the raw pointer is handed over, so font_ keeps its hold on the font. The default is the
    // same ambient font that the reading side falls back to.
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
