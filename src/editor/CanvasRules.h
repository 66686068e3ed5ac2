#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tavimo {

class MainWindowLink;

// Small rules the page's canvas, handles and object handlers share.
namespace CanvasRules {

// A pointer position or offset as the page's integer cells keep it: the
// nearest whole twip, halves to the even neighbour, held to the range of a
// 32-bit number (NaN gives 0) so that no far-away object wraps it.
int wholeTwips(double twips);

// The colour the handles take on a page of this colour: white on the dark
// page colours, navy (&H800000) on the light ones, none (they keep the
// colour last given) on any other.
std::optional<std::uint32_t> handleColour(std::uint32_t pageColour);
// The outline's colour at a band's start: white on the dark page colours,
// black on the light ones, none on any other.
std::optional<std::uint32_t> outlineColour(std::uint32_t pageColour);

// Status panel 5: "Left: 1500 , Top: 1300".
QString positionText(float left, float top);

// One of the main window's five add tools is down.
bool anyToolArmed(const MainWindowLink& mainWindow);

} // namespace CanvasRules
} // namespace tavimo
