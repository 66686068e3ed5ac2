#pragma once

#include "doubles/ScriptedAnswers.h"
#include "platform/core/ProgramLauncher.h"

namespace tavimo {

// A program launcher for tests: records what it was asked to start, answers
// from its script, and success when it has run out. It starts nothing.
class FakeProgramLauncher final : public ProgramLauncher {
public:
    bool start(const ProgramRequest& request) override { return script.answer(request, true); }

    ScriptedAnswers<ProgramRequest, bool> script;
};

} // namespace tavimo
