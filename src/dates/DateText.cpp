#include "dates/DateText.h"

#include <algorithm>
#include <cstdint>

namespace tavimo::DateText {

std::optional<int> leadingNumber(QStringView piece, int lowest, int highest)
{
    qsizetype i = 0;
    while (i < piece.size() && (piece[i] == u' ' || piece[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == u'-' || piece[i] == u'+')) {
        negative = piece[i] == u'-';
        ++i;
    }
    // The magnitude is bounded by the larger limit before each step, so it
    // stays far inside 64 bits whatever the digits.
    const std::int64_t bound
        = std::max(-static_cast<std::int64_t>(lowest), static_cast<std::int64_t>(highest));
    std::int64_t magnitude = 0;
    for (; i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (piece[i].unicode() - u'0');
        if (magnitude > bound)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < lowest || value > highest)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace tavimo::DateText
