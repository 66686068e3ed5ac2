#pragma once

#include "platform/core/FileDialogService.h"

#include <QStringList>

namespace tavimo {

// The open and save dialogs as a modal QFileDialog over the active window.
class QtFileDialog final : public FileDialogService {
public:
    std::optional<QString> choose(const FileDialogRequest& request) override;

    // The "description|patterns|" filter as Qt's name filters,
    // "description (pattern pattern)". A description without patterns is
    // dropped, and "*.*" becomes "*", which also matches names without a dot.
    static QStringList nameFilters(const QString& filter);
};

} // namespace tavimo
