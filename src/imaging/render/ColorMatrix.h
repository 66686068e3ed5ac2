#pragma once

#include "imaging/bitmap/PixelView.h"

#include <array>

namespace tavimo {

// A 5 x 5 colour matrix as the imaging service takes it: row i is the input
// channel (red, green, blue, alpha, the constant 1), column j the output
// channel (red, green, blue, alpha; the fifth column is unused), values in
// units of full intensity. New matrices are all zero.
class ColorMatrix {
public:
    enum Channel { Red = 0, Green = 1, Blue = 2, AlphaChannel = 3, Constant = 4 };

    // 1 on the diagonal.
    static ColorMatrix identity();

    float& at(int row, int column) { return m_[std::size_t(row)][std::size_t(column)]; }
    float at(int row, int column) const { return m_[std::size_t(row)][std::size_t(column)]; }

    // Transforms premultiplied source pixels into out (same size; may be the
    // same view). Each pixel is taken back to straight colour, transformed,
    // clamped to 0 ... 1 and premultiplied again, rounding to nearest, so the
    // output keeps every colour at most its alpha. A transparent source
    // pixel counts as black.
    void apply(ConstPixelView source, PixelView out) const;

private:
    std::array<std::array<float, 5>, 5> m_{};
};

} // namespace tavimo
