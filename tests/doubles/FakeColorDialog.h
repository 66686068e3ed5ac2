#pragma once

#include "doubles/ScriptedAnswers.h"
#include "platform/core/ColorDialogService.h"

namespace tavimo {

// A colour dialog for tests: answers from its script, a cancel when it has
// run out. The requests are the initial colours.
class FakeColorDialog final : public ColorDialogService {
public:
    std::optional<uint32_t> choose(uint32_t initialColor) override
    {
        return script.answer(initialColor, std::nullopt);
    }

    ScriptedAnswers<uint32_t, std::optional<uint32_t>> script;
};

} // namespace tavimo
