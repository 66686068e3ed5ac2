#pragma once

#include <cstdint>
#include <optional>
#include <QColor>

namespace tavimo {

// OLE colours: 0x00BBGGRR, red in the low byte. A value with the top bit set
// names a system colour by its low byte, translated through one fixed table of
// classic values, never through the desktop theme, so a page prints the same
// on every desktop.
namespace SystemColors {

bool isSystemColor(uint32_t oleColor);

// The 0x00BBGGRR value of an OLE colour: a system colour through the table
// (an index past the table gives black), any other value with its top byte
// cleared.
uint32_t translate(uint32_t oleColor);

// The colour-translation question a control asks before it stores a colour:
// a plain colour (top byte 0) as it is, a palette-relative colour (top byte
// 2) by its red, green and blue, a system colour by the table; nothing for a
// system code past the table or with bits between its flag and its index,
// and for every other top byte.
std::optional<uint32_t> oleTranslate(uint32_t oleColor);

// The same colour as an opaque QColor.
QColor toQColor(uint32_t oleColor);

} // namespace SystemColors
} // namespace tavimo
