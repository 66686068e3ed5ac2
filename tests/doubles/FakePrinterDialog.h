#pragma once

#include "doubles/ScriptedAnswers.h"
#include "platform/core/PrinterDialogService.h"

#include <QPrinter>
#include <QString>

namespace tavimo {

// A printer setup for tests: answers from its script, a cancel when it has
// run out, and leaves the printer as it was. The requests are the names of
// the printers it was shown for.
class FakePrinterDialog final : public PrinterDialogService {
public:
    PrinterSetupAnswer setup(QPrinter& printer) override
    {
        return script.answer(printer.printerName(), PrinterSetupAnswer::Cancelled);
    }

    ScriptedAnswers<QString, PrinterSetupAnswer> script;
};

} // namespace tavimo
