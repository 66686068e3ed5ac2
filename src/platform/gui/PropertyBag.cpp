/*
 * Keeps named values in a vector and looks them up by a linear search that ignores case, so the
 * order of writing survives. Writing goes through writeProperty, which replaces, appends or
 * removes an entry. The typed readers fetch the raw value with readProperty and then convert it,
 * falling back when a number does not fit its type.
 */
#include "platform/gui/PropertyBag.h"

#include "platform/gui/StdFont.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace tavimo {

PropertyBag::PropertyBag(std::initializer_list<Entry> entries)
{
    // Going through writeProperty means a repeated name keeps its first position and spelling but
    // takes the last value. An invalid QVariant equals the default and is not stored.
    for (const Entry& e : entries)
        writeProperty(e.name, e.value);
}

std::vector<PropertyBag::Entry>::const_iterator PropertyBag::find(const QString& name) const
{
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
}

bool PropertyBag::contains(const QString& name) const { return find(name) != entries_.end(); }

QVariant PropertyBag::readProperty(const QString& name, const QVariant& defaultValue) const
{
    const auto it = find(name);
    return it == entries_.end() ? defaultValue : it->value;
}

void PropertyBag::writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const auto found = find(name);
    if (value == defaultValue) {
        if (found != entries_.end())
            entries_.erase(found);
        return;
    }
    if (found != entries_.end()) {
        // find returns a const iterator, so the entry is reached again by its index to change it.
        entries_[static_cast<std::size_t>(found - entries_.begin())].value = value;
        return;
    }
    entries_.push_back({name, value});
}

namespace {

// A stored number of type T, or nothing for a value that is no number or
// lies outside T's range.
template <typename T> std::optional<T> numberOf(const QVariant& stored)
{
    bool ok = false;
    const qlonglong value = stored.toLongLong(&ok);
    // The range test runs on the 64-bit value before the cast: 40000 asked for as a 16-bit number
    // gives nothing instead of -25536.
    if (!ok || value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(value);
}

} // namespace

std::int32_t PropertyBag::readLong(const QString& name, std::int32_t fallback) const
{
    // A missing name makes readProperty return the fallback, which passes through the conversion
    // unchanged.
    return numberOf<std::int32_t>(readProperty(name, fallback)).value_or(fallback);
}

std::int16_t PropertyBag::readInteger(const QString& name, std::int16_t fallback) const
{
    return numberOf<std::int16_t>(readProperty(name, fallback)).value_or(fallback);
}

// A colour may be stored as its OLE value or as the signed Long a document
// gives a system colour; both name the same 32 bits.
std::uint32_t PropertyBag::readColor(const QString& name, std::uint32_t fallback) const
{
    const QVariant stored = readProperty(name, fallback);
    // The unsigned reading is tried first. 2147483653 is taken as 0x80000005 here, while
    // -2147483643 fails this test and reaches the same bits through the signed one.
    if (const auto value = numberOf<std::uint32_t>(stored))
        return *value;
    if (const auto value = numberOf<std::int32_t>(stored))
        return static_cast<std::uint32_t>(*value);
    return fallback;
}

bool PropertyBag::readBoolean(const QString& name, bool fallback) const
{
    // The fallback covers a missing name only; a stored value that cannot be converted to a
    // Boolean reads as false.
    return readProperty(name, fallback).toBool();
}

std::shared_ptr<StdFont> PropertyBag::readFont(const QString& name, const FontDescription& defaultFont) const
{
    const QVariant stored = readProperty(name);
    // The type must match exactly. A missing name yields an invalid QVariant, which fails the test
    // and leads to the default font.
    if (stored.metaType() == QMetaType::fromType<FontDescription>())
        return StdFont::create(stored.value<FontDescription>());
    return StdFont::create(defaultFont);
}

void PropertyBag::writeFont(const QString& name, const StdFont* font, const FontDescription& defaultFont)
{
    if (font == nullptr) {
        const auto found = find(name);
        if (found != entries_.end())
            entries_.erase(found);
        return;
    }
    // Descriptions are compared, not font objects, so a font that looks like the default is not
    // stored.
    writeProperty(name, QVariant::fromValue(font->description()), QVariant::fromValue(defaultFont));
}

} // namespace tavimo
