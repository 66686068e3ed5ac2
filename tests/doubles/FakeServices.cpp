#include "doubles/FakeServices.h"

namespace tavimo {

FakeServices::FakeServices()
    : m_previous(installServices({&messageBox, &fileDialog, &colorDialog, &fontDialog,
                                  &printerDialog, &linkOpener, &programLauncher, &clock}))
{
}

FakeServices::~FakeServices()
{
    restoreServices(m_previous);
}

} // namespace tavimo
