#pragma once

#include <QString>

namespace tavimo {

// Opens a web address or a "mailto:" link with the desktop's program for it.
// Answers false when nothing could open it.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const QString& link) = 0;
};

} // namespace tavimo
