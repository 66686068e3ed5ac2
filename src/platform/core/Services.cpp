#include "platform/Services.h"

#include "platform/DesktopLinkOpener.h"
#include "platform/DetachedProgramLauncher.h"
#include "platform/QtColorDialog.h"
#include "platform/QtFileDialog.h"
#include "platform/QtFontDialog.h"
#include "platform/QtMessageBox.h"
#include "platform/QtPrinterDialog.h"
#include "platform/SystemClock.h"

namespace platform {
namespace {

Services& installed()
{
    static QtMessageBox messageBox;
    static QtFileDialog fileDialog;
    static QtColorDialog colorDialog;
    static QtFontDialog fontDialog;
    static QtPrinterDialog printerDialog;
    static DesktopLinkOpener linkOpener;
    static DetachedProgramLauncher programLauncher;
    static SystemClock clock;
    static Services set{&messageBox, &fileDialog, &colorDialog, &fontDialog,
                        &printerDialog, &linkOpener, &programLauncher, &clock};
    return set;
}

template <typename Service>
void replace(Service*& slot, Service* replacement)
{
    if (replacement)
        slot = replacement;
}

} // namespace

const Services& services()
{
    return installed();
}

Services installServices(const Services& replacement)
{
    Services& set = installed();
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

} // namespace platform
