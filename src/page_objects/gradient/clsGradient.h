#pragma once

#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <vector>

class QImage;

namespace tavimo {

// Paints a two-colour linear gradient at any angle over a whole picture
// surface (the page's background): one-pixel lines perpendicular to the
// gradient's direction, swept across the surface from the Color1 side to the
// Color2 side, each line in the next colour of a ramp. Draw neither clears
// nor refreshes the target; the caller does both.
class clsGradient {
public:
    // OLE colours. A system colour is translated to its RGB value by the next
    // Draw, and the property then keeps the translated value.
    std::uint32_t Color1() const { return color1_; }
    void setColor1(std::uint32_t oleColor) { color1_ = oleColor; }
    std::uint32_t Color2() const { return color2_; }
    void setColor2(std::uint32_t oleColor) { color2_ = oleColor; }

    // Degrees, counter-clockwise from the rightward direction: 0 runs from
    // Color1 at the left edge to Color2 at the right, 90 from the bottom to
    // the top. Kept in 0 <= Angle < 360 (450 reads back 90, -45 reads 315);
    // a value that is not finite is ignored.
    float Angle() const { return angle_; }
    void setAngle(float degrees);

    // Paints the gradient over the whole target. False, and nothing painted,
    // when the target is not more than 1 pixel wide and high or is null.
    bool Draw(QImage& target);

    // The painter's arithmetic, open for its callers' tests.

    // n colours stepping from colour1 towards colour2 by channel: ramp[0]
    // lies one step past colour1 and ramp[n - 1] is colour2. Empty for n of
    // 0 or less. Only the low 24 bits of each colour are read (translate
    // system colours first).
    static std::vector<std::uint32_t> BuildLineRamp(std::uint32_t colour1, std::uint32_t colour2, int n);

    // Turns point about centre by degrees; on a screen whose y grows
    // downward a positive angle turns counter-clockwise. Single precision,
    // as the sweep's points are kept.
    static QPointF RotatePoint(QPointF centre, QPointF point, float degrees);

    // 0 when b is 0, else a / b.
    static double SafeDivide(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

private:
    // Answers the number of line ends drawn (0 when none).
    int PaintAngledLines(QImage& target, int width, int height) const;
    // The first sweep line's two ends, shifted just outside the edge the
    // sweep starts from, and the step that moves them across.
    struct Sweep {
        QPoint start0, start1, step;
    };
    Sweep FirstLine(int width, int height) const;

    std::uint32_t color1_ = 0x0000FF; // red
    std::uint32_t color2_ = 0x000000;
    float angle_ = 315.0f;
};

} // namespace tavimo
