/*
 * Launches a program that runs on independently; an empty program name just answers false.
 */
#include "platform/core/DetachedProgramLauncher.h"

#include <QProcess>

namespace tavimo {

bool DetachedProgramLauncher::start(const ProgramRequest& request)
{
    return !request.program.isEmpty() && QProcess::startDetached(request.program, request.arguments);
}

} // namespace tavimo
