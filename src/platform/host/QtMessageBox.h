#pragma once

#include "platform/core/MessageBoxService.h"

namespace tavimo {

// The message box as a modal QMessageBox over the active window.
class QtMessageBox final : public MessageBoxService {
public:
    MessageAnswer show(const MessageBoxRequest& request) override;
};

} // namespace tavimo
