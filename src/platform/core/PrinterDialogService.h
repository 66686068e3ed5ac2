#pragma once

class QPrinter;

namespace tavimo {

enum class PrinterSetupAnswer { Accepted, Cancelled, NoPrinter };

// The modal printer setup: the user picks the printer and its paper and
// orientation, which are applied to `printer` when accepted. Without any
// installed printer nothing is shown and the answer is NoPrinter.
class PrinterDialogService {
public:
    virtual ~PrinterDialogService() = default;
    virtual PrinterSetupAnswer setup(QPrinter& printer) = 0;
};

} // namespace tavimo
