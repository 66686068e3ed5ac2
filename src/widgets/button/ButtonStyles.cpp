/*
 * Looks up the fixed look of a button style in a table indexed by the style number. System colours
 * are translated anew on each call, so the rows that use them follow the current translation.
 */
#include "widgets/button/ButtonStyles.h"

#include "platform/gui/SystemColors.h"

#include <array>

namespace tavimo::ButtonStyles {

Traits traitsOf(std::int32_t style)
{
    const std::uint32_t face = SystemColors::translate(0x8000000F);
    const std::uint32_t text = SystemColors::translate(0x80000012);
    using R = Region;
    using O = Offset;
    // The position of a row is its style number, so rows must not be reordered. The literals have
    // blue in the high byte: 0xAA6D00 of style 5 is blue 0xAA, green 0x6D and red 0.
    const std::array<Traits, 16> table = {{
        {face, text, true, R::Rectangle, O::OneOne, false},        // 0
        {face, text, true, R::Rectangle, O::OneOne, true},         // 1
        {0xE7EBEC, text, false, R::Round3, O::None, true},         // 2
        {0xECF1F1, text, false, R::Round4, O::OneOne, false},      // 3
        {0xE3E3E3, text, false, R::Round3, O::None, true},         // 4: 0xD4D4D4 shifted by +0.06
        {0xAA6D00, 0xFFFFFF, true, R::Rectangle, O::Style5, true}, // 5
        {0xE1D6D5, text, true, R::Round3, O::None, true},          // 6
        {0xFFD1AD, text, false, R::Rectangle, O::None, true},      // 7
        {face, text, false, R::Round3, O::OneOne, true},           // 8
        {face, text, false, R::Rectangle, O::None, false},         // 9
        {0xFFD1AD, text, false, R::Round4, O::None, true},         // 10
        {face, text, false, R::Rectangle, O::None, true},          // 11
        {face, text, false, R::Rectangle, O::None, true},          // 12
        {0xFCE1CA, text, false, R::Rectangle, O::None, true},      // 13
        {0xD0D0D0, text, false, R::Round18, O::None, true},        // 14
        {0xE6CAA7, text, true, R::Rectangle, O::None, true},       // 15
    }};
    // Checked while still signed: a negative style cast to size_t would become a huge index. The
    // empty back colour tells the caller to keep the one it has, while the text colour is still
    // replaced.
    if (style < 0 || style >= static_cast<std::int32_t>(table.size()))
        return {std::nullopt, text, false, R::Rectangle, O::None, true};
    return table[static_cast<std::size_t>(style)];
}

} // namespace tavimo::ButtonStyles
