/*
 * Blends one 32-bit premultiplied picture over another and shifts the brightness of such pixels,
 * in integer arithmetic with blue, green, red and alpha in byte order. BlendPixels trims both
 * views to their common size, then picks a colour source: the pixel's own channels, or one gray
 * value from the weight table. That choice becomes a template argument, so blendRows serves both
 * cases. Rows are handed out in bands, and no band needs a result from another.
 */
#include "imaging/render/BlendKernels.h"

#include "imaging/render/ParallelRows.h"

#include <algorithm>
#include <cmath>

namespace tavimo::BlendKernels {

GrayScaleWeights GetGrayScaleWeights(int formula)
{
    switch (formula) {
    case -1:
        return {1.0f, 1.0f, 1.0f};
    case 1:
        return {.213f, .715f, .072f};
    case 2:
        return {.333f, .334f, .333f};
    case 3:
        return {.8f, .1f, .1f};
    case 4:
        return {.1f, .8f, .1f};
    case 5:
        return {.1f, .1f, .8f};
    case 6:
        return {.45f, .45f, .1f};
    case 7:
        return {.1f, .45f, .45f};
    default:
        return {.299f, .587f, .114f};
    }
}

namespace {

// Moves each colour by alpha * step / 255. The 127 pushed away from zero before the truncating
// division makes it round to nearest for both signs. At 10 percent step is 25.5, so alpha 200
// gives moveBy 5100 and shift 5227 / 255 = 20.
void adjustRows(ConstPixelView source, float step, PixelView buffer, int width, int first, int end)
{
    for (int y = first; y < end; ++y) {
        const std::uint8_t* s = source.row(y);
        std::uint8_t* d = buffer.row(y);
        for (int x = 0; x < width; ++x, s += 4, d += 4) {
            const int alpha = s[3];
            // A separate buffer keeps whatever it held at such a pixel, so it has to start out
            // transparent.
            if (alpha == 0)
                continue;
            const int moveBy = static_cast<int>(std::nearbyint(static_cast<float>(alpha) * step));
            const int shift = (moveBy >= 0 ? moveBy + 127 : moveBy - 127) / 255;
            for (int c = 0; c < 3; ++c) {
                const int moved = s[c] + shift;
                d[c] = static_cast<std::uint8_t>(step > 0 ? std::min(moved, alpha) : std::max(moved, 0));
            }
            d[3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

} // namespace

void AdjustLightness(ConstPixelView source, float percent, PixelView buffer)
{
    const float step = percent / 100.0f * 255.0f;
    const int height = std::min(source.height, buffer.height);
    const int width = std::min(source.width, buffer.width);
    ParallelRows::ForEachBand(height, static_cast<std::size_t>(width), [&](int first, int end) {
        adjustRows(source, step, buffer, width, first, end);
    });
}

namespace {

// x / 255 rounded to nearest, exact for 0 ... 65535.
inline int div255(int x)
{
    // Stands in for a division: 25400 becomes 25528, plus 25528 >> 8 = 99 is 25627, and >> 8 gives
    // 100, where 25400 / 255 is 99.6.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Each kernel combines one premultiplied source pixel s (alpha a) with its
// target pixel d. Premultiplied input keeps every result within a byte.
struct PlainColour {
    int channel(const std::uint8_t* s, int c) const { return s[c]; }
};

// Yields the same gray for all three channels, so prepare must run on a pixel before channel is
// asked about it.
struct GrayColour {
    GrayScaleWeights w;
    int gray = 0;
    void prepare(const std::uint8_t* s)
    {
        const double g = s[0] * static_cast<double>(w.blue) + s[1] * static_cast<double>(w.green)
            + s[2] * static_cast<double>(w.red);
        // Apart from formula -1 the weights add up to 1, so the gray of a premultiplied pixel
        // stays within its alpha and the mask changes nothing.
        gray = static_cast<int>(std::nearbyint(g)) & 0xFF;
    }
    int channel(const std::uint8_t*, int) const { return gray; }
};

// Opacity percent p blends d' = d * (1 - p * a / (100 * 255)) + s * p / 100,
// rounded once to nearest; over the denominator 25500 every sum stays far
// inside an int. At full opacity only the pixel's own alpha weighs.
constexpr int OpacityScale = 100 * 255;

// With d 100, s and a 200 and opacity 50, keep is 25500 - 10000 = 15500; the sum 1550000 + 2550000
// + 12750 over 25500 gives 161.
inline std::uint8_t blendPartial(int d, int keep, int opacity, int s)
{
    return static_cast<std::uint8_t>((d * keep + 255 * opacity * s + OpacityScale / 2) / OpacityScale);
}

// Colour comes in by value, so each band works on its own copy and the gray stored by prepare is
// not shared between bands. The loop runs over the source's size, so target must be at least as
// large.
template <class Colour>
void blendRows(ConstPixelView source, PixelView target, int opacity, Colour colour, int first, int end)
{
    for (int y = first; y < end; ++y) {
        const std::uint8_t* s = source.row(y);
        std::uint8_t* d = target.row(y);
        for (int x = 0; x < source.width; ++x, s += 4, d += 4) {
            const int a = s[3];
            if (a == 0)
                continue;
            if constexpr (requires { colour.prepare(s); })
                colour.prepare(s);
            if (opacity < 100) {
                const int keep = OpacityScale - opacity * a;
                for (int i = 0; i < 3; ++i)
                    d[i] = blendPartial(d[i], keep, opacity, colour.channel(s, i));
                d[3] = blendPartial(d[3], keep, opacity, a);
            } else if (a == 255) {
                for (int i = 0; i < 3; ++i)
                    d[i] = static_cast<std::uint8_t>(colour.channel(s, i));
                d[3] = 255;
            } else {
                // The scaled target is at most 255 - a and a premultiplied colour at most a, so
                // the sum fits a byte. With a 128, target 200 and source 64 it is 100 + 64 = 164.
                const int m = 255 - a;
                for (int i = 0; i < 3; ++i)
                    d[i] = static_cast<std::uint8_t>(div255(m * d[i]) + colour.channel(s, i));
                d[3] = static_cast<std::uint8_t>(div255(m * d[3]) + a);
            }
        }
    }
}

template <class Colour> void blendWith(ConstPixelView source, PixelView target, int opacity, Colour colour)
{
    ParallelRows::ForEachBand(source.height, static_cast<std::size_t>(source.width), [&](int first, int end) {
        blendRows(source, target, opacity, colour, first, end);
    });
}

} // namespace

void BlendPixels(ConstPixelView source, PixelView target, int opacity, int grayScale)
{
    source.width = std::min(source.width, target.width);
    source.height = std::min(source.height, target.height);
    // Keeps keep in blendPartial from going negative.
    opacity = std::clamp(opacity, 0, 100);
    if (opacity == 0 || source.empty())
        return;
    // Formula -1 must not reach GrayColour: its weights of 1 add the channels up, and three times
    // 200 would wrap from 600 to 88.
    if (grayScale == -1)
        blendWith(source, target, opacity, PlainColour{});
    else
        blendWith(source, target, opacity, GrayColour{GetGrayScaleWeights(grayScale)});
}

} // namespace tavimo::BlendKernels
