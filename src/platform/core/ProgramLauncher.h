#pragma once

#include <QString>
#include <QStringList>

namespace tavimo {

struct ProgramRequest {
    QString program;
    QStringList arguments;
};

// Starts a program with a list of arguments, each passed as it stands: no
// shell reads them. The program runs on its own; answers false when it could
// not be started.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    virtual bool start(const ProgramRequest& request) = 0;
};

} // namespace tavimo
