#include "dates/DateText.h"

#include <limits>

namespace tavimo::DateText {

std::optional<int> leadingNumber(QStringView piece)
{
    qsizetype i = 0;
    while (i < piece.size() && (piece[i] == u' ' || piece[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == u'-' || piece[i] == u'+')) {
        negative = piece[i] == u'-';
        ++i;
    }
    // Accumulated as a negative number so that -32768 needs no special case.
    constexpr int lowest = std::numeric_limits<qint16>::min();
    int value = 0;
    for (; i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9'; ++i) {
        value = value * 10 - (piece[i].unicode() - u'0');
        if (value < lowest)
            return std::nullopt;
    }
    if (!negative && value < -std::numeric_limits<qint16>::max())
        return std::nullopt;
    return negative ? value : -value;
}

} // namespace tavimo::DateText
