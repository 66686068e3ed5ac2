/*
 * Keeps one set of service pointers for the whole process in a function-local static, which
 * installServices() changes slot by slot and restoreServices() overwrites as a whole.
 */
#include "platform/core/Services.h"

#include "platform/core/DetachedProgramLauncher.h"
#include "platform/core/SystemClock.h"

namespace tavimo {
namespace {

Services& installed()
{
    static DetachedProgramLauncher programLauncher;
    static SystemClock clock;
    static Services set{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &programLauncher, &clock};
    return set;
}

template <typename Service> void replace(Service*& slot, Service* replacement)
{
    if (replacement)
        slot = replacement;
}

} // namespace

const Services& services() { return installed(); }

Services installServices(const Services& replacement)
{
    Services& set = installed();
    // Copied before the first slot changes, because `set` refers to the installed set itself.
    const Services previous = set;
    replace(set.messageBox, replacement.messageBox);
    replace(set.fileDialog, replacement.fileDialog);
    replace(set.colorDialog, replacement.colorDialog);
    replace(set.fontDialog, replacement.fontDialog);
    replace(set.printerDialog, replacement.printerDialog);
    replace(set.linkOpener, replacement.linkOpener);
    replace(set.programLauncher, replacement.programLauncher);
    replace(set.clock, replacement.clock);
    return previous;
}

// Assigns null slots too; replace() would skip them and leave a service where the previous set had
// none.
void restoreServices(const Services& previous) { installed() = previous; }

} // namespace tavimo
