#pragma once

#include <QRgb>

#include <cstdint>

namespace tavimo {

// The colour arithmetic of the colour chooser's painting. Colours are
// 0x00BBGGRR (red in the low byte).
namespace ComboColors {

// Each channel moved towards white: amount + channel * (255 - amount) / 255,
// whole-number division, limited to 0 ... 255. Amount 0 gives the colour,
// 255 white. The top byte of the colour is ignored.
std::uint32_t LightenColor(std::uint32_t color, int amount);

// Each channel (a + b) / 2, halves to the even neighbour.
std::uint32_t MixColors(std::uint32_t a, std::uint32_t b);

// A system colour code (top bit set) as the colour it names now; any other
// value as it is.
std::uint32_t SysColorValue(std::uint32_t value);

// The stored colour a colour property keeps for a written value: system
// codes as their plain colour, and black for a value that names no colour.
std::uint32_t translated(std::uint32_t oleColor);

// Opaque pixel of a plain colour (the top byte is ignored).
QRgb toRgb(std::uint32_t color);
// The 0x00BBGGRR colour of a pixel.
std::uint32_t fromRgb(QRgb pixel);

constexpr int red(std::uint32_t c) { return static_cast<int>(c & 0xFFu); }
constexpr int green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int blue(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFFu); }
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8
        | static_cast<std::uint32_t>(b) << 16;
}

} // namespace ComboColors
} // namespace tavimo
