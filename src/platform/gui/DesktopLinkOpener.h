#pragma once

#include "platform/core/LinkOpener.h"

namespace tavimo {

// Opens links through QDesktopServices. A text without a scheme is read as
// a user would type it ("www.example.org" is a web address).
class DesktopLinkOpener final : public LinkOpener {
public:
    bool open(const QString& link) override;
};

} // namespace tavimo
