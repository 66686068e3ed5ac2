#pragma once

#include <cstdint>

namespace tavimo {

// An editing aid over the page canvas: a selection handle, an outline strip,
// the rubber band or the calendar drag overlay. A plain rectangle in twips
// of the canvas with its colour and visibility; the canvas paints the aids
// above the objects and routes the mouse to them.
struct PageAid {
    // A Left of Parked means the aid is out of play: the rubber band parked
    // by a press on the page, which means no band is drawn.
    static constexpr float Parked = -20000;

    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = false;
    std::uint32_t BackColor = 0;
    // Drawn by inverting what lies beneath rather than in BackColor.
    bool invert = false;
    // 0: see-through (drawn as nothing, it still takes the mouse); 1 opaque.
    int BackStyle = 1;
    // The pointer shown over the aid, in the controls' pointer codes.
    std::int16_t MousePointer = 0;

    bool isParked() const { return Left == Parked; }
};

} // namespace tavimo
