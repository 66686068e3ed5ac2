/*
 * Creates the Qt message box, dialogs and link opener and registers them by address in a single
 * installServices() call.
 */
#include "platform/host/DesktopServices.h"

#include "platform/core/Services.h"
#include "platform/gui/DesktopLinkOpener.h"
#include "platform/host/QtColorDialog.h"
#include "platform/host/QtFileDialog.h"
#include "platform/host/QtFontDialog.h"
#include "platform/host/QtMessageBox.h"
#include "platform/host/QtPrinterDialog.h"

namespace tavimo {

void installDesktopServices()
{
    // Static, because only their addresses are handed on: objects on the stack would leave
    // dangling pointers once this function returns.
    static QtMessageBox messageBox;
    static QtFileDialog fileDialog;
    static QtColorDialog colorDialog;
    static QtFontDialog fontDialog;
    static QtPrinterDialog printerDialog;
    static DesktopLinkOpener linkOpener;
    installServices(
        {&messageBox, &fileDialog, &colorDialog, &fontDialog, &printerDialog, &linkOpener, nullptr, nullptr});
}

} // namespace tavimo
