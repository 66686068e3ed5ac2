#pragma once

#include "platform/core/Clock.h"

namespace tavimo {

// The system's local time.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace tavimo
