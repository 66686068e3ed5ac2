#pragma once

#include <cstddef>
#include <cstdint>

// How large a picture the program takes: one rule for the bitmap and every
// reader, so that what one refuses no other loads. A reader asks before it
// allocates anything for a picture.
namespace tavimo::PictureLimits {

// Largest pixel memory of a bitmap, Width x Height x 4 bytes: 8192 x 8192.
inline constexpr std::size_t MaxPixelBytes = std::size_t{256} << 20;
inline constexpr std::uint64_t MaxPixels = MaxPixelBytes / 4;

// Widest row a bitmap's storage can address: 32 x width + 31 bits must fit
// in a signed 32-bit number.
inline constexpr std::uint64_t MaxWidth = (0x7FFFFFFF - 31) / 32;

// Largest picture file read into memory: the pixels and their headers, and
// room for a decoder's 16-bit samples.
inline constexpr std::uint64_t MaxFileBytes = 2 * std::uint64_t{MaxPixelBytes};

// Whether a picture of width x height pixels fits a bitmap. Takes the
// numbers as a header holds them, so any value may be asked.
constexpr bool Fits(std::int64_t width, std::int64_t height)
{
    return width >= 1 && height >= 1 && static_cast<std::uint64_t>(width) <= MaxWidth
        && static_cast<std::uint64_t>(height) <= MaxPixels / static_cast<std::uint64_t>(width);
}

} // namespace tavimo::PictureLimits
