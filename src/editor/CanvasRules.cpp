/*
 * Rounds pointer values to whole twips, picks handle and outline colours that stand out from the
 * page, words the position text and tells whether an add tool is down, all without keeping state.
 * Both colour pickers look the page colour up in the same two lists and differ only in their
 * answer for a light page.
 */
#include "editor/CanvasRules.h"

#include "editor/MainWindowLink.h"
#include "platform/core/vb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavimo::CanvasRules {

namespace {

// Colours hold blue in the high byte and red in the low one. A page colour must equal an entry
// exactly: 0x000001 is on neither list.
constexpr std::array<std::uint32_t, 8> DarkPages{0x000000, 0x400040, 0x400000, 0x404000,
                                                 0x004040, 0x404080, 0x000040, 0x004000};
constexpr std::array<std::uint32_t, 7> LightPages{0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xFFFFC0,
                                                  0xFFC0C0, 0xFFC0FF, 0xC0FFC0};

bool among(std::uint32_t colour, const auto& colours)
{
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

} // namespace

int wholeTwips(double twips)
{
    // NaN has to leave here: clamp would pass it through, and casting it to int is undefined.
    if (std::isnan(twips))
        return 0;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The clamp must precede the cast,
    // which is undefined beyond int's range.
    return static_cast<int>(std::clamp(std::nearbyint(twips), low, high));
}

std::optional<std::uint32_t> handleColour(std::uint32_t pageColour)
{
    if (among(pageColour, DarkPages))
        return 0xFFFFFF;
    if (among(pageColour, LightPages))
        return 0x800000;
    return std::nullopt;
}

std::optional<std::uint32_t> outlineColour(std::uint32_t pageColour)
{
    if (among(pageColour, DarkPages))
        return 0xFFFFFF;
    if (among(pageColour, LightPages))
        return 0x000000;
    return std::nullopt;
}

QString positionText(float left, float top)
{
    return QStringLiteral("Left: ") + vb::singleText(left) + QStringLiteral(" , ") + QStringLiteral("Top: ")
        + vb::singleText(top);
}

bool anyToolArmed(const MainWindowLink& mainWindow)
{
    using Tool = MainWindowLink::AddTool;
    for (const Tool tool : {Tool::cmdAddLabelClassic, Tool::CmdAddCalendar, Tool::cmdAddLabelSpecial,
                            Tool::cmdAddPic, Tool::cmdAddShape})
        if (mainWindow.isAddToolArmed(tool))
            return true;
    return false;
}

} // namespace tavimo::CanvasRules
