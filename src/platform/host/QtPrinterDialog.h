#pragma once

#include "platform/core/PrinterDialogService.h"

namespace tavimo {

// The printer setup as a modal QPrintDialog over the active window, without
// page ranges or copies.
class QtPrinterDialog final : public PrinterDialogService {
public:
    PrinterSetupAnswer setup(QPrinter& printer) override;
};

} // namespace tavimo
