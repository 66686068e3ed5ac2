#pragma once

#include "doubles/ScriptedAnswers.h"
#include "platform/core/MessageBoxService.h"

namespace tavimo {

// A message box for tests: answers from its script, and with the default
// button (as Enter would) when the script has run out.
class FakeMessageBox final : public MessageBoxService {
public:
    MessageAnswer show(const MessageBoxRequest& request) override
    {
        return script.answer(request, defaultAnswer(request));
    }

    ScriptedAnswers<MessageBoxRequest, MessageAnswer> script;
};

} // namespace tavimo
