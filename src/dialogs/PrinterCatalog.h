#pragma once

#include <QString>
#include <QStringList>

namespace tavimo {

// The printers installed on the machine, as the settings dialog lists them,
// and the program's current printer, the one printing goes to: the system's
// default printer until the user chooses another (the system's default is
// never changed). The installed catalog is Qt's printer list (CUPS); tests
// install a fake one.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;

    // The device names, in the platform's order.
    virtual QStringList printerNames() const = 0;
    // "" when the system names no default printer.
    virtual QString defaultPrinterName() const = 0;
    // The printer's resolution in dots per inch; 0 when it reports none.
    virtual int printQuality(const QString& name) const = 0;

    // The installed catalog; nullptr puts Qt's back. Answers the one it
    // replaced. The catalog is not owned and must outlive its installation.
    static PrinterCatalog& installed();
    static PrinterCatalog* install(PrinterCatalog* catalog);

    // The program's current printer: the one chosen, while it is installed;
    // else the system's default, else the first printer; "" when none is
    // installed.
    static QString current();
    // Chooses an installed printer; false, and nothing changed, for a name
    // that is not installed.
    static bool setCurrent(const QString& name);

protected:
    PrinterCatalog() = default;
    PrinterCatalog(const PrinterCatalog&) = default;
    PrinterCatalog& operator=(const PrinterCatalog&) = default;
};

} // namespace tavimo
