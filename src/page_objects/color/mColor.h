#pragma once

#include <cstdint>
#include <vector>

namespace tavimo {

// Colour helpers shared by the painters of the page objects.
namespace mColor {

// The n + 1 colours of an even ramp from colorA to colorB, as OLE colours
// 0x00BBGGRR: ramp[0] is A and ramp[n] is B, each channel stepping by
// |a - b| / n (blue by that step taken in single precision) and rounded to
// the nearest value, halves to even. System colours are translated before
// they are split into channels. n = 0 gives the single colour A; a negative
// n cannot size a ramp: false, with ramp emptied.
bool BuildColorRamp(std::uint32_t colorA, std::uint32_t colorB, std::int32_t n,
                    std::vector<std::uint32_t>& ramp);

} // namespace mColor
} // namespace tavimo
