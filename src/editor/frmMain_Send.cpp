// The send routines, which fill the property panel from the selected object
// under the echo guard lblCreate: the guard holds the routine's name for its
// whole run and "None" after it. The panel's steps come with the panel.
#include "editor/frmMain.h"

namespace tavimo {

namespace {

class EchoGuard {
public:
    EchoGuard(StateCell& guard, const char* routine) : guard_(guard)
    {
        guard_.setText(QLatin1String(routine));
    }
    ~EchoGuard() { guard_.setText(QStringLiteral("None")); }
    EchoGuard(const EchoGuard&) = delete;
    EchoGuard& operator=(const EchoGuard&) = delete;

private:
    StateCell& guard_;
};

} // namespace

void frmMain::SendPicProperties() { const EchoGuard guard(lblCreate, "SendPicProperties"); }

void frmMain::SendShapeProperties() { const EchoGuard guard(lblCreate, "SendShapeProperties"); }

void frmMain::SendCalendarProperties() { const EchoGuard guard(lblCreate, "SendCalendarProperties"); }

void frmMain::SendLabelProperties() { const EchoGuard guard(lblCreate, "SendLabelProperties"); }

void frmMain::SendLabelClassicProperties() { const EchoGuard guard(lblCreate, "SendLabelClassicProperties"); }

} // namespace tavimo
