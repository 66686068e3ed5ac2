#pragma once

#include "platform/core/vb.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>

namespace tavimo {

class DocumentReader;
class StdFont;

// Reads the entries of one object (index n) of one section and applies them
// to its properties, as the object readers do: each call converts its value
// and hands it on only when it converts (a missing key reads as "", which no
// number or Boolean takes), so a property that gets no value stays as the new
// element has it. Texts are handed on as they are, also "".
//
// Positions and sizes from a document are held within MaxObjectTwips, so
// that no file can ask for a control larger than any page could show.
class ObjectEntryReader {
public:
    // Twice the largest paper side (50 cm).
    static constexpr float MaxObjectTwips = 56693.0f;
    // Ten inches, about half the largest paper side. The text controls size
    // themselves to their text, and larger letters would ask them for
    // surfaces of hundreds of megabytes.
    static constexpr vb::Currency MaxFontSize{720 * vb::Currency::Scale};

    ObjectEntryReader(const DocumentReader& reader, QStringView section, int index)
        : reader_(reader), section_(section), index_(index)
    {
    }

    QString text(QStringView keyWord) const;

    template <typename Apply> void boolean(QStringView keyWord, Apply&& apply) const
    {
        if (const auto value = vb::toBoolean(text(keyWord)))
            apply(value.value());
    }
    // Longs and Integers: decimal or "&H" numbers, rounded halves to even.
    template <typename Apply> void number(QStringView keyWord, Apply&& apply) const
    {
        if (const auto value = vb::toLong(text(keyWord)))
            apply(value.value());
    }
    template <typename Apply> void integer(QStringView keyWord, Apply&& apply) const
    {
        if (const auto value = vb::toInteger(text(keyWord)))
            apply(value.value());
    }
    template <typename Apply> void colour(QStringView keyWord, Apply&& apply) const
    {
        if (const auto value = vb::toLong(text(keyWord)))
            apply(static_cast<std::uint32_t>(value.value()));
    }
    template <typename Apply> void single(QStringView keyWord, Apply&& apply) const
    {
        if (const auto value = vb::toSingle(text(keyWord)))
            apply(value.value());
    }
    // A left or top edge, held within +-MaxObjectTwips.
    template <typename Apply> void position(QStringView keyWord, Apply&& apply) const
    {
        if (const auto value = vb::toSingle(text(keyWord)))
            apply(boundedPosition(value.value()));
    }
    // A width or height, held within 0 ... MaxObjectTwips.
    template <typename Apply> void size(QStringView keyWord, Apply&& apply) const
    {
        if (const auto value = vb::toSingle(text(keyWord)))
            apply(boundedSize(value.value()));
    }

    // The six font entries whose keys are prefix + attribute + suffix
    // (attributes Bold, Italic, Name, Size, Strikethrough, Underline), in
    // that order; an empty name leaves the name as it is.
    struct FontKeys {
        QStringView prefix;
        QStringView suffix;
    };
    void font(FontKeys keys, StdFont& font) const;
    // One attribute of a font.
    void fontAttribute(QStringView keyWord, QStringView attribute, StdFont& font) const;

    static float boundedPosition(float twips);
    static float boundedSize(float twips);
    static vb::Currency boundedFontSize(vb::Currency points) { return std::min(points, MaxFontSize); }

private:
    const DocumentReader& reader_;
    QStringView section_;
    int index_;
};

} // namespace tavimo
