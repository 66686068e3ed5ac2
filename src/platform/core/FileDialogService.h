#pragma once

#include <optional>
#include <QString>

namespace tavimo {

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    QString title;
    // Pairs of description and patterns, each ended by "|", the patterns
    // separated by ";": "JPG File |*.jpg|Icon File |*.ico;*.cur|".
    QString filter;
    QString initialFolder;
    // A name offered in the folder, or a whole path.
    QString initialName;
};

// A modal open or save dialog. It answers the chosen path, or nothing when
// the user cancelled. The save dialog does not ask before replacing a file:
// the callers ask themselves.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<QString> choose(const FileDialogRequest& request) = 0;
};

} // namespace tavimo
