#pragma once

#include "doubles/ScriptedAnswers.h"
#include "platform/core/FontDialogService.h"

namespace tavimo {

// A font dialog for tests: answers from its script, a cancel when it has run
// out. The requests are the initial fonts.
class FakeFontDialog final : public FontDialogService {
public:
    std::optional<FontDescription> choose(const FontDescription& initial) override
    {
        return script.answer(initial, std::nullopt);
    }

    ScriptedAnswers<FontDescription, std::optional<FontDescription>> script;
};

} // namespace tavimo
