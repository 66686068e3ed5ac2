#pragma once

#include <cstdint>
#include <optional>

namespace tavimo {

// A modal colour dialog that starts from a colour and answers the chosen
// colour, both as 0x00BBGGRR, or nothing when the user cancelled.
class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    virtual std::optional<uint32_t> choose(uint32_t initialColor) = 0;
};

} // namespace tavimo
