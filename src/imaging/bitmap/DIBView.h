#pragma once

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/PixelView.h"

namespace tavimo {

// Views of a bitmap's pixels, empty without an image. The writable view
// detaches the pixels from shared copies; neither may be kept past the next
// call that changes the bitmap.
inline PixelView viewOf(c32bppDIB& dib)
{
    const std::span<std::uint8_t> bits = dib.BitsPointer();
    if (bits.empty())
        return {};
    return {bits.data(), dib.Width(), dib.Height(), dib.scanWidth()};
}

inline ConstPixelView viewOf(const c32bppDIB& dib)
{
    const std::span<const std::uint8_t> bits = dib.BitsPointer();
    if (bits.empty())
        return {};
    return {bits.data(), dib.Width(), dib.Height(), dib.scanWidth()};
}

} // namespace tavimo
