#pragma once

#include "platform/core/Clock.h"

namespace platform {

// The system's local time.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace platform
