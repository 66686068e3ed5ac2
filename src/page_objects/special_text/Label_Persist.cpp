// The special text's persisted properties: keys, defaults and the order in
// which they are written and read back. The read defaults differ from the
// creation values for AutoSize, ForeColor, BorderColor, ShadowDepth and
// ShadowStyle: a stored record without such a key gets the read default.
#include "page_objects/special_text/Label.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"

namespace tavimo {

namespace {

// White has all three colour bytes at 255, so it reads the same in either byte order. It is the
// fallback for OutlineColor and GradientBackColorEnd in both the reader and the writer.
constexpr std::uint32_t White = 0xFFFFFF;

// Wraps the plain key for the bag. A value equal to fallback is left out of the record, so
// fallback has to match the default that onReadProperties passes for the same key.
void writeColour(PropertyBag& bag, const char* key, std::uint32_t value, std::uint32_t fallback)
{
    bag.writeProperty(QLatin1String(key), value, fallback);
}

} // namespace

// Fills the fields directly and leaves the font hand-over and the layout to the end, so a load
// lays out once. font_ must already be set, since its description serves as the fallback for a
// stored font.
void Label::onReadProperties(const PropertyBag& bag)
{
    // Without a stored font the current font object stays.
    if (bag.contains(QStringLiteral("Font")))
        font_ = bag.readFont(QStringLiteral("Font"), font_->description());
    text_ = bag.readProperty(QStringLiteral("Text"), QStringLiteral("KAVENORIX")).toString();
    autoSize_ = bag.readBoolean(QStringLiteral("AutoSize"), false);
    wordWrap_ = bag.readBoolean(QStringLiteral("WordWrap"), false);
    tiengViet_ = bag.readBoolean(QStringLiteral("TiengViet"), true);
    backColor_ = bag.readColor(QStringLiteral("BackColor"), ButtonFace);
    foreColor_ = bag.readColor(QStringLiteral("ForeColor"), WindowText);
    borderColor_ = bag.readColor(QStringLiteral("BorderColor"), WindowText);
    borderSize_ = bag.readLong(QStringLiteral("BorderSize"), 1);
    borderStyle_ = bag.readLong(QStringLiteral("BorderStyle"), 0);
    transparent_ = bag.readBoolean(QStringLiteral("Transparent"), true);
    edgeSpace_ = bag.readLong(QStringLiteral("EdgeSpace"), 1);
    outlineColor_ = bag.readColor(QStringLiteral("OutlineColor"), White);
    shadow_ = bag.readBoolean(QStringLiteral("Shadow"), false);
    shadowDepth_ = bag.readInteger(QStringLiteral("ShadowDepth"), 3);
    shadowStyle_ = bag.readLong(QStringLiteral("ShadowStyle"), 3);
    // Must follow the ForeColor read, because a missing key means "same as the text colour". With
    // ForeColor stored as 0x0000FF and no ShadowColorStart, this gives 0x0000FF; read earlier, it
    // would pick up the colour held before the load.
    shadowColorStart_ = bag.readColor(QStringLiteral("ShadowColorStart"), foreColor_);
    shadowColorEnd_ = bag.readColor(QStringLiteral("ShadowColorEnd"), 0);
    alignment_ = bag.readLong(QStringLiteral("Alignment"), 0);
    backColorStyle_ = bag.readLong(QStringLiteral("BackColorStyle"), 0);
    gradientBackColorStyle_ = bag.readLong(QStringLiteral("GradientBackColorStyle"), 0);
    gradientBackColorStart_ = bag.readColor(QStringLiteral("GradientBackColorStart"), 0);
    gradientBackColorEnd_ = bag.readColor(QStringLiteral("GradientBackColorEnd"), White);
    // Done even when the record held no font, so the surface and font_ agree. UpdateLayout comes
    // last because every field above has its loaded value only by then.
    surface().setFont(font_);
    UpdateLayout();
}

// Each fallback here mirrors the reader's default. A BorderSize of 1 is left out and comes back as
// 1; were only the reader's default changed to 2, that record would load as 2.
void Label::onWriteProperties(PropertyBag& bag)
{
    // The font has no default to leave it out for: it is always written.
    bag.writeProperty(QStringLiteral("Font"), QVariant::fromValue(font_->description()));
    bag.writeProperty(QStringLiteral("Text"), text_, QStringLiteral("KAVENORIX"));
    bag.writeProperty(QStringLiteral("AutoSize"), autoSize_, false);
    bag.writeProperty(QStringLiteral("WordWrap"), wordWrap_, false);
    bag.writeProperty(QStringLiteral("TiengViet"), tiengViet_, true);
    writeColour(bag, "BackColor", backColor_, ButtonFace);
    // Compared with the read default, not the creation value, so a label still in its creation
    // colour gets an explicit entry and keeps that colour on reload.
    writeColour(bag, "ForeColor", foreColor_, WindowText);
    writeColour(bag, "BorderColor", borderColor_, WindowText);
    bag.writeProperty(QStringLiteral("BorderSize"), borderSize_, 1);
    bag.writeProperty(QStringLiteral("BorderStyle"), borderStyle_, 0);
    bag.writeProperty(QStringLiteral("Transparent"), transparent_, true);
    bag.writeProperty(QStringLiteral("EdgeSpace"), edgeSpace_, 1);
    writeColour(bag, "OutlineColor", outlineColor_, White);
    bag.writeProperty(QStringLiteral("Shadow"), shadow_, false);
    // The cast gives the value the same type as the fallback 3.
    bag.writeProperty(QStringLiteral("ShadowDepth"), int(shadowDepth_), 3);
    bag.writeProperty(QStringLiteral("ShadowStyle"), shadowStyle_, 3);
    // The fallback is the current text colour, not a constant: a shadow start equal to it is left
    // out, and after a reload it takes whatever ForeColor was read.
    writeColour(bag, "ShadowColorStart", shadowColorStart_, foreColor_);
    writeColour(bag, "ShadowColorEnd", shadowColorEnd_, 0);
    bag.writeProperty(QStringLiteral("Alignment"), alignment_, 0);
    bag.writeProperty(QStringLiteral("BackColorStyle"), backColorStyle_, 0);
    bag.writeProperty(QStringLiteral("GradientBackColorStyle"), gradientBackColorStyle_, 0);
    writeColour(bag, "GradientBackColorStart", gradientBackColorStart_, 0);
    writeColour(bag, "GradientBackColorEnd", gradientBackColorEnd_, White);
}

} // namespace tavimo
