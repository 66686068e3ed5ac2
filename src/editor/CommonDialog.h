#pragma once

#include <QString>

namespace tavimo {

// What the page window's common dialog cd holds between its uses: FileName is
// the path that the document reader reads and the writer writes, also when
// no dialog was shown. The dialogs themselves are services().fileDialog and
// services().printerDialog.
struct CommonDialog {
    QString FileName;
    QString DialogTitle;
    QString Filter;
};

} // namespace tavimo
