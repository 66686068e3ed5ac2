/*
 * Installs the fakes by address; previous_ is declared last, so all of them are constructed by
 * then.
 */
#include "doubles/FakeServices.h"

namespace tavimo {

FakeServices::FakeServices()
    : previous_(installServices({&messageBox, &fileDialog, &colorDialog, &fontDialog, &printerDialog,
                                 &linkOpener, &programLauncher, &clock}))
{
}

FakeServices::~FakeServices() { restoreServices(previous_); }

} // namespace tavimo
