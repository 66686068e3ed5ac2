#pragma once

#include "imaging/bitmap/PixelView.h"

namespace tavimo::BlendKernels {

// Red, green and blue weights of a grayscale formula: -1 gives 1, 1, 1;
// 0 and any number not in the table the luma weights .299, .587, .114;
// 1 to 7 the other weightings of the table.
struct GrayScaleWeights {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
};
GrayScaleWeights GetGrayScaleWeights(int formula);

// Copies source into buffer (both of the same size; they may be one view,
// for an adjustment in place) with every colour moved by percent of its
// pixel's alpha, rounded to nearest: up to the alpha when percent is
// positive, down to 0 when negative, so premultiplied pixels stay
// premultiplied. Pixels with alpha 0 are not written. percent is -100 ... 100.
void AdjustLightness(ConstPixelView source, float percent, PixelView buffer);

// Blends source onto target pixel by pixel (the part both cover), source
// over at opacity percent (1 ... 100), with an optional grayscale formula
// (-1 none: the gray of a pixel is its luma by the formula's weights, to
// nearest); source pixels with alpha 0 are skipped. The target's alpha is
// composited too. Each result is the exact value rounded once to nearest, so
// premultiplied pixels stay premultiplied and an opaque target stays opaque.
void BlendPixels(ConstPixelView source, PixelView target, int opacity, int grayScale);

} // namespace tavimo::BlendKernels
