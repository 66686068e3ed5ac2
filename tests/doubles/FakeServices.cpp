#include "platform/FakeServices.h"

namespace platform {

FakeServices::FakeServices()
    : m_previous(installServices({&messageBox, &fileDialog, &colorDialog, &fontDialog,
                                  &printerDialog, &linkOpener, &programLauncher, &clock}))
{
}

FakeServices::~FakeServices()
{
    installServices(m_previous);
}

} // namespace platform
