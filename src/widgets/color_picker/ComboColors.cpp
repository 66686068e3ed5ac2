/*
 * Computes colours for the painting without keeping any state: the blending functions split a
 * colour into channels, work on each alone and pack the results again, which drops the top byte.
 * System codes carry their mark in that byte, so they must be resolved before they are blended or
 * turned into a pixel.
 */
#include "widgets/color_picker/ComboColors.h"

#include "platform/gui/SystemColors.h"
#include "widgets/button/ButtonPaint.h"

#include <algorithm>

namespace tavimo::ComboColors {

std::uint32_t LightenColor(std::uint32_t color, int amount)
{
    // Amount 100 takes channel 128 to 100 + 128 * 155 / 255 = 177.
    const auto lighten
        = [amount](int channel) { return std::clamp(amount + channel * (255 - amount) / 255, 0, 255); };
    return rgb(lighten(red(color)), lighten(green(color)), lighten(blue(color)));
}

std::uint32_t MixColors(std::uint32_t a, std::uint32_t b)
{
    // (x + y) / 2 is a whole number or ends in .5; a half goes to the even one.
    const auto mix = [](int x, int y) {
        const int sum = x + y;
        const int half = sum / 2;
        // 1 and 2 give 1.5 and so 2; 2 and 3 give 2.5 and also 2.
        return (sum % 2 == 0 || half % 2 == 0) ? half : half + 1;
    };
    return rgb(mix(red(a), red(b)), mix(green(a), green(b)), mix(blue(a), blue(b)));
}

std::uint32_t SysColorValue(std::uint32_t value)
{
    return SystemColors::isSystemColor(value) ? SystemColors::translate(value) : value;
}

std::uint32_t translated(std::uint32_t oleColor) { return SystemColors::oleTranslate(oleColor).value_or(0); }

QRgb toRgb(std::uint32_t color) { return ButtonPaint::rgbOf(color & 0x00FFFFFFu); }

std::uint32_t fromRgb(QRgb pixel) { return rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

} // namespace tavimo::ComboColors
