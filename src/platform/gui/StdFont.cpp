/*
 * Holds one font description that several controls can share and reports each value that changes.
 * The setters compare with value_, store the new value and only then emit changed(), so a slot
 * that reads the font back finds the new value. toQFont() turns the description into a font for
 * drawing.
 */
#include "platform/gui/StdFont.h"

namespace tavimo {

StdFont::StdFont(FontDescription description) : value_(std::move(description)) { }

std::shared_ptr<StdFont> StdFont::create(const FontDescription& description)
{
    return std::make_shared<StdFont>(description);
}

std::shared_ptr<StdFont> StdFont::clone() const { return create(value_); }

// Goes through the single setters, so a listener called for an early value still sees the old
// later ones. A size that setSize() refuses leaves the old size in place.
void StdFont::setDescription(const FontDescription& description)
{
    setName(description.name);
    setSize(vb::Currency{description.sizeUnits});
    setBold(description.bold);
    setItalic(description.italic);
    setUnderline(description.underline);
    setStrikethrough(description.strikethrough);
}

void StdFont::setName(const QString& name)
{
    if (name == value_.name)
        return;
    value_.name = name;
    emit changed(QStringLiteral("Name"));
}

// setSize() copies the scaled integer straight into sizeUnits, which is right only while both
// scales are equal.
static_assert(FontDescription::SizeScale == vb::Currency::Scale);

bool StdFont::setSize(vb::Currency points)
{
    if (points <= vb::Currency{} || points > MaxSize)
        return false;
    if (points.scaled != value_.sizeUnits) {
        value_.sizeUnits = points.scaled;
        emit changed(QStringLiteral("Size"));
    }
    return true;
}

bool StdFont::setSize(double points)
{
    const vb::Converted<vb::Currency> size = vb::toCurrency(points);
    return size && setSize(size.value());
}

void StdFont::setFlag(bool FontDescription::*flag, bool on, const QString& propertyName)
{
    if (value_.*flag == on)
        return;
    value_.*flag = on;
    emit changed(propertyName);
}

void StdFont::setBold(bool on) { setFlag(&FontDescription::bold, on, QStringLiteral("Bold")); }
void StdFont::setItalic(bool on) { setFlag(&FontDescription::italic, on, QStringLiteral("Italic")); }
void StdFont::setUnderline(bool on) { setFlag(&FontDescription::underline, on, QStringLiteral("Underline")); }
void StdFont::setStrikethrough(bool on)
{
    setFlag(&FontDescription::strikethrough, on, QStringLiteral("Strikethrough"));
}

QFont StdFont::toQFont() const { return toQFont(value_); }

QFont StdFont::toQFont(const FontDescription& description)
{
    QFont font(description.name);
    // The constructor stores its description unchecked, so a size of zero or less can arrive here;
    // QFont then keeps its default size.
    if (description.sizeUnits > 0)
        font.setPointSizeF(vb::Currency{description.sizeUnits}.toDouble());
    font.setBold(description.bold);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikethrough);
    return font;
}

} // namespace tavimo
