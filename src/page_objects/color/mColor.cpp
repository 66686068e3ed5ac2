/*
 * Interpolates between two colours channel by channel: BuildColorRamp splits both ends, takes one
 * signed step per channel and packs each rounded result back into one value.
 */
#include "page_objects/color/mColor.h"

#include "platform/gui/SystemColors.h"

#include <cmath>
#include <cstdlib>

namespace tavimo::mColor {

namespace {

struct Channels {
    int red;
    int green;
    int blue;
};

Channels channelsOf(std::uint32_t oleColor)
{
    const std::uint32_t bgr = SystemColors::translate(oleColor);
    // Red is the lowest byte: a bgr of 0x00FF8000 gives red 0, green 128, blue 255.
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
            static_cast<int>((bgr >> 16) & 0xFF)};
}

// The signed step from a to b over n steps.
double stepOf(int a, int b, std::int32_t n)
{
    // n must not be 0 here. From 200 to 50 over 4 the step is 37.5, returned as -37.5.
    const double step = std::abs(a - b) / static_cast<double>(n);
    return b < a ? -step : step;
}

// The mask wraps instead of clamping: 256 would become 0.
std::uint32_t channel(double value) { return static_cast<std::uint32_t>(std::nearbyint(value)) & 0xFF; }

} // namespace

bool BuildColorRamp(std::uint32_t colorA, std::uint32_t colorB, std::int32_t n,
                    std::vector<std::uint32_t>& ramp)
{
    ramp.clear();
    if (n < 0)
        return false;
    const Channels a = channelsOf(colorA);
    const Channels b = channelsOf(colorB);
    // No step to take over no distance: the ramp is A alone.
    const double dr = n == 0 ? 0.0 : stepOf(a.red, b.red, n);
    const double dg = n == 0 ? 0.0 : stepOf(a.green, b.green, n);
    const float db = n == 0 ? 0.0f : static_cast<float>(stepOf(a.blue, b.blue, n));
    ramp.resize(static_cast<std::size_t>(n) + 1);
    // Each entry is computed from A, not from its predecessor, so rounding does not build up: 0 to
    // 255 with n = 2 gives 0, 128, 255.
    for (std::int32_t i = 0; i <= n; ++i) {
        const std::uint32_t red = channel(a.red + i * dr);
        const std::uint32_t green = channel(a.green + i * dg);
        const std::uint32_t blue = channel(a.blue + static_cast<double>(db) * i);
        ramp[static_cast<std::size_t>(i)] = red | (green << 8) | (blue << 16);
    }
    return true;
}

} // namespace tavimo::mColor
