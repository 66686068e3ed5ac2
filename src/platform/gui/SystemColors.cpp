#include "platform/gui/SystemColors.h"

#include <array>

namespace tavimo::SystemColors {
namespace {

constexpr uint32_t SystemColorFlag = 0x80000000u;

// Colours of the classic grey desktop scheme, 0x00BBGGRR, by system colour
// index. Index 25 names no colour and gives black.
constexpr std::array<uint32_t, 31> ClassicColors = {
    0xC0C0C0, //  0 scroll bar
    0x808000, //  1 desktop
    0x800000, //  2 active caption
    0x808080, //  3 inactive caption
    0xC0C0C0, //  4 menu
    0xFFFFFF, //  5 window
    0x000000, //  6 window frame
    0x000000, //  7 menu text
    0x000000, //  8 window text
    0xFFFFFF, //  9 caption text
    0xC0C0C0, // 10 active border
    0xC0C0C0, // 11 inactive border
    0x808080, // 12 application workspace
    0x800000, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xC0C0C0, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 grey text
    0x000000, // 18 button text
    0xC0C0C0, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x000000, // 21 3D dark shadow
    0xC0C0C0, // 22 3D light
    0x000000, // 23 tooltip text
    0xE1FFFF, // 24 tooltip background
    0x000000, // 25 (none)
    0x800000, // 26 hot-tracked item
    0xD08410, // 27 active caption gradient end
    0xB5B5B5, // 28 inactive caption gradient end
    0x800000, // 29 highlighted menu item
    0xC0C0C0, // 30 menu bar
};

} // namespace

bool isSystemColor(uint32_t oleColor) { return (oleColor & SystemColorFlag) != 0; }

uint32_t translate(uint32_t oleColor)
{
    if (!isSystemColor(oleColor))
        return oleColor & 0x00FFFFFFu;
    const uint32_t index = oleColor & 0xFFu;
    return index < ClassicColors.size() ? ClassicColors[index] : 0;
}

std::optional<uint32_t> oleTranslate(uint32_t oleColor)
{
    switch (oleColor >> 24) {
    case 0x00:
    case 0x02:
        return oleColor & 0x00FFFFFFu;
    case 0x80:
        if ((oleColor & 0x00FFFF00u) != 0 || (oleColor & 0xFFu) >= ClassicColors.size())
            return std::nullopt;
        return ClassicColors[oleColor & 0xFFu];
    default:
        return std::nullopt;
    }
}

QColor toQColor(uint32_t oleColor)
{
    const uint32_t bgr = translate(oleColor);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace tavimo::SystemColors
