/*
 * Answers printer questions from Qt or from an installed replacement, and remembers the name the
 * program chose. The state sits in function-local statics: Qt's catalog, the pointer to the
 * catalog in use, and the chosen name. current() and setCurrent() ask installed() anew on each
 * call, so a replacement takes effect at once, while the chosen name outlives it.
 */
#include "dialogs/PrinterCatalog.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace tavimo {

namespace {

class QtPrinterCatalog final : public PrinterCatalog {
public:
    QStringList printerNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }
    int printQuality(const QString& name) const override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return 0;
        const QPrinter printer(info, QPrinter::HighResolution);
        return printer.resolution();
    }
};

QtPrinterCatalog& qtCatalog()
{
    static QtPrinterCatalog qt;
    return qt;
}

PrinterCatalog*& slot()
{
    static PrinterCatalog* catalog = &qtCatalog();
    return catalog;
}

QString& chosen()
{
    static QString name;
    return name;
}

} // namespace

PrinterCatalog& PrinterCatalog::installed() { return *slot(); }

PrinterCatalog* PrinterCatalog::install(PrinterCatalog* catalog)
{
    PrinterCatalog* previous = slot();
    // The slot is never null, which lets installed() dereference it without a test.
    slot() = catalog != nullptr ? catalog : &qtCatalog();
    return previous;
}

QString PrinterCatalog::current()
{
    const QStringList names = installed().printerNames();
    if (names.isEmpty())
        return {};
    // A chosen name missing from the list is passed over but not forgotten, so it counts again
    // once the printer is back.
    if (names.contains(chosen()))
        return chosen();
    const QString system = installed().defaultPrinterName();
    return names.contains(system) ? system : names.first();
}

bool PrinterCatalog::setCurrent(const QString& name)
{
    if (!installed().printerNames().contains(name))
        return false;
    chosen() = name;
    return true;
}

} // namespace tavimo
