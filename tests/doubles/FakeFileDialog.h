#pragma once

#include "doubles/ScriptedAnswers.h"
#include "platform/core/FileDialogService.h"

namespace tavimo {

// A file dialog for tests: answers from its script, a cancel when it has run out.
class FakeFileDialog final : public FileDialogService {
public:
    std::optional<QString> choose(const FileDialogRequest& request) override
    {
        return script.answer(request, std::nullopt);
    }

    ScriptedAnswers<FileDialogRequest, std::optional<QString>> script;
};

} // namespace tavimo
