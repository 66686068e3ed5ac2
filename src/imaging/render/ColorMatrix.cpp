#include "imaging/render/ColorMatrix.h"

#include "imaging/render/ParallelRows.h"

#include <algorithm>
#include <cmath>

namespace tavimo {
namespace {

// Whether m is the identity but for the alpha-to-alpha factor: the matrix of
// a plain opacity, by far the most common one.
bool isAlphaScaleOnly(const ColorMatrix& m)
{
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 4; ++column) {
            if (row == ColorMatrix::AlphaChannel && column == ColorMatrix::AlphaChannel)
                continue;
            if (m.at(row, column) != (row == column ? 1.0f : 0.0f))
                return false;
        }
    return true;
}

// The general transform of one pixel, as the contract of apply() states.
void transformPixel(const ColorMatrix& m, const std::uint8_t* in, std::uint8_t* to)
{
    const float a = in[3] / 255.0f;
    // Straight red, green, blue, alpha and the constant, in matrix order.
    const float s[5] = {in[3] ? in[2] / float(in[3]) : 0.0f, in[3] ? in[1] / float(in[3]) : 0.0f,
                        in[3] ? in[0] / float(in[3]) : 0.0f, a, 1.0f};
    float o[4];
    for (int c = 0; c < 4; ++c) {
        float v = 0;
        for (int i = 0; i < 5; ++i)
            v += s[i] * m.at(i, c);
        o[c] = std::clamp(v, 0.0f, 1.0f);
    }
    const float alpha = std::nearbyint(o[ColorMatrix::AlphaChannel] * 255.0f);
    to[3] = std::uint8_t(alpha);
    to[2] = std::uint8_t(std::nearbyint(o[ColorMatrix::Red] * alpha));
    to[1] = std::uint8_t(std::nearbyint(o[ColorMatrix::Green] * alpha));
    to[0] = std::uint8_t(std::nearbyint(o[ColorMatrix::Blue] * alpha));
}

// Straight colour stays, so a pixel of alpha a becomes alpha a' = round(a k)
// and each premultiplied colour c becomes round(c a' / a): one table entry
// per source alpha instead of a matrix product per pixel.
void scaleAlpha(float factor, ConstPixelView source, PixelView out)
{
    const float k = std::clamp(factor, 0.0f, 1.0f);
    std::array<std::uint8_t, 256> newAlpha{};
    std::array<float, 256> colourScale{};
    for (int a = 1; a < 256; ++a) {
        const float scaled = std::nearbyint(std::clamp(a / 255.0f * k, 0.0f, 1.0f) * 255.0f);
        newAlpha[std::size_t(a)] = std::uint8_t(scaled);
        colourScale[std::size_t(a)] = scaled / float(a);
    }
    ParallelRows::ForEachBand(source.height, std::size_t(source.width), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const std::uint8_t* in = source.row(y);
            std::uint8_t* to = out.row(y);
            for (int x = 0; x < source.width; ++x, in += 4, to += 4) {
                const std::size_t a = in[3];
                const float f = colourScale[a];
                to[0] = std::uint8_t(std::nearbyint(in[0] * f));
                to[1] = std::uint8_t(std::nearbyint(in[1] * f));
                to[2] = std::uint8_t(std::nearbyint(in[2] * f));
                to[3] = newAlpha[a];
            }
        }
    });
}

} // namespace

ColorMatrix ColorMatrix::identity()
{
    ColorMatrix m;
    for (int i = 0; i < 5; ++i)
        m.at(i, i) = 1.0f;
    return m;
}

void ColorMatrix::apply(ConstPixelView source, PixelView out) const
{
    if (source.empty() || source.width != out.width || source.height != out.height)
        return;
    if (isAlphaScaleOnly(*this)) {
        scaleAlpha(at(AlphaChannel, AlphaChannel), source, out);
        return;
    }
    ParallelRows::ForEachBand(source.height, std::size_t(source.width), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const std::uint8_t* in = source.row(y);
            std::uint8_t* to = out.row(y);
            for (int x = 0; x < source.width; ++x, in += 4, to += 4)
                transformPixel(*this, in, to);
        }
    });
}

} // namespace tavimo
