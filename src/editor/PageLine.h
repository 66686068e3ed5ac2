#pragma once

#include <cstdint>

namespace tavimo {

// A line drawn over the page canvas (the marquee's four sides, the ruler's
// pointer mark): end points in twips of the canvas. A plain value; the canvas
// paints the lines it holds.
struct PageLine {
    // The platform's line styles: 0 none, 1 solid, 2 dash, 3 dot, ...
    static constexpr int Dot = 3;

    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Visible = false;
    std::uint32_t BorderColor = 0;
    int BorderStyle = 1;
    // Drawn by inverting what lies beneath rather than in BorderColor.
    bool invert = false;
};

} // namespace tavimo
