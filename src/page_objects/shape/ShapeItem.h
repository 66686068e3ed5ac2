#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

class QPainter;
class QPainterPath;
class QPointF;

namespace tavimo {

// The platform's shape: a rectangle, square, oval, circle, rounded rectangle
// or rounded square with a border and a fill, drawn by the control that holds
// it into its own client area. Values outside a property's range are refused
// (the setter answers false and the value stays).
class ShapeItem {
public:
    enum Kind : std::int16_t {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5,
    };
    // Border styles: 0 none, 1 solid (centred on the outline), 2 dash, 3 dot,
    // 4 dash-dot, 5 dash-dot-dot, 6 inside solid. Dashes and dots need a
    // width of 1; wider borders are drawn solid.
    static constexpr std::int16_t LastBorderStyle = 6;
    // Fill styles: 0 solid, 1 transparent, 2 horizontal lines, 3 vertical
    // lines, 4 upward diagonal, 5 downward diagonal, 6 cross, 7 diagonal
    // cross, drawn over the back colour (when opaque) in the fill colour.
    static constexpr std::int16_t LastFillStyle = 7;
    // Pixel combination of pen and surface, 1 to 16: 13 copies, 11 leaves
    // the surface as it is, the others combine bits as their names say
    // (1 black, 6 invert, 7 xor, 16 white, ...).
    static constexpr std::int16_t CopyPen = 13;
    static constexpr std::int16_t MaxBorderWidth = 8192;

    // The values of a freshly placed shape.
    std::int16_t Shape() const { return shape_; }
    bool setShape(std::int16_t kind);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t oleColor) { backColor_ = oleColor; }
    // 0 transparent, 1 opaque (the inside shows BackColor).
    std::int16_t BackStyle() const { return backStyle_; }
    bool setBackStyle(std::int16_t style);
    std::int16_t BorderStyle() const { return borderStyle_; }
    bool setBorderStyle(std::int16_t style);
    std::uint32_t BorderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t oleColor) { borderColor_ = oleColor; }
    // Pixels, 1 to MaxBorderWidth.
    std::int16_t BorderWidth() const { return borderWidth_; }
    bool setBorderWidth(std::int16_t pixels);
    std::int16_t DrawMode() const { return drawMode_; }
    bool setDrawMode(std::int16_t mode);
    std::uint32_t FillColor() const { return fillColor_; }
    void setFillColor(std::uint32_t oleColor) { fillColor_ = oleColor; }
    std::int16_t FillStyle() const { return fillStyle_; }
    bool setFillStyle(std::int16_t style);

    // The shape's box at (0, 0) in its container, pixels.
    QSize size() const { return size_; }
    void setSize(QSize pixels) { size_ = pixels; }

    // Where the outline lies: the whole box, or for the square kinds a
    // square of the box's shorter side centred in it (an odd spare pixel
    // goes to the right or bottom).
    QRect outlineRect() const;
    // Draws back, fill and border.
    void paint(QPainter& painter) const;
    // Whether a point (pixels) falls on what the shape paints: its border,
    // and its inside when the back is opaque or the fill is not transparent.
    bool contains(const QPointF& point) const;

private:
    QPainterPath outline() const;
    bool paintsInside() const { return backStyle_ == 1 || fillStyle_ != 1; }

    std::int16_t shape_ = Rectangle;
    std::uint32_t backColor_ = 0x8000000F; // button face
    std::int16_t backStyle_ = 1;
    std::int16_t borderStyle_ = 1;
    std::uint32_t borderColor_ = 0x80000008; // window text
    std::int16_t borderWidth_ = 1;
    std::int16_t drawMode_ = CopyPen;
    std::uint32_t fillColor_ = 0x000000;
    std::int16_t fillStyle_ = 1;
    QSize size_{0, 0};
};

} // namespace tavimo
