#pragma once

#include "doubles/ScriptedAnswers.h"
#include "platform/core/LinkOpener.h"

namespace tavimo {

// A link opener for tests: records the links, answers from its script, and
// success when it has run out.
class FakeLinkOpener final : public LinkOpener {
public:
    bool open(const QString& link) override { return script.answer(link, true); }

    ScriptedAnswers<QString, bool> script;
};

} // namespace tavimo
