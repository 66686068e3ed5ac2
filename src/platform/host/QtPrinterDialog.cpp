/*
 * Runs the print dialog directly on the caller's printer, so accepted settings land in that
 * object.
 */
#include "platform/host/QtPrinterDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tavimo {

PrinterSetupAnswer QtPrinterDialog::setup(QPrinter& printer)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return PrinterSetupAnswer::NoPrinter;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // setOptions replaces the whole option set, so the options not named here are switched off.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted ? PrinterSetupAnswer::Accepted : PrinterSetupAnswer::Cancelled;
}

} // namespace tavimo
