/*
 * Recolours pixels with a matrix that works on straight colour: each premultiplied pixel is
 * divided by its alpha, multiplied as a row of five values, clamped to 0..1 and premultiplied
 * again with the new alpha.
 */
#include "imaging/ColorMatrix.h"

#include <algorithm>
#include <cmath>

namespace imaging {

ColorMatrix ColorMatrix::identity()
{
    ColorMatrix m;
    for (int i = 0; i < 5; ++i)
        m.at(i, i) = 1.0f;
    return m;
}

void ColorMatrix::apply(ConstPixelView source, PixelView out) const
{
    // Views of different sizes leave out untouched.
    if (source.empty() || source.width != out.width || source.height != out.height)
        return;
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* in = source.row(y);
        std::uint8_t* to = out.row(y);
        for (int x = 0; x < source.width; ++x, in += 4, to += 4) {
            // All four source bytes are read before any is written, so source and out may be the
            // same view.
            const float a = in[3] / 255.0f;
            // Straight red, green, blue, alpha and the constant, in matrix order.
            const float s[5] = {in[3] ? in[2] / float(in[3]) : 0.0f, in[3] ? in[1] / float(in[3]) : 0.0f,
                                in[3] ? in[0] / float(in[3]) : 0.0f, a, 1.0f};
            float o[4];
            for (int c = 0; c < 4; ++c) {
                float v = 0;
                for (int i = 0; i < 5; ++i)
                    v += s[i] * at(i, c);
                o[c] = std::clamp(v, 0.0f, 1.0f);
            }
            // Colours are scaled by the alpha already rounded, so none can exceed it: red 0.5 with
            // alpha 128 stores 64.
            const float alpha = std::nearbyint(o[AlphaChannel] * 255.0f);
            to[3] = std::uint8_t(alpha);
            to[2] = std::uint8_t(std::nearbyint(o[Red] * alpha));
            to[1] = std::uint8_t(std::nearbyint(o[Green] * alpha));
            to[0] = std::uint8_t(std::nearbyint(o[Blue] * alpha));
        }
    }
}

} // namespace imaging
