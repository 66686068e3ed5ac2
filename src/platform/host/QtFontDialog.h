#pragma once

#include "platform/core/FontDialogService.h"

namespace tavimo {

// The font dialog as a modal QFontDialog over the active window.
class QtFontDialog final : public FontDialogService {
public:
    std::optional<FontDescription> choose(const FontDescription& initial) override;
};

} // namespace tavimo
