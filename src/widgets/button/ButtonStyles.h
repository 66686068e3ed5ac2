#pragma once

#include <cstdint>
#include <optional>

// What each ButtonStyle changes: its colour defaults, its focus-rectangle
// default, its window region, how picture and caption move while pressed,
// and whether a checked toggle is drawn pressed.
namespace tavimo::ButtonStyles {

enum class Region { Rectangle, Round3, Round4, Round18 };
// OneOne: +1, +1 while pressed. Style5: +2, +2 for the picture while pressed
// and -1, -1 otherwise (the caption has its own offsets).
enum class Offset { None, OneOne, Style5 };

struct Traits {
    // The default BackColor as a plain colour; none keeps the colour held.
    std::optional<std::uint32_t> backColor;
    std::uint32_t foreColor;
    bool showFocusRect;
    Region region;
    Offset offset;
    bool checkedDrawnPressed;
};

// The traits of a style; any value outside 0 ... 15 has the traits of "any
// other" style.
Traits traitsOf(std::int32_t style);

} // namespace tavimo::ButtonStyles
