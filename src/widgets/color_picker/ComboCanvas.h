#pragma once

#include <QImage>

#include <cstdint>

namespace tavimo {

// A rectangle as the drawing routines of the colour chooser take it: left and
// top inside, right and bottom just outside.
struct GdiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const GdiRect&, const GdiRect&) = default;
};

// Pixel-exact drawing on an opaque image in the conventions the combo looks
// are written in: colours 0x00BBGGRR, lines without their end point, filled
// and framed rectangles without their right column and bottom row. Pixels
// outside the image are skipped.
class ComboCanvas {
public:
    // The bands of the classic three-dimensional edge.
    enum EdgeBits { RaisedOuter = 0x1, SunkenOuter = 0x2, RaisedInner = 0x4, SunkenInner = 0x8 };
    static constexpr int Raised = RaisedOuter | RaisedInner;
    static constexpr int Sunken = SunkenOuter | SunkenInner;

    explicit ComboCanvas(QImage& image) : image_(image) { }

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    void setPixel(int x, int y, std::uint32_t color);
    // 0x00BBGGRR; black outside the image.
    std::uint32_t pixel(int x, int y) const;

    // From (x1, y1) towards (x2, y2); the end point is not drawn.
    void line(int x1, int y1, int x2, int y2, std::uint32_t color);
    // Through (x, y), (x + cx, y), (x + cx, y + cy), (x, y + cy) and back:
    // every pixel of the closed outline, cx + 1 by cy + 1.
    void outline(int x, int y, int cx, int cy, std::uint32_t color);
    void fill(const GdiRect& rect, std::uint32_t color);
    // The four corner pixels of rect.
    void corners(const GdiRect& rect, std::uint32_t color);
    // The one-pixel rim of rect.
    void frame(const GdiRect& rect, std::uint32_t color);
    // Two colours blended across rect: the first at the top (vertical) or at
    // the left, the second reached one pixel past the far edge.
    void gradientRect(const GdiRect& rect, std::uint32_t first, std::uint32_t second, bool vertical);
    // Rows 0 ... n from y, each a line from x1 to x2 (not drawn): channel of
    // row k = first + k * (second - first) / n, halves to even.
    void gradientLines(int x1, int x2, int y, int n, std::uint32_t first, std::uint32_t second);
    // An outline (x, y) size (cx - 1, cy - 1) in c1, the same from (x + 1,
    // y + 1) in c2, the corners (x, y + cy) and (x + cx, y) in c3 and the
    // inner corners (x + 1, y + cy - 1) and (x + cx - 1, y + 1) in the mix of
    // c2 and c1.
    void frame3D(int x, int y, int cx, int cy, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3);
    // The classic edge in the system colours: each band a top and left line
    // and a bottom and right line; the outer band on rect, the inner one
    // inside it.
    void edge(const GdiRect& rect, int bands);
    // A circle without smoothing, outlined and filled.
    void circle(int cx, int cy, int radius, std::uint32_t outlineColor, std::uint32_t fillColor);
    // The small four-segment down arrow centred in rect, its centre moved
    // right by shift: (cx - 3, cy - 1) to (cx + 1, cy - 1), to (cx, cy), to
    // (cx - 2, cy), to (cx, cy + 2).
    void arrowGlyph(const GdiRect& rect, int shift, std::uint32_t color);

    // The six-line chevron of the arrow button, centred in rect one pixel
    // right of the middle.
    void chevron(const GdiRect& rect, std::uint32_t color);

private:
    QImage& image_;
};

} // namespace tavimo
