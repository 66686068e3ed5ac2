#pragma once

#include "platform/core/FontDescription.h"

#include <optional>

namespace tavimo {

// A modal font dialog over the installed screen fonts. It starts from a font
// (name, size, bold, italic, underline, strikethrough) and answers the chosen
// one, its size rounded to the fourth decimal, or nothing when the user
// cancelled.
class FontDialogService {
public:
    virtual ~FontDialogService() = default;
    virtual std::optional<FontDescription> choose(const FontDescription& initial) = 0;
};

} // namespace tavimo
