// The settings dialog's printer tab: the installed printers, the program's
// current printer and its quality, choosing a printer, the print setup and
// adding a printer.
#include "dialogs/frmOptions.h"

#include "dialogs/PrinterCatalog.h"
#include "main_window/Forms.h"
#include "platform/core/LinkOpener.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/PrinterDialogService.h"
#include "platform/core/ProgramLauncher.h"
#include "platform/core/Services.h"

#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

namespace tavimo {

namespace {

// The desktop's printer set-up programs, in the order they are tried, and
// the print server's own page when none is installed.
const char* const PrinterSetupPrograms[] = {"system-config-printer"};
const char* const PrintServerPage = "http://localhost:631/admin/";

void tell(MessageIcon icon, const QString& title, const QString& text)
{
    // tell waits for nothing from the user: the answer of the message box is dropped, so it suits
    // plain notices only.
    MessageBoxRequest request;
    request.icon = icon;
    request.title = title;
    request.text = text;
    static_cast<void>(services().messageBox->show(request));
}

} // namespace

// Entries are appended to LstPrinterName, so a caller that fills the list a second time must clear
// it first. With no current printer the default and quality captions keep the text they had, while
// the count is written in either case.
void frmOptions::FillPrinterList()
{
    const PrinterCatalog& catalog = PrinterCatalog::installed();
    const QStringList names = catalog.printerNames();
    LstPrinterName->addItems(names);
    const QString current = PrinterCatalog::current();
    if (!current.isEmpty())
        lblDefaultPrinter->setText(QStringLiteral("Default Printer: ") + current);
    lblPrinterCount->setText(QStringLiteral("The number of active printers: ")
                             + QString::number(names.size()));
    if (!current.isEmpty()) {
        // The quality is held within the signed 16-bit range before it is shown, so a reported
        // 40000 would read 32767 dpi.
        const int quality = std::clamp(catalog.printQuality(current),
                                       static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                                       static_cast<int>(std::numeric_limits<std::int16_t>::max()));
        lblPrinterQuality->setText(QStringLiteral("Quality: ") + QString::number(quality)
                                   + QStringLiteral(" dpi"));
    }
    // The captions are resized after their texts are set, because a label keeps its old width and
    // would cut off a longer printer name.
    for (QLabel* caption : {lblDefaultPrinter, lblPrinterCount, lblPrinterQuality})
        caption->adjustSize();
}

void frmOptions::LstPrinterName_DblClick()
{
    // The row is looked up in a newly fetched name list, so it counts on that list having the
    // order of the one shown. The range tests stand before setCurrent because names[row] must not
    // be evaluated for -1 (no row) or for a row past the end.
    const int row = LstPrinterName->currentRow();
    const QStringList names = PrinterCatalog::installed().printerNames();
    if (row < 0 || row >= names.size() || !PrinterCatalog::setCurrent(names[row])) {
        reportFailure(QStringLiteral("The printer is no longer installed."));
        return;
    }
    tell(MessageIcon::Information, QStringLiteral("Default printer"),
         names[row] + QStringLiteral(" was selected as the default printer."));
    // Clearing comes first since FillPrinterList appends; without it each choice would list the
    // printers twice.
    LstPrinterName->clear();
    FillPrinterList();
}

void frmOptions::cmdPrinterSetup_Click()
{
    const QString current = PrinterCatalog::current();
    // The setup starts from the program's current printer; when there is none, the QPrinter keeps
    // the one it was constructed with. Only an accepted setup changes the program's printer.
    QPrinter printer;
    if (!current.isEmpty())
        printer.setPrinterName(current);
    switch (services().printerDialog->setup(printer)) {
    case PrinterSetupAnswer::NoPrinter:
        tell(MessageIcon::Warning, Forms::AppTitle, QStringLiteral("Printer is not installed."));
        break;
    case PrinterSetupAnswer::Accepted:
        // The printer chosen there is the one the program prints on.
        static_cast<void>(PrinterCatalog::setCurrent(printer.printerName()));
        break;
    case PrinterSetupAnswer::Cancelled:
        break;
    }
}

void frmOptions::CmdAddNewPrinter_Click()
{
    // The first program that is both found and started ends the method. One that is found but
    // fails to start counts as missing, and the search goes on.
    for (const char* program : PrinterSetupPrograms) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(program));
        if (!path.isEmpty() && services().programLauncher->start({path, {}}))
            return;
    }
    // The link opener is an optional service, hence the null test; the failure is reported only
    // after this last resort has failed too.
    if (services().linkOpener != nullptr && services().linkOpener->open(QLatin1String(PrintServerPage)))
        return;
    reportFailure(QStringLiteral("No program to add a printer could be started."));
}

} // namespace tavimo
