#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavimo {

namespace TextEngine {
class Layout;
}

// How much of each pixel a text covers (0 to 255), taken once from one
// drawing of the text, so that the text can be laid on a surface again and
// again, shifted and in any colour, exactly as if it were drawn each time
// (a shadow of many layers, an outline of many copies) while it is shaped
// and rasterised only once.
class TextCoverage {
public:
    // Larger areas are refused, so that a hostile size cannot exhaust memory.
    static constexpr std::int64_t MaxArea = std::int64_t(32) << 20;

    // Working memory that a painter keeps from one paint to the next, so
    // that repeated paints do not allocate (and fault in) fresh pages.
    struct Scratch {
        QImage image;
        std::vector<double> sums;
        std::vector<double> prefix;
        std::vector<std::uint8_t> alpha;
        std::vector<float> factors;
        std::vector<float> across;
        std::vector<float> product;
    };

    TextCoverage() = default;

    // The text as TextEngine draws it into a rectangle of the layout's width
    // whose top-left corner is topLeft, kept where it falls inside `keep`.
    // None when keep is larger than MaxArea.
    static std::optional<TextCoverage> render(const TextEngine::Layout& layout, QPoint topLeft,
                                              const QRect& keep, Scratch& scratch);

    bool isEmpty() const { return rect_.isEmpty(); }
    // Where the covered pixels lie; nothing is covered outside.
    QRect bounds() const { return rect_; }
    std::uint8_t at(int x, int y) const;

    // Lays the text, moved by offset, on a 32-bit premultiplied surface in
    // an opaque colour: each pixel takes colour over what it holds in
    // proportion to the coverage.
    void paint(QImage& surface, QPoint offset, QRgb colour) const;

    // The coverage of (2r + 1)^2 copies of the text, one moved by each
    // offset within radius across and down (this one included), laid one
    // over the other: 1 - the product of (1 - coverage) over the copies.
    // Computed only inside `area`, at a cost that does not grow with the
    // radius. None when the result would be larger than MaxArea.
    std::optional<TextCoverage> spread(int radius, const QRect& area, Scratch& scratch) const;

private:
    // The coverage of rect, from coverage bytes or from the alpha of
    // premultiplied pixels, rows `stride` pixels apart, on the smallest
    // rectangle that holds every covered pixel.
    template <typename Pixel>
    static TextCoverage cropped(const QRect& rect, const Pixel* pixels, std::size_t stride);
    std::optional<TextCoverage> spreadDirect(int radius, const QRect& out, Scratch& scratch) const;

    QRect rect_;
    std::vector<std::uint8_t> alpha_; // rect_.width() bytes per row
};

} // namespace tavimo
