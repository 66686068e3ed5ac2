// The special text's persisted properties: keys, defaults and the order in
// which they are written and read back. The read defaults differ from the
// creation values for AutoSize, ForeColor, BorderColor, ShadowDepth and
// ShadowStyle: a stored record without such a key gets the read default.
#include "page_objects/special_text/Label.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"

#include <limits>

namespace tavimo {

namespace {

constexpr std::uint32_t White = 0xFFFFFF;

// A stored value that is not a number of the key's type reads as the
// default, so a damaged record cannot carry a value no setter would give.
std::int32_t readLong(const PropertyBag& bag, const char* key, std::int32_t fallback)
{
    bool ok = false;
    const qlonglong value = bag.readProperty(QLatin1String(key), fallback).toLongLong(&ok);
    if (!ok || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(value);
}

std::int16_t readInteger(const PropertyBag& bag, const char* key, std::int16_t fallback)
{
    const std::int32_t value = readLong(bag, key, fallback);
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return fallback;
    return static_cast<std::int16_t>(value);
}

// Colours are stored as their 32-bit pattern; either sign reads back.
std::uint32_t readColour(const PropertyBag& bag, const char* key, std::uint32_t fallback)
{
    bool ok = false;
    const qlonglong value = bag.readProperty(QLatin1String(key), fallback).toLongLong(&ok);
    if (!ok || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::uint32_t>::max())
        return fallback;
    return static_cast<std::uint32_t>(value);
}

bool readBoolean(const PropertyBag& bag, const char* key, bool fallback)
{
    const QVariant value = bag.readProperty(QLatin1String(key), fallback);
    return value.canConvert<bool>() ? value.toBool() : fallback;
}

void writeColour(PropertyBag& bag, const char* key, std::uint32_t value, std::uint32_t fallback)
{
    bag.writeProperty(QLatin1String(key), value, fallback);
}

} // namespace

void Label::onReadProperties(const PropertyBag& bag)
{
    // Without a stored font the current font object stays.
    if (bag.contains(QStringLiteral("Font")))
        font_ = bag.readFont(QStringLiteral("Font"), font_->description());
    text_ = bag.readProperty(QStringLiteral("Text"), QStringLiteral("KAVENORIX")).toString();
    autoSize_ = readBoolean(bag, "AutoSize", false);
    wordWrap_ = readBoolean(bag, "WordWrap", false);
    tiengViet_ = readBoolean(bag, "TiengViet", true);
    backColor_ = readColour(bag, "BackColor", ButtonFace);
    foreColor_ = readColour(bag, "ForeColor", WindowText);
    borderColor_ = readColour(bag, "BorderColor", WindowText);
    borderSize_ = readLong(bag, "BorderSize", 1);
    borderStyle_ = readLong(bag, "BorderStyle", 0);
    transparent_ = readBoolean(bag, "Transparent", true);
    edgeSpace_ = readLong(bag, "EdgeSpace", 1);
    outlineColor_ = readColour(bag, "OutlineColor", White);
    shadow_ = readBoolean(bag, "Shadow", false);
    shadowDepth_ = readInteger(bag, "ShadowDepth", 3);
    shadowStyle_ = readLong(bag, "ShadowStyle", 3);
    shadowColorStart_ = readColour(bag, "ShadowColorStart", foreColor_);
    shadowColorEnd_ = readColour(bag, "ShadowColorEnd", 0);
    alignment_ = readLong(bag, "Alignment", 0);
    backColorStyle_ = readLong(bag, "BackColorStyle", 0);
    gradientBackColorStyle_ = readLong(bag, "GradientBackColorStyle", 0);
    gradientBackColorStart_ = readColour(bag, "GradientBackColorStart", 0);
    gradientBackColorEnd_ = readColour(bag, "GradientBackColorEnd", White);
    surface().setFont(font_);
    UpdateLayout();
}

void Label::onWriteProperties(PropertyBag& bag)
{
    // The font has no default to leave it out for: it is always written.
    bag.writeProperty(QStringLiteral("Font"), QVariant::fromValue(font_->description()));
    bag.writeProperty(QStringLiteral("Text"), text_, QStringLiteral("KAVENORIX"));
    bag.writeProperty(QStringLiteral("AutoSize"), autoSize_, false);
    bag.writeProperty(QStringLiteral("WordWrap"), wordWrap_, false);
    bag.writeProperty(QStringLiteral("TiengViet"), tiengViet_, true);
    writeColour(bag, "BackColor", backColor_, ButtonFace);
    writeColour(bag, "ForeColor", foreColor_, WindowText);
    writeColour(bag, "BorderColor", borderColor_, WindowText);
    bag.writeProperty(QStringLiteral("BorderSize"), borderSize_, 1);
    bag.writeProperty(QStringLiteral("BorderStyle"), borderStyle_, 0);
    bag.writeProperty(QStringLiteral("Transparent"), transparent_, true);
    bag.writeProperty(QStringLiteral("EdgeSpace"), edgeSpace_, 1);
    writeColour(bag, "OutlineColor", outlineColor_, White);
    bag.writeProperty(QStringLiteral("Shadow"), shadow_, false);
    bag.writeProperty(QStringLiteral("ShadowDepth"), int(shadowDepth_), 3);
    bag.writeProperty(QStringLiteral("ShadowStyle"), shadowStyle_, 3);
    writeColour(bag, "ShadowColorStart", shadowColorStart_, foreColor_);
    writeColour(bag, "ShadowColorEnd", shadowColorEnd_, 0);
    bag.writeProperty(QStringLiteral("Alignment"), alignment_, 0);
    bag.writeProperty(QStringLiteral("BackColorStyle"), backColorStyle_, 0);
    bag.writeProperty(QStringLiteral("GradientBackColorStyle"), gradientBackColorStyle_, 0);
    writeColour(bag, "GradientBackColorStart", gradientBackColorStart_, 0);
    writeColour(bag, "GradientBackColorEnd", gradientBackColorEnd_, White);
}

} // namespace tavimo
