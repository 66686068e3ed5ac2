#pragma once

#include <QStringView>

#include <optional>

// Reading numbers out of date texts typed or stored by people.
namespace tavimo::DateText {

// The leading whole number of a piece of text, as the date readers take it:
// leading blanks are skipped, an optional sign and the decimal digits that
// follow are read, anything after them is ignored. A piece without digits
// reads as 0. A value outside [lowest, highest] (by default the 16-bit range
// the typed fields take) gives nullopt, so an overlong number is a failure
// rather than a silent wrap.
std::optional<int> leadingNumber(QStringView piece, int lowest = -32768, int highest = 32767);

} // namespace tavimo::DateText
