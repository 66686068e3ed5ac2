#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace tavimo {

// A non-owning view of premultiplied pixels, four bytes each in the order
// blue, green, red, alpha, rows top-down and `stride` bytes apart. Routines
// that take a view never keep it past the call; the storage must outlive it.
// Byte is std::uint8_t for a writable view, const std::uint8_t for a source.
template <class Byte> struct BasicPixelView {
    Byte* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    bool empty() const { return bits == nullptr || width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Byte* row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
    Byte* pixel(int x, int y) const { return row(y) + static_cast<std::ptrdiff_t>(x) * 4; }

    // Row y counted from the bottom, as the bottom-up sampling grids count.
    Byte* rowFromBottom(int y) const { return row(height - 1 - y); }

    // A writable view reads as a source view.
    template <class Other = Byte, class = std::enable_if_t<!std::is_const_v<Other>>>
    operator BasicPixelView<const Other>() const
    {
        return {bits, width, height, stride};
    }
};

// The part of a view from (x, y), width x height, which must lie inside it.
template <class Byte>
BasicPixelView<Byte> subView(BasicPixelView<Byte> view, int x, int y, int width, int height)
{
    return {view.pixel(x, y), width, height, view.stride};
}

using PixelView = BasicPixelView<std::uint8_t>;
using ConstPixelView = BasicPixelView<const std::uint8_t>;

// Views of a QImage in Format_ARGB32_Premultiplied (or Format_RGB32, whose
// alpha bytes are 0xFF); an image of any other format gives an empty view.
// The writable view detaches the image from shared copies first.
PixelView viewOf(QImage& image);
ConstPixelView viewOf(const QImage& image);

// A new transparent image of width x height in Format_ARGB32_Premultiplied;
// a null image when a size is below 1 or the memory cannot be had.
QImage newPixelBuffer(int width, int height);

} // namespace tavimo
