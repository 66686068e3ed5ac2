#pragma once

#include "platform/core/ProgramLauncher.h"

namespace tavimo {

// Starts programs with QProcess::startDetached.
class DetachedProgramLauncher final : public ProgramLauncher {
public:
    bool start(const ProgramRequest& request) override;
};

} // namespace tavimo
