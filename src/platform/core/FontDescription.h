#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace tavimo {

// The value of a font: what a property bag stores for a font and what the
// container hands out as its ambient font. Sizes are a fixed-point count of
// 1/10000 point, so a size reads back with exactly the four decimals it was
// given.
struct FontDescription {
    static constexpr std::int64_t SizeScale = 10000;

    QString name = QStringLiteral("MS Sans Serif");
    std::int64_t sizeUnits = 82500; // 8.25 pt
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

} // namespace tavimo

Q_DECLARE_METATYPE(tavimo::FontDescription)
