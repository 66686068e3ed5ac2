/*
 * Turns the text entries of one object in a document section into typed values and font settings.
 * Lookups go through text(), which builds the key and asks the DocumentReader. font() composes six
 * keys and hands each to fontAttribute(), which chooses the setter and leaves the font alone when
 * the entry gives no usable value.
 */
#include "editor/ObjectEntryReader.h"

#include "editor/DocumentFormat.h"
#include "editor/DocumentReader.h"
#include "platform/gui/StdFont.h"

#include <algorithm>

namespace tavimo {

QString ObjectEntryReader::text(QStringView keyWord) const
{
    return reader_.value(section_, DocumentFormat::objectKey(keyWord, index_));
}

float ObjectEntryReader::boundedPosition(float twips)
{
    // Works in both directions: -60000 becomes -56693, and 60000 becomes 56693.
    return std::clamp(twips, -MaxObjectTwips, MaxObjectTwips);
}

// A negative width or height becomes 0.
float ObjectEntryReader::boundedSize(float twips) { return std::clamp(twips, 0.0f, MaxObjectTwips); }

void ObjectEntryReader::fontAttribute(QStringView keyWord, QStringView attribute, StdFont& font) const
{
    // Takes the setter as a member pointer, so the four on/off attributes share boolean()'s rule
    // of skipping text that does not convert.
    const auto flag
        = [&](void (StdFont::*set)(bool)) { boolean(keyWord, [&](bool on) { (font.*set)(on); }); };
    if (attribute == u"Bold") {
        flag(&StdFont::setBold);
    } else if (attribute == u"Italic") {
        flag(&StdFont::setItalic);
    } else if (attribute == u"Underline") {
        flag(&StdFont::setUnderline);
    } else if (attribute == u"Strikethrough") {
        flag(&StdFont::setStrikethrough);
    } else if (attribute == u"Name") {
        if (const QString name = text(keyWord); !name.isEmpty())
            font.setName(name);
    } else if (attribute == u"Size") {
        // A size of 1000 points is applied as 720; text that is no number leaves the size
        // unchanged.
        if (const auto points = vb::toCurrency(text(keyWord)))
            font.setSize(boundedFontSize(points.value()));
    }
}

void ObjectEntryReader::font(FontKeys keys, StdFont& font) const
{
    for (const QStringView attribute :
         {u"Bold", u"Italic", u"Name", u"Size", u"Strikethrough", u"Underline"}) {
        const QString keyWord = keys.prefix.toString() + attribute.toString() + keys.suffix.toString();
        fontAttribute(keyWord, attribute, font);
    }
}

} // namespace tavimo
