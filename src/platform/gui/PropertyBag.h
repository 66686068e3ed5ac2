#pragma once

#include "platform/core/FontDescription.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tavimo {

class StdFont;

// A control's persisted design-time properties: named values in the order
// they were written. Names match without regard to case and keep the case of
// their first writing. Values are generic: numbers, Booleans, texts, fonts
// (as FontDescription, so every read gives a fresh font object) and pictures
// (whatever picture value the control stores, e.g. QImage or the file bytes).
class PropertyBag {
public:
    struct Entry {
        QString name;
        QVariant value;
    };

    PropertyBag() = default;
    // A bag literal, as a window hands a control its design values.
    PropertyBag(std::initializer_list<Entry> entries);

    // The stored value, or defaultValue when the name is not stored.
    QVariant readProperty(const QString& name, const QVariant& defaultValue = {}) const;

    // Stores value under name, replacing a stored value of that name in
    // place. A value equal to defaultValue is not stored (and a stored one is
    // removed), so it reads back as whatever default the reader gives.
    void writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});

    // The stored value as the control's property type takes it; fallback
    // when the name is not stored or its value is no number of that type
    // (nothing is wrapped into range).
    std::int32_t readLong(const QString& name, std::int32_t fallback) const;
    std::int16_t readInteger(const QString& name, std::int16_t fallback) const;
    std::uint32_t readColor(const QString& name, std::uint32_t fallback) const;
    bool readBoolean(const QString& name, bool fallback) const;

    // A new font object from the stored description, or from defaultFont.
    std::shared_ptr<StdFont> readFont(const QString& name, const FontDescription& defaultFont) const;
    // Stores the font's description; none (nullptr) leaves nothing stored.
    void writeFont(const QString& name, const StdFont* font, const FontDescription& defaultFont);

    bool contains(const QString& name) const;
    const std::vector<Entry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry>::const_iterator find(const QString& name) const;

    std::vector<Entry> entries_;
};

} // namespace tavimo
