#pragma once

#include <cmath>

namespace tavimo {

// Geometry is kept in twips with a fixed 15 twips per pixel (96 dots per
// inch), whatever the screen says, so a document means the same page on
// every screen.
inline constexpr int TwipsPerPixel = 15;
inline constexpr int TwipsPerInch = 1440;

// Nearest pixel, halves to the even neighbour.
inline int twipsToPixels(double twips) { return static_cast<int>(std::nearbyint(twips / TwipsPerPixel)); }

inline float pixelsToTwips(int pixels) { return static_cast<float>(pixels) * TwipsPerPixel; }

} // namespace tavimo
