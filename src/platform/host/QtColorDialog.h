#pragma once

#include "platform/core/ColorDialogService.h"

namespace tavimo {

// The colour dialog as a modal QColorDialog over the active window.
class QtColorDialog final : public ColorDialogService {
public:
    std::optional<uint32_t> choose(uint32_t initialColor) override;
};

} // namespace tavimo
